#include "ui/keyed_hash.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

// The reference vectors of SipHash-2-4 (its authors' vectors.h): key 00 01 ... 0f, the message
// 00 01 ... of each length from 0 to 16, so every length of the last block's tail, and a message of
// one and two whole blocks.
TEST(KeyedHashTest, ReferenceVectors) {
  const HashKey key = {0x0706050403020100u, 0x0f0e0d0c0b0a0908u};
  const std::uint64_t expected[] = {
      0x726fdb47dd0e0e31u, 0x74f839c593dc67fdu, 0x0d6c8009d9a94f5au, 0x85676696d7fb7e2du,
      0xcf2794e0277187b7u, 0x18765564cd99a68du, 0xcbc9466e58fee3ceu, 0xab0200f58b01d137u,
      0x93f5f5799a932462u, 0x9e0082df0ba9e4b0u, 0x7a5dbbc594ddb9f3u, 0xf4b32f46226bada7u,
      0x751e8fbc860ee5fbu, 0x14ea5627c0843d90u, 0xf723ca908e7af2eeu, 0xa129ca6149be45e5u,
      0x3f2acc7f57c29bdbu,
  };
  std::string message;
  for (const std::uint64_t value : expected) {
    EXPECT_EQ(SipHash24(key, message), value) << message.size() << " bytes";
    message += static_cast<char>(message.size());
  }
}

// The key counts: the same text under another key gives another value.
TEST(KeyedHashTest, AnotherKeyAnotherValue) {
  EXPECT_NE(SipHash24({1, 2}, "DUPONT"), SipHash24({1, 3}, "DUPONT"));
  EXPECT_NE(SipHash24({1, 2}, "DUPONT"), SipHash24({3, 2}, "DUPONT"));
}

}  // namespace
