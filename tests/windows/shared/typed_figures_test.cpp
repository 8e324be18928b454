// A figure typed into any numeric field of any window is read whole, by the
// one reader: typed key by key, what the field shows reads as the figure
// the user meant, or as nothing, and then says why as the field is left; a
// refused key never cuts the figure or joins the digits on either side of
// it ("45,00" is never 4500, "1 200" never 1, "3 6" never 36).  A paste and
// a drop put the figure in whole or leave the field as it was.
#include <gtest/gtest.h>

#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <map>
#include <string>
#include <vector>

#include "document/numbers.h"
#include "every_window.h"
#include "support/field_edits.h"
#include "windows/shared/figure_field.h"
#include "windows/shared/refusal_sign.h"

namespace {

using CXM::FieldKind;

const char* const kFigures[] = {"45,00", "1,200", "1,200.50", "38.6", "38,6",     "$45",  "45 00",
                                "4O",    "12.5%", "70",       "-0",   "1.2.3",    "1 200", "1 200.50",
                                "1.200", "1x23",  "45.001",   "3 6",  "1 200,50", "0,19"};

// What each kind of field shows once some of the figures above are typed
// into it key by key: every mark stays as typed, before the first digit
// too, as a paste keeps it; a rate field is no other.
const std::map<FieldKind, std::map<std::string, const char*>> kShown = {
    {FieldKind::Amount, {{"$45", "$45"}, {"1 200", "1 200"}, {"1.200", "1.200"}, {"3 6", "3 6"}, {"-0", "-0"}}},
    {FieldKind::PlainAmount, {{"$45", "$45"}, {"1x23", "1x23"}, {"-0", "-0"}}},
    {FieldKind::Distance, {{"1.200", "1.200"}, {"1 200", "1 200"}, {"38.6", "38.6"}, {"-0", "-0"}}},
    {FieldKind::TaxRate, {{"0,19", "0,19"}, {"3 6", "3 6"}, {"1x23", "1x23"}, {"70", "70"}}},
    {FieldKind::MileageRate, {{"0,19", "0,19"}, {"38.6", "38.6"}, {"3 6", "3 6"}}},
};

// Figures typed key by key that every figure field keeps as typed, as a
// paste keeps them: digits of another script, a leading zero that leaves
// the value as it is, a minus of another kind and an accountant's
// brackets.  Each is then read or refused whole, never read as another
// figure.
const char* const kKeptEverywhere[] = {"\uff11\uff12\uff13", "019", "0005", "\u221212,00", "(45.00)", "\u2212500"};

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
    const std::map<std::string, const char*>* shown = nullptr;
    if (auto found = kShown.find(rule.kind); found != kShown.end()) shown = &found->second;
    field->setFocus();
    for (const char* typed : kFigures) {
      const std::string figure = typed;
      SCOPED_TRACE(figure);
      emptied(field);
      fixtures::typekeys(field, QString::fromStdString(figure));
      const std::string now = textof(field).toStdString();
      if (shown)
        if (auto exact = shown->find(figure); exact != shown->end()) { EXPECT_EQ(now, exact->second) << "typed key by key"; }
      // No refused key cuts the figure or joins its digits: what the field
      // holds reads as the figure meant, or not at all (and is then refused
      // where it is used); never as fewer or more digits.
      const std::string read = reading(rule.kind, now, rule.limit);
      if (read != "-") { EXPECT_EQ(read, reading(rule.kind, figure, rule.limit)) << "shows " << now; }
      // Left by Tab, a figure that does not read says why there at once.
      if (read == "-" && rule.kind != FieldKind::Distance) {
        if (auto* line = qobject_cast<QLineEdit*>(field)) {
          fixtures::clearsign();
          QLineEdit probe(field->window());  // somewhere for the focus to go
          probe.show();
          fixtures::type(field, Qt::Key_Tab);
          QApplication::processEvents();
          EXPECT_EQ(fixtures::shownsign(), CXM::readfigure(rule.kind, line->text().toStdString(),
                                                           kind.decimals == 0 ? rule.limit : 0)
                                               .sign)
              << "left by Tab: " << now;
          field->setFocus();
        }
      }
      // Pasted or dropped, the figure ends as typed.
      for (const bool dropped : {false, true}) {
        emptied(field);
        if (dropped)
          drop(field, QString::fromStdString(figure));
        else
          fixtures::paste(field, QString::fromStdString(figure));
        QApplication::processEvents();
        EXPECT_EQ(textof(field).toStdString(), now) << (dropped ? "dropped" : "pasted");
      }
    }
    // A sign, a bracket, a digit of another script or a leading zero a
    // paste keeps is kept typed too, and the field says the same of it.
    for (const char* figure : kKeptEverywhere) {
      SCOPED_TRACE(std::string("typed: ") + figure);
      emptied(field);
      fixtures::typekeys(field, QString::fromUtf8(figure));
      EXPECT_EQ(textof(field).toStdString(), figure) << fixtures::shownsign();
    }
    // A cell copied from a spreadsheet ends with a tab: pasted, it reads as its figure.
    emptied(field);
    fixtures::paste(field, "12.50\t");
    QApplication::processEvents();
    const std::string cell = reading(rule.kind, textof(field).toStdString(), rule.limit);
    if (kind.decimals > 0) { EXPECT_EQ(cell, reading(rule.kind, "12.50", rule.limit)) << textof(field).toStdString(); }
    // A figure pasted with its thousands marked by a blank of any kind, tab
    // and line break around it as a copied cell brings them, is kept as
    // pasted and judged at once in the reader's own words.
    for (const char* blank : {" ", "\u00a0", "\u202f", "\u2009"}) {
      const std::string figure = std::string("1") + blank + "450,00";
      SCOPED_TRACE("pasted with " + figure);
      const size_t messages = platform.dialogs.messages.size();
      for (const bool dropped : {false, true}) {
        emptied(field);
        const QString copied = QString::fromStdString("\t" + figure + "\r\n");
        if (dropped)
          drop(field, copied);
        else
          fixtures::paste(field, copied);
        QApplication::processEvents();
        EXPECT_EQ(textof(field).toStdString(), figure) << (dropped ? "dropped" : "pasted");
        EXPECT_EQ(fixtures::shownsign(), CXM::readfigure(rule.kind, figure, kind.decimals == 0 ? rule.limit : 0).sign);
      }
      EXPECT_EQ(platform.dialogs.messages.size(), messages) << "no blank is a character a document cannot hold";
    }
    // A figure pasted with a currency's name or sign, a round figure's dash,
    // an apostrophe between thousands, a minus of another kind, brackets,
    // digits of another script or lakhs is kept whole, said at once in the
    // reader's words, and mended key by key.
    for (const char* figure : {"1\u00a0890.00 CHF", "CHF 1890.00", "Fr. 45.\u2013", "1\u2019234.50", "12.-",
                               "\u221212,00", "(45.00)", "\uff11\uff12\uff13", "\u20b91,23,456.00", "1\u200b234"}) {
      SCOPED_TRACE(figure);
      emptied(field);
      fixtures::paste(field, QString::fromUtf8(figure));
      QApplication::processEvents();
      const CXM::FieldInput kept = CXM::pastedinto(rule.kind, rule.limit, {}, figure);
      EXPECT_EQ(textof(field).toStdString(), kept.text);
      EXPECT_EQ(fixtures::shownsign(), kept.sign);
      if (auto* line = qobject_cast<QLineEdit*>(field)) {
        line->setSelection(0, 2);
        fixtures::type(field, Qt::Key_Backspace);
        EXPECT_EQ(textof(field), QString::fromStdString(kept.text).mid(2)) << "a paste is mended key by key";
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

// A caret or a selection after a character of four bytes (two UTF-16
// units to Qt, one character to the program), with text after it, is where
// Qt shows it: a key typed or a text pasted over the selection replaces it,
// never the character after it, and the caret ends after what went in.
TEST_F(TypedFigures, AKeyOrPasteAfterAFourByteCharacterLandsWhereTheCaretStands) {
  const QString four = QString::fromUcs4(U"\U0001d7cf");
  int fields = 0;
  eachwindow([&](QWidget* window) {
    for (QLineEdit* line : window->findChildren<QLineEdit*>()) {
      if (line->window() != window || !line->isVisible() || !line->isEnabled() || !windows::pastesfigure(line))
        continue;
      SCOPED_TRACE(line->objectName().toStdString());
      ++fields;
      for (const bool pasted : {false, true}) {
        for (const bool selected : {true, false}) {
          line->setFocus(Qt::OtherFocusReason);
          line->setText(four + "7x");
          if (selected)
            line->setSelection(int(four.size()), 1);  // "7"
          else
            line->setCursorPosition(int(four.size()));  // between the character and "7"
          if (pasted)
            fixtures::paste(line, "5");
          else
            fixtures::type(line, Qt::Key_5, Qt::NoModifier, "5");
          EXPECT_EQ(line->text(), four + (selected ? "5x" : "57x")) << (pasted ? "pasted" : "typed");
          EXPECT_EQ(line->cursorPosition(), int(four.size()) + 1) << (pasted ? "pasted" : "typed");
        }
      }
      line->clear();
    }
  });
  EXPECT_GT(fields, 10);
}

}  // namespace

namespace {

// The field's own menu pastes as Ctrl+V does: the figure without the tab
// and line break around it, judged whole.
TEST_F(TypedFigures, TheFieldsOwnMenuPastesAsCtrlVDoes) {
  QWidget window;
  auto* field = new QLineEdit(&window);
  windows::makefigurefield(field, FieldKind::Distance, 4);
  fixtures::showactive(&window);
  field->setFocus();
  const std::string figure = "1\u202f200";
  QApplication::clipboard()->setText(QString::fromStdString("\t" + figure + "\r\n"));
  QContextMenuEvent menu(QContextMenuEvent::Mouse, field->rect().center(), field->mapToGlobal(field->rect().center()));
  QApplication::sendEvent(field, &menu);
  QMenu* shown = nullptr;
  for (QWidget* top : QApplication::topLevelWidgets())
    if (auto* m = qobject_cast<QMenu*>(top); m && m->isVisible()) shown = m;
  ASSERT_TRUE(shown) << "the field's menu";
  QAction* paste = nullptr;
  for (QAction* action : shown->actions())
    if (action->text().startsWith("&Paste")) paste = action;
  ASSERT_TRUE(paste);
  shown->close();  // as a menu closes before its command runs
  paste->trigger();
  EXPECT_EQ(field->text().toStdString(), figure);
  EXPECT_EQ(fixtures::shownsign(), CXM::readfigure(FieldKind::Distance, figure, 4).sign);
}

}  // namespace
