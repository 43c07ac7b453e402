/*
 * Spreads the key over four 64-bit words, stirs the text into them a word at a time, and folds
 * them into one value.
 */
#include "ui/keyed_hash.h"

#include <bit>
#include <cstddef>

namespace {

// The eight bytes at `p`, little-endian, whatever the processor's order.
std::uint64_t LittleEndianWord(const char* p, std::size_t count = 8) {
  std::uint64_t word = 0;
  for (std::size_t k = 0; k < count; ++k) {
    // Through unsigned char first: a plain char may be signed, and a byte from 0x80 up would then
    // fill the higher bytes with ones.
    word |= static_cast<std::uint64_t>(static_cast<unsigned char>(p[k])) << (8 * k);
  }
  return word;
}

struct State {
  std::uint64_t v0, v1, v2, v3;

  // The order and the rotations are part of the hash: any change alters its values, and hashes
  // already kept in a file would match nothing.
  void Round() {
    v0 += v1;
    v1 = std::rotl(v1, 13);
    v1 ^= v0;
    v0 = std::rotl(v0, 32);
    v2 += v3;
    v3 = std::rotl(v3, 16);
    v3 ^= v2;
    v0 += v3;
    v3 = std::rotl(v3, 21);
    v3 ^= v0;
    v2 += v1;
    v1 = std::rotl(v1, 17);
    v1 ^= v2;
    v2 = std::rotl(v2, 32);
  }

  void Absorb(std::uint64_t word) {
    v3 ^= word;
    Round();
    Round();
    v0 ^= word;
  }
};

}  // namespace

std::uint64_t SipHash24(const HashKey& key, std::string_view bytes) {
  State state{key[0] ^ 0x736f6d6570736575u, key[1] ^ 0x646f72616e646f6du,
              key[0] ^ 0x6c7967656e657261u, key[1] ^ 0x7465646279746573u};
  // Rounded down to whole words: 13 bytes give 8, and 5 go in the last word. At most 7 are ever
  // left, so its top byte is free.
  const std::size_t whole = bytes.size() / 8 * 8;
  for (std::size_t k = 0; k < whole; k += 8) state.Absorb(LittleEndianWord(bytes.data() + k));
  // The last bytes, with the length's low byte on top.
  state.Absorb(LittleEndianWord(bytes.data() + whole, bytes.size() - whole) |
               static_cast<std::uint64_t>(bytes.size()) << 56);
  state.v2 ^= 0xff;
  for (int k = 0; k < 4; ++k) state.Round();
  return state.v0 ^ state.v1 ^ state.v2 ^ state.v3;
}
