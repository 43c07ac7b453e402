// A fast hash of the short keys the searches group lines by.
#ifndef DURORUDI_FINDER_KEY_HASH_H_
#define DURORUDI_FINDER_KEY_HASH_H_

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <type_traits>

namespace durorudi {

/// Spreads every bit of `hash` over the others (the finaliser of MurmurHash3).
inline std::uint64_t Mix(std::uint64_t hash) {
  hash ^= hash >> 33;
  hash *= 0xFF51AFD7ED558CCDu;
  hash ^= hash >> 33;
  return hash;
}

/// The `count` bytes at `bytes` (at most eight) as one number, the first lowest, read in loads of a
/// known size: a copy of a length only known as the program runs is a call, which cost as much as
/// the rest of a short key's hash. Bytes that hold no 0 pack to numbers that tell their length.
/// The compiler packs them one at a time, to the same number, for tables built as it compiles.
constexpr std::uint64_t LoadUpTo8(const char* bytes, std::size_t count) {
  static_assert(std::endian::native == std::endian::little,
                "the loads below put the first byte lowest");
  if (std::is_constant_evaluated()) {
    std::uint64_t packed = 0;
    for (std::size_t k = 0; k < count; ++k) {
      packed |= std::uint64_t{static_cast<unsigned char>(bytes[k])} << (8 * k);
    }
    return packed;
  }
  if (count >= 4) {
    std::uint32_t low, high;
    std::memcpy(&low, bytes, 4);
    std::memcpy(&high, bytes + count - 4, 4);
    return low | static_cast<std::uint64_t>(high) << (8 * (count - 4));
  }
  if (count == 0) return 0;
  const auto byte = [&](std::size_t k) {
    return static_cast<std::uint64_t>(static_cast<unsigned char>(bytes[k])) << (8 * k);
  };
  return byte(0) | byte(count / 2) | byte(count - 1);
}

/// A hash of `key`'s bytes, eight at a time, all of its bits usable: keys are a few bytes, and the
/// standard library's hash of a string cost more than the table lookups it served.
inline std::uint64_t HashOfKey(std::string_view key) {
  constexpr std::uint64_t kOdd = 0x9E3779B97F4A7C15u;
  std::uint64_t hash = key.size() * kOdd;
  std::size_t at = 0;
  for (; at + 8 <= key.size(); at += 8) {
    std::uint64_t word;
    std::memcpy(&word, key.data() + at, 8);
    hash = Mix(hash ^ word) * kOdd;
  }
  const std::uint64_t tail = LoadUpTo8(key.data() + at, key.size() - at);
  return Mix(hash ^ tail);
}

}  // namespace durorudi

#endif  // DURORUDI_FINDER_KEY_HASH_H_
