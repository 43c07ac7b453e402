// A keyed hash of text: SipHash-2-4 (Aumasson and Bernstein), a pseudorandom function of a 128-bit
// secret key. Without the key, its value tells nothing of the text and cannot be checked against a
// guess; with the key, anyone can hash a guess and compare. The pairs set aside keep their key in
// the same file as their hashes (see set_aside.h): so the file names no one, but it does not hide
// its judgments from whoever also holds the list. It is some twenty times faster than
// HMAC-SHA-256 on a report's lines, which are hashed on every search.
#ifndef DURORUDI_UI_KEYED_HASH_H_
#define DURORUDI_UI_KEYED_HASH_H_

#include <array>
#include <cstdint>
#include <string_view>

/// A 128-bit secret key.
using HashKey = std::array<std::uint64_t, 2>;

/// SipHash-2-4 of `bytes` under `key`.
std::uint64_t SipHash24(const HashKey& key, std::string_view bytes);

#endif  // DURORUDI_UI_KEYED_HASH_H_
