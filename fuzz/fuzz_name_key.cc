// Any bytes as a name field, and read in either character set: the key never fails, never has more
// characters than its field, and the steps that make it agree with the one pass that the search
// uses wherever no folding applies.
#include <cassert>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "finder/encoding.h"
#include "finder/name_key.h"

namespace {

std::size_t Characters(std::string_view text) {
  std::size_t count = 0;
  for (std::size_t pos = 0; pos < text.size(); ++count) durorudi::NextChar(text, pos);
  return count;
}

bool HasFoldable(std::string_view text) {
  for (std::size_t pos = 0; pos < text.size();) {
    switch (durorudi::NextChar(text, pos)) {
      case U'_':
      case U'"':
      case 0xE0:
      case 0xE2:
      case 0xE7:
      case 0xE8:
      case 0xE9:
      case 0xEB:
      case 0xEE:
      case 0xEF:
      case 0xF4:
      case 0xF9:
        return true;
      default:
        break;
    }
  }
  return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const std::string utf8 =
      durorudi::IsValidUtf8(bytes) ? std::string(bytes) : durorudi::Windows1252ToUtf8(bytes);
  assert(durorudi::IsValidUtf8(utf8));
  assert(Characters(utf8) == (durorudi::IsValidUtf8(bytes) ? Characters(bytes) : size));

  for (const std::string_view field : {bytes, std::string_view(utf8)}) {
    assert(Characters(durorudi::NameKey(field)) <= Characters(field));
  }
  // The steps are defined on text; malformed bytes, which the search never passes, may join into a
  // character once the spaces between them are gone.
  if (!HasFoldable(utf8)) {
    assert(durorudi::NameKey(utf8) ==
           durorudi::SquashRepeats(durorudi::RemoveSpaces(durorudi::KeepFirstWord(utf8))));
  }
  return 0;
}
