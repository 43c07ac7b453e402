// Qt's own texts in French: the report box's context menu (Annuler, Couper, Copier, Coller, Tout
// sélectionner), the buttons of message boxes and file dialogs, key names in tooltips. The
// translations are built into the program, so that nothing has to travel beside it.
#ifndef DURORUDI_UI_TRANSLATIONS_H_
#define DURORUDI_UI_TRANSLATIONS_H_

class QCoreApplication;

/// Installs Qt's French translations in `application`; false when they could not be loaded.
bool InstallFrenchTranslations(QCoreApplication& application);

#endif  // DURORUDI_UI_TRANSLATIONS_H_
