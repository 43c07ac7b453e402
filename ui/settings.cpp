#include "ui/settings.h"

#include <QSettings>

namespace settings {
namespace {

const QString kWideSearch = QStringLiteral("recherche-elargie");
const QString kByCertainty = QStringLiteral("tri-par-avis");

// Keeps `value` under `key`; `what` names it in the sentence said where it could not be kept.
QString Keep(const QString& key, bool value, const QString& what) {
  QSettings kept;
  kept.setValue(key, value);
  kept.sync();
  if (kept.status() == QSettings::NoError) return {};
  return QStringLiteral("Le choix %1 n'a pas pu \u00eatre gard\u00e9 pour la prochaine fois.")
      .arg(what);
}

}  // namespace

bool WideSearch() { return QSettings().value(kWideSearch, false).toBool(); }

QString SetWideSearch(bool wide) {
  return Keep(kWideSearch, wide, QStringLiteral("de la recherche \u00e9largie"));
}

bool ByCertainty() { return QSettings().value(kByCertainty, false).toBool(); }

QString SetByCertainty(bool by_certainty) {
  return Keep(kByCertainty, by_certainty, QStringLiteral("de l'ordre des paires"));
}

}  // namespace settings
