#include "ui/settings.h"

#include <QSettings>

namespace settings {
namespace {

const QString kWideSearch = QStringLiteral("recherche-elargie");

}  // namespace

bool WideSearch() { return QSettings().value(kWideSearch, false).toBool(); }

QString SetWideSearch(bool wide) {
  QSettings kept;
  kept.setValue(kWideSearch, wide);
  kept.sync();
  if (kept.status() == QSettings::NoError) return {};
  return QStringLiteral(
      "Le choix de la recherche \u00e9largie n'a pas pu \u00eatre gard\u00e9 pour la prochaine "
      "fois.");
}

}  // namespace settings
