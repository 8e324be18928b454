// The result list of the reports window and the viewer: the shared report
// list in the preferences' list font at the reports' display size.
#pragma once

#include <QFont>
#include <QString>

#include "windows/shared/report_list.h"

class QTreeWidget;
class QWidget;

namespace searchwindows {

// The preferences' fixed-width font at the reports' display size.
QFont reportlistfont();

// `name` is the object name, `spoken` the name assistive technology reads.
windows::ReportList* makereportlist(QWidget* parent, const QString& name, const QString& spoken);

// Gives the list its font again (the font of its rows and heading).
void setreportlistfont(QTreeWidget* list);

}  // namespace searchwindows
