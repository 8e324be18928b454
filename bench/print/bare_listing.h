// What printing the listing of all months is measured against: Qt's PDF
// writer and a QPainter alone, with nothing of the program's, drawing pages
// of lines as that listing lays them out (a title and a column heading atop
// each page, then one line an entry at a whole-point step, a new page for
// each month) in the same font: Liberation Mono, unhinted, on landscape A4.
#pragma once

#include <QString>

namespace bench {

struct BareListing {
  int pages = 0;
  int lines = 0;  // every text drawn: titles, headings and entries
};

// Writes `months` months of `entries` lines each at `size` points, `step`
// points apart, inside margins of `margin` points, to the PDF file at
// `path`.  Needs a Gui application.  What it is given by default is what the
// listing of a full year takes on landscape A4 at the usual margins.
BareListing writeBareListing(const QString& path, double size = 8, double step = 10, double margin = 10,
                             int months = 12, int entries = 1000);

}  // namespace bench
