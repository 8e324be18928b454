// The mouse wheel over every pop-up, field and list of the program's
// windows, turned as the window system delivers it: over a control the user
// is not working in it changes nothing and goes on to what lies behind; a
// pop-up whose text can be typed never takes a row from it; lists and text
// areas scroll and keep their selection.
#include "windows/shared/wheel_guard.h"

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSlider>
#include <QSpinBox>
#include <QTabBar>
#include <QVBoxLayout>
#include <functional>
#include <string>
#include <vector>

#include "every_window.h"
#include "support/controls.h"
#include "support/field_edits.h"
#include "windows/shared/command_popup.h"
#include "windows/shared/fit_screen.h"

namespace {

using fixtures::control;
using fixtures::wheel;

// A control whose value the wheel could step.
bool stepping(const QWidget* w) {
  return !qobject_cast<const QScrollBar*>(w) &&
         (qobject_cast<const QComboBox*>(w) || qobject_cast<const QAbstractSpinBox*>(w) ||
          qobject_cast<const QAbstractSlider*>(w) || qobject_cast<const QTabBar*>(w));
}

bool workingin(const QWidget* w) {
  const QWidget* focus = QApplication::focusWidget();
  return focus && (focus == w || w->isAncestorOf(focus));
}

// What a control shows: its text, and its row or value.
std::string shown(const QWidget* w) {
  if (auto* c = qobject_cast<const QComboBox*>(w))
    return std::to_string(c->currentIndex()) + " " + c->currentText().toStdString();
  if (auto* s = qobject_cast<const QAbstractSpinBox*>(w)) return s->text().toStdString();
  if (auto* s = qobject_cast<const QAbstractSlider*>(w)) return std::to_string(s->value());
  if (auto* t = qobject_cast<const QTabBar*>(w)) return std::to_string(t->currentIndex());
  return {};
}

// Puts the keyboard focus into another control of the window than `c`: a
// text field where there is one, else any control that takes the focus.
void focuselsewhere(QWidget* window, QWidget* c) {
  QWidget* other = nullptr;
  for (QWidget* w : window->findChildren<QWidget*>()) {
    if (w == c || c->isAncestorOf(w) || !w->isVisible() || !w->isEnabled() ||
        !(w->focusPolicy() & Qt::TabFocus) || w->window() != window)
      continue;
    bool inside = false;
    for (QWidget* p = w; p && p != window; p = p->parentWidget()) inside |= stepping(p);
    if (inside) continue;
    if (!other || (qobject_cast<QLineEdit*>(w) && !qobject_cast<QLineEdit*>(other))) other = w;
  }
  if (other) other->setFocus(Qt::OtherFocusReason);
  else if (QWidget* f = QApplication::focusWidget()) f->clearFocus();
}

class WheelTest : public fixtures::EveryWindowTest {
 protected:
  void SetUp() override {
    windows::guardwheel();
    EveryWindowTest::SetUp();
  }
};

// Every pop-up, spin, date and slider control of every window: a text typed
// or a row picked survives the wheel over the control while the focus is
// elsewhere (and the focus stays there), and over a typed pop-up while it
// has the focus.  Over any other control the user is working in, the wheel
// steps it as the arrow keys do.
TEST_F(WheelTest, NoNotchChangesAControlTheUserIsNotWorkingIn) {
  int controls = 0, typed = 0;
  eachwindow([&](QWidget* window) {
    for (QWidget* c : window->findChildren<QWidget*>()) {
      if (!stepping(c) || !c->isVisible() || !c->isEnabled() || c->window() != window) continue;
      SCOPED_TRACE(c->objectName().toStdString());
      ++controls;
      auto* popup = qobject_cast<QComboBox*>(c);
      const bool editable = popup && popup->isEditable();
      const bool commands = qobject_cast<windows::CommandPopup*>(c) != nullptr;
      if (editable) {
        ++typed;
        popup->setEditText(QStringLiteral("Typed ink"));  // fits a payment type too
      } else if (popup && !commands && popup->count() >= 3) {
        popup->setCurrentIndex(1);  // a row on either side
      }
      const std::string before = shown(c);

      focuselsewhere(window, c);
      QWidget* focus = QApplication::focusWidget();
      for (int notches : {-1, 1, -3}) {
        wheel(c, notches);
        EXPECT_EQ(shown(c), before) << "unfocused, " << notches;
      }
      EXPECT_EQ(QApplication::focusWidget(), focus) << "the wheel moved the focus";
      EXPECT_FALSE(windows::wheelmaychange(c));

      c->setFocus(Qt::OtherFocusReason);
      ASSERT_TRUE(workingin(c));
      if (editable || commands) {
        for (int notches : {-1, 1}) {
          wheel(c, notches);
          EXPECT_EQ(shown(c), before) << "focused, " << notches;
        }
      } else if (popup && popup->currentIndex() + 1 < popup->count()) {
        wheel(c, -1);
        EXPECT_NE(shown(c), before) << "a pop-up the user works in steps";
      }
    }
  });
  // The entry dialog's two and the split dialog's six typed pop-ups at least.
  EXPECT_GE(typed, 8);
  EXPECT_GE(controls, 20);
}

// Every list and text area scrolls with the wheel, focused or not, and keeps
// its selection, current row and text.
TEST_F(WheelTest, ListsAndTextAreasScrollAndKeepTheirSelection) {
  int scrolled = 0;
  eachwindow([&](QWidget* window) {
    for (auto* area : window->findChildren<QAbstractScrollArea*>()) {
      if (!area->isVisible() || area->window() != window || qobject_cast<QScrollArea*>(area) ||
          qobject_cast<QHeaderView*>(area))
        continue;
      SCOPED_TRACE(area->objectName().toStdString());
      auto* view = qobject_cast<QAbstractItemView*>(area);
      if (view && view->model() && view->model()->rowCount(view->rootIndex()) > 0 &&
          view->selectionMode() != QAbstractItemView::NoSelection && !view->currentIndex().isValid())
        view->setCurrentIndex(view->model()->index(0, 0, view->rootIndex()));
      auto state = [&] {
        QStringList s;
        if (view) {
          s << QString::number(view->currentIndex().row());
          if (view->selectionModel())
            for (const QModelIndex& i : view->selectionModel()->selectedIndexes())
              s << QString::number(i.row());
        }
        s << area->property("plainText").toString();  // a text area's text
        return s;
      };
      const QStringList before = state();
      for (bool focused : {false, true}) {
        if (focused) area->setFocus(Qt::OtherFocusReason);
        else focuselsewhere(window, area);
        QScrollBar* bar = area->verticalScrollBar();
        bar->setValue(bar->minimum());
        const int top = bar->value();
        wheel(area->viewport(), -1);
        EXPECT_EQ(state(), before) << (focused ? "focused" : "unfocused");
        if (bar->maximum() > bar->minimum()) {
          EXPECT_GT(bar->value(), top) << (focused ? "focused" : "unfocused");
          ++scrolled;
        }
      }
    }
  });
  EXPECT_GE(scrolled, 4);  // the main list and the account chooser among them
}

// A form too tall for its screen scrolls under the wheel wherever the
// pointer is, over pop-ups the user is not working in, and over a typed
// pop-up even while typing in it.
TEST_F(WheelTest, AScrolledFormScrollsOverItsPopUps) {
  struct Case {
    std::function<QWidget*()> open;
    const char* popup;
    bool focused;
  };
  const Case cases[] = {  // in the order of controls()
      {[] { return new EnterWindow(false); }, "CommentCombo", false},
      {[] { return new EnterWindow(false); }, "CommentCombo", true},
      {[] { return new EnterSplitWindow; }, "CommentCombo3", false},
      {[] { return new NewImportWindow; }, "MonthPopupMenu", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.popup) + (c.focused ? " focused" : ""));
    std::unique_ptr<QWidget> w(c.open());
    ASSERT_TRUE(windows::fitscreen(w.get(), QRect(0, 30, 1280, 240)));
    fixtures::showactive(w.get());
    QScrollArea* form = windows::fitscrollarea(w.get());
    auto* popup = control<QComboBox>(w.get(), c.popup);
    form->verticalScrollBar()->setValue(0);
    const int top = form->verticalScrollBar()->value();
    if (c.focused) popup->setFocus(Qt::OtherFocusReason);
    else focuselsewhere(w.get(), popup);
    const std::string before = shown(popup);
    wheel(popup, -1);
    EXPECT_GT(form->verticalScrollBar()->value(), top);
    EXPECT_EQ(shown(popup), before);
  }
}

// One control of each kind the wheel could step, in a form too tall for its
// scrolled window, with a text field to type in.  What each must do under the
// wheel is written out kind by kind here, not worked out by the rule itself,
// so a rule that forgets a kind fails.
class WheelRuleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    windows::guardwheel();
    window.resize(300, 200);
    auto* outer = new QVBoxLayout(&window);
    scroll = new QScrollArea(&window);
    outer->addWidget(scroll);
    auto* form = new QWidget;
    auto* rows = new QVBoxLayout(form);
    typed = new QComboBox;
    typed->setEditable(true);
    typed->addItems({"Stamps", "Rent", "Ink"});
    typed->setEditText("Typed ink");
    picked = new QComboBox;
    picked->addItems({"Cash", "Check", "Card"});
    picked->setCurrentIndex(1);
    spin = new QSpinBox;
    spin->setValue(5);
    date = new QDateEdit(QDate(2024, 6, 15));
    slider = new QSlider(Qt::Horizontal);
    slider->setValue(50);
    tabs = new QTabBar;
    for (const char* t : {"One", "Two", "Three"}) tabs->addTab(t);
    tabs->setCurrentIndex(1);
    field = new QLineEdit;
    rows->addWidget(field);
    for (QWidget* w : controls()) {
      rows->addWidget(w);
      rows->addSpacing(120);  // the form is taller than its window
    }
    scroll->setWidget(form);
    scroll->setWidgetResizable(true);
    fixtures::showactive(&window);
  }

  std::vector<QWidget*> controls() const { return {typed, picked, spin, date, slider, tabs}; }

  QWidget window;
  QScrollArea* scroll = nullptr;
  QComboBox* typed = nullptr;
  QComboBox* picked = nullptr;
  QSpinBox* spin = nullptr;
  QDateEdit* date = nullptr;
  QSlider* slider = nullptr;
  QTabBar* tabs = nullptr;
  QLineEdit* field = nullptr;
};

// While the user types elsewhere, no control changes, the focus stays in the
// field and the form scrolls; once the user works in a control, the wheel
// steps it, except the typed pop-up, whose rows only a click takes.
TEST_F(WheelRuleTest, EachKindOfControl) {
  struct Case {
    const char* kind;
    bool stepsWhenFocused;
  };
  const Case cases[] = {  // in the order of controls()
      {"typed pop-up", false},
      {"pop-up", true},
      {"spin field", true},
      {"date field", true},
      {"slider", true},
      {"tab bar", true},
  };
  const std::vector<QWidget*> all = controls();
  int scrolled = 0;
  for (size_t i = 0; i < all.size(); ++i) {
    const Case& c = cases[i];
    QWidget* w = all[i];
    SCOPED_TRACE(c.kind);
    scroll->ensureWidgetVisible(w);
    const std::string before = shown(w);

    field->setFocus(Qt::OtherFocusReason);
    QScrollBar* bar = scroll->verticalScrollBar();
    bar->setValue(bar->minimum() + (bar->maximum() - bar->minimum()) / 3);
    scroll->ensureWidgetVisible(w);
    const int top = bar->value();
    wheel(w, -1);
    EXPECT_EQ(shown(w), before) << "unfocused";
    EXPECT_EQ(QApplication::focusWidget(), field) << "the wheel moved the focus";
    if (top < bar->maximum()) {
      EXPECT_GT(bar->value(), top) << "the form did not scroll";
      ++scrolled;
    }
    wheel(w, 1);
    EXPECT_EQ(shown(w), before) << "unfocused, up";

    w->setFocus(Qt::OtherFocusReason);
    wheel(w, 1);
    if (c.stepsWhenFocused) EXPECT_NE(shown(w), before) << "focused";
    else EXPECT_EQ(shown(w), before) << "focused";
  }
  EXPECT_GE(scrolled, 4);
}

// The entry dialog as a stray wheel once changed it: a typed comment, payment type,
// account and amount; the wheel over the comment and payment boxes, focused
// and not; Save stores what was typed, not a remembered entry's auto-fill.
TEST_F(WheelTest, EntryDialogSavesWhatWasTypedWhateverTheWheelDid) {
  const int64_t count = CXM::numentries;
  EnterWindow w(false);
  fixtures::showactive(&w);
  auto* comment = control<QComboBox>(&w, "CommentCombo");
  auto* payment = control<QComboBox>(&w, "CheckNumCombo");
  auto typeinto = [](QWidget* field, const QString& text) {
    field->setFocus(Qt::TabFocusReason);
    fixtures::typekeys(field, text);
  };
  control<QLineEdit>(&w, "DayText")->setText("3");
  typeinto(comment->lineEdit(), "Printer ink");
  wheel(comment, -1);  // typing in it
  wheel(comment, 1);
  typeinto(payment->lineEdit(), "Cash");
  wheel(comment, -1);  // typing elsewhere
  wheel(payment, 1);
  typeinto(control<QLineEdit>(&w, "AccountNumText"), "16");
  typeinto(control<QLineEdit>(&w, "AmountText"), "19.99");
  for (QComboBox* box : {comment, payment})
    for (int notches : {-1, 1, -1}) wheel(box, notches);
  EXPECT_EQ(comment->currentText(), "Printer ink");
  EXPECT_EQ(payment->currentText(), "Cash");
  EXPECT_EQ(control<QLineEdit>(&w, "AccountNumText")->text(), "16");
  EXPECT_EQ(control<QLineEdit>(&w, "AmountText")->text(), "19.99");
  EXPECT_EQ(control<QLineEdit>(&w, "Tax1Text")->text(), "");

  control<QPushButton>(&w, "SaveButton")->click();
  ASSERT_EQ(w.result(), QDialog::Accepted) << ::testing::PrintToString(platform.dialogs.messages);
  ASSERT_EQ(CXM::numentries, count + 1);
  const auto e = CXM::mydf.stuff(CXM::getstuffindex(1, count));
  EXPECT_EQ(e.thecomment(), "Printer ink");
  EXPECT_EQ(e.checknum(), "Cash");
  EXPECT_EQ(e.theaccount(), 16);
  EXPECT_EQ(e.theamount(), 1999);
  EXPECT_EQ(e.thetax1amount(), 0);
}

}  // namespace
