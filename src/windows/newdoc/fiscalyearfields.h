// What the two New dialogs share: their controls' placing, the book picture, the ending year and
// month fields with their verification text, and the year's range check.
#pragma once

#include <QString>
#include <QWidget>
#include <cstdint>

class QComboBox;
class QLabel;
class QLineEdit;

namespace newdoc {

// A control of kind W named `name`, at its designed place in the dialog.
template <class W>
W* place(QWidget* parent, const char* name, int left, int top, int width, int height) {
  W* w = new W(parent);
  w->setObjectName(name);
  w->setGeometry(left, top, width, height);
  return w;
}
QLabel* label(QWidget* parent, const char* name, int left, int top, int width, int height,
              const QString& text);

// The picture at the top left of both dialogs.
class BookCanvas : public QWidget {
 public:
  explicit BookCanvas(QWidget* parent);

 protected:
  void paintEvent(QPaintEvent* event) override;
};

// The fiscal year that ends in the month of index `monthindex` (0 = January)
// of the year typed, as the dialogs show it: "July 2020 - June 2021".  The
// year is shown as typed; the year before it is the typed number less one.
QString verifytext(const QString& yeartext, int monthindex);

// First calendar month of the fiscal year minus 1 (0 = January) for the
// ending month of index `monthindex`: the month after the last one.
int64_t fiscalstartfor(int monthindex);

// The year field: digits only, at most four.
void setupyearfield(QLineEdit* field);
// Fills the ending-month menu with the twelve month names.
void setupmonthmenu(QComboBox* menu);

// The year typed, or 0 when none; refused outside 1961..2099 with the
// message, the focus going back to the field with its text selected.
bool checkyear(QLineEdit* field, int64_t& year);

}  // namespace newdoc
