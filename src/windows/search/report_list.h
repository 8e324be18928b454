// The fixed-width result list of the reports window and the viewer: one
// column under a heading row that never sorts, in the preferences' list font
// at the reports' display size, thin dotted lines between the rows.
#pragma once

#include <QFont>
#include <QString>
#include <string>
#include <vector>

class QTreeWidget;
class QWidget;

namespace searchwindows {

// The preferences' fixed-width font at the reports' display size.
QFont reportlistfont();

// `name` is the object name, `spoken` the name assistive technology reads.
QTreeWidget* makereportlist(QWidget* parent, const QString& name, const QString& spoken);

// Gives the list its font again (the font of its rows and heading).
void setreportlistfont(QTreeWidget* list);
void setreportheading(QTreeWidget* list, const std::string& heading);
// Replaces every row by the lines, none selected.
void fillreportlist(QTreeWidget* list, const std::vector<std::string>& lines);

}  // namespace searchwindows
