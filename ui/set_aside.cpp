#include "ui/set_aside.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSaveFile>
#include <QStandardPaths>
#include <bit>
#include <charconv>
#include <string_view>

namespace {

// The first line of the file, which also says its form.
constexpr std::string_view kHeader = "Durorudi-Vadrino, paires ecartees, version 1";
constexpr std::string_view kKeyTag = "cle ";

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

}  // namespace

QString SetAsidePairs::DefaultPath() {
  return QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation))
      .filePath(QStringLiteral("paires-ecartees.txt"));
}

SetAsidePairs::SetAsidePairs(QString path) : path_(std::move(path)) {
  QFile file(path_);
  if (!file.exists()) return;
  if (!file.open(QIODevice::ReadOnly)) {
    unreadable_ = true;
    return;
  }
  // Read whole or not at all: a file cut short or spoilt sets nothing aside.
  const QByteArray bytes = file.readAll();
  std::unordered_set<std::uint64_t> pairs;
  HashKey key{};
  int line_number = 0;
  bool ok = true;
  for (const QByteArray& line : bytes.split('\n')) {
    const std::string_view text(line.data(), static_cast<std::size_t>(line.size()));
    if (line_number == 0) {
      ok = text == kHeader;
    } else if (line_number == 1) {
      ok = text.starts_with(kKeyTag) && text.size() == kKeyTag.size() + 32 &&
           ParseHex(text.substr(kKeyTag.size(), 16), key[0]) &&
           ParseHex(text.substr(kKeyTag.size() + 16), key[1]);
    } else if (!text.empty()) {
      std::uint64_t pair = 0;
      ok = ParseHex(text, pair);
      pairs.insert(pair);
    }
    if (!ok) break;
    ++line_number;
  }
  if (!ok || line_number < 2) {
    unreadable_ = true;
    return;
  }
  key_ = key;
  has_key_ = true;
  pairs_ = std::move(pairs);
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

bool SetAsidePairs::SetAside(QStringView first, QStringView second, QString& error) {
  if (!has_key_) {
    // Drawn once, with the first pair set aside; a file that could not be read starts over here.
    QRandomGenerator& random = *QRandomGenerator::system();
    key_ = {random.generate64(), random.generate64()};
    has_key_ = true;
    pairs_.clear();
  }
  unreadable_ = false;
  pairs_.insert(PairHash(first, second));
  return Write(error);
}

bool SetAsidePairs::TakeBack(QStringView first, QStringView second, QString& error) {
  if (!has_key_ || pairs_.erase(PairHash(first, second)) == 0) return true;
  return Write(error);
}

bool SetAsidePairs::Forget(QString& error) {
  pairs_.clear();
  if (!has_key_) return true;
  return Write(error);
}

bool SetAsidePairs::Write(QString& error) {
  std::string text(kHeader);
  text += '\n';
  text += kKeyTag;
  text += Hex(key_[0]) + Hex(key_[1]) + '\n';
  for (const std::uint64_t pair : pairs_) text += Hex(pair) + '\n';
  QDir().mkpath(QFileInfo(path_).absolutePath());
  // Written beside, then put in place whole: a failure leaves the earlier file as it was.
  QSaveFile file(path_);
  if (!file.open(QIODevice::WriteOnly) ||
      file.write(text.data(), static_cast<qint64>(text.size())) !=
          static_cast<qint64>(text.size()) ||
      !file.commit()) {
    error = file.errorString();
    return false;
  }
  return true;
}
