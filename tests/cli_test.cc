// The command line, run as a user runs it: its output bytes, its messages and its exit codes.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "durorudi_version.h"

namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;

struct Result {
  int status;
  std::string out;
  std::string err;
};

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

void WriteFile(const fs::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

class CliTest : public testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() /
           ("durorudi-cli-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
            "-" + testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  // Runs `durorudi-find ARGS` in the test's folder through bash, with `input` on standard input,
  // standard output sent as `redirect` says, and `setup` run first in the same shell.
  Result Run(const std::string& args, const std::string& input = "",
             const std::string& redirect = "> out", const std::string& setup = "") {
    WriteFile(dir_ / "in", input);
    WriteFile(dir_ / "run.sh", "cd '" + dir_.string() + "' && " + setup + "'" DURORUDI_FIND "' " +
                                   args + " < in 2> err " + redirect + "\n");
    const std::string command = "bash '" + (dir_ / "run.sh").string() + "'";
    const int status = std::system(command.c_str());
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadFile(dir_ / "out"),
            ReadFile(dir_ / "err")};
  }

  fs::path dir_;
};

const std::string kUtf8List =
    "NOM\tPR\xC3\x89NOM\tADRESSE\r\n"
    "DUPONT\tH\xC3\xA9l\xC3\xA8ne\t1 RUE\r\n"
    "DUPOND\tHelene Marie\t2 RUE\r\n"
    "MARTIN\tPaul\t3 RUE\r\n";
const std::string kUtf8Report =
    "DUPONT\tH\xC3\xA9l\xC3\xA8ne\t1 RUE\r\nDUPOND\tHelene Marie\t2 RUE\r\n\r\n";

// The same list as a Windows spreadsheet saves it, with LF line breaks.
const std::string kWindows1252List =
    "NOM\tPR\xC9NOM\tADRESSE\n"
    "DUPONT\tH\xE9l\xE8ne\t1 RUE\n"
    "DUPOND\tHelene Marie\t2 RUE\n"
    "MARTIN\tPaul\t3 RUE\n";
const std::string kWindows1252Report =
    "DUPONT\tH\xE9l\xE8ne\t1 RUE\r\nDUPOND\tHelene Marie\t2 RUE\r\n\r\n";

// Text as UTF-16 of either byte order, behind its mark when `mark` says so: a spreadsheet's
// "Unicode text". The test's strings are ASCII and Latin-1 in UTF-8, enough for these lists.
std::string Utf16(const std::string& utf8, bool little, bool mark = true) {
  std::string out = mark ? (little ? "\xFF\xFE" : "\xFE\xFF") : "";
  for (std::size_t k = 0; k < utf8.size(); ++k) {
    unsigned c = static_cast<unsigned char>(utf8[k]);
    if (c >= 0xC0) c = ((c & 0x1F) << 6) | (static_cast<unsigned char>(utf8[++k]) & 0x3F);
    const char high = static_cast<char>(c >> 8), low = static_cast<char>(c & 0xFF);
    out += little ? std::string{low, high} : std::string{high, low};
  }
  return out;
}

// A UTF-8 list into which one line was pasted from a Windows-1252 source: that line is read as
// Windows-1252, every other line as UTF-8, so the accent pairs of the others are kept.
const std::string kMixedList =
    "NOM\tPR\xC3\x89NOM\r\n"
    "L\xC3\x89"
    "A\tH\xC3\xA9l\xC3\xA8ne\r\n"
    "L\xC3\x89"
    "A\tHelene\r\n"
    "L\xC9"
    "A\tH\xE9l\xE8ne\r\n"
    "MARTIN\tPaul\r\n";
const std::string kMixedReport =
    "L\xC3\x89"
    "A\tH\xC3\xA9l\xC3\xA8ne\r\nL\xC3\x89"
    "A\tHelene\r\n\r\n"
    "L\xC3\x89"
    "A\tH\xC3\xA9l\xC3\xA8ne\r\nL\xC9"
    "A\tH\xE9l\xE8ne\r\n\r\n"
    "L\xC3\x89"
    "A\tHelene\r\nL\xC9"
    "A\tH\xE9l\xE8ne\r\n\r\n";

// A list of `pairs` guardians entered twice, one after the other, and its report: more pairs than
// are written at a time.
std::string ManyPairs(std::size_t pairs, bool report) {
  std::string text = report ? "" : "NOM\tPRENOM\r\n";
  for (std::size_t k = 0; k < pairs; ++k) {
    // Two letters of different case, never squashed into one, make each name its own.
    const std::string line =
        std::string{static_cast<char>('A' + k % 26), static_cast<char>('a' + k / 26 % 26)} +
        "XZ\tJean\r\n";
    text += line + line + (report ? "\r\n" : "");
  }
  return text;
}

TEST_F(CliTest, WritesTheReportInTheListsOwnBytes) {
  struct Case {
    const char* name;
    std::string args;
    std::string list;
    std::string report;
  } cases[] = {
      {"UTF-8 from a file", "list", kUtf8List, kUtf8Report},
      {"UTF-8 from standard input", "", kUtf8List, kUtf8Report},
      {"UTF-8 from -", "-", kUtf8List, kUtf8Report},
      {"Windows-1252 from a file", "list", kWindows1252List, kWindows1252Report},
      {"Windows-1252 from standard input", "", kWindows1252List, kWindows1252Report},
      {"UTF-16 LE with its mark", "list", Utf16(kUtf8List, true), Utf16(kUtf8Report, true)},
      {"UTF-16 BE with its mark", "", Utf16(kUtf8List, false), Utf16(kUtf8Report, false)},
      {"UTF-16 with no pair", "", Utf16("H\r\nA\tB\r\nC\tD\r\n", true), ""},
      {"UTF-16, a lone surrogate and an odd last byte", "",
       "\xFF\xFE"
       "H\0\n\0"
       "A\0\x00\xD8\t\0B\0\n\0"
       "A\0\x00\xD8\t\0B\0\n\0"
       "x"s,
       "\xFF\xFE"
       "A\0\x00\xD8\t\0B\0\r\0\n\0"
       "A\0\x00\xD8\t\0B\0\r\0\n\0\r\0\n\0"s},
      {"UTF-8 with one Windows-1252 line", "", kMixedList, kMixedReport},
      {"UTF-16, more pairs than a batch: one mark", "list", Utf16(ManyPairs(150, false), true),
       Utf16(ManyPairs(150, true), true)},
      {"a file named like an option, after --", "-- --wide", kUtf8List, kUtf8Report},
      {"no pair", "", "H\r\nA\tB\r\nC\tD\r\n", ""},
      {"its header alone", "", "NOM\tPRENOM\r\n", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WriteFile(dir_ / "list", c.list);
    WriteFile(dir_ / "--wide", c.list);
    const Result result = Run(c.args, c.args.empty() || c.args == "-" ? c.list : "");
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.out, c.report);
    EXPECT_EQ(result.err, "");
  }
}

TEST_F(CliTest, ReportRepeatsBytesThatAreNotText) {
  // NUL bytes and controls, in a list that is not UTF-8 (0xFF), so read as Windows-1252.
  const std::string line(
      "DUP\0NT\tJ\x01"
      "ean\t\xFF\x7F",
      12);
  const Result result = Run("", "H\r\n" + line + "\r\n" + line + "\n");
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.out, line + "\r\n" + line + "\r\n\r\n");
}

// A text the window refuses to search is refused here too, report or JSON alike, in one line on
// standard error with status 2: its repeated lines would otherwise all make pairs. Its keys are
// still shown.
TEST_F(CliTest, RefusesATextTheWindowRefuses) {
  const struct {
    const char* name;
    std::string text;
    std::string said;
  } cases[] = {
      {"empty", "", "durorudi-find: cannot search standard input: it is empty\n"},
      {"prose", "Bonjour,\nvoici la liste\nvoici la liste\n",
       "durorudi-find: cannot search standard input: it is no guardians list (no line has a "
       "surname, a TAB and first names)\n"},
      {"a CSV text", "Nom;Pr\xC3\xA9nom\nDUPONT;Jean\nDUPONT;Jean\n",
       "durorudi-find: cannot search standard input: its columns are separated by ';', not by "
       "TABs (copy the table from the spreadsheet, or save it as Unicode text)\n"},
      {"UTF-16 prose", Utf16("voici\r\nvoici\r\nvoici\r\n", true),
       "durorudi-find: cannot search standard input: it is no guardians list (no line has a "
       "surname, a TAB and first names)\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    for (const std::string args : {"", "--json", "--wide"}) {
      const Result result = Run(args, c.text);
      EXPECT_EQ(result.status, 2);
      EXPECT_EQ(result.out, "");
      EXPECT_EQ(result.err, c.said);
    }
  }
  WriteFile(dir_ / "list", "voici\nvoici\n");
  EXPECT_EQ(Run("list").err,
            "durorudi-find: cannot search 'list': it is no guardians list (no line has a surname, "
            "a TAB and first names)\n");
  const Result keys = Run("--keys", "voici\nvoici\n");
  EXPECT_EQ(keys.status, 0);
  EXPECT_NE(keys.out, "");
}

TEST_F(CliTest, KeysShowWhyLinesMeet) {
  // Numbered as the JSON numbers them: the header is line 1.
  const std::string keys = "2\tDUPON\tHelen\n3\tDUPON\tHelen\n4\tMARTI\tPau\n";
  EXPECT_EQ(Run("--keys", kUtf8List).out, keys);
  EXPECT_EQ(Run("--keys -", kWindows1252List).out, keys);
  EXPECT_EQ(Run("--keys", "H\r\n\"\xC3\x8A\xC3\xA9\xC3\xA9T\r\n\r\n").out,
            "2\t\xC3\x8A"
            "e\t\n3\t\t\n");
}

TEST_F(CliTest, WideSearch) {
  const std::string list =
      "NOM\tPR\xC3\x89NOM\r\nSCHMITT\tLukas\r\nDUPONT\tJean\r\nSCHMIT\tLukas\r\n"
      "DUPOND\tJean\r\n";
  EXPECT_EQ(Run("", list).out, "DUPONT\tJean\r\nDUPOND\tJean\r\n\r\n");
  const Result wide = Run("--wide", list);
  EXPECT_EQ(wide.status, 0);
  EXPECT_EQ(wide.out,
            "SCHMITT\tLukas\r\nSCHMIT\tLukas\r\n\r\nDUPONT\tJean\r\nDUPOND\tJean\r\n\r\n");
  EXPECT_EQ(Run("--keys --wide -", list).out,
            "2\tSCHMI\tLUKA\n3\tDUPON\tJEA\n4\tSCHMI\tLUKA\n5\tDUPON\tJEA\n");
  EXPECT_EQ(
      Run("--wide", Utf16(list, true)).out,
      Utf16("SCHMITT\tLukas\r\nSCHMIT\tLukas\r\n\r\nDUPONT\tJean\r\nDUPOND\tJean\r\n\r\n", true));
}

TEST_F(CliTest, ReportsErrorsOnOneLine) {
  fs::create_directory(dir_ / "folder");
  struct Case {
    const char* name;
    std::string args;
    std::string message;
  } cases[] = {
      {"missing file", "absent.txt",
       "durorudi-find: cannot read 'absent.txt': No such file or directory\n"},
      {"directory", "folder", "durorudi-find: cannot read 'folder': Is a directory\n"},
      {"unknown option", "--sort list", "durorudi-find: unknown option '--sort' (see --help)\n"},
      {"short option", "-k", "durorudi-find: unknown option '-k' (see --help)\n"},
      {"two files", "in in", "durorudi-find: unexpected argument 'in': one list at a time\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Result result = Run(c.args, kUtf8List);
    EXPECT_EQ(result.status, 2);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err, c.message);
  }
}

TEST_F(CliTest, FileThatFailsWhileRead) {
  // Opens like any file, then fails on the first read, for root too.
  const Result result = Run("/proc/self/mem");
  EXPECT_EQ(result.status, 2);
  EXPECT_EQ(result.out, "");
  EXPECT_EQ(result.err, "durorudi-find: cannot read '/proc/self/mem': Input/output error\n");
}

TEST_F(CliTest, ListTooLargeForTheMemoryEndsWithAMessage) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "AddressSanitizer cannot start under a memory limit";
#endif
  // 20,000,000 lines need 160 MB for their places alone: too much under a 100 MB limit.
  WriteFile(dir_ / "list", std::string(20'000'000, '\n'));
  const Result result = Run("list", "", "> out", "ulimit -v 100000; ");
  EXPECT_EQ(result.status, 2);
  EXPECT_EQ(result.out, "");
  EXPECT_EQ(result.err, "durorudi-find: not enough memory to search the list\n");
}

TEST_F(CliTest, FailedWritesExitWithOne) {
  // A guardian pasted 200,000 times: twenty billion pairs, streamed until the reader goes away.
  std::string list = "H\r\n";
  for (int k = 0; k < 200'000; ++k) list += "DUPONT\tJean\t" + std::string(60, 'x') + "\r\n";

  const Result full = Run("", list, "> /dev/full");
  EXPECT_EQ(full.status, 1);
  EXPECT_EQ(full.err, "durorudi-find: cannot write the output: No space left on device\n");

  const Result closed = Run("", list, "| head -c 10 > out; exit ${PIPESTATUS[0]}");
  EXPECT_EQ(closed.status, 1);
  EXPECT_EQ(closed.out, "DUPONT\tJea");
  EXPECT_EQ(closed.err, "durorudi-find: cannot write the output: Broken pipe\n");
}

// Started from a terminal with no file named, it says what it waits for instead of waiting in
// silence; with a list on its input (a file, a pipe) it says nothing.
TEST_F(CliTest, SaysItWaitsForTheKeyboard) {
  // `script` gives the program a terminal for its input, as a console gives it on Windows.
  WriteFile(dir_ / "run.sh", "cd '" + dir_.string() +
                                 "' && printf 'NOM\\tPRENOM\\nA\\tB\\nA\\tB\\n\\004' | "
                                 "script -qec '" DURORUDI_FIND "' /dev/null > out 2>&1\n");
  ASSERT_EQ(std::system(("bash '" + (dir_ / "run.sh").string() + "'").c_str()), 0);
  const std::string terminal = ReadFile(dir_ / "out");
  EXPECT_NE(terminal.find("durorudi-find: reading the list from the keyboard: paste it, then press "
                          "Ctrl+D (or name a file: durorudi-find liste.txt)"),
            std::string::npos)
      << terminal;
  EXPECT_NE(terminal.find("A\tB\r\r\nA\tB\r\r\n"), std::string::npos)
      << terminal;  // and the report
  EXPECT_EQ(Run("", kUtf8List).err, "");
  EXPECT_EQ(Run("-", kUtf8List).err, "");
}

// A list with families: a mother under her birth name and her married name, one mobile between
// her entries; namesakes; spouses; a line of Windows-1252, one with a control character.
const std::string kFamilyList =
    "Nom\tPr\xC3\xA9nom\tCivilit\xC3\xA9\tAdresse\tCode postal\tT\xC3\xA9l. domicile\t"
    "Portable\tCourriel\r\n"
    "LEROY\tSophie\tMme\t12 rue de la Paix\t35000\t02 99 12 34 56\t06 12 34 56 78\t\r\n"
    "MARTIN\tMarie\tMme\t3 bd Voltaire\t29000\t\t06 11 11 11 11\tmarie@free.fr\r\n"
    "MARTIN\tMarie\tMme\t45 av. Jean Jaur\xC3\xA8s\t56000\t\t07 22 22 22 22\tmm@orange.fr\r\n"
    "MARTIN\tPaul\tM.\t12 r. de la Paix\t35000\t0299123456\t06 33 33 33 33\t\r\n"
    "MARTIN\tSophie\tMme\t12 RUE DE LA PAIX\t35000\t+33 2 99 12 34 56\t+33 (0)6 12 34 56 78\t\r\n"
    "PETIT\tJ\xE9r\xF4me\tM.\t1 place de la Gare\t29200\t\t06.44.44.44.44\tj.petit@x.fr\r\n"
    "PETIT\tJ\xC3\xA9r\xC3\xB4me\tM.\t1 pl. de la Gare\t29200\t\t0644444444\tj.petit\x01@x.fr\r\n";

std::vector<nlohmann::json> JsonLines(const std::string& out) {
  std::vector<nlohmann::json> objects;
  std::size_t start = 0;
  for (std::size_t end; (end = out.find('\n', start)) != std::string::npos; start = end + 1) {
    objects.push_back(nlohmann::json::parse(out.substr(start, end - start)));
  }
  EXPECT_EQ(start, out.size()) << "a line without its line break";
  return objects;
}

TEST_F(CliTest, JsonLinesSayWhatTheOtherColumnsTell) {
  WriteFile(dir_ / "list", kFamilyList);
  const Result plain = Run("--json list");
  ASSERT_EQ(plain.status, 0) << plain.err;
  EXPECT_EQ(plain.err, "");
  const std::vector<nlohmann::json> pairs = JsonLines(plain.out);
  ASSERT_EQ(pairs.size(), 2u);
  // MARTIN Marie twice, every contact differing, in a list where four of seven are MARTINs: two
  // people.
  EXPECT_EQ(pairs[0]["first"], 3);
  EXPECT_EQ(pairs[0]["second"], 4);
  EXPECT_EQ(pairs[0]["found_by"], "key");
  EXPECT_EQ(pairs[0]["verdict"], "different");
  EXPECT_EQ(pairs[0]["reason"], "contacts_differ");
  EXPECT_EQ(pairs[0]["names"], "same");
  const auto sign_of = [](const nlohmann::json& pair, const char* sign) {
    for (const nlohmann::json& shown : pair["evidence"]) {
      if (shown["sign"] == sign) return shown;
    }
    return nlohmann::json();
  };
  const nlohmann::json names = sign_of(pairs[0], "names");
  EXPECT_EQ(names["column"], 1);
  EXPECT_EQ(names["shows"], "agrees");
  EXPECT_LT(names["weight"].get<double>(), 0);
  const nlohmann::json mobile = sign_of(pairs[0], "mobile");
  EXPECT_EQ(mobile["column"], 7);
  EXPECT_EQ(mobile["title"], "Portable");
  EXPECT_EQ(mobile["kind"], "mobile");
  EXPECT_EQ(mobile["sign"], "mobile");
  EXPECT_EQ(mobile["shows"], "differs");
  EXPECT_LT(mobile["weight"].get<double>(), 0);
  double sum = 0;
  for (const nlohmann::json& sign : pairs[0]["evidence"]) sum += sign["weight"].get<double>();
  EXPECT_NEAR(pairs[0]["score"].get<double>(), sum, 0.05);
  EXPECT_EQ(pairs[0]["lines"][0],
            "MARTIN\tMarie\tMme\t3 bd Voltaire\t29000\t\t06 11 11 11 11\tmarie@free.fr");
  // PETIT Jérôme, once in Windows-1252: the same mobile in two forms; its lines in UTF-8, the
  // control character escaped.
  EXPECT_EQ(pairs[1]["first"], 7);
  EXPECT_EQ(pairs[1]["verdict"], "same");
  EXPECT_EQ(pairs[1]["lines"][0].get<std::string>().substr(0, 14), "PETIT\tJ\xC3\xA9r\xC3\xB4me");
  EXPECT_NE(pairs[1]["lines"][1].get<std::string>().find("j.petit\x01@x.fr"), std::string::npos);
  EXPECT_NE(plain.out.find("\\u0001"), std::string::npos);

  // The wider search adds the mother under both names, by her mobile, in the list's order.
  const Result wide = Run("--json --wide list");
  ASSERT_EQ(wide.status, 0) << wide.err;
  const std::vector<nlohmann::json> wide_pairs = JsonLines(wide.out);
  ASSERT_EQ(wide_pairs.size(), 3u);
  EXPECT_EQ(wide_pairs[0]["first"], 2);
  EXPECT_EQ(wide_pairs[0]["second"], 6);
  EXPECT_EQ(wide_pairs[0]["found_by"], "contact");
  EXPECT_EQ(wide_pairs[0]["verdict"], "same");
  EXPECT_EQ(wide_pairs[0]["names"], "birth_and_married");
  EXPECT_EQ(wide_pairs[1], pairs[0]);
  // The reports without --json stay as they are: no pair found by contact there.
  const Result report = Run("--wide list");
  EXPECT_EQ(report.out.find("LEROY"), std::string::npos);
}

TEST_F(CliTest, JsonOfAnyList) {
  struct Case {
    const char* name;
    std::string list;
    std::size_t pairs;
  } cases[] = {
      {"no other column", kUtf8List, 1},
      {"UTF-16", Utf16(kUtf8List, true), 1},
      {"a lone surrogate in UTF-16",
       "\xFF\xFEN\0\r\0\n\0A\0\t\0B\0\x00\xD8\r\0\n\0A\0\t\0B\0\x00\xD8\r\0\n\0"s, 1},
      {"its header alone", "Nom\tPrenom\r\n", 0},
      {"an e-mail column of a million characters",
       "Nom\tPrenom\tCourriel\r\nA\tB\t" + std::string(1'000'000, 'x') + "@x.fr\r\nA\tB\t" +
           std::string(1'000'000, 'x') + "@x.fr\r\n",
       1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Result result = Run("--json", c.list);
    ASSERT_EQ(result.status, 0) << result.err;
    const std::vector<nlohmann::json> pairs = JsonLines(result.out);
    EXPECT_EQ(pairs.size(), c.pairs);
    for (const nlohmann::json& pair : pairs) {
      EXPECT_EQ(pair["verdict"], "unsure");
      EXPECT_EQ(pair["reason"], "nothing_to_go_on");
      // Nothing but the names, where a column made the list weighable.
      for (const nlohmann::json& sign : pair["evidence"]) EXPECT_EQ(sign["sign"], "names");
    }
  }
  const Result both = Run("--json --keys", kUtf8List);
  EXPECT_EQ(both.status, 2);
  EXPECT_EQ(both.err, "durorudi-find: --json and --keys write different things: one at a time\n");
  const Result full = Run("--json", kFamilyList, "> /dev/full");
  EXPECT_EQ(full.status, 1);
  EXPECT_EQ(full.err, "durorudi-find: cannot write the output: No space left on device\n");
}

TEST_F(CliTest, HelpAndVersion) {
  EXPECT_EQ(Run("--version").out, "durorudi-find " DURORUDI_VERSION "\n");
  for (const char* help : {"--help --sort", "-h"}) {
    SCOPED_TRACE(help);
    const Result result = Run(help);
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.out.rfind("Usage: durorudi-find [--wide] [--json | --keys] [FILE]\n", 0), 0u);
  }
  // Like the report, a help or version that cannot be written is a failure, not a success.
  for (const char* args : {"--help", "-h", "--version"}) {
    SCOPED_TRACE(args);
    const Result full = Run(args, "", "> /dev/full");
    EXPECT_EQ(full.status, 1);
    EXPECT_EQ(full.err, "durorudi-find: cannot write the output: No space left on device\n");
    // The reader is gone before anything is written.
    const Result closed = Run(args, "", "; } | true; exit ${PIPESTATUS[0]}", "{ sleep 0.3; ");
    EXPECT_EQ(closed.status, 1);
  }
}

}  // namespace
