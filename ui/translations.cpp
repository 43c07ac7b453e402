/*
 * Installs Qt's French texts and makes French the default locale, leaving both untouched when the
 * load fails.
 */
#include "ui/translations.h"

#include <QCoreApplication>
#include <QLocale>
#include <QTranslator>

bool InstallFrenchTranslations(QCoreApplication& application) {
  // Owned by the application, which uninstalls it on destruction.
  auto* translator = new QTranslator(&application);
  if (!translator->load(QStringLiteral(":/translations/qtbase_fr.qm"))) {
    delete translator;
    return false;
  }
  // Affects every QLocale later built without a locale, across the whole process.
  QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
  return QCoreApplication::installTranslator(translator);
}
