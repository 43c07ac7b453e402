#include "ui/set_aside.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <bit>
#include <charconv>
#include <optional>
#include <string_view>

namespace {

// The first line of the file, which also says its form.
constexpr std::string_view kHeader = "Durorudi-Vadrino, paires ecartees, version 1";
constexpr std::string_view kKeyTag = "cle ";

// How long a change waits for another window that holds the file: it holds it for milliseconds,
// so only a window that hangs makes this one give up, and keep its change to write later.
constexpr int kWaitForOtherWindowMs = 2'000;

// The lines are hashed as the UTF-16 units they are held in, lone surrogates and all: little-endian
// on every processor this runs on.
static_assert(std::endian::native == std::endian::little);

bool ParseHex(std::string_view text, std::uint64_t& value) {
  if (text.size() != 16) return false;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, 16);
  return error == std::errc() && end == text.data() + text.size();
}

std::string Hex(std::uint64_t value) {
  char digits[17];
  for (int k = 15; k >= 0; --k) {
    digits[k] = "0123456789abcdef"[value & 0xF];
    value >>= 4;
  }
  return std::string(digits, 16);
}

// What the file holds now.
struct FileContent {
  enum class State {
    kMissing,     // no file, or an empty one: nothing set aside yet
    kCannotOpen,  // there, but the system would not let it be read
    kDamaged,     // read, but its header or its secret could not be: not ours to read
    kRead,
  };
  State state = State::kMissing;
  HashKey key{};
  std::unordered_set<std::uint64_t> pairs;
  std::size_t skipped_lines = 0;  // lines of pairs that could not be read
  QString system;                 // why it could not be opened
};

FileContent ReadFile(Disk& disk, const QString& path) {
  FileContent content;
  Disk::Reading reading = disk.Read(path);
  if (reading.state == Disk::Reading::State::kFailed) {
    content.state = FileContent::State::kCannotOpen;
    content.system = reading.system;
    return content;
  }
  const QByteArray bytes = std::move(reading.bytes);
  if (bytes.isEmpty()) return content;
  content.state = FileContent::State::kDamaged;
  int line_number = 0;
  for (const QByteArray& line : bytes.split('\n')) {
    std::string_view text(line.data(), static_cast<std::size_t>(line.size()));
    // A file opened and saved again by a Windows editor comes back with CR LF.
    if (text.ends_with('\r')) text.remove_suffix(1);
    if (line_number == 0) {
      if (text != kHeader) return content;
    } else if (line_number == 1) {
      if (!text.starts_with(kKeyTag) || text.size() != kKeyTag.size() + 32 ||
          !ParseHex(text.substr(kKeyTag.size(), 16), content.key[0]) ||
          !ParseHex(text.substr(kKeyTag.size() + 16), content.key[1])) {
        return content;
      }
      content.state = FileContent::State::kRead;
    } else if (!text.empty()) {
      std::uint64_t pair = 0;
      if (ParseHex(text, pair)) {
        content.pairs.insert(pair);
      } else {
        ++content.skipped_lines;
      }
    }
    ++line_number;
  }
  return content;
}

std::string FileText(const HashKey& key, const std::unordered_set<std::uint64_t>& pairs) {
  std::string text(kHeader);
  text += '\n';
  text += kKeyTag;
  text += Hex(key[0]) + Hex(key[1]) + '\n';
  for (const std::uint64_t pair : pairs) text += Hex(pair) + '\n';
  return text;
}

// A name beside `path` that no file has yet, for a damaged file kept aside.
QString AsideName(Disk& disk, const QString& path) {
  const QFileInfo info(path);
  const QString stem = info.dir().filePath(
      QStringLiteral("%1-illisible-%2")
          .arg(info.completeBaseName(),
               QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"))));
  QString name = stem + QStringLiteral(".txt");
  for (int k = 2; disk.Exists(name); ++k) name = QStringLiteral("%1-%2.txt").arg(stem).arg(k);
  return name;
}

HashKey NewKey() {
  QRandomGenerator& random = *QRandomGenerator::system();
  return {random.generate64(), random.generate64()};
}

}  // namespace

QString SetAsidePairs::DefaultPath() {
  return QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation))
      .filePath(QStringLiteral("paires-ecartees.txt"));
}

SetAsidePairs::SetAsidePairs(QString path, Disk& disk) : path_(std::move(path)), disk_(disk) {
  Reload();
}

void SetAsidePairs::Reload() {
  // Under the lock where it can be had, so as not to read a file another window is replacing; a
  // reading that cannot have it goes on all the same, and at worst shows a pair once more.
  FileContent content;
  {
    FileFailure busy;
    const std::unique_ptr<Disk::Lock> lock =
        disk_.Exists(QFileInfo(path_).absolutePath()) ? disk_.TryLock(path_, 1'000, busy) : nullptr;
    content = ReadFile(disk_, path_);
  }
  unreadable_ = content.state == FileContent::State::kCannotOpen ||
                content.state == FileContent::State::kDamaged;
  skipped_lines_ = content.skipped_lines;
  has_key_ = content.state == FileContent::State::kRead;
  key_ = content.key;
  pairs_ = std::move(content.pairs);
  // What this window decided but could not write still holds, over what the file says.
  if (!unwritten_.empty() && !has_key_) {
    key_ = NewKey();
    has_key_ = true;
  }
  for (const Unwritten& kept : unwritten_) ChangeHeld(kept.change, kept.first, kept.second);
}

std::uint64_t SetAsidePairs::PairHash(QStringView first, QStringView second) const {
  scratch_.clear();
  const auto append = [this](QStringView line) {
    scratch_.append(reinterpret_cast<const char*>(line.utf16()),
                    static_cast<std::size_t>(line.size()) * sizeof(char16_t));
  };
  append(first);
  append(u"\n");  // never in a line
  append(second);
  return SipHash24(key_, scratch_);
}

bool SetAsidePairs::Contains(QStringView first, QStringView second) const {
  return !pairs_.empty() && pairs_.contains(PairHash(first, second));
}

SetAsidePairs::Written SetAsidePairs::SetAside(QStringView first, QStringView second) {
  return Apply(Change::kSetAside, {{first.toString(), second.toString()}});
}

SetAsidePairs::Written SetAsidePairs::TakeBack(QStringView first, QStringView second) {
  return Apply(Change::kTakeBack, {{first.toString(), second.toString()}});
}

SetAsidePairs::Written SetAsidePairs::SetAside(const std::vector<LinePair>& pairs) {
  return Apply(Change::kSetAside, pairs);
}

SetAsidePairs::Written SetAsidePairs::TakeBack(const std::vector<LinePair>& pairs) {
  return Apply(Change::kTakeBack, pairs);
}

SetAsidePairs::Written SetAsidePairs::Forget() { return Apply(Change::kForget, {{}}); }

bool SetAsidePairs::ChangeHeld(Change change, QStringView first, QStringView second) {
  switch (change) {
    case Change::kSetAside:
      return pairs_.insert(PairHash(first, second)).second;
    case Change::kTakeBack:
      return pairs_.erase(PairHash(first, second)) > 0;
    case Change::kForget:
      break;
  }
  const bool had_pairs = !pairs_.empty();
  pairs_.clear();
  return had_pairs;
}

namespace {

// The file at `path` as it is now, read under its lock, to be changed: none where it cannot be
// (`written` says why); a damaged one is kept aside under another name first, and a new one begun.
std::optional<FileContent> FileToChange(Disk& disk, const QString& path,
                                        SetAsidePairs::Written& written) {
  FileContent file = ReadFile(disk, path);
  switch (file.state) {
    case FileContent::State::kCannotOpen:
      // Written over, what it holds would be lost.
      written.failure = FailureAt(FileFailureCause::kUnreadable, path, file.system);
      return std::nullopt;
    case FileContent::State::kDamaged: {
      const QString aside = AsideName(disk, path);
      if (FileFailure failure = disk.Rename(path, aside)) {
        written.failure = failure;
        return std::nullopt;
      }
      written.kept_aside = QDir::toNativeSeparators(aside);
      return FileContent();
    }
    case FileContent::State::kMissing:
    case FileContent::State::kRead:
      break;
  }
  return file;
}

}  // namespace

SetAsidePairs::Written SetAsidePairs::Apply(Change change, const std::vector<LinePair>& pairs) {
  Written written;
  // This run holds the change whatever becomes of the file, and the next change that reaches the
  // file takes it there too.
  const auto keep_unwritten = [&] {
    for (const auto& [first, second] : pairs) unwritten_.push_back({change, first, second});
  };
  const auto change_held = [&] {
    bool changed = false;
    for (const auto& [first, second] : pairs) changed |= ChangeHeld(change, first, second);
    return changed;
  };
  const auto change_in_memory = [&] {
    if (change != Change::kForget && !has_key_) {
      key_ = NewKey();
      has_key_ = true;
    }
    change_held();
    keep_unwritten();
  };
  if (FileFailure failure = disk_.MakeFolder(QFileInfo(path_).absolutePath())) {
    written.failure = std::move(failure);
    change_in_memory();
    return written;
  }
  const std::unique_ptr<Disk::Lock> lock =
      disk_.TryLock(path_, kWaitForOtherWindowMs, written.failure);
  if (!lock) {
    change_in_memory();
    return written;
  }

  std::optional<FileContent> read = FileToChange(disk_, path_, written);
  if (!read) {
    change_in_memory();
    return written;
  }
  FileContent file = std::move(*read);
  // From here on, this store holds what the file holds, with the change.
  unreadable_ = false;
  skipped_lines_ = file.skipped_lines;
  const bool had_file = file.state == FileContent::State::kRead;
  key_ = had_file ? file.key : NewKey();
  has_key_ = true;
  pairs_ = std::move(file.pairs);
  bool changed = file.skipped_lines > 0;
  for (const Unwritten& kept : unwritten_)
    changed |= ChangeHeld(kept.change, kept.first, kept.second);
  changed |= change_held();
  // Nothing to take back or forget where nothing was set aside: no file is started for it.
  if (!changed || (!had_file && pairs_.empty())) {
    unwritten_.clear();
    return written;
  }

  const std::string text = FileText(key_, pairs_);
  written.failure =
      WriteWhole(disk_, path_, QByteArray(text.data(), static_cast<qsizetype>(text.size())));
  if (written.failure) {
    keep_unwritten();
    return written;
  }
  unwritten_.clear();
  written.dropped_lines = skipped_lines_;
  skipped_lines_ = 0;
  return written;
}
