#include "finder/name_key.h"

#include <cstddef>
#include <iterator>

#include "finder/encoding.h"

namespace durorudi {
namespace {

// Only these twelve: ê, û, ü, the upper-case accents and the rest stay as typed. Written as code
// points so that no compiler has to guess the source file's character set.
char32_t Fold(char32_t c) {
  switch (c) {
    case U'\u00E8':  // è
    case U'\u00E9':  // é
    case U'\u00EB':  // ë
      return U'e';
    case U'\u00E0':  // à
    case U'\u00E2':  // â
      return U'a';
    case U'\u00E7':  // ç
      return U'c';
    case U'\u00F9':  // ù
      return U'u';
    case U'\u00F4':  // ô
      return U'o';
    case U'\u00EE':  // î
    case U'\u00EF':  // ï
      return U'i';
    case U'_':
    case U'"':
      return U' ';
    default:
      return c;
  }
}

// Whether `c`, standing at `position` (from 1), ends the first word of a name.
bool EndsFirstWord(char32_t c, std::size_t position) {
  return c == U'-' || (c == U' ' && position >= 4);
}

// Appends the squashed form of the characters pushed into it to `out`, in UTF-8. A character is
// decided only once the next one arrives, because the last character is always left out. Gathers
// its output in a small buffer of its own: keys are computed for every line of lists of a million
// lines, and a character at a time into a string costs more than the rest of the key.
class Squasher {
 public:
  explicit Squasher(std::string& out) : out_(out) {}
  Squasher(const Squasher&) = delete;
  Squasher& operator=(const Squasher&) = delete;

  void Push(char32_t c) {
    if (count_ == 1 || (count_ > 1 && last_ != before_last_)) Put(last_);
    before_last_ = last_;
    last_ = c;
    ++count_;
  }

  void Finish() {
    if (count_ == 1) Put(last_);
    Flush();
  }

 private:
  void Put(char32_t c) {
    if (end_ + 4 > std::end(buffer_)) Flush();
    end_ = WriteUtf8(c, end_);
  }

  void Flush() {
    out_.append(buffer_, end_);
    end_ = buffer_;
  }

  std::string& out_;
  char buffer_[128];
  char* end_ = buffer_;
  std::size_t count_ = 0;
  char32_t last_ = 0;
  char32_t before_last_ = 0;
};

}  // namespace

void AppendNameKey(std::string_view text, std::string& key) {
  Squasher squasher(key);
  std::size_t position = 0;
  for (std::size_t pos = 0; pos < text.size();) {
    const char32_t c = Fold(NextChar(text, pos));
    if (EndsFirstWord(c, ++position)) break;
    if (c != U' ') squasher.Push(c);
  }
  squasher.Finish();
}

std::string NameKey(std::string_view text) {
  std::string key;
  AppendNameKey(text, key);
  return key;
}

std::string KeepFirstWord(std::string_view text) {
  std::size_t position = 0;
  std::size_t pos = 0;
  while (pos < text.size()) {
    const std::size_t start = pos;
    if (EndsFirstWord(NextChar(text, pos), ++position)) return std::string(text.substr(0, start));
  }
  return std::string(text);
}

std::string RemoveSpaces(std::string_view text) {
  std::string kept;
  kept.reserve(text.size());
  for (const char byte : text) {
    if (byte != ' ') kept += byte;
  }
  return kept;
}

std::string SquashRepeats(std::string_view text) {
  std::string squashed;
  Squasher squasher(squashed);
  for (std::size_t pos = 0; pos < text.size();) squasher.Push(NextChar(text, pos));
  squasher.Finish();
  return squashed;
}

}  // namespace durorudi
