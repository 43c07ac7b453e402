// Writing a report too large for the window to a file: the question first, with the report's size,
// the file's place, the room on the disk, then the writing with a progress dialog that can cancel.
#ifndef DURORUDI_UI_SAVE_REPORT_H_
#define DURORUDI_UI_SAVE_REPORT_H_

#include <QString>
#include <QStringView>
#include <QWidget>
#include <functional>

#include "ui/disk.h"
#include "ui/window_search.h"

/// Offers to write the whole report of the pasted text `list`, which the window refused as
/// `refused`, to a file the user chooses, by the wider search when `wide`, without the pairs
/// `leave_out` names; the dialogs are `parent`'s. Says what came of it through `set_status` (the
/// status, then its tool tip): after `refused_status`, the status the refusal left, where the
/// report was written; where it was not, why alone.
void SaveWholeReport(
    QWidget* parent, const ReportTooLarge& refused, QStringView list, bool wide,
    const LeavePairOut& leave_out,
    const std::function<void(const QString& status, const QString& tip)>& set_status,
    const QString& refused_status);

/// The writing, once `path` is chosen: refused up front where the disk lacks the `size` the
/// report needs, else written beside on `disk` and put in place whole, with a progress dialog that
/// can cancel; says what came of it as `SaveWholeReport` does.
void WriteReportFile(
    QWidget* parent, QStringView list, bool wide, const LeavePairOut& leave_out,
    const QString& path, const WholeReportSize& size,
    const std::function<void(const QString& status, const QString& tip)>& set_status,
    const QString& refused_status, Disk& disk = Disk::System());

#endif  // DURORUDI_UI_SAVE_REPORT_H_
