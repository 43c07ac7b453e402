// Start-up: the application, its main window, and the event loop until the window is closed.
#include <QApplication>
#include <QIcon>
#include <cstdio>
#include <cstdlib>

#include "durorudi_version.h"
#include "ui/Unit1.h"
#include "ui/translations.h"

namespace {

// Whether a window can open here. Without a display, Qt would abort with a message about platform
// plugins that tells the user nothing useful.
bool HasDisplay() {
#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
  for (const char* variable : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"}) {
    const char* value = std::getenv(variable);
    if (value != nullptr && *value != '\0') return true;
  }
  return false;
#else
  return true;
#endif
}

}  // namespace

int main(int argc, char** argv) {
  if (!HasDisplay()) {
    std::fputs(
        "durorudi: no display to open the window on; search a list from the terminal with "
        "durorudi-find FILE instead\n",
        stderr);
    return 1;
  }
  // The program's name, where the desktop names the program rather than its window. Not the display
  // name: Qt would append that to the window's caption.
  QApplication::setApplicationName(QStringLiteral("Durorudi -Vadrino"));
  // Where the settings are kept (the wider search's check box, in the user's profile), and the
  // pairs set aside, in the user's application data folder.
  QApplication::setOrganizationName(QStringLiteral("Durorudi"));
  QApplication::setApplicationVersion(QStringLiteral(DURORUDI_VERSION));
  QApplication application(argc, argv);
  InstallFrenchTranslations(application);
  QGuiApplication::setDesktopFileName(QStringLiteral("org.durorudi.Durorudi"));
  QIcon icon;
  for (const int size : {16, 32, 64, 256}) {
    icon.addFile(QStringLiteral(":/icons/durorudi-%1.png").arg(size), QSize(size, size));
  }
  QApplication::setWindowIcon(icon);
  TForm1 form1;
  form1.show();
  return QApplication::exec();
}
