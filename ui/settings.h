// What the window keeps from one run to the next, read and written here alone: the wider search's
// check box, and the order of the report. In the user's profile (the registry on Windows, a file
// under ~/.config elsewhere).
#ifndef DURORUDI_UI_SETTINGS_H_
#define DURORUDI_UI_SETTINGS_H_

#include <QString>

namespace settings {

/// Whether the wider search was ticked when the user last left it; unticked at first.
bool WideSearch();
/// Keeps `wide` for the next run; says, in French, why it could not (empty when it was kept).
QString SetWideSearch(bool wide);

/// Whether the report shows its pairs grouped by verdict, the most certain first, rather than in
/// the list's order; the list's order at first.
bool ByCertainty();
/// Keeps `by_certainty` for the next run; says, in French, why it could not (empty when it was).
QString SetByCertainty(bool by_certainty);

}  // namespace settings

#endif  // DURORUDI_UI_SETTINGS_H_
