// The keyboard through every window of the program: Tab leaves every list
// and text area along its window's order and Shift+Tab comes back; every
// canvas that answers a click is reached with Tab, carries a name for
// assistive technology, and Space and its press action do what the click does.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QHeaderView>
#include <QMouseEvent>
#include <QScrollArea>
#include <algorithm>
#include <functional>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "every_window.h"
#include "windows/shared/refusal_sign.h"
#include "windows/shared/canvas_widget.h"

namespace {

using Answer = platform::Dialogs::Answer;

bool within(const QWidget* area, const QWidget* w) { return w && (w == area || area->isAncestorOf(w)); }

void key(int k, Qt::KeyboardModifiers modifiers = Qt::NoModifier, const QString& text = {}) {
  QWidget* focus = QApplication::focusWidget();
  ASSERT_NE(focus, nullptr);
  fixtures::type(focus, k, modifiers, text);
}

class KeyboardTest : public fixtures::EveryWindowTest {};

// With a current item inside it (where Tab could step from item to item),
// Tab takes the focus out of each list and text area and leaves its
// current item where it was; Shift+Tab brings the focus back.
TEST_F(KeyboardTest, TabLeavesEveryListAndTextAreaAndShiftTabComesBack) {
  int areas = 0;
  eachwindow([&](QWidget* window) {
    for (auto* area : window->findChildren<QAbstractScrollArea*>()) {
      if (area->window() != window || !area->isVisible() || !area->isEnabled() ||
          !(area->focusPolicy() & Qt::TabFocus) || qobject_cast<QScrollArea*>(area) ||
          qobject_cast<QHeaderView*>(area))
        continue;
      SCOPED_TRACE(area->objectName().toStdString());
      auto* view = qobject_cast<QAbstractItemView*>(area);
      if (view && view->model() && view->model()->rowCount(view->rootIndex()) > 1) {
        const int column = std::min(1, view->model()->columnCount(view->rootIndex()) - 1);
        view->setCurrentIndex(view->model()->index(1, column, view->rootIndex()));
      }
      const QModelIndex current = view ? view->currentIndex() : QModelIndex();
      area->setFocus(Qt::TabFocusReason);
      ASSERT_TRUE(within(area, QApplication::focusWidget()));

      key(Qt::Key_Tab);
      EXPECT_FALSE(within(area, QApplication::focusWidget())) << "Tab stays inside";
      if (view) { EXPECT_EQ(view->currentIndex(), current); }
      key(Qt::Key_Backtab, Qt::ShiftModifier);
      EXPECT_TRUE(within(area, QApplication::focusWidget())) << "Shift+Tab does not come back";
      ++areas;
    }
  });
  // The main list, the day list, the account lists, the reports, the help
  // topics and text, the chooser and settings lists at least.
  EXPECT_GE(areas, 10);
}

// What a press on a canvas did: the colours the chooser was opened on, the
// questions asked, and what the canvas then tells assistive technology.
struct Outcome {
  std::vector<platform::Color> chooser;
  std::vector<std::string> questions;
  std::string told;
  bool operator==(const Outcome&) const = default;
};

void PrintTo(const Outcome& o, std::ostream* os) {
  *os << "chooser " << ::testing::PrintToString(o.chooser) << ", questions "
      << ::testing::PrintToString(o.questions) << ", told \"" << o.told << "\"";
}

void click(QWidget* canvas) {
  const QPointF at(3, 3);
  QMouseEvent press(QEvent::MouseButtonPress, at, canvas->mapToGlobal(at), Qt::LeftButton,
                    Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(canvas, &press);
  QMouseEvent release(QEvent::MouseButtonRelease, at, canvas->mapToGlobal(at), Qt::LeftButton,
                      Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(canvas, &release);
}

std::string told(QWidget* w) {
  QAccessibleInterface* a = QAccessible::queryAccessibleInterface(w);
  return (a->text(QAccessible::Name) + " / " + a->text(QAccessible::Description)).toStdString();
}

// Every canvas of every window that answers a click: a focusable button for
// assistive technology under a name of its own, a Tab stop (the page
// background of the invoice shading once, not its five strips), and Space
// and its press action do exactly what the click does.  Each press is undone
// by a second click (the chooser given back the colour it was opened on; a
// lock taken is let go without a question) so that the next way starts alike.
TEST_F(KeyboardTest, EveryCanvasThatAnswersAClickAnswersSpaceAndItsPressAction) {
  std::set<std::string> expected = {"MonthlyWindow/OnTheFlyCanvas", "MonthlyWindow/LockedFlagCanvas"};
  for (int i = 0; i < 12; ++i) expected.insert("CustomizeColorsDialog/MonthCanvas" + std::to_string(i));
  for (const char* area : {"DateAreaCanvas", "BillToTitleCanvas", "BillToInfoCanvas",
                           "SalespersonTitleCanvas", "SalespersonInfoCanvas", "ShippedViaTitleCanvas",
                           "ShippedViaInfoCanvas", "TermsTitleCanvas", "TermsInfoCanvas",
                           "DescriptionCanvas", "CanvasBit1", "CanvasBit2", "CanvasBit3", "CanvasBit4",
                           "CanvasBit5"})
    expected.insert(std::string("InvoiceShadingDialog/") + area);
  const std::set<std::string> offTheTabOrder = {
      "InvoiceShadingDialog/CanvasBit2", "InvoiceShadingDialog/CanvasBit3",
      "InvoiceShadingDialog/CanvasBit4", "InvoiceShadingDialog/CanvasBit5"};

  std::set<std::string> found;
  eachwindow([&](QWidget* window) {
    for (auto* canvas : window->findChildren<windows::CanvasWidget*>()) {
      const std::string name = window->objectName().toStdString() + "/" + canvas->objectName().toStdString();
      SCOPED_TRACE(name);
      if (!canvas->isPressable()) {
        EXPECT_EQ(canvas->focusPolicy(), Qt::NoFocus);
        continue;
      }
      found.insert(name);
      EXPECT_EQ(bool(canvas->focusPolicy() & Qt::TabFocus), !offTheTabOrder.count(name));
      canvas->setFocus(Qt::OtherFocusReason);
      EXPECT_TRUE(canvas->hasFocus());
      QAccessibleInterface* a = QAccessible::queryAccessibleInterface(canvas);
      ASSERT_NE(a, nullptr);
      // A button; a table that answers a press (the totals strip) while it shows one.
      EXPECT_EQ(a->role(), canvas->tableHeadings().isEmpty() ? QAccessible::Button : QAccessible::Table);
      EXPECT_FALSE(a->text(QAccessible::Name).isEmpty());
      ASSERT_NE(a->actionInterface(), nullptr);
      ASSERT_TRUE(a->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));

      auto press = [&](const std::function<void()>& how) {
        platform.colors.asked.clear();
        platform.colors.answers = {0x123456};
        platform.dialogs.questions.clear();
        platform.dialogs.answers = {Answer::Yes};
        how();
        QApplication::processEvents();
        Outcome o{platform.colors.asked, platform.dialogs.questions, told(canvas)};
        platform.colors.answers.clear();
        if (!o.chooser.empty()) platform.colors.answers = {o.chooser.front()};
        platform.dialogs.answers.clear();
        click(canvas);
        QApplication::processEvents();
        return o;
      };
      const std::string before = told(canvas);
      const Outcome clicked = press([&] { click(canvas); });
      EXPECT_TRUE(!clicked.chooser.empty() || !clicked.questions.empty() || clicked.told != before)
          << "a click did nothing to see";
      ASSERT_EQ(told(canvas), before) << "the second click did not undo the first";
      EXPECT_EQ(press([&] { fixtures::type(canvas, Qt::Key_Space, Qt::NoModifier, " "); }), clicked);
      EXPECT_EQ(press([&] { a->actionInterface()->doAction(QAccessibleActionInterface::pressAction()); }),
                clicked);
    }
  });
  EXPECT_EQ(found, expected);
}

}  // namespace

namespace {

// The text a field holds, with the selection it shows.
struct Shown {
  QString text, selected;
};
Shown shown(QWidget* field) {
  if (auto* area = qobject_cast<QPlainTextEdit*>(field)) return {area->toPlainText(), area->textCursor().selectedText()};
  auto* line = qobject_cast<QLineEdit*>(field);
  if (auto* combo = qobject_cast<QComboBox*>(field)) line = combo->lineEdit();
  return {line->text(), line->selectedText()};
}

void settext(QWidget* field, const QString& text) {
  if (auto* area = qobject_cast<QPlainTextEdit*>(field)) return area->setPlainText(text);
  if (auto* combo = qobject_cast<QComboBox*>(field)) return combo->setEditText(text);
  qobject_cast<QLineEdit*>(field)->setText(text);
}

class EditShortcuts : public fixtures::EveryWindowTest {
 protected:
  // Ctrl+A, Ctrl+C, Ctrl+X and Ctrl+V each do their command on the field's
  // text, as the Edit menu's commands do; none is taken for a typed letter.
  void check(QWidget* field) {
    SCOPED_TRACE(field->objectName().toStdString());
    const windows::FieldRule rule = windows::fieldruleof(field);
    QString start = shown(field).text;
    if (CXM::fieldkindrule(rule.kind).decimals == 8)
      start = "0.05";  // a rate field's form
    else if (start.isEmpty())
      start = "12";
    settext(field, start);
    field->setFocus();
    ASSERT_EQ(shown(field).text, start);
    QApplication::clipboard()->setText("other");
    key(Qt::Key_A, Qt::ControlModifier, "\x01");
    EXPECT_EQ(shown(field).selected, start) << "Ctrl+A selects all";
    key(Qt::Key_C, Qt::ControlModifier, "\x03");
    EXPECT_EQ(QApplication::clipboard()->text(), start) << "Ctrl+C copies";
    QApplication::clipboard()->setText("other");
    key(Qt::Key_X, Qt::ControlModifier, "\x18");
    EXPECT_EQ(QApplication::clipboard()->text(), start) << "Ctrl+X cuts";
    EXPECT_NE(shown(field).text, start) << "Ctrl+X cuts";
    key(Qt::Key_V, Qt::ControlModifier, "\x16");
    EXPECT_EQ(shown(field).text, start) << "Ctrl+V pastes";
    EXPECT_TRUE(platform.dialogs.messages.empty());
    platform.dialogs.messages.clear();
    ++checked;
    names.insert(field->objectName().toStdString());
  }

  int checked = 0;
  std::set<std::string> names;
};

TEST_F(EditShortcuts, SelectAllCopyCutAndPasteInEveryFieldOfEveryWindow) {
  eachwindow([&](QWidget* window) {
    if (auto* mileage = qobject_cast<MileageDialog*>(window)) {
      mileage->MileageList_CellClick(0, 2);
      for (int i = 0; i < 5; ++i) QApplication::processEvents();
    }
    for (QWidget* w : window->findChildren<QWidget*>()) {
      if (w->window() != window || !w->isVisible() || !w->isEnabled()) continue;
      auto* line = qobject_cast<QLineEdit*>(w);
      auto* combo = qobject_cast<QComboBox*>(w);
      auto* area = qobject_cast<QPlainTextEdit*>(w);
      if (line && (line->isReadOnly() || qobject_cast<QComboBox*>(line->parentWidget()) ||
                   qobject_cast<QAbstractSpinBox*>(line->parentWidget())))
        continue;
      if ((combo && !combo->isEditable()) || (area && area->isReadOnly())) continue;
      if (line || combo || area) check(w);
    }
  });
  EXPECT_GT(checked, 20);
  for (const char* name : {"AccountNumText", "AmountText", "DayText", "CommentCombo", "MileageCellEditor"})
    EXPECT_TRUE(names.count(name)) << name;
  EXPECT_TRUE(platform.chooser.letters.empty()) << "no shortcut opened the account chooser";
}

}  // namespace
