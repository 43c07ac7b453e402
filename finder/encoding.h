// Character sets of a pasted list.
//
// Inside the program all text is UTF-8. A list reaches us as bytes: from the clipboard (Unicode,
// handed over as UTF-8) or from a file that a Windows spreadsheet may have saved in Windows-1252.
// Bytes that form valid UTF-8 are read as UTF-8; anything else is read as Windows-1252, which gives
// every byte a character, so no input is ever refused. Both sets agree on ASCII and a line break is
// one line break in either, so a list and its UTF-8 conversion have the same lines at the same
// indexes: the search runs on the conversion while the report repeats the original bytes.
#ifndef DURORUDI_FINDER_ENCODING_H_
#define DURORUDI_FINDER_ENCODING_H_

#include <cstddef>
#include <string>
#include <string_view>

namespace durorudi {

/// True when `bytes` is well-formed UTF-8 (no overlong forms, no surrogates, nothing above
/// U+10FFFF).
bool IsValidUtf8(std::string_view bytes);

/// `bytes` read as Windows-1252, in UTF-8.
std::string Windows1252ToUtf8(std::string_view bytes);

namespace detail {
char32_t NextNonAsciiChar(std::string_view text, std::size_t& pos);
}  // namespace detail

/// Decodes the UTF-8 character that starts at `text[pos]` and moves `pos` past it; `pos` must be
/// less than `text.size()`. A malformed sequence gives U+FFFD for its first byte alone, so decoding
/// always advances and never reads past the end, whatever the bytes. Inline for ASCII, which names
/// are mostly made of.
inline char32_t NextChar(std::string_view text, std::size_t& pos) {
  const auto lead = static_cast<unsigned char>(text[pos]);
  if (lead >= 0x80) return detail::NextNonAsciiChar(text, pos);
  ++pos;
  return lead;
}

namespace detail {
char* WriteNonAsciiUtf8(char32_t c, char* out);
}  // namespace detail

/// Writes `c` in UTF-8 at `out`, which has room for four bytes, and returns the end of what it
/// wrote. Inline for ASCII, like `NextChar`.
inline char* WriteUtf8(char32_t c, char* out) {
  if (c >= 0x80) return detail::WriteNonAsciiUtf8(c, out);
  *out = static_cast<char>(c);
  return out + 1;
}

}  // namespace durorudi

#endif  // DURORUDI_FINDER_ENCODING_H_
