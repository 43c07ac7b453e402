#include "ui/keyed_hash.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The reference vectors of SipHash-2-4: key 00 01 ... 0f, messages 00 01 ... of each length.
TEST(KeyedHashTest, ReferenceVectors) {
  const HashKey key = {0x0706050403020100u, 0x0f0e0d0c0b0a0908u};
  std::string message;
  for (int k = 0; k < 15; ++k) message += static_cast<char>(k);
  EXPECT_EQ(SipHash24(key, ""), 0x726fdb47dd0e0e31u);
  EXPECT_EQ(SipHash24(key, message), 0xa129ca6149be45e5u);
}

// Another key, or one byte more, gives another value.
TEST(KeyedHashTest, KeyAndEveryByteCount) {
  const HashKey key = {1, 2};
  EXPECT_NE(SipHash24(key, "DUPONT"), SipHash24({1, 3}, "DUPONT"));
  EXPECT_NE(SipHash24(key, "DUPONT"), SipHash24(key, "DUPONT "));
  EXPECT_NE(SipHash24(key, std::string(8, '\0')), SipHash24(key, std::string(9, '\0')));
  EXPECT_EQ(SipHash24(key, "DUPONT"), SipHash24(key, std::string("DUPONT")));
}

}  // namespace
