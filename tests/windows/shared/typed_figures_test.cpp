// A figure typed into any numeric field of any window is read whole, by the
// one reader: typed key by key, what the field shows reads as the figure
// the user meant, or as nothing; a refused key never joins the digits on
// either side of it ("45,00" is never 4500, "1,200" km never 1).  A paste
// and a drop put the figure in whole or leave the field as it was.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDropEvent>
#include <QLineEdit>
#include <QMimeData>
#include <map>
#include <string>
#include <vector>

#include "document/numbers.h"
#include "every_window.h"
#include "support/field_edits.h"
#include "windows/shared/refusal_sign.h"

namespace {

using CXM::FieldKind;

const char* const kFigures[] = {"45,00", "1,200", "1,200.50", "38.6", "38,6", "$45",
                                "45 00", "4O",    "12.5%",    "70",   "-0",   "1.2.3"};

// What each kind of field shows once the figures above are typed into it
// key by key, in their order (a rate field always shows its point).
const std::map<FieldKind, std::vector<const char*>> kShown = {
    {FieldKind::Amount,
     {"45,00", "1,200", "1,200.50", "38.6", "38,6", "45", "45", "4", "12.5", "70", "-0", "1.2.3"}},
    {FieldKind::ItemAmount,
     {"45,00", "1,200", "1,200.50", "38.6", "38,6", "45", "45", "4", "12.5", "70", "-0", "1.2.3"}},
    {FieldKind::PlainAmount,
     {"45,00", "1,200", "1,200.50", "38.6", "38,6", "45", "45", "4", "12.5", "70", "0", "1.2.3"}},
    {FieldKind::Budget, {"45,00", "1,200", "1,200.50", "38.6", "38,6", "45", "45", "4", "12.5", "70", "0", "1.2.3"}},
    {FieldKind::Distance, {"45,00", "1,200", "1,200", "38", "38,6", "45", "45", "4", "12", "70", "0", "1"}},
    {FieldKind::TaxRate,
     {"4500.", "1200.", "1200.50", "38.6", "386.", "45.", "45.", "4.", "12.5", "70.", "0.", "1.2"}},
    {FieldKind::MileageRate,
     {"4500.", "1200.", "1200.50", "38.6", "386.", "45.", "45.", "4.", "12.5", "70.", "0.", "1.2"}},
};
// A day: two digits at most.
const std::vector<const char*> kDayShown = {"45", "1,", "1,", "38", "38", "45", "45", "4", "12", "70", "0", "1"};

QString textof(QWidget* f) {
  if (auto* combo = qobject_cast<QComboBox*>(f)) return combo->currentText();
  return qobject_cast<QLineEdit*>(f)->text();
}

void emptied(QWidget* f) {
  if (auto* combo = qobject_cast<QComboBox*>(f))
    combo->setEditText({});
  else
    qobject_cast<QLineEdit*>(f)->setText({});
  fixtures::clearsign();
}

// A text dragged from elsewhere and dropped on the field.
void drop(QWidget* f, const QString& text) {
  QWidget* target = f;
  if (auto* combo = qobject_cast<QComboBox*>(f)) target = combo->lineEdit();
  QMimeData data;
  data.setText(text);
  const QPoint at = target->rect().center();
  QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(target, &enter);
  QDragMoveEvent move(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(target, &move);
  QDropEvent dropped(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(target, &dropped);
  QApplication::processEvents();
}

// What the field's figure reads as: the value, or nothing ("-").
std::string reading(FieldKind kind, const std::string& text, int limit) {
  const CXM::Figure figure = CXM::readfigure(kind, text, CXM::fieldkindrule(kind).decimals == 0 ? limit : 0);
  return figure.read ? CXM::shortestdecimaltext(figure.value) : "-";
}

class TypedFigures : public fixtures::EveryWindowTest {
 protected:
  void check(QWidget* field) {
    const windows::FieldRule rule = windows::fieldruleof(field);
    const CXM::FieldKindRule& kind = CXM::fieldkindrule(rule.kind);
    if (kind.decimals < 0) return;  // no figure
    SCOPED_TRACE(field->objectName().toStdString() + " (" + kind.name + ")");
    const std::vector<const char*>* shown = nullptr;
    if (auto found = kShown.find(rule.kind); found != kShown.end()) shown = &found->second;
    if (rule.kind == FieldKind::Digits && rule.limit == 2) shown = &kDayShown;
    field->setFocus();
    for (size_t i = 0; i < std::size(kFigures); ++i) {
      const std::string figure = kFigures[i];
      SCOPED_TRACE(figure);
      if (shown) {
        emptied(field);
        fixtures::typekeys(field, QString::fromStdString(figure));
        EXPECT_EQ(textof(field).toStdString(), (*shown)[i]) << "typed key by key";
      }
      // Pasted or dropped, the figure goes in whole or not at all: what the
      // field then holds reads as the figure does, or is what it held.
      // A text longer than the field's length is cut by the field itself,
      // with its sign (one_line.h); what fits is put in whole or not at all.
      if (auto* line = qobject_cast<QLineEdit*>(field); line && figure.size() > size_t(line->maxLength())) continue;
      for (const bool dropped : {false, true}) {
        emptied(field);
        const std::string before = textof(field).toStdString();
        if (dropped)
          drop(field, QString::fromStdString(figure));
        else
          fixtures::paste(field, QString::fromStdString(figure));
        QApplication::processEvents();
        const std::string now = textof(field).toStdString();
        if (now != before)
          EXPECT_EQ(reading(rule.kind, now, rule.limit), reading(rule.kind, figure, rule.limit))
              << (dropped ? "dropped: " : "pasted: ") << now;
      }
    }
    emptied(field);
    ++checked[rule.kind];
  }

  std::map<FieldKind, int> checked;
};

TEST_F(TypedFigures, EveryFigureFieldOfEveryWindowReadsTheFigureWholeOrNotAtAll) {
  eachwindow([&](QWidget* window) {
    for (QWidget* w : window->findChildren<QWidget*>()) {
      if (w->window() != window || !w->isVisible() || !w->isEnabled()) continue;
      if (auto* line = qobject_cast<QLineEdit*>(w); line && !line->isReadOnly() &&
                                                    !qobject_cast<QComboBox*>(line->parentWidget()) &&
                                                    !qobject_cast<QAbstractSpinBox*>(line->parentWidget()))
        check(w);
    }
    if (auto* mileage = qobject_cast<MileageDialog*>(window)) {
      mileage->MileageList_CellClick(0, 2);
      for (QLineEdit* open : mileage->findChildren<QLineEdit*>("MileageCellEditor"))
        if (open->isVisible()) check(open);
    }
  });
  for (const FieldKind kind : {FieldKind::Amount, FieldKind::ItemAmount, FieldKind::PlainAmount, FieldKind::Budget,
                               FieldKind::Digits, FieldKind::Distance, FieldKind::TaxRate, FieldKind::MileageRate})
    EXPECT_GT(checked[kind], 0) << CXM::fieldkindrule(kind).name;
}

}  // namespace
