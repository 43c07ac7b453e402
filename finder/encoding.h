// Character sets of a pasted list.
//
// Inside the program all text is UTF-8. A list reaches us as bytes: from the clipboard (Unicode,
// handed over as UTF-8) or from a file that a Windows spreadsheet saved, in Windows-1252 or, as
// "Unicode text", in UTF-16 behind a byte-order mark.
//
// Without such a mark the character set is decided line by line: a line that is valid UTF-8 is
// UTF-8, any other is Windows-1252, which gives every byte a character, so no input is ever refused
// and one line pasted from an older program spoils no other. Both sets agree on ASCII and a line
// break is one line break in either, so a list and its UTF-8 conversion have the same lines at the
// same indexes: the search runs on the conversion while the report repeats the original bytes.
//
// A UTF-16 list is converted whole, and its report converted back: a lone surrogate, which UTF-8
// cannot hold, travels as its three-byte form (as WTF-8 does), so the report still repeats the
// list's own units.
#ifndef DURORUDI_FINDER_ENCODING_H_
#define DURORUDI_FINDER_ENCODING_H_

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "finder/parallel.h"

namespace durorudi {

/// True when `bytes` is well-formed UTF-8 (no overlong forms, no surrogates, nothing above
/// U+10FFFF). A large text is checked in `parts` stretches side by side (by default, as many as
/// its size and the processor make worthwhile).
bool IsValidUtf8(std::string_view bytes, std::size_t parts = kAutoParts);

/// `bytes` read as Windows-1252, in UTF-8.
std::string Windows1252ToUtf8(std::string_view bytes);

/// `bytes` in UTF-8, each line read as UTF-8 where it is valid UTF-8 and as Windows-1252 where it
/// is not. Lines end as `PastedLines` ends them (CR LF, LF or CR), and the breaks are kept as they
/// are.
std::string LinesToUtf8(std::string_view bytes);

/// The character set that a byte-order mark at the start of a list announces.
enum class ListEncoding {
  kBytes,    // no UTF-16 mark: UTF-8 or Windows-1252, line by line
  kUtf16Le,  // FF FE
  kUtf16Be,  // FE FF
};

/// The character set of `bytes`, from its first two bytes.
ListEncoding DetectListEncoding(std::string_view bytes);

/// The mark that opens a text in `encoding` (none for kBytes).
std::string_view ByteOrderMark(ListEncoding encoding);

/// UTF-16 `units` (without their mark), in `encoding`, as UTF-8; a lone surrogate takes its
/// three-byte form, and an odd last byte, half a unit, becomes U+FFFD.
std::string Utf16ToUtf8(std::string_view units, ListEncoding encoding);

/// Appends `utf8`, as `Utf16ToUtf8` gives it, to `out` in UTF-16 of `encoding`, without a mark.
void AppendUtf16(std::string_view utf8, ListEncoding encoding, std::string& out);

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

/// Replaces in place, from `from` on, every lone surrogate in its three-byte form (ED A0..BF xx,
/// as a UTF-16 list's is read) by U+FFFD, three bytes too, so that `bytes` is valid UTF-8 for a
/// file that must be. Returns how many were.
std::uint64_t ReplaceLoneSurrogates(std::string& bytes, std::size_t from = 0);

}  // namespace durorudi

#endif  // DURORUDI_FINDER_ENCODING_H_
