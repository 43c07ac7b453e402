#include "finder/encoding.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <vector>

#include "finder/parallel.h"

namespace durorudi {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

// Windows-1252 differs from Latin-1 only in 0x80-0x9F. The five bytes it leaves undefined keep
// their Latin-1 control code, as Windows itself converts them, so that every byte still names one
// character.
constexpr char16_t kWindows1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  //
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,  //
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  //
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

bool IsContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// Length of the well-formed UTF-8 sequence at `pos`, or 0 when there is none. Follows the table of
// well-formed byte sequences in the Unicode standard, which rules out overlong forms and
// surrogates.
std::size_t Utf8SequenceLength(std::string_view bytes, std::size_t pos) {
  const auto at = [&](std::size_t k) { return static_cast<unsigned char>(bytes[pos + k]); };
  const std::size_t left = bytes.size() - pos;
  const unsigned char lead = at(0);
  if (lead < 0x80) return 1;
  if (lead < 0xC2) return 0;
  if (lead < 0xE0) return left >= 2 && IsContinuation(at(1)) ? 2 : 0;
  if (lead < 0xF0) {
    if (left < 3 || !IsContinuation(at(1)) || !IsContinuation(at(2))) return 0;
    if (lead == 0xE0 && at(1) < 0xA0) return 0;   // overlong
    if (lead == 0xED && at(1) >= 0xA0) return 0;  // surrogate
    return 3;
  }
  if (lead < 0xF5) {
    if (left < 4 || !IsContinuation(at(1)) || !IsContinuation(at(2)) || !IsContinuation(at(3))) {
      return 0;
    }
    if (lead == 0xF0 && at(1) < 0x90) return 0;   // overlong
    if (lead == 0xF4 && at(1) >= 0x90) return 0;  // above U+10FFFF
    return 4;
  }
  return 0;
}

// Whether `bytes` is valid UTF-8, on one thread.
bool IsValidStretch(std::string_view bytes) {
  constexpr std::uint64_t kHighBits = 0x8080808080808080u;
  const std::size_t size = bytes.size();
  std::size_t pos = 0;
  while (pos < size) {
    // Lists are mostly ASCII: skip it sixteen bytes at a time, then straight to the first byte
    // that is not (a third faster on French names, whose accents are a few to a line).
    while (size - pos >= 16) {
      std::uint64_t first, second;
      std::memcpy(&first, bytes.data() + pos, 8);
      std::memcpy(&second, bytes.data() + pos + 8, 8);
      if (((first | second) & kHighBits) == 0) {
        pos += 16;
        continue;
      }
      if constexpr (std::endian::native == std::endian::little) {
        const std::uint64_t high = first & kHighBits ? first & kHighBits : second & kHighBits;
        pos += (first & kHighBits ? 0 : 8) + static_cast<std::size_t>(std::countr_zero(high)) / 8;
      }
      break;
    }
    if (pos == size) break;
    if (static_cast<unsigned char>(bytes[pos]) < 0x80) {
      ++pos;
      continue;
    }
    const std::size_t length = Utf8SequenceLength(bytes, pos);
    if (length == 0) return false;
    pos += length;
  }
  return true;
}

}  // namespace

bool IsValidUtf8(std::string_view bytes, std::size_t parts) {
  constexpr std::size_t kBytesPerPart = std::size_t{4} << 20;
  parts = PartsFor(bytes.size(), kBytesPerPart, parts);
  if (parts == 1) return IsValidStretch(bytes);
  // Each part checks a stretch that begins where a character does: a character never straddles
  // two stretches. After three continuation bytes the text is malformed anyway, and the stretch
  // that begins on the fourth says so.
  std::vector<std::size_t> bounds(parts + 1, bytes.size());
  for (std::size_t part = 0; part < parts; ++part) {
    std::size_t bound =
        std::max(PartBegin(bytes.size(), parts, part), part > 0 ? bounds[part - 1] : 0);
    for (int back = 0;
         back < 3 && bound > bounds[part > 0 ? part - 1 : 0] && bound < bytes.size() &&
         IsContinuation(static_cast<unsigned char>(bytes[bound]));
         ++back) {
      --bound;
    }
    bounds[part] = bound;
  }
  std::vector<char> valid(parts);
  RunParts(parts, [&](std::size_t part) {
    valid[part] = IsValidStretch(bytes.substr(bounds[part], bounds[part + 1] - bounds[part]));
  });
  return std::all_of(valid.begin(), valid.end(), [](char ok) { return ok != 0; });
}

std::string Windows1252ToUtf8(std::string_view bytes) {
  const auto decode = [](char byte) -> char32_t {
    const auto code = static_cast<unsigned char>(byte);
    return code >= 0x80 && code < 0xA0 ? kWindows1252High[code - 0x80] : code;
  };
  // Sized exactly first: a list can be large, and a guess would touch memory for nothing.
  std::size_t size = 0;
  char scratch[4];
  for (const char byte : bytes)
    size += static_cast<std::size_t>(WriteUtf8(decode(byte), scratch) - scratch);
  std::string out(size, '\0');
  char* end = out.data();
  for (const char byte : bytes) end = WriteUtf8(decode(byte), end);
  return out;
}

std::string LinesToUtf8(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size());
  std::size_t start = 0;
  while (start < bytes.size()) {
    std::size_t end = bytes.find_first_of("\r\n", start);
    if (end == std::string_view::npos) end = bytes.size();
    const std::string_view line = bytes.substr(start, end - start);
    if (IsValidUtf8(line)) {
      out.append(line);
    } else {
      out.append(Windows1252ToUtf8(line));
    }
    // The break itself, CR LF, LF or CR, is ASCII in either set.
    std::size_t after = end;
    if (after < bytes.size() && bytes[after] == '\r') ++after;
    if (after < bytes.size() && bytes[after] == '\n') ++after;
    out.append(bytes.substr(end, after - end));
    start = after;
  }
  return out;
}

ListEncoding DetectListEncoding(std::string_view bytes) {
  if (bytes.starts_with("\xFF\xFE")) return ListEncoding::kUtf16Le;
  if (bytes.starts_with("\xFE\xFF")) return ListEncoding::kUtf16Be;
  return ListEncoding::kBytes;
}

std::string_view ByteOrderMark(ListEncoding encoding) {
  switch (encoding) {
    case ListEncoding::kUtf16Le:
      return "\xFF\xFE";
    case ListEncoding::kUtf16Be:
      return "\xFE\xFF";
    case ListEncoding::kBytes:
      break;
  }
  return {};
}

std::string Utf16ToUtf8(std::string_view units, ListEncoding encoding) {
  const bool little = encoding == ListEncoding::kUtf16Le;
  const auto unit_at = [&](std::size_t k) -> char32_t {
    const auto first = static_cast<unsigned char>(units[k]);
    const auto second = static_cast<unsigned char>(units[k + 1]);
    return little ? first | (second << 8) : (first << 8) | second;
  };
  const std::size_t count = units.size() / 2;
  std::string out;
  out.reserve(count + count / 4 + 4);
  // Written into a buffer of its own, then appended a buffer at a time: zeroing three bytes a unit
  // ahead, the most a unit can take, cost more than the writing.
  char buffer[4096];
  char* o = buffer;
  const auto make_room = [&] {
    if (o - buffer > static_cast<std::ptrdiff_t>(sizeof buffer) - 8) {
      out.append(buffer, static_cast<std::size_t>(o - buffer));
      o = buffer;
    }
  };
  // A list is mostly ASCII: four units at a time where all four are, read as one word (on the
  // processors whose order makes the test one mask).
  std::uint64_t ascii_mask = 0;
  if constexpr (std::endian::native == std::endian::little) {
    ascii_mask = little ? 0xFF80FF80FF80FF80u : 0x80FF80FF80FF80FFu;
  }
  const int shift = little ? 0 : 8;
  std::size_t k = 0;
  while (k < count) {
    make_room();
    if (ascii_mask != 0 && k + 4 <= count) {
      std::uint64_t word;
      std::memcpy(&word, units.data() + 2 * k, sizeof word);
      if ((word & ascii_mask) == 0) {
        o[0] = static_cast<char>(word >> shift);
        o[1] = static_cast<char>(word >> (16 + shift));
        o[2] = static_cast<char>(word >> (32 + shift));
        o[3] = static_cast<char>(word >> (48 + shift));
        o += 4;
        k += 4;
        continue;
      }
    }
    char32_t c = unit_at(2 * k);
    if (c >= 0xD800 && c < 0xDC00 && k + 1 < count) {
      const char32_t low = unit_at(2 * k + 2);
      if (low >= 0xDC00 && low < 0xE000) {
        c = 0x10000 + ((c - 0xD800) << 10) + (low - 0xDC00);
        ++k;
      }
    }
    o = WriteUtf8(c, o);
    ++k;
  }
  make_room();
  if (units.size() % 2 != 0) o = WriteUtf8(kReplacement, o);
  out.append(buffer, static_cast<std::size_t>(o - buffer));
  return out;
}

void AppendUtf16(std::string_view utf8, ListEncoding encoding, std::string& out) {
  const bool little = encoding == ListEncoding::kUtf16Le;
  const auto put = [&](char32_t unit) {
    const char high = static_cast<char>(unit >> 8), low = static_cast<char>(unit & 0xFF);
    out.push_back(little ? low : high);
    out.push_back(little ? high : low);
  };
  std::size_t pos = 0;
  while (pos < utf8.size()) {
    const auto lead = static_cast<unsigned char>(utf8[pos]);
    // Lone surrogates come back from their three-byte form, which strict decoding refuses.
    if (lead == 0xED && utf8.size() - pos >= 3 &&
        static_cast<unsigned char>(utf8[pos + 1]) >= 0xA0) {
      put(0xD000 | ((utf8[pos + 1] & 0x3F) << 6) | (utf8[pos + 2] & 0x3F));
      pos += 3;
      continue;
    }
    const char32_t c = NextChar(utf8, pos);
    if (c >= 0x10000) {
      put(0xD800 + ((c - 0x10000) >> 10));
      put(0xDC00 + ((c - 0x10000) & 0x3FF));
    } else {
      put(c);
    }
  }
}

char32_t detail::NextNonAsciiChar(std::string_view text, std::size_t& pos) {
  const auto lead = static_cast<unsigned char>(text[pos]);
  const std::size_t length = Utf8SequenceLength(text, pos);
  if (length == 0) {
    ++pos;
    return kReplacement;
  }
  char32_t c = lead & (0x7F >> length);
  for (std::size_t k = 1; k < length; ++k) {
    c = (c << 6) | (static_cast<unsigned char>(text[pos + k]) & 0x3F);
  }
  pos += length;
  return c;
}

char* detail::WriteNonAsciiUtf8(char32_t c, char* out) {
  if (c < 0x800) {
    *out++ = static_cast<char>(0xC0 | (c >> 6));
    *out++ = static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    *out++ = static_cast<char>(0xE0 | (c >> 12));
    *out++ = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    *out++ = static_cast<char>(0x80 | (c & 0x3F));
  } else {
    *out++ = static_cast<char>(0xF0 | (c >> 18));
    *out++ = static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    *out++ = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    *out++ = static_cast<char>(0x80 | (c & 0x3F));
  }
  return out;
}

std::uint64_t ReplaceLoneSurrogates(std::string& bytes, std::size_t from) {
  std::uint64_t replaced = 0;
  for (std::size_t k = bytes.find('\xED', from); k != std::string::npos && k + 2 < bytes.size();
       k = bytes.find('\xED', k + 1)) {
    if ((static_cast<unsigned char>(bytes[k + 1]) & 0xE0) != 0xA0) continue;
    bytes.replace(k, 3, "\xEF\xBF\xBD");
    ++replaced;
  }
  return replaced;
}

}  // namespace durorudi
