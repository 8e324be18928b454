/*
 * Supplies the pieces for asking which month and year a fiscal year ends in: a year field, a month
 * menu, a picture of a book, and the arithmetic and checks behind them. Months are passed as
 * zero-based menu positions, and the year is the one in which the fiscal year ends.
 */
#include "windows/newdoc/fiscalyearfields.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>

#include "document/cxm.h"
#include "document/numbers.h"
#include "document/tables.h"
#include "platform/platform.h"
#include "resources/resources.h"
#include "windows/shared/figure_field.h"
#include "windows/shared/refusal_sign.h"

namespace newdoc {

namespace {
const char* const kMonthNames[12] = {"January", "February", "March",     "April",   "May",      "June",
                                     "July",    "August",   "September", "October", "November", "December"};

// Takes a month from 1 to 12, unlike the zero-based indexes of the menu.
QString monthname(int month) { return QString::fromStdString(CXM::themonths[month]); }
}  // namespace

QLabel* label(QWidget* parent, const char* name, int left, int top, int width, int height,
              const QString& text) {
  QLabel* l = place<QLabel>(parent, name, left, top, width, height);
  l->setText(text);
  return l;
}

BookCanvas::BookCanvas(QWidget* parent) : QWidget(parent) { setFocusPolicy(Qt::NoFocus); }

void BookCanvas::paintEvent(QPaintEvent*) {
  const QImage& book = res::bookdoc85x116().image();
  if (book.isNull()) return;
  QPainter p(this);
  p.setRenderHint(QPainter::SmoothPixmapTransform);
  // The picture is stretched to fill the widget, so its proportions follow the widget's size.
  p.drawImage(QRect(0, 0, width(), height()), book, book.rect());
}

// Spells out the twelve months ending in the chosen one. Index 5 with 2024 gives last 6 and first
// -5, wrapped to 7: July 2023 to June 2024. Only a December end (index 11) starts in the same
// year. Text that is not a number counts as 0, making the previous year -1.
QString verifytext(const QString& yeartext, int monthindex) {
  int last = monthindex + 1;
  int first = last - 11;
  if (first <= 0) first += 12;
  QString previous = QString::number(yeartext.toLongLong() - 1);
  QString startyear = last == 12 ? yeartext : previous;
  return monthname(first) + " " + startyear + " - " + monthname(last) + " " + yeartext;
}

// Gives the zero-based month in which the fiscal year starts: a June end (5) gives -6, wrapped to
// 6, which is July; a December end (11) gives 0, January.
int64_t fiscalstartfor(int monthindex) {
  int64_t start = monthindex + 1 - 12;
  return start < 0 ? start + 12 : start;
}

void setupyearfield(QLineEdit* field) {
  windows::makefigurefield(field, CXM::FieldKind::Digits, 4);
}

void setupmonthmenu(QComboBox* menu) {
  // Filled in calendar order, so the current index can serve directly as monthindex.
  for (const char* name : kMonthNames) menu->addItem(name);
  menu->setCurrentIndex(0);
}

bool checkyear(QLineEdit* field, int64_t& year) {
  // Read whole, as every number a user types is: one that does not read
  // says why, one that reads may be out of range.
  const CXM::Figure typed = CXM::readfigure(CXM::FieldKind::Digits, field->text().toStdString(), 4);
  // Zero can stand for failure because accepted years run from 1961 to 2099, both included.
  year = typed.read && typed.value >= 1961 && typed.value <= 2099 ? int64_t(typed.value) : 0;
  if (year != 0) return true;
  platform::dialogs().message(typed.read ? std::string("Error. The Year field is out-of-range. Please re-enter...")
                                         : "Error: " + typed.sign + ".");
  field->setFocus();
  field->selectAll();
  return false;
}

}  // namespace newdoc
