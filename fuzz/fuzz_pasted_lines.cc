// Any bytes as a pasted list: the lines and their name fields stay within the text, and a line
// holds no line break of its own.
#include <cassert>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "finder/pasted_lines.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const durorudi::PastedLines lines(text);
  std::size_t total = 0;
  for (std::size_t k = 0; k < lines.size(); ++k) {
    const std::string_view line = lines[k];
    assert(line.data() >= text.data() && line.data() + line.size() <= text.data() + text.size());
    assert(line.find_first_of("\r\n") == std::string_view::npos);
    total += line.size();
    const durorudi::NameFields fields = durorudi::ReadNameFields(line);
    assert(fields.Surname.size() + fields.FirstNames.size() <= line.size());
    for (const std::string_view field : {fields.Surname, fields.FirstNames}) {
      assert(field.empty() || (field.data() >= line.data() &&
                               field.data() + field.size() <= line.data() + line.size()));
    }
  }
  assert(total <= size);
  return 0;
}
