// durorudi-find: the duplicate search from a file or a pipe, for batch use and machines without a
// display. Its report is byte for byte what the window puts on the clipboard.
#include <algorithm>
#include <cerrno>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <filesystem>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "durorudi_version.h"
#include "finder/columns.h"
#include "finder/contact_search.h"
#include "finder/encoding.h"
#include "finder/list_outcome.h"
#include "finder/list_search.h"
#include "finder/name_key.h"
#include "finder/pasted_lines.h"
#include "finder/report.h"
#include "finder/wide_key.h"

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#ifndef NOMINMAX  // MinGW's standard library defines it already
#define NOMINMAX  // std::min, not Windows' macro
#endif
#define WIN32_LEAN_AND_MEAN
#include <windows.h>
#else
#include <unistd.h>
#endif
#if __has_include(<sys/mman.h>)
#include <sys/mman.h>
#include <sys/stat.h>
#define DURORUDI_HAVE_MMAP 1
#endif

namespace {

constexpr std::string_view kProgram = "durorudi-find";
constexpr std::string_view kVersion = DURORUDI_VERSION;
constexpr int kWriteFailed = 1;
constexpr int kUsageOrInputFailed = 2;

constexpr std::string_view kHelp =
    "Usage: durorudi-find [--wide] [--json | --keys] [FILE]\n"
    "Finds the legal guardians entered twice in a list copied from Vadrino.\n"
    "\n"
    "Reads the list from FILE, or from standard input when FILE is absent or -, and\n"
    "writes the duplicate pairs to standard output: each pair as its two lines, as\n"
    "they stand in the list, then an empty line, every line ended by CR LF, ready to\n"
    "paste into a spreadsheet. The first line of the list is its header. The report\n"
    "is written as the pairs are found, however many there are.\n"
    "\n"
    "Each line of the list that is not valid UTF-8 is read as Windows-1252; a list\n"
    "saved as Unicode text (UTF-16 with its byte-order mark) is read as such. The\n"
    "report repeats the lines unchanged, in the list's own character set.\n"
    "\n"
    "  --wide     the wider search: also the pairs that differ only by accents or\n"
    "             case, typographic apostrophes or hyphens, a hyphen for a space in a\n"
    "             surname, a doubled last letter, or one typing slip (a letter\n"
    "             replaced, added, left out, or two swapped) in one of the two names;\n"
    "             and those whose surname and first names are swapped between their\n"
    "             columns, whose first names are an initial on one line, or whose\n"
    "             names stand both in the surname's cell of one line\n"
    "  --keys     write instead, for each guardian line, its number in the list\n"
    "             (the header is line 1, as in --json), its surname key and its\n"
    "             first-names key, separated by TABs (keys in UTF-8; with --wide,\n"
    "             the wider keys)\n"
    "  --json     write instead, for each pair, one JSON object on a line of its own\n"
    "             (JSON Lines) saying what its names and the list's other columns\n"
    "             (phones, e-mails, address, civility, relationship) tell of it:\n"
    "               first, second  the pair's line numbers in the list, from 1\n"
    "                              (the header is line 1)\n"
    "               found_by       key (the name keys), wide (the wider keys or a\n"
    "                              slip), contact (a shared mobile or e-mail),\n"
    "                              address (a shared street address, with a slip\n"
    "                              in the names) or shape (names swapped, an\n"
    "                              initial, both names in one cell)\n"
    "               verdict        same, likely, unsure or different (two people)\n"
    "               reason         why: own_contact, household, both_ways,\n"
    "                              may_have_moved (every contact differs, but the\n"
    "                              names are rare here), contacts_differ (and the\n"
    "                              names common), two_sexes, nothing_to_go_on\n"
    "               score          the evidence added up, in bits\n"
    "               names          how the names meet: same, key, slip (in one\n"
    "                              name or each), swapped, initial, joined (both\n"
    "                              in the surname's cell), missing (no first\n"
    "                              names), birth_and_married (the first names\n"
    "                              under a woman's birth name and married name),\n"
    "                              or other\n"
    "               evidence       one entry per sign weighed: column (from 1),\n"
    "                              title, kind, sign (the names too, worth more\n"
    "                              the rarer they are in the list), shows\n"
    "                              (agrees, differs, missing) and weight (bits)\n"
    "               lines          the pair's two lines, in UTF-8\n"
    "             With --wide, the pairs whose names the keys miss but whose lines\n"
    "             share a mobile or an e-mail of one person are added (found_by\n"
    "             contact): a mother under her birth name and her married name, a\n"
    "             guardian entered again with her names swapped or in one cell, an\n"
    "             initial, a slip in each name. A contact carried by more than 4\n"
    "             lines is not used to pair, unless all their names are one\n"
    "             person's, and their number is said on standard error.\n"
    "  -h, --help show this help and exit\n"
    "  --version  show the version and exit\n"
    "\n"
    "Exit status: 0 on success, pairs found or not; 1 when the output cannot be\n"
    "written; 2 when the list cannot be read or searched, or an argument is wrong.\n"
    "A text is not searched, as the window does not search it, when it is empty,\n"
    "when no line has a surname, a TAB and first names, or when its columns are\n"
    "separated by ';' or ',' (a CSV file): one line on standard error says so.\n";

// The help says the bound of a shared contact in words, as a constant string.
static_assert(durorudi::kSharedContact == 4, "the help's \"more than 4 lines\" follows the bound");

struct Options {
  bool json = false;
  bool keys = false;
  bool wide = false;
  std::optional<std::string> file;  // none: standard input
};

// Whether `stream` is a console window (on Windows) or a terminal: someone reads it, or types.
bool IsConsole(std::FILE* stream) {
#ifdef _WIN32
  DWORD mode;
  return GetConsoleMode(reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(stream))), &mode) != 0;
#else
  return isatty(fileno(stream)) != 0;
#endif
}

// Help and version, the texts people read: with Windows' line breaks there, for Notepad.
std::string HumanText(std::string_view text) {
#ifdef _WIN32
  std::string crlf;
  for (const char c : text) {
    if (c == '\n') crlf += '\r';
    crlf += c;
  }
  return crlf;
#else
  return std::string(text);
#endif
}

void Complain(std::string_view message) {
  std::fprintf(stderr, "%.*s: %.*s\n", static_cast<int>(kProgram.size()), kProgram.data(),
               static_cast<int>(message.size()), message.data());
}

std::string Quoted(std::string_view text) { return "'" + std::string(text) + "'"; }

// Writes to standard output through a buffer of its own, and remembers the first failure, so a
// search whose reader has gone away can stop instead of running on for nothing.
//
// A file or a pipe gets the exact bytes. A Windows console gets the characters they stand for: it
// shows bytes in its own code page (850 in France), where UTF-8 names come out garbled.
class Output {
 public:
  /// The bytes written are in `encoding` (UTF-8 or Windows-1252 line by line, or UTF-16).
  explicit Output(durorudi::ListEncoding encoding = durorudi::ListEncoding::kBytes)
      : encoding_(encoding) {
#ifdef _WIN32
    console_ = IsConsole(stdout);
#endif
  }

  /// Where the next bytes are appended; `Commit` hands them on.
  std::string& Pending() { return buffer_; }

  /// Writes the pending bytes out once enough have gathered; false once writing has failed.
  bool Commit() { return buffer_.size() < kFlushSize ? error_ == 0 : Flush(false); }

  /// Writes out every pending byte (`last`), or what can be written now.
  bool Flush(bool last = true) {
    if (console_) return WriteToConsole(last);
    if (error_ == 0 && !buffer_.empty() &&
        std::fwrite(buffer_.data(), 1, buffer_.size(), stdout) != buffer_.size()) {
      error_ = errno != 0 ? errno : EIO;
    }
    buffer_.clear();
    if (error_ == 0 && std::fflush(stdout) != 0) error_ = errno != 0 ? errno : EIO;
    return error_ == 0;
  }

  int error() const { return error_; }

 private:
  // Whole lines at a time, so that no character is cut in two between writes; the rest waits for
  // the next write, or the last.
  bool WriteToConsole([[maybe_unused]] bool last) {
#ifdef _WIN32
    const bool utf16 = encoding_ != durorudi::ListEncoding::kBytes;
    std::size_t end = buffer_.size();
    if (!last) {
      const std::size_t line_end = utf16
                                       ? buffer_.rfind(encoding_ == durorudi::ListEncoding::kUtf16Le
                                                           ? std::string_view("\n\0", 2)
                                                           : std::string_view("\0\n", 2))
                                       : buffer_.rfind('\n');
      if (line_end == std::string::npos || (utf16 && line_end % 2 != 0)) return error_ == 0;
      end = line_end + (utf16 ? 2 : 1);
    }
    const std::string_view bytes(buffer_.data(), end);
    const std::string utf8 =
        utf16 ? durorudi::Utf16ToUtf8(bytes, encoding_) : durorudi::LinesToUtf8(bytes);
    std::string units;
    durorudi::AppendUtf16(utf8, durorudi::ListEncoding::kUtf16Le, units);
    const auto* text = reinterpret_cast<const wchar_t*>(units.data());
    std::size_t count = units.size() / 2;
    if (count > 0 && text[0] == L'\xFEFF') {  // the report's byte-order mark: nothing to show
      ++text;
      --count;
    }
    const HANDLE console = GetStdHandle(STD_OUTPUT_HANDLE);
    while (error_ == 0 && count > 0) {
      DWORD written = 0;
      const auto chunk = static_cast<DWORD>(std::min<std::size_t>(count, 1 << 14));
      if (!WriteConsoleW(console, text, chunk, &written, nullptr) || written == 0) {
        error_ = EIO;
      }
      text += written;
      count -= written;
    }
    buffer_.erase(0, end);
#endif
    return error_ == 0;
  }

  static constexpr std::size_t kFlushSize = 1 << 16;
  std::string buffer_;
  int error_ = 0;
  [[maybe_unused]] durorudi::ListEncoding encoding_;  // read by the Windows console alone
  bool console_ = false;
};

// The bytes of a list: a regular file mapped into memory where the system allows it, since copying
// a large list into fresh memory costs more than searching it; anything else read whole.
class ListBytes {
 public:
  ListBytes() = default;
  ListBytes(const ListBytes&) = delete;
  ListBytes& operator=(const ListBytes&) = delete;
  ~ListBytes() {
#ifdef DURORUDI_HAVE_MMAP
    if (mapped_ != nullptr) munmap(mapped_, mapped_size_);
#endif
  }

  // Reads `file`, or standard input when there is none; on failure, the reason.
  std::optional<std::string> Load(const std::optional<std::string>& file) {
    if (!file) return ReadAll(stdin);
    std::error_code ignored;
    if (std::filesystem::is_directory(*file, ignored)) return std::strerror(EISDIR);
    errno = 0;
    std::FILE* stream = std::fopen(file->c_str(), "rb");
    if (stream == nullptr) return std::strerror(errno != 0 ? errno : ENOENT);
    const bool mapped = Map(stream);
    const std::optional<std::string> error = mapped ? std::nullopt : ReadAll(stream);
    std::fclose(stream);
    return error;
  }

  std::string_view bytes() const {
    return mapped_ != nullptr ? std::string_view(static_cast<const char*>(mapped_), mapped_size_)
                              : std::string_view(read_);
  }

 private:
  bool Map([[maybe_unused]] std::FILE* stream) {
#ifdef DURORUDI_HAVE_MMAP
    struct stat status;
    const int fd = fileno(stream);
    if (fstat(fd, &status) != 0 || !S_ISREG(status.st_mode) || status.st_size <= 0) return false;
      // Every page is read, so all are mapped at once rather than a fault at a time.
#ifdef MAP_POPULATE
    constexpr int kFlags = MAP_PRIVATE | MAP_POPULATE;
#else
    constexpr int kFlags = MAP_PRIVATE;
#endif
    void* mapped =
        mmap(nullptr, static_cast<std::size_t>(status.st_size), PROT_READ, kFlags, fd, 0);
    if (mapped == MAP_FAILED) return false;
    mapped_ = mapped;
    mapped_size_ = static_cast<std::size_t>(status.st_size);
    return true;
#else
    return false;
#endif
  }

  std::optional<std::string> ReadAll(std::FILE* stream) {
    char chunk[1 << 16];
    std::size_t got;
    errno = 0;
    while ((got = std::fread(chunk, 1, sizeof chunk, stream)) > 0) read_.append(chunk, got);
    if (std::ferror(stream)) return std::strerror(errno != 0 ? errno : EIO);
    return std::nullopt;
  }

  std::string read_;
  void* mapped_ = nullptr;
  std::size_t mapped_size_ = 0;
};

// Writes, for each guardian line, its number and its two keys (the wider ones when `wide`).
void WriteKeys(const durorudi::PastedLines& lines, bool wide, Output& out) {
  for (std::size_t row = 1; row < lines.size(); ++row) {
    const durorudi::NameRow keys = wide ? [&] {
      durorudi::WideRow wider = durorudi::WideKeyedRow(lines[row]);
      return durorudi::NameRow{std::move(wider.Surname), std::move(wider.FirstNames)};
    }()
                                        : durorudi::KeyedRow(lines[row]);
    std::string& line = out.Pending();
    // Numbered as the JSON numbers the lines, from the header's 1.
    line.append(std::to_string(row + 1)).append("\t").append(keys.Surname);
    line.append("\t").append(keys.FirstNames).append("\n");
    if (!out.Commit()) return;
  }
}

// Appends `text` to `out` as the inside of a JSON string: valid UTF-8, every malformed sequence
// (a lone surrogate of UTF-16 among them) as U+FFFD, quotes, backslashes and control characters
// escaped.
void AppendJsonString(std::string_view text, std::string& out) {
  constexpr std::string_view kReplacement = "\xEF\xBF\xBD";
  for (std::size_t at = 0; at < text.size();) {
    // Runs of plain ASCII, most of a line, go in whole.
    std::size_t plain = at;
    while (plain < text.size()) {
      const auto c = static_cast<unsigned char>(text[plain]);
      if (c < 0x20 || c >= 0x7F || c == '"' || c == '\\') break;
      ++plain;
    }
    out.append(text.substr(at, plain - at));
    at = plain;
    if (at == text.size()) break;
    const auto byte = static_cast<unsigned char>(text[at]);
    if (byte < 0x80) {
      if (byte == '"' || byte == '\\') {
        out += '\\';
        out += static_cast<char>(byte);
      } else if (byte < 0x20 || byte == 0x7F) {
        char escaped[8];
        std::snprintf(escaped, sizeof escaped, "\\u%04x", byte);
        out += escaped;
      } else {
        out += static_cast<char>(byte);
      }
      ++at;
      continue;
    }
    // The length and the bounds of the second byte of a well-formed sequence (Unicode's table 3-7).
    std::size_t length = 0;
    unsigned char low = 0x80, high = 0xBF;
    if (byte >= 0xC2 && byte <= 0xDF) {
      length = 2;
    } else if (byte >= 0xE0 && byte <= 0xEF) {
      length = 3;
      if (byte == 0xE0) low = 0xA0;
      if (byte == 0xED) high = 0x9F;
    } else if (byte >= 0xF0 && byte <= 0xF4) {
      length = 4;
      if (byte == 0xF0) low = 0x90;
      if (byte == 0xF4) high = 0x8F;
    }
    bool valid = length > 0 && at + length <= text.size();
    for (std::size_t k = 1; valid && k < length; ++k) {
      const auto next = static_cast<unsigned char>(text[at + k]);
      valid = k == 1 ? next >= low && next <= high : next >= 0x80 && next <= 0xBF;
    }
    if (valid) {
      out.append(text.substr(at, length));
      at += length;
    } else {
      out += kReplacement;
      ++at;
    }
  }
}

// Appends a weight in bits as JSON writes a number: two decimals, and no "-0".
void AppendBits(double weight, std::string& out) {
  const long long hundredths = std::llround(weight * 100);
  if (hundredths < 0) out += '-';
  const unsigned long long whole = static_cast<unsigned long long>(std::llabs(hundredths));
  out.append(std::to_string(whole / 100)).append(".");
  out += static_cast<char>('0' + whole % 100 / 10);
  out += static_cast<char>('0' + whole % 10);
}

// Writes each pair as one JSON object on a line: how it was found, its verdict and evidence, and
// its two lines.
void WriteJson(const durorudi::ListSearch& search, Output& out) {
  const durorudi::PastedLines& lines = search.lines();
  const durorudi::ListEvidence* evidence = search.evidence();
  // Each column's title, escaped once for all the pairs.
  std::vector<std::string> titles(durorudi::kMaxColumns);
  for (std::size_t column = 0; evidence != nullptr && column < titles.size(); ++column) {
    AppendJsonString(evidence->columns().TitleOf(column), titles[column]);
  }
  search.ForEachWeighedPair([&](std::size_t first, std::size_t second, durorudi::FoundBy found_by,
                                const durorudi::PairEvidence& weighed) {
    std::string& json = out.Pending();
    json.append("{\"first\":").append(std::to_string(first + 1));
    json.append(",\"second\":").append(std::to_string(second + 1));
    json.append(",\"found_by\":\"").append(durorudi::FoundByName(found_by));
    json.append("\",\"verdict\":\"").append(durorudi::VerdictName(weighed.verdict));
    json.append("\",\"score\":");
    AppendBits(weighed.score, json);
    json.append(",\"reason\":\"").append(durorudi::ReasonName(weighed.reason));
    json.append("\",\"names\":\"")
        .append(weighed.birth_and_married ? std::string_view("birth_and_married")
                                          : durorudi::NameRelationName(weighed.names));
    json.append("\",\"evidence\":[");
    bool comma = false;
    for (const durorudi::SignShown& sign : weighed.signs) {
      if (comma) json += ',';
      comma = true;
      json.append("{\"column\":").append(std::to_string(sign.column + 1));
      json.append(",\"title\":\"").append(titles[sign.column]);
      json.append("\",\"kind\":\"").append(durorudi::KindName(sign.kind));
      json.append("\",\"sign\":\"").append(durorudi::SignName(sign.sign));
      json.append("\",\"shows\":\"").append(durorudi::ShowsName(sign.shows));
      json.append("\",\"weight\":");
      AppendBits(sign.weight, json);
      json += '}';
    }
    json.append("],\"lines\":[\"");
    AppendJsonString(lines[first], json);
    json.append("\",\"");
    AppendJsonString(lines[second], json);
    json.append("\"]}\n");
    return out.Commit();
  });
}

// Writes out what `out` still holds: the exit status, 1 with a message when any of it could not be
// written.
int FlushAndExit(Output& out) {
  if (!out.Flush()) {
    Complain(std::string("cannot write the output: ") + std::strerror(out.error()));
    return kWriteFailed;
  }
  return 0;
}

// Writes the help or the version; like the report, a text that cannot be written ends with a
// message and status 1, not with a silent success.
int WriteAndExit(std::string_view text) {
  Output out;
  out.Pending().append(HumanText(text));
  return FlushAndExit(out);
}

// Why a text is not searched, in one line, or nothing where it is a list.
std::optional<std::string> Refusal(const durorudi::ListOutcome& outcome,
                                   const std::optional<std::string>& file) {
  const std::string name = file ? Quoted(*file) : "standard input";
  switch (outcome.kind) {
    case durorudi::ListOutcome::Kind::kList:
      return std::nullopt;
    case durorudi::ListOutcome::Kind::kNoText:
      return "cannot search " + name + ": it is empty";
    case durorudi::ListOutcome::Kind::kSeparatedColumns:
      return "cannot search " + name + ": its columns are separated by '" +
             std::string(1, outcome.separator) +
             "', not by TABs (copy the table from the spreadsheet, or save it as Unicode text)";
    case durorudi::ListOutcome::Kind::kNotAList:
      break;
  }
  return "cannot search " + name +
         ": it is no guardians list (no line has a surname, a TAB and first names)";
}

int Run(const Options& options) {
  // Started from a console with no file named (a double-click does just that), it waits for the
  // list on the keyboard: say so, rather than wait in silence.
  if (!options.file && IsConsole(stdin)) {
#ifdef _WIN32
    Complain(
        "reading the list from the keyboard: paste it, then press Ctrl+Z and Enter "
        "(or name a file: durorudi-find liste.txt)");
#else
    Complain(
        "reading the list from the keyboard: paste it, then press Ctrl+D "
        "(or name a file: durorudi-find liste.txt)");
#endif
  }
  ListBytes list;
  if (const auto reason = list.Load(options.file)) {
    const std::string name = options.file ? Quoted(*options.file) : "standard input";
    Complain("cannot read " + name + ": " + *reason);
    return kUsageOrInputFailed;
  }
  const durorudi::ListSearch search(
      list.bytes(), options.wide ? durorudi::SearchKind::kWide : durorudi::SearchKind::kStandard,
      options.json ? durorudi::Weighing::kWithEvidence : durorudi::Weighing::kNamesOnly);
  // A text the window refuses is refused here too, where its every repeated line would make a pair;
  // the keys of any line are still shown.
  if (!options.keys) {
    if (const std::optional<std::string> refused =
            Refusal(durorudi::OutcomeOfLines(search.lines(), list.bytes().size()), options.file)) {
      Complain(*refused);
      return kUsageOrInputFailed;
    }
  }
  const bool utf16 = search.encoding() != durorudi::ListEncoding::kBytes;
  // Keys and JSON are UTF-8, whatever the list's character set.
  Output out(options.keys || options.json ? durorudi::ListEncoding::kBytes : search.encoding());
  if (options.keys) {
    WriteKeys(search.lines(), options.wide, out);
  } else if (options.json) {
    WriteJson(search, out);
    if (const std::size_t shared = search.shared_contacts(); shared > 0) {
      Complain(std::to_string(shared) + (shared == 1 ? " contact was" : " contacts were") +
               " carried by more than " + std::to_string(durorudi::kSharedContact) +
               " lines, and not used to pair lines");
    }
  } else {
    std::string pairs;  // in UTF-8, before they are turned back into UTF-16
    bool marked = false;
    // Pairs are written a batch at a time, which lets `ReportPairs` look their lines up together.
    constexpr std::size_t kBatch = 64;
    std::vector<durorudi::RowPair> batch;
    const auto write_batch = [&] {
      if (batch.empty()) return out.Commit();
      if (!utf16) {
        durorudi::ReportPairs(search.given_lines(), batch, out.Pending());
      } else {
        if (!marked) out.Pending().append(durorudi::ByteOrderMark(search.encoding()));
        marked = true;
        pairs.clear();
        durorudi::ReportPairs(search.given_lines(), batch, pairs);
        durorudi::AppendUtf16(pairs, search.encoding(), out.Pending());
      }
      batch.clear();
      return out.Commit();
    };
    search.ForEachPair([&](std::size_t first, std::size_t second, bool) {
      batch.push_back({first, second});
      return batch.size() < kBatch || write_batch();
    });
    write_batch();
  }
  return FlushAndExit(out);
}

}  // namespace

int main(int argc, char** argv) {
#ifdef SIGPIPE
  // A closed pipe should end the run with a message and status 1, not kill it silently.
  std::signal(SIGPIPE, SIG_IGN);
#endif
#ifdef _WIN32
  // Lists and reports keep their bytes: no line-break translation.
  _setmode(_fileno(stdin), _O_BINARY);
  _setmode(_fileno(stdout), _O_BINARY);
#endif
  Options options;
  bool options_ended = false;
  for (int k = 1; k < argc; ++k) {
    const std::string_view arg = argv[k];
    if (!options_ended && arg == "--") {
      options_ended = true;
    } else if (!options_ended && (arg == "--help" || arg == "-h")) {
      return WriteAndExit(kHelp);
    } else if (!options_ended && arg == "--version") {
      return WriteAndExit(std::string(kProgram) + " " + std::string(kVersion) + "\n");
    } else if (!options_ended && arg == "--keys") {
      options.keys = true;
    } else if (!options_ended && arg == "--json") {
      options.json = true;
    } else if (!options_ended && arg == "--wide") {
      options.wide = true;
    } else if (!options_ended && arg.size() > 1 && arg[0] == '-') {
      Complain("unknown option " + Quoted(arg) + " (see --help)");
      return kUsageOrInputFailed;
    } else if (options.file) {
      Complain("unexpected argument " + Quoted(arg) + ": one list at a time");
      return kUsageOrInputFailed;
    } else {
      options.file = std::string(arg);
    }
  }
  if (options.file == "-") options.file.reset();
  if (options.json && options.keys) {
    Complain("--json and --keys write different things: one at a time");
    return kUsageOrInputFailed;
  }
  try {
    return Run(options);
  } catch (const std::bad_alloc&) {
    Complain("not enough memory to search the list");
  } catch (const std::exception& failure) {
    Complain(std::string("cannot search the list: ") + failure.what());
  }
  return kUsageOrInputFailed;
}
