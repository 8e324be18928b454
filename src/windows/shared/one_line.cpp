#include "windows/shared/one_line.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QClipboard>
#include <QFileDialog>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QMimeData>
#include <QMouseEvent>
#include <QPointer>
#include <QSpinBox>
#include <QDropEvent>
#include <QTextEdit>
#include <QTimer>
#include <QValidator>
#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <utility>

#include "document/textmoney.h"
#include "platform/platform.h"
#include "windows/shared/field_access.h"
#include "windows/shared/figure_field.h"
#include "windows/shared/refusal_sign.h"

namespace windows {

namespace {

constexpr int kNoLength = 32767;  // a line edit's own maximum length: none

// A line break, tab or other control character: what a field does not keep.
bool holdscontrol(const QString& text) {
  return std::any_of(text.cbegin(), text.cend(), [](QChar c) { return CXM::iscontrol(c.unicode()); });
}

QString oneline(const QString& text) {
  return QString::fromStdU16String(CXM::oneline(text.toStdU16String()));
}

bool breaksline(QChar c) { return c != QChar('\t') && vz::bytes::breaksline(c.unicode()); }

// The line breaks a text ends with dropped (a copied line's own end), the
// rest put on one line.
QString pasted(const QString& text) {
  qsizetype end = text.size();
  while (end > 0 && breaksline(text.at(end - 1))) --end;
  return oneline(text.left(end));
}

// The characters of `text` the document cannot hold (UTF-8), empty when none.
std::string unstorable(const QString& text) {
  // Nearly every text is plain ASCII: nothing to look up.
  if (std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c.unicode() < 0x80; })) return {};
  return CXM::unstorablecharacters(text.toStdString());
}

// What a refused paste, drop or composed text is told.
void tellnottaken(const std::string& characters) {
  platform::dialogs().message("The text was not taken: " + CXM::cannotholdmessage(characters, fontdraws));
}

// Says once, after the change in hand has ended, that a text was refused.
// A refused change may be judged more than once (Qt validates before and
// after putting the text in); the first refusal's characters are named.
void tellrefused(const std::string& characters) {
  static bool pending = false;
  if (pending) return;
  pending = true;
  QTimer::singleShot(0, qApp, [characters] {
    pending = false;
    tellnottaken(characters);
  });
}

// A field of a figure or a number (a line edit, or its box).
bool holdsfigure(const QObject* field) {
  auto* w = qobject_cast<const QWidget*>(field);
  return w && CXM::holdsfigure(fieldruleof(w).kind);
}

// Puts the text on one line and refuses a character without a stored form,
// then asks the validator the field had.  A key is refused before it gets
// here (OneLineFields): what reaches here with such a character was pasted,
// dropped or composed.
class OneLineValidator final : public QValidator {
 public:
  OneLineValidator(const QValidator* before, QObject* parent) : QValidator(parent), before_(before) {}

  State validate(QString& text, int& caret) const override {
    if (holdscontrol(text)) {
      // What was just put in ends at the caret: a line break it ends with
      // (a pasted or dropped line's own end) is left out, not made a blank.
      qsizetype end = std::min<qsizetype>(caret, text.size());
      while (end > 0 && breaksline(text.at(end - 1))) --end;
      const QString head = oneline(text.left(end));
      text = head + oneline(text.mid(caret));
      caret = int(head.size());
    }
    // A figure is never stored as a text: a blank of any kind in one is a
    // blank, and what is no figure is said by its reader.
    if (const std::string lacking = unstorable(text); !lacking.empty() && !holdsfigure(parent())) {
      tellrefused(lacking);
      return Invalid;
    }
    return before_ ? before_->validate(text, caret) : Acceptable;
  }

  void fixup(QString& text) const override {
    if (before_) before_->fixup(text);
  }

 private:
  QPointer<const QValidator> before_;
};

// A field of the desktop's own file, print or page set-up dialog: a file
// name or the pages to print, no text of the document.
bool isdesktopdialogfield(const QWidget* w) {
  for (; w; w = w->parentWidget())
    if (qobject_cast<const QFileDialog*>(w) || w->inherits("QAbstractPrintDialog") || w->inherits("QPageSetupDialog"))
      return true;
  return false;
}

bool iseditablearea(const QObject* o) {
  if (auto* area = qobject_cast<const QPlainTextEdit*>(o)) return !area->isReadOnly();
  if (auto* area = qobject_cast<const QTextEdit*>(o)) return !area->isReadOnly();
  return false;
}

// A typed key or a pasted text that the field's length would cut: Qt leaves
// out what does not fit, and the field says so with a beep rather than
// silently.
bool cutbylength(const QLineEdit* field, const QKeyEvent* key) {
  if (field->maxLength() >= kNoLength || !field->inputMask().isEmpty() || field->isReadOnly()) return false;
  QString in;
  if (key->matches(QKeySequence::Paste))
    in = pasted(QGuiApplication::clipboard()->text());
  else if (!(key->modifiers() & (Qt::ControlModifier | Qt::MetaModifier)) && !key->text().isEmpty() &&
           key->text().at(0).isPrint())
    in = key->text();
  const qsizetype room = field->maxLength() - (field->text().size() - field->selectedText().size());
  return in.size() > room;
}

// The line edit a key sent to `w` edits: the field itself, or the line edit
// of an editable combo box or a spin box (which hand the key on to it
// directly, past every event filter).
QLineEdit* editof(QObject* w) {
  if (auto* line = qobject_cast<QLineEdit*>(w)) return line;
  if (auto* combo = qobject_cast<QComboBox*>(w)) return combo->lineEdit();
  if (auto* spin = qobject_cast<QAbstractSpinBox*>(w)) return spin->findChild<QLineEdit*>();
  return nullptr;
}

// What the user last put into a field, by a key, a paste, a drop or the
// middle button: the field that refuses it names it.
struct Input {
  QPointer<QLineEdit> field;
  QString text;
  qsizetype kept = 0;  // what the field's length counts of the text the input left in place
};
Input& lastinput() {
  static Input input;
  return input;
}

void putin(QLineEdit* field, const QString& text) {
  QString left = field->text();
  if (field->hasSelectedText()) left.remove(field->selectionStart(), field->selectionLength());
  lastinput() = {field, text, qsizetype(CXM::fieldlength(fieldruleof(field).kind, left.toStdString()))};
  // Judged while the event that brought it is handled; after that a paste
  // from the field's own menu is the clipboard's text.
  QTimer::singleShot(0, qApp, [] { lastinput() = {}; });
}

// A line edit refused what was put in (its validator or its length): the
// sign names what of it was left out.
void signrejected(QLineEdit* field) {
  // Judged from the field as it was when the input came (a validator's
  // refusal is told while the field still holds what it refused).
  if (lastinput().field != field) putin(field, QGuiApplication::clipboard()->text());
  const Input& in = lastinput();
  // Named as it came, without the line breaks it ends with: a tab as a tab,
  // not as the blank the field would have made of it.
  qsizetype end = in.text.size();
  while (end > 0 && breaksline(in.text.at(end - 1))) --end;
  const QString text = in.text.left(end);
  // A character the document cannot hold is told by its message; a figure
  // field holds no text the document keeps, and its own words say it.
  if (holdsdocumenttext(field) && !holdsfigure(field) && !unstorable(text).empty()) return;
  signrefused(field, text, fieldruleof(field).limit - in.kept);
}

void signrejections(QLineEdit* field) {
  if (field->property("vazoSignsRejections").toBool()) return;
  field->setProperty("vazoSignsRejections", true);
  QObject::connect(field, &QLineEdit::inputRejected, field, [field] { signrejected(field); });
}

bool ismodifierkey(int key) {
  return (key >= Qt::Key_Shift && key <= Qt::Key_ScrollLock) || key == Qt::Key_AltGr ||
         (key >= Qt::Key_Super_L && key <= Qt::Key_Direction_R);
}

// A whole-number spin box of the desktop's own dialogs (copies, pages)
// cannot hold a mark inside its number, so it cannot keep the figure as
// typed: when it refuses a character typed after a digit, it refuses the
// digits typed right after it too, with their sign, rather than join them
// to the digits before it ("2.5" copies is never 25).  The number goes on
// as the box shows it once any other key is pressed or the box is clicked.
// The program's own figure fields keep every such mark as typed instead
// (CXM::maystand).
class SpinStops {
 public:
  // True when the key is a digit typed right after a refused character: it
  // is refused too, with its sign.
  bool refuses(QObject* watched, const QKeyEvent* key) {
    QLineEdit* edit = editof(watched);
    if (!edit || !qobject_cast<const QSpinBox*>(edit->parentWidget())) return false;
    const QString text = key->text();
    const CXM::FieldKind kind = fieldruleof(edit).kind;
    const int caret = edit->cursorPosition();
    const bool afterdigit = caret > 0 && edit->text().at(caret - 1).isDigit();
    if (text.size() == 1 && text.at(0).isPrint() && !text.at(0).isDigit() && (afterdigit || text == QLatin1String("."))) {
      field_ = edit;  // a digit next stops here when the box refused the character (left its text)
      text_ = edit->text();
      caret_ = caret;
      stop_ = text;
      return false;
    }
    if (text.size() == 1 && text.at(0).isDigit() && field_ == edit && edit->text() == text_ &&
        edit->cursorPosition() == caret_ && !edit->hasSelectedText()) {
      signrefusal(edit, QString::fromStdString(
                            CXM::stoppedfiguresign(kind, text.toStdString(), stop_.toStdString(), fontdraws)));
      return true;
    }
    if (!ismodifierkey(key->key())) field_ = nullptr;
    return false;
  }

  void clicked(QObject* watched) {
    if (field_ && (watched == field_ || editof(watched) == field_)) field_ = nullptr;
  }

 private:
  QPointer<QLineEdit> field_;
  QString text_, stop_;
  int caret_ = 0;
};

bool leftforanotherfield(const QFocusEvent* event) {
  const Qt::FocusReason why = event->reason();
  return why == Qt::TabFocusReason || why == Qt::BacktabFocusReason || why == Qt::MouseFocusReason ||
         why == Qt::ShortcutFocusReason || why == Qt::OtherFocusReason;
}

// A figure the user typed, read whole as its field is left: one the field's
// reader refuses shows its sign there at once ("45,00" is not taken: 45.00
// is written with a point), besides the refusal of the window's command
// that would use it.  A mileage cell says so itself.
void judgefigure(QObject* watched) {
  QLineEdit* edit = editof(watched);
  if (!edit || !edit->isModified() || !edit->isEnabled() || edit->isReadOnly()) return;
  const FieldRule rule = fieldruleof(edit);
  const CXM::FieldKindRule& kind = CXM::fieldkindrule(rule.kind);
  const bool account = rule.kind == CXM::FieldKind::AccountNumber;
  if (kind.decimals < 0 && !account) return;
  if (qobject_cast<QAbstractSpinBox*>(edit->parentWidget())) return;  // the box's own number rule
  // The blanks of any kind typed around the figure (a no-break space after
  // its digits) go as the field is left, as a paste comes without them: one
  // text, one content, whichever way it came.  Until then a blank typed
  // after a digit stays, so that no figure is joined across it.
  const std::string text = edit->text().toStdString();
  if (const std::string_view figure = CXM::withoutblanksaround(text); figure.size() != text.size())
    keepingwhole(edit, [edit, shown = QString::fromStdString(std::string(figure))] {
      edit->selectAll();
      edit->insert(shown);
    });
  if (rule.kind == CXM::FieldKind::Distance) return;
  const CXM::Figure figure =
      CXM::readfigure(rule.kind, edit->text().toStdString(), kind.decimals == 0 || account ? rule.limit : 0);
  if (figure.read) return;
  if (kind.beeps) platform::beep();
  // Shown once the focus has moved: a sign shown while it moves is taken away.
  QTimer::singleShot(0, edit, [edit, sign = QString::fromStdString(figure.sign)] { signafterleaving(edit, sign); });
}

// A field of the program's own that a user edits: every way in goes by its
// paste.
bool routes(const QLineEdit* edit) {
  return edit && !edit->isReadOnly() && edit->isEnabled() && edit->inputMask().isEmpty() && holdsdocumenttext(edit);
}

// A paste the field's own rule (its validator: a length, a name's first
// character) refuses whole goes in as typing it would: character by
// character, each kept where the field then takes it, the rest named.  A
// text the document cannot hold is refused whole, in its box, as before.
bool pastedastyped(QLineEdit* edit, const QString& text) {
  const QValidator* rule = edit->validator();
  const QString in = pasted(text).trimmed();
  if (!rule || in.isEmpty() || !unstorable(in).empty()) return false;
  QString base = edit->text();
  int at = edit->cursorPosition();
  if (edit->hasSelectedText()) {
    at = edit->selectionStart();
    base.remove(at, edit->selectionLength());
  }
  const auto takes = [&](const QString& t) {
    QString judged = t;
    int caret = int(t.size());
    return t.size() <= edit->maxLength() && rule->validate(judged, caret) != QValidator::Invalid;
  };
  if (takes(base.left(at) + in + base.mid(at))) return false;
  QString kept, left;
  for (char32_t u : in.toStdU32String()) {
    const QString c = QString::fromUcs4(&u, 1);
    (takes(base.left(at) + kept + c + base.mid(at)) ? kept : left) += c;
  }
  if (kept.isEmpty()) return false;
  edit->insert(kept);
  platform::beep();
  const FieldRule field = fieldruleof(edit);
  signrefused(edit, left, field.limit - qsizetype(CXM::fieldlength(field.kind, (base + kept).toStdString())));
  return true;
}

// The paste of every field that takes it by the rules here: a figure as its
// reader judges it, any other text through the field's validator and length
// as Qt's own paste puts it in.
void paste(QLineEdit* edit, const QString& text) {
  if (pastesfigure(edit)) {
    pastefigure(edit, text);
    return;
  }
  if (text.isEmpty() && !edit->hasSelectedText()) return;
  if (pastedastyped(edit, text)) return;
  putin(edit, text);
  const qsizetype room = edit->maxLength() - (edit->text().size() - edit->selectedText().size());
  if (edit->maxLength() < kNoLength && pasted(text).size() > room) platform::beep();
  // The clipboard's text goes in as Qt's paste puts it, an undo step of its
  // own; another (the X selection, a drop, a tool's) as Qt puts those in.
  if (text == QGuiApplication::clipboard()->text())
    edit->paste();
  else
    edit->insert(text);
}

// The X selection the middle button pastes; none where the desktop keeps no
// such selection (the button then pastes nothing, as in any field).
std::function<std::optional<QString>()>& xselectionstandin() {
  static std::function<std::optional<QString>()> standin;
  return standin;
}
std::optional<QString> xselection() {
  if (xselectionstandin()) return xselectionstandin()();
  QClipboard* clipboard = QGuiApplication::clipboard();
  if (!clipboard->supportsSelection()) return std::nullopt;
  return clipboard->text(QClipboard::Selection);
}

// Ctrl+Z or Ctrl+Shift+Z, by key or by the menu: the field's own history,
// whose texts the field held and holds again as they were.
void stepback(QLineEdit* edit, bool undo) {
  keepingwhole(edit, [edit, undo] {
    if (undo)
      edit->undo();
    else
      edit->redo();
  });
}

// The field's context menu: the desktop's own, whose Paste puts the text in
// by the field's paste, and whose Undo and Redo step as the keys do.
void fieldmenu(QLineEdit* edit, const QPoint& at) {
  QMenu* menu = edit->createStandardContextMenu();
  menu->setAttribute(Qt::WA_DeleteOnClose);
  QPointer<QLineEdit> field(edit);
  for (QAction* action : menu->actions()) {
    const QString name = action->text().remove(QChar('&'));
    if (name.startsWith(QLatin1String("Paste"))) {
      QObject::disconnect(action, &QAction::triggered, nullptr, nullptr);
      QObject::connect(action, &QAction::triggered, edit, [field] {
        if (field) pasteinto(field, QGuiApplication::clipboard()->text());
      });
    } else if (name.startsWith(QLatin1String("Undo")) || name.startsWith(QLatin1String("Redo"))) {
      const bool undo = name.startsWith(QLatin1String("Undo"));
      QObject::disconnect(action, &QAction::triggered, nullptr, nullptr);
      QObject::connect(action, &QAction::triggered, edit, [field, undo] {
        if (field) stepback(field, undo);
      });
    }
  }
  menu->popup(at);
}

// A text dropped on a field from elsewhere (another program, another
// field): put in where it was dropped, as a paste is.
void dropin(QLineEdit* edit, QDropEvent* drop) {
  const int at = edit->cursorPositionAt(drop->position().toPoint());
  // The field leaves its drag state (the caret it shows for the drop).
  QDragLeaveEvent leave;
  QApplication::sendEvent(edit, &leave);
  edit->setCursorPosition(at);
  drop->acceptProposedAction();
  pasteinto(edit, drop->mimeData()->text());
}

}  // namespace

bool typescharacter(const QKeyEvent* key) {
  const QString text = key->text();
  if (text.isEmpty()) return false;
  const QChar c = text.at(0);
  if (c.category() == QChar::Other_Format) return true;
  const Qt::KeyboardModifiers mods = key->modifiers() & ~(Qt::KeypadModifier | Qt::GroupSwitchModifier);
  if (mods == Qt::ControlModifier || mods == (Qt::ShiftModifier | Qt::ControlModifier)) return false;
  return c.isPrint() || c.category() == QChar::Other_PrivateUse ||
         (c.isHighSurrogate() && text.size() > 1 && text.at(1).isLowSurrogate());
}

namespace {

// A typed character the field will not take, refused here before the line
// edit sees it: a line edit tells assistive tools of the character it
// inserts before its validator or the window's filter takes it back.  The
// refusal is the one the field would have given: its paste's for a figure,
// its validator's or its length's (inputRejected), or else its kind's rule.
// A letter in an account number field is the account chooser's.
bool refusedbeforehand(QLineEdit* edit, QKeyEvent* key) {
  if (!routes(edit) || !typescharacter(key)) return false;
  const FieldRule rule = fieldruleof(edit);
  const QString typed = key->text();
  if (rule.kind == CXM::FieldKind::AccountNumber && typed.size() == 1 && typed.at(0).toLower() >= QChar('a') &&
      typed.at(0).toLower() <= QChar('z'))
    return false;
  // A figure's field asks the one rule its paste asks (CXM::enteredinto):
  // a key is refused only where the same text pasted leaves it out.
  if (pastesfigure(edit)) {
    const CXM::FieldInput in = CXM::typedinto(rule.kind, rule.limit, fieldtext(edit), typed.toStdString());
    if (in.taken) return false;
    if (CXM::fieldkindrule(rule.kind).beeps) platform::beep();
    signrefusal(edit, QString::fromStdString(in.sign));
    return true;
  }
  QString would = edit->text();
  int caret = edit->cursorPosition();
  if (edit->hasSelectedText()) {
    caret = edit->selectionStart();
    would.remove(caret, edit->selectionLength());
  }
  // A text field's own length (a box's, kept by its window's filter) refuses
  // the key here too, before the field reports the character as put in.
  qsizetype room = edit->maxLength() - would.size();
  if (rule.limit > 0 && !CXM::holdsfigure(rule.kind))
    room = std::min(room, qsizetype(rule.limit) - qsizetype(CXM::fieldlength(rule.kind, would.toStdString())));
  const auto refuse = [&] {
    putin(edit, typed);
    emit edit->inputRejected();
    return true;
  };
  if (room <= 0) {
    platform::beep();
    if (rule.limit > 0 && !CXM::holdsfigure(rule.kind) && room < edit->maxLength() - would.size()) {
      signrefused(edit, typed, 0);
      return true;
    }
    return refuse();
  }
  would.insert(caret, typed.left(room));
  caret += int(std::min(room, typed.size()));
  if (const QValidator* validator = edit->validator()) {
    QString judged = would;
    int at = caret;
    if (validator->validate(judged, at) == QValidator::Invalid) return refuse();
  }
  const CXM::FieldInput in = CXM::typedinto(rule.kind, rule.limit, fieldtext(edit), typed.toStdString());
  if (in.taken) return false;
  platform::beep();
  signrefusal(edit, QString::fromStdString(in.sign));
  return true;
}

class OneLineFields final : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == PastedText::kind()) {
      auto* edit = qobject_cast<QLineEdit*>(watched);
      if (!routes(edit)) return false;
      event->accept();
      paste(edit, static_cast<PastedText*>(event)->text());
      return true;
    }
    switch (event->type()) {
      case QEvent::Polish:
        if (auto* field = qobject_cast<QLineEdit*>(watched)) {
          if (holdsdocumenttext(field))
            keeponeline(field);
          else if (qobject_cast<QAbstractSpinBox*>(field->parentWidget()))
            signrejections(field);
        }
        break;
      case QEvent::KeyPress:
        return key(watched, static_cast<QKeyEvent*>(event));
      case QEvent::KeyRelease:
        // What the key put in has been judged.
        if (editof(watched) == lastinput().field) lastinput() = {};
        break;
      case QEvent::MouseButtonPress:
        stops_.clicked(watched);
        break;
      case QEvent::ContextMenu:
        if (auto* edit = qobject_cast<QLineEdit*>(watched); routes(edit)) {
          fieldmenu(edit, static_cast<QContextMenuEvent*>(event)->globalPos());
          return true;
        }
        // What the field's own menu pastes.
        if (QLineEdit* edit = editof(watched)) putin(edit, QGuiApplication::clipboard()->text());
        break;
      case QEvent::FocusOut:
        // Left for another field, not for a message or another window.
        if (qobject_cast<QLineEdit*>(watched) && leftforanotherfield(static_cast<QFocusEvent*>(event)))
          judgefigure(watched);
        break;
      case QEvent::MouseButtonRelease:
        if (auto* mouse = static_cast<QMouseEvent*>(event); mouse->button() == Qt::MiddleButton) {
          const std::optional<QString> selection = xselection();
          if (!selection) break;
          if (auto* edit = qobject_cast<QLineEdit*>(watched);
              routes(edit) && edit->rect().contains(mouse->position().toPoint())) {
            // At the caret the press put where the button was.
            edit->deselect();
            pasteinto(edit, *selection);
            return true;
          }
          if (QLineEdit* edit = editof(watched)) putin(edit, *selection);
        }
        break;
      case QEvent::InputMethod:
        if (QLineEdit* edit = editof(watched))
          if (const QString text = static_cast<QInputMethodEvent*>(event)->commitString(); !text.isEmpty())
            putin(edit, text);
        break;
      case QEvent::Drop:
        if (auto* edit = qobject_cast<QLineEdit*>(watched); routes(edit)) {
          auto* drop = static_cast<QDropEvent*>(event);
          // A text moved inside the field goes Qt's own way, judged by its rule.
          if (drop->source() != edit && drop->mimeData() && drop->mimeData()->hasText()) {
            dropin(edit, drop);
            return true;
          }
        }
        if (QLineEdit* edit = editof(watched))
          if (const QMimeData* data = static_cast<QDropEvent*>(event)->mimeData()) putin(edit, data->text());
        break;
      default:
        break;
    }
    return false;
  }

 private:
  bool key(QObject* watched, QKeyEvent* key) {
    auto* w = qobject_cast<QWidget*>(watched);
    if (!w) return false;
    if (QLineEdit* edit = editof(watched);
        key->matches(QKeySequence::Paste) && routes(edit)) {
      pasteinto(edit, QGuiApplication::clipboard()->text());
      return true;
    }
    if (QLineEdit* edit = editof(watched); (key->matches(QKeySequence::Undo) || key->matches(QKeySequence::Redo)) &&
                                           routes(edit)) {
      stepback(edit, key->matches(QKeySequence::Undo));
      return true;
    }
    const bool document = holdsdocumenttext(w);
    if (document && !holdsfigure(w)) {
      if (const std::string lacking = unstorable(key->text()); !lacking.empty()) {
        platform::beep();
        // Seen even by a user who looks at the keyboard and types on: it
        // stays until the field is left.
        signstays(w, QString::fromStdString(CXM::cannotkeepsign(lacking, fontdraws)));
        return true;
      }
    }
    if (stops_.refuses(watched, key)) return true;
    if (refusedbeforehand(editof(watched), key)) return true;
    if (QLineEdit* edit = editof(watched))
      putin(edit, key->matches(QKeySequence::Paste) ? QGuiApplication::clipboard()->text() : key->text());
    if (auto* field = qobject_cast<QLineEdit*>(watched); field && document && cutbylength(field, key))
      platform::beep();
    return false;
  }

  SpinStops stops_;
};

}  // namespace

QEvent::Type PastedText::kind() {
  static const int type = QEvent::registerEventType();
  return QEvent::Type(type);
}

void pasteinto(QLineEdit* field, const QString& text) {
  if (!field) return;
  PastedText event(text);
  event.setAccepted(false);
  QApplication::sendEvent(field, &event);
  // A field no rule here governs takes it as Qt's own paste does.
  if (!event.isAccepted() && (!text.isEmpty() || field->hasSelectedText())) field->insert(text);
}

namespace testing {
std::function<std::optional<QString>()> setxselection(std::function<std::optional<QString>()> selection) {
  return std::exchange(xselectionstandin(), std::move(selection));
}
}  // namespace testing

bool holdsdocumenttext(const QWidget* field) {
  if (!field || isdesktopdialogfield(field)) return false;
  if (qobject_cast<const QLineEdit*>(field)) return !qobject_cast<QAbstractSpinBox*>(field->parentWidget());
  if (auto* combo = qobject_cast<const QComboBox*>(field)) return combo->isEditable();
  // A text area's key events reach its viewport's parent, the area itself.
  return iseditablearea(field);
}

void keepfieldsoneline() {
  static QPointer<OneLineFields> installed;
  if (!qApp || installed) return;
  installed = new OneLineFields(qApp);
  qApp->installEventFilter(installed);
  routeassistiveedits();
}

void keeponeline(QLineEdit* field) {
  signrejections(field);
  const QValidator* had = field->validator();
  if (dynamic_cast<const OneLineValidator*>(had)) return;
  field->setValidator(new OneLineValidator(had, field));
  if (holdscontrol(field->text())) field->setText(oneline(field->text()));
}

bool refusedunstorable(const QString& text) {
  const std::string lacking = unstorable(text);
  if (lacking.empty()) return false;
  tellnottaken(lacking);
  return true;
}

}  // namespace windows
