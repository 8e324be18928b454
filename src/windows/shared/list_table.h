// A list of fixed-width lines (the report lists, the main window's entries)
// as assistive tools read it: a table whose columns the core names (each row
// cut where its columns begin), each cell under its column's heading.  The
// list still shows one line a row.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include "platform/list_columns.h"

class QTreeWidget;
class QTreeWidgetItem;

namespace windows {

// Gives `list` its columns (none: one column with no heading).  Called first
// before anything asks for the list's accessible interface, then whenever the
// heading changes.
void givecolumns(QTreeWidget* list, const platform::ListColumns& columns);

// `item` now stands for another thing than it did (another entry, or its
// own changed), whether or not its line reads otherwise: a cell a tool held
// for it is told gone once the row's new line is set, which is to follow.
// (Two entries may read alike where the line leaves
// out what tells them apart: a tick, a comment past its width.)
void rowstandsanew(QTreeWidgetItem* item);

// The cells of one line: each column's text from where it begins to where the
// next one begins, without the blanks around it.  A text that runs on into
// the next column with fewer than two blanks between (a label wider than its
// column, a section's banner) stays whole in the column where it begins.
QStringList cellsofline(const QString& line, const platform::ListColumns& columns);
// Where those cells stand in the line: from the character where each begins
// to the one where the next begins, in characters.  A text runs on to the
// next `gap` blanks (a row's texts hold single blanks; a heading's words
// do not).
struct CellSpan {
  int from = 0, to = 0;
};
QList<CellSpan> cellspans(const QString& line, const platform::ListColumns& columns, int gap = 2);

}  // namespace windows
