// Every field of every window takes every way in alike.  The fields are
// found by walking the widget tree of each window (line edits, editable
// combo boxes, table cells opened for editing); each text of one table is
// put into each by each way of one list, and every way must end as the
// plain paste ends: the same text, read the same as the field is left (the
// same words), or refused at once where the paste is refused too.  A typed
// key the field refuses never reaches the line edit's own insertion (which
// tells assistive tools of the character), a sign's words are the field's
// accessible description, and no way stacks one box on another.  A field
// or a way added later is covered without another line.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QAccessibleInterface>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QValidator>
#include <algorithm>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "every_window.h"
#include "support/field_edits.h"
#include "support/test_part.h"
#include "windows/shared/one_line.h"
#include "windows/shared/refusal_sign.h"

namespace {

const QString k59 = QStringLiteral("Consolidated Northern Office Supplies and Stationery Company");

// The texts, each put into every field by every way.
const std::vector<QString> kTexts = {
    QStringLiteral("019"),
    QStringLiteral("0005"),
    QStringLiteral("123"),
    QStringLiteral("123456789012"),
    QString::fromUtf8("\u221212,00"),
    QStringLiteral("(45.00)"),
    QString::fromUtf8("\uff11\uff12\uff13"),
    QString::fromUtf8("\u20b91,23,456.00"),
    k59.left(59),
    QString::fromUtf8("1\u00a0234,50"),
    QStringLiteral("12.5%"),
    QStringLiteral("0,25"),
    QString::fromUtf8("\u200b"),
    QStringLiteral("12\n34"),
    QStringLiteral("12\t34"),
    QString::fromUtf8("\ufeff12"),
    // A blank of another kind typed after a figure (AltGr+Space on a German
    // keyboard) goes as a paste's does.
    QString::fromUtf8("3\u00a0"),
    QString::fromUtf8("\u00e9\u20ac"),
    // A currency's sign or name, a minus of every kind, brackets and other
    // scripts' digits, typed, stay as pasted.
    QString::fromUtf8("\u20a61234.50"),
    QStringLiteral("NGN 1,234.50"),
    QString::fromUtf8("\u20ac12,00"),
    QStringLiteral("$12.00"),
    QString::fromUtf8("\u22124500"),
    QString::fromUtf8("12,00 \u20a6"),
    QString::fromUtf8("\u201012.00"),
    QString::fromUtf8("\u201112.00"),
    QString::fromUtf8("\u201212.00"),
    QString::fromUtf8("\ufe6312.00"),
    QString::fromUtf8("\u09e7\u09e8\u09e9"),
    QString::fromUtf8("\u0e51\u0e52\u0e53"),
    QString::fromUtf8("\u20b91,23,45,678.00"),
    // Longer than any field: each field's length falls inside a character
    // of two bytes, and of four.
    QString(70, QChar(0xe9)),
    QStringLiteral("1") + QString::fromUcs4(std::u32string(40, U'\U0001d7cf').c_str()),
    // Longer than a figure field, a currency, a unit or a minus in its tail:
    // never cut to the figure before it.
    QString::fromUtf8("123,456.50 \u20b9"),
    QStringLiteral("12,345.50 $"),
    QStringLiteral("999,999.99 CHF"),
    QStringLiteral("1,234.50-"),
    QStringLiteral("1234567.89 km"),
    QString::fromUtf8("\u20b91,23,456.00"),
};

// Texts no figure field takes, whatever its length: every way leaves them
// refused by the field's reader, never a figure cut out of them.
const std::vector<QString> kNoFigures = {
    QString::fromUtf8("123,456.50 \u20b9"), QStringLiteral("12,345.50 $"), QStringLiteral("999,999.99 CHF"),
    QStringLiteral("1,234.50-"), QStringLiteral("1234567.89 km"),
};

// The text every way starts from: one character every kind of field takes,
// which each way takes away (selects or deletes) before putting its text in.
const QString kStart = QStringLiteral("7");

const Qt::KeyboardModifiers kShift = Qt::ShiftModifier, kCtrl = Qt::ControlModifier;

// The widget a key typed into `edit` goes to: an editable combo box hands
// it on to its line edit.
QWidget* keytarget(QLineEdit* edit) {
  if (auto* combo = qobject_cast<QComboBox*>(edit->parentWidget()); combo && combo->lineEdit() == edit)
    return combo;
  return edit;
}

void press(QLineEdit* edit, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  fixtures::type(keytarget(edit), key, modifiers);
}

void mouse(QLineEdit* edit, QEvent::Type type, const QPoint& at, Qt::MouseButton button, Qt::MouseButtons held) {
  QMouseEvent e(type, QPointF(at), edit->mapToGlobal(QPointF(at)), button, held, Qt::NoModifier);
  QApplication::sendEvent(edit, &e);
}

// A point where a click puts the caret at `i`.  The field is drawn first:
// a line edit scrolls its text as it draws it.
QPoint caretpoint(QLineEdit* edit, int i) {
  edit->repaint();
  for (int x = 0; x < edit->width(); ++x)
    if (edit->cursorPositionAt(QPoint(x, edit->height() / 2)) == i) return QPoint(x, edit->height() / 2);
  return QPoint(0, edit->height() / 2);
}

// The field's context menu, opened as the menu key opens it; one of the
// desktop's actions in it (by its caption) is chosen, and the menu closes.
void menu(QLineEdit* edit, const char* action) {
  const QPoint at = edit->rect().center();
  QContextMenuEvent open(QContextMenuEvent::Keyboard, at, edit->mapToGlobal(at));
  QApplication::sendEvent(edit, &open);
  auto* shown = qobject_cast<QMenu*>(QApplication::activePopupWidget());
  ASSERT_TRUE(shown) << "no context menu";
  QAction* chosen = nullptr;
  for (QAction* a : shown->actions())
    if (a->text().remove(QChar('&')).startsWith(QLatin1String(action))) chosen = a;
  shown->close();
  ASSERT_TRUE(chosen) << action;
  if (chosen->isEnabled()) chosen->trigger();
  QApplication::processEvents();
  // The window the menu stood over is the active one again, as the desktop
  // gives it back once a menu closes.
  if (!edit->window()->isActiveWindow()) fixtures::showactive(edit->window());
}

QAccessibleEditableTextInterface* tool(QLineEdit* edit) {
  QAccessibleInterface* field = QAccessible::queryAccessibleInterface(edit);
  return field ? field->editableTextInterface() : nullptr;
}

// Takes the start text away by keys: Ctrl+A, Delete, and Home (a field
// may keep a mark it cannot lose, a rate's point).
void emptied(QLineEdit* edit) {
  press(edit, Qt::Key_A, kCtrl);
  press(edit, Qt::Key_Delete);
  press(edit, Qt::Key_Home);
}

// One way in, from the start text.  `before` selects it or takes it away
// (a way that puts its text at a point, as the middle button does, finds
// the field emptied by Ctrl+A and Delete, the caret at its start); a way
// that types then takes its text key by key, the others put it in whole.
struct Way {
  const char* name;
  std::function<void(QLineEdit*)> before;
  std::function<void(QLineEdit*, const QString&)> put;  // none: typed
};

// The way every other way must end as, from the same start.
void ctrlv(QLineEdit* edit, const QString& text) {
  QApplication::clipboard()->setText(text);
  press(edit, Qt::Key_V, kCtrl);
}
void selectall(QLineEdit* edit) { edit->selectAll(); }

std::vector<Way> ways();

// A text without the blanks of any kind around it.
QString trimmed(const QString& text) {
  const auto blank = [](QChar c) {
    return c.isSpace() || c == QChar(0x200b) || c == QChar(0x2060) || c == QChar(0xfeff) || c == QChar(0x180e);
  };
  qsizetype from = 0, to = text.size();
  while (from < to && blank(text.at(from))) ++from;
  while (to > from && blank(text.at(to - 1))) --to;
  return text.mid(from, to - from);
}

// A text as a failure names it: its line breaks and tabs written out.
std::string named(const QString& text) {
  QString out = text;
  out.replace(QChar('\n'), QLatin1String("\\n")).replace(QChar('\t'), QLatin1String("\\t"));
  return out.toStdString();
}

struct Outcome {
  QString text;
  bool refusedatonce = false;  // a key refused, or the paste left the field as it was
  bool boxed = false;          // a box said why (a character the document cannot hold)
  std::string leaving;         // the words as the field is left
  QString held;                // the text once the field is left (a cell: as it stands)
  bool operator==(const Outcome& o) const { return text == o.text && leaving == o.leaving; }
};

// Whether a typed key the field did not take reached the line edit's own
// insertion: the key passed the application's filters and the field's
// validator then refused it, or the field's text changed and was put back.
class Witness final : public QObject {
 public:
  bool passed = false;

 protected:
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::KeyPress) passed = true;
    return false;
  }
};

class Spy final : public QValidator {
 public:
  Spy(const QValidator* real, const Witness* witness) : real_(real), witness_(witness) {}
  State validate(QString& text, int& caret) const override {
    const State s = real_ ? real_->validate(text, caret) : Acceptable;
    if (s == Invalid && witness_->passed) ++refusedpast;
    return s;
  }
  void fixup(QString& text) const override {
    if (real_) real_->fixup(text);
  }
  mutable int refusedpast = 0;

 private:
  QPointer<const QValidator> real_;
  const Witness* witness_;
};

class EveryWay : public fixtures::EveryWindowTest {
 public:
  // The text typed key by key; each key the field does not take must not
  // have reached its insertion.
  void typed(QLineEdit* edit, const QString& text) {
    QWidget* target = keytarget(edit);
    Witness witness;
    target->installEventFilter(&witness);
    const QValidator* real = edit->validator();
    Spy spy(real, &witness);
    edit->setValidator(&spy);
    int changes = 0;
    const QMetaObject::Connection counted =
        QObject::connect(edit, &QLineEdit::textChanged, [&changes] { ++changes; });
    for (char32_t u : text.toStdU32String()) {
      const QString c = QString::fromUcs4(&u, 1);
      const QString was = edit->text();
      // Each sign shown at the field is counted there, as its words become
      // the field's accessible description.
      const int signs = edit->property("vazoSignShown").toInt();
      witness.passed = false;
      changes = 0;
      const int refusedbefore = spy.refusedpast;
      fixtures::type(target, c.size() == 1 ? c.toUpper().at(0).unicode() : 0, Qt::NoModifier, c);
      // A key that changed the text and put it back as it was (a pop-up's
      // completion typed over) was taken.
      if (edit->text() != was || changes > 0) continue;
      keyrefused_ = true;
      // A letter in an account number's field is the chooser's, no refusal.
      const bool chooses = windows::fieldruleof(edit).kind == CXM::FieldKind::AccountNumber && c.size() == 1 &&
                           c.at(0).isLetter() && c.at(0).unicode() < 0x80;
      if (!chooses) {
        EXPECT_NE(edit->property("vazoSignShown").toInt(), signs)
            << "the refused key " << c.toStdString() << " was not told as it was typed";
      }
      EXPECT_FALSE(witness.passed && spy.refusedpast > refusedbefore)
          << "the refused key " << c.toStdString() << " reached the field's insertion";
    }
    QObject::disconnect(counted);
    edit->setValidator(real);
    target->removeEventFilter(&witness);
  }

  // One way from the start text: what the field then holds and says.
  Outcome run(QLineEdit* edit, const Way& way, const QString& text) {
    fixtures::clearsign();
    platform.dialogs.messages.clear();
    keyrefused_ = false;
    edit->setFocus(Qt::OtherFocusReason);
    edit->setText(kStart);
    way.before(edit);
    const QString start = edit->text();
    if (way.put)
      way.put(edit, text);
    else
      typed(edit, text);
    QApplication::processEvents();
    QApplication::processEvents();
    Outcome out{edit->text(), keyrefused_ || edit->text() == start, !platform.dialogs.messages.empty(), {}, {}};
    // A sign's words reach assistive tools as the field's description.
    if (const std::string sign = fixtures::shownsign(); !sign.empty()) {
      EXPECT_EQ(edit->accessibleDescription().toStdString(), sign) << "the sign is the field's description";
    }
    EXPECT_LE(platform.dialogs.messages.size(), 1u) << "boxes stacked";
    platform.dialogs.messages.clear();
    if (leaves_) out.leaving = leave(edit);
    out.held = edit->text();
    return out;
  }

  // The field left for the next control, as Tab leaves it: the words it
  // then says (a sign, a box), if any.
  std::string leave(QLineEdit* edit) {
    fixtures::clearsign();
    fixtures::type(keytarget(edit), Qt::Key_Tab);
    QApplication::processEvents();
    QApplication::processEvents();
    std::string said = fixtures::shownsign();
    for (const std::string& box : platform.dialogs.messages) said += "|" + box;
    platform.dialogs.messages.clear();
    fixtures::clearsign();
    return said;
  }

  void check(QLineEdit* edit, bool cell) {
    const windows::FieldRule rule = windows::fieldruleof(edit);
    const std::string name = edit->objectName().isEmpty() ? keytarget(edit)->objectName().toStdString()
                                                          : edit->objectName().toStdString();
    // Run as several parts at once, each walks its share of the fields.
    if (!fakes::ourcase(met_++)) {
      fields.insert(name);
      return;
    }
    SCOPED_TRACE(name + " (" + CXM::fieldkindrule(rule.kind).name + ", " + std::to_string(rule.limit) + ")");
    leaves_ = !cell;
    const QString had = edit->text();
    for (const QString& text : kTexts) {
      SCOPED_TRACE("text \"" + named(text) + "\"");
      // The plain paste from each start.
      const Outcome overall = run(edit, {"Ctrl+V", selectall, ctrlv}, text);
      const Outcome intoemptied = run(edit, {"Ctrl+V", emptied, ctrlv}, text);
      const bool figure = CXM::fieldkindrule(rule.kind).decimals >= 0 || rule.kind == CXM::FieldKind::AccountNumber;
      const bool reads = CXM::readfigure(rule.kind, overall.text.toStdString(), rule.limit).read;
      if (figure && std::count(kNoFigures.begin(), kNoFigures.end(), text) && reads)
        failed.insert(name + " / \"" + named(text) + "\": taken as the figure \"" + named(overall.text) + "\"");
      // A figure the reader refuses is said as its field is left.
      if (figure && leaves_ && !reads && overall.leaving.empty() && rule.kind != CXM::FieldKind::Distance)
        failed.insert(name + " / \"" + named(text) + "\": refused, and nothing said as the field is left");
      // A line break or a tab typed is a key of its own (Return, Tab).
      const bool typable =
          std::none_of(text.begin(), text.end(), [](QChar c) { return c == QChar('\n') || c == QChar('\t'); });
      for (const Way& way : ways()) {
        if (!way.put && !typable) continue;
        // A letter typed into an account number's field chooses an account.
        if (!way.put && rule.kind == CXM::FieldKind::AccountNumber &&
            std::any_of(text.begin(), text.end(), [](QChar c) { return c.isLetter() && c.unicode() < 0x80; }))
          continue;
        SCOPED_TRACE(way.name);
        const Outcome out = run(edit, way, text);
        const auto* start = way.before.target<void (*)(QLineEdit*)>();
        const Outcome& paste = start && *start == emptied ? intoemptied : overall;
        // A key refused at once where the paste is refused whole for a
        // character the document cannot hold: the keys before it stay, as
        // typed.
        if (out.refusedatonce && paste.refusedatonce && paste.boxed) continue;
        // Blanks typed around a text are no part of it, as a paste comes
        // without them: they go as the field is left (a cell's editor
        // closes with the list's own rule).
        if (!way.put && out.leaving == paste.leaving &&
            (leaves_ ? out.held == paste.held : trimmed(out.text) == trimmed(paste.text)))
          continue;
        if (!(out == paste))
          failed.insert(name + " / \"" + named(text) + "\" / " + way.name + ": holds \"" + named(out.text) +
                        "\" (\"" + named(out.held) + "\" once left) and says \"" + out.leaving +
                        "\" where the paste holds \"" + named(paste.text) + "\" (\"" + named(paste.held) +
                        "\" once left) and says \"" + paste.leaving + "\"");
      }
    }
    edit->setText(had);
    fields.insert(name);
  }

  // Every field of the window a user edits; table cells as they open.
  void everyfield(QWidget* window) {
    for (QLineEdit* edit : window->findChildren<QLineEdit*>()) {
      if (edit->window() != window || !edit->isVisible() || !edit->isEnabled() || edit->isReadOnly() ||
          !edit->inputMask().isEmpty() || qobject_cast<QAbstractSpinBox*>(edit->parentWidget()))
        continue;
      if (qobject_cast<QAbstractItemView*>(edit->parentWidget() ? edit->parentWidget()->parentWidget() : nullptr))
        continue;  // a cell's editor, opened below
      check(edit, false);
    }
    for (QAbstractItemView* view : window->findChildren<QAbstractItemView*>()) {
      if (view->window() != window || !view->isVisible() || !view->model() || view->model()->rowCount() == 0)
        continue;
      for (int column = 0; column < view->model()->columnCount(); ++column) {
        const QModelIndex cell = view->model()->index(0, column);
        if (!(view->model()->flags(cell) & Qt::ItemIsEditable)) continue;
        view->setCurrentIndex(cell);
        view->edit(cell);
        QApplication::processEvents();
        auto* editor = qobject_cast<QLineEdit*>(view->indexWidget(cell));
        if (!editor) editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        if (!editor || editor->parentWidget() != view->viewport()) continue;
        check(editor, true);
        QMetaObject::invokeMethod(view, "closeEditor", Q_ARG(QWidget*, editor),
                                  Q_ARG(QAbstractItemDelegate::EndEditHint, QAbstractItemDelegate::RevertModelCache));
        QApplication::processEvents();
      }
    }
  }

  std::set<std::string> fields, failed;

 private:
  bool keyrefused_ = false;
  bool leaves_ = true;
  uint64_t met_ = 0;  // fields met so far
};

// The ways in.
std::vector<Way> ways() {
  using Put = std::function<void(QLineEdit*, const QString&)>;
  const Put typed;
  return {
      {"typed over Ctrl+A", [](QLineEdit* e) { press(e, Qt::Key_A, kCtrl); }, typed},
      {"typed over Shift+Home",
       [](QLineEdit* e) {
         press(e, Qt::Key_End);
         press(e, Qt::Key_Home, kShift);
       },
       typed},
      {"typed over Shift+End",
       [](QLineEdit* e) {
         press(e, Qt::Key_Home);
         press(e, Qt::Key_End, kShift);
       },
       typed},
      {"typed over Shift+Left",
       [](QLineEdit* e) {
         press(e, Qt::Key_End);
         for (int i = 0; i < e->text().size(); ++i) press(e, Qt::Key_Left, kShift);
       },
       typed},
      {"typed over a drag",
       [](QLineEdit* e) {
         // From past the text's end to before its start, far from where a
         // double-click was (which would make this press a triple click).
         e->repaint();
         const QPoint from(e->width() - 2, e->height() / 2), to(1, e->height() / 2);
         mouse(e, QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
         mouse(e, QEvent::MouseMove, to, Qt::NoButton, Qt::LeftButton);
         mouse(e, QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton);
       },
       typed},
      {"typed over a double-click",
       [](QLineEdit* e) {
         const QPoint at = caretpoint(e, 0) + QPoint(1, 0);
         mouse(e, QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
         mouse(e, QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
         mouse(e, QEvent::MouseButtonDblClick, at, Qt::LeftButton, Qt::LeftButton);
         mouse(e, QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
       },
       typed},
      {"typed after Ctrl+Backspace",
       [](QLineEdit* e) {
         press(e, Qt::Key_End);
         press(e, Qt::Key_Backspace, kCtrl);
       },
       typed},
      {"typed after Ctrl+Delete",
       [](QLineEdit* e) {
         press(e, Qt::Key_Home);
         press(e, Qt::Key_Delete, kCtrl);
       },
       typed},
      {"typed over the menu's Select All", [](QLineEdit* e) { menu(e, "Select All"); }, typed},
      {"typed after the menu's Delete",
       [](QLineEdit* e) {
         e->selectAll();
         menu(e, "Delete");
       },
       typed},
      {"Shift+Insert", selectall,
       [](QLineEdit* e, const QString& t) {
         QApplication::clipboard()->setText(t);
         press(e, Qt::Key_Insert, kShift);
       }},
      {"Ctrl+V, Ctrl+Z, Ctrl+Shift+Z", selectall,
       [](QLineEdit* e, const QString& t) {
         ctrlv(e, t);
         press(e, Qt::Key_Z, kCtrl);
         press(e, Qt::Key_Z, kCtrl | kShift);
       }},
      {"the menu's Paste", selectall,
       [](QLineEdit* e, const QString& t) {
         QApplication::clipboard()->setText(t);
         menu(e, "Paste");
       }},
      {"the menu's Paste, Undo and Redo", selectall,
       [](QLineEdit* e, const QString& t) {
         QApplication::clipboard()->setText(t);
         menu(e, "Paste");
         menu(e, "Undo");
         menu(e, "Redo");
       }},
      {"the middle button", emptied,
       [](QLineEdit* e, const QString& t) {
         const auto had = windows::testing::setxselection([t] { return std::optional<QString>(t); });
         const QPoint at = caretpoint(e, 0);
         mouse(e, QEvent::MouseButtonPress, at, Qt::MiddleButton, Qt::MiddleButton);
         mouse(e, QEvent::MouseButtonRelease, at, Qt::MiddleButton, Qt::NoButton);
         windows::testing::setxselection(had);
       }},
      {"a drop from another program", emptied,
       [](QLineEdit* e, const QString& t) {
         QMimeData data;
         data.setText(t);
         const QPoint at = caretpoint(e, 0);
         QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
         QApplication::sendEvent(e, &enter);
         QDragMoveEvent move(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
         QApplication::sendEvent(e, &move);
         QDropEvent drop(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
         QApplication::sendEvent(e, &drop);
       }},
      {"an assistive tool's set", selectall,
       [](QLineEdit* e, const QString& t) {
         QAccessible::queryAccessibleInterface(e)->setText(QAccessible::Value, t);
       }},
      {"an assistive tool's replace", selectall,
       [](QLineEdit* e, const QString& t) {
         ASSERT_TRUE(tool(e));
         tool(e)->replaceText(0, int(e->text().size()), t);
       }},
      {"an assistive tool's delete, then insert", emptied,
       [](QLineEdit* e, const QString& t) {
         ASSERT_TRUE(tool(e));
         tool(e)->deleteText(0, int(e->text().size()));
         tool(e)->insertText(0, t);
       }},
      // What the desktop's bridge does for a tool's paste: it inserts the
      // clipboard's text at a position.
      {"an assistive tool's paste", emptied,
       [](QLineEdit* e, const QString& t) {
         ASSERT_TRUE(tool(e));
         QApplication::clipboard()->setText(t);
         tool(e)->insertText(0, QApplication::clipboard()->text());
       }},
  };
}

TEST_F(EveryWay, EveryTextEndsAsItsPasteInEveryFieldOfEveryWindow) {
  // A double-click's wait for a third click ends with the way it is part
  // of, so that the next way's press is a click of its own.
  const int interval = QApplication::doubleClickInterval();
  QApplication::setDoubleClickInterval(0);
  eachwindow([&](QWidget* window) { everyfield(window); });
  QApplication::setDoubleClickInterval(interval);
  for (const std::string& f : failed) ADD_FAILURE() << f;
  for (const char* name : {"AccountNumText", "AmountText", "DayText", "ChangeToText", "MileageCellEditor"})
    EXPECT_TRUE(fields.count(name)) << name;
}

// A text an assistive tool sets that the document cannot hold is refused
// once, in one box, and the field holds what the box says it holds: Save
// then saves what stands there, with no box of its own.
TEST_F(EveryWay, ATextAToolSetsIsToldOnceAndTruly) {
  const QString water = QString::fromUtf8("Water \u2713");
  const std::vector<std::pair<const char*, std::function<void(QLineEdit*)>>> sets = {
      {"set", [&](QLineEdit* e) { QAccessible::queryAccessibleInterface(e)->setText(QAccessible::Value, water); }},
      // The desktop's bridge sets a text's contents by replacing all of it.
      {"replace", [&](QLineEdit* e) { tool(e)->replaceText(0, int(e->text().size()), water); }},
  };
  for (const auto& [how, set] : sets) {
    SCOPED_TRACE(how);
    platform.dialogs.messages.clear();
    ConfigureAccountWindow w(16);
    fixtures::showactive(&w);
    auto* name = w.findChild<QLineEdit*>("ChangeToText");
    ASSERT_TRUE(name);
    const QString had = name->text();
    set(name);
    QApplication::processEvents();
    QApplication::processEvents();
    ASSERT_EQ(platform.dialogs.messages.size(), 1u);
    EXPECT_NE(platform.dialogs.messages[0].find("not taken"), std::string::npos) << platform.dialogs.messages[0];
    EXPECT_EQ(name->text(), had);
    w.findChild<QPushButton*>("SaveButton")->click();
    QApplication::processEvents();
    EXPECT_EQ(platform.dialogs.messages.size(), 1u) << "Save says nothing of a text it never held";
    EXPECT_FALSE(w.isVisible());
  }
}

}  // namespace
