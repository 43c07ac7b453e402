#include "finder/name_key.h"

#include <cstddef>
#include <iterator>

#include "finder/encoding.h"
#include "finder/pasted_lines.h"

namespace durorudi {
namespace {

// Only these twelve: ê, û, ü, the upper-case accents and the rest stay as typed. Written as code
// points so that no compiler has to guess the source file's character set.
char32_t FoldNonAscii(char32_t c) {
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
    default:
      return c;
  }
}

// Whether `c`, standing at `position` (from 1), ends the first word of a name.
bool EndsFirstWord(char32_t c, std::size_t position) {
  return c == U'-' || (c == U' ' && position >= 4);
}

// Writes the squashed form of the characters pushed into it, in UTF-8, through `put`. A character
// is decided only once the next one arrives, because the last character is always left out. Its
// state is a pair of plain values that the compiler keeps in registers: keys are computed for every
// line of lists of a million lines, and the key was once a third of such a search.
class Squasher {
 public:
  template <class Put>
  void Push(char32_t c, Put&& put) {
    if (last_ != before_last_) put(last_);
    before_last_ = last_;
    last_ = c;
  }

  template <class Put>
  void Finish(Put&& put) {
    // A single character is its own result.
    if (before_last_ == kNothing && last_ != kNothing) put(last_);
  }

 private:
  // Not a character: stands before the first one, which it never equals.
  static constexpr char32_t kNothing = 0xFFFFFFFF;
  char32_t last_ = kNothing;
  char32_t before_last_ = kNothing;
};

// Appends characters to a string through a small buffer: a character at a time into the string
// costs more than the rest of the key.
class Utf8Appender {
 public:
  explicit Utf8Appender(std::string& out) : out_(out) {}
  Utf8Appender(const Utf8Appender&) = delete;
  Utf8Appender& operator=(const Utf8Appender&) = delete;
  ~Utf8Appender() { out_.append(buffer_, static_cast<std::size_t>(end_ - buffer_)); }

  void operator()(char32_t c) {
    if (end_ + 4 > std::end(buffer_)) {
      out_.append(buffer_, static_cast<std::size_t>(end_ - buffer_));
      end_ = buffer_;
    }
    end_ = WriteUtf8(c, end_);
  }

 private:
  std::string& out_;
  char buffer_[128];
  char* end_ = buffer_;
};

}  // namespace

void AppendNameKey(std::string_view text, std::string& key) {
  Utf8Appender put(key);
  Squasher squasher;
  std::size_t position = 0;
  for (std::size_t pos = 0; pos < text.size();) {
    // Folded here, ASCII inline: keys are computed for every line of lists of a million lines.
    char32_t c = static_cast<unsigned char>(text[pos]);
    if (c < 0x80) {
      ++pos;
      if (c == U'_' || c == U'"') c = U' ';
    } else {
      c = FoldNonAscii(detail::NextNonAsciiChar(text, pos));
    }
    if (EndsFirstWord(c, ++position)) break;
    if (c != U' ') squasher.Push(c, put);
  }
  squasher.Finish(put);
}

NameRow KeyedRow(std::string_view line) {
  const NameFields fields = ReadNameFields(line);
  return NameRow{NameKey(fields.Surname), NameKey(fields.FirstNames)};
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
  {
    Utf8Appender put(squashed);
    Squasher squasher;
    for (std::size_t pos = 0; pos < text.size();) squasher.Push(NextChar(text, pos), put);
    squasher.Finish(put);
  }
  return squashed;
}

}  // namespace durorudi
