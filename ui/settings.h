// What the window keeps from one run to the next, read and written here alone: the wider search's
// check box. In the user's profile (the registry on Windows, a file under ~/.config elsewhere).
#ifndef DURORUDI_UI_SETTINGS_H_
#define DURORUDI_UI_SETTINGS_H_

#include <QString>

namespace settings {

/// Whether the wider search was ticked when the user last left it; unticked at first.
bool WideSearch();
/// Keeps `wide` for the next run; says, in French, why it could not (empty when it was kept).
QString SetWideSearch(bool wide);

}  // namespace settings

#endif  // DURORUDI_UI_SETTINGS_H_
