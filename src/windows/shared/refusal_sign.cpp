#include "windows/shared/refusal_sign.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QElapsedTimer>
#include <QFontMetrics>
#include <QLabel>
#include <QPointer>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QTextEdit>
#include <QTimer>
#include <QToolTip>
#include <QWidget>
#include <algorithm>
#include <functional>
#include <utility>

#include "document/textmoney.h"
#include "windows/shared/accessible_table.h"

namespace windows {

namespace {

// The words of a sign reach assistive tools too: they are the field's
// accessible description while the sign shows (its own description again
// after), told as a change of it, which a screen reader speaks.
constexpr const char* kOwnDescription = "vazoOwnDescription";
constexpr const char* kSignShown = "vazoSignShown";
constexpr const char* kSignStays = "vazoSignStays";      // the count of a sign that stays
constexpr const char* kForgetsSigns = "vazoForgetsSigns";

void told(QWidget* field) {
  QAccessibleEvent changed(field, QAccessible::DescriptionChanged);
  tellchange(&changed);
}

void undescribe(QWidget* field, int shown);

// A passing sign's tool tip showing `words` closed at once (any, when empty).
void closetip(const QString& words) {
  for (QWidget* top : QApplication::topLevelWidgets())
    if (auto* tip = qobject_cast<QLabel*>(top);
        tip && tip->inherits("QTipLabel") && tip->isVisible() && (words.isEmpty() || tip->text() == words))
      tip->close();
}

constexpr const char* kSignText = "vazoSignText";  // the text a sign judged

// The text a field holds (a line edit's, a text area's), null for any other widget.
QString textof(const QWidget* field) {
  if (auto* line = qobject_cast<const QLineEdit*>(field)) return line->text();
  if (auto* area = qobject_cast<const QPlainTextEdit*>(field)) return area->toPlainText();
  if (auto* area = qobject_cast<const QTextEdit*>(field)) return area->toPlainText();
  return {};
}

// A passing sign judged the text the field held: once that text changes, by
// any way (a key, a paste, an undo, a tool's set), its words are gone from
// the screen and from the field's description.  A sign that stays (a
// character the document cannot hold, refused while the word goes on being
// typed) stays.
void forgetontextchange(QWidget* field) {
  if (field->property(kForgetsSigns).toBool()) return;
  field->setProperty(kForgetsSigns, true);
  const auto forget = [field] {
    const int shown = field->property(kSignShown).toInt();
    if (shown == 0 || field->property(kSignStays).toInt() == shown ||
        field->accessibleDescription() == field->property(kOwnDescription).toString() ||
        textof(field) == field->property(kSignText).toString())
      return;
    // The tool tip showing its words goes at once, as a new sign's would.
    closetip(field->accessibleDescription());
    undescribe(field, shown);
    // Counted on, so that the sign's own timer finds it gone.
    field->setProperty(kSignShown, shown + 1);
  };
  if (auto* line = qobject_cast<QLineEdit*>(field)) QObject::connect(line, &QLineEdit::textChanged, field, forget);
  if (auto* area = qobject_cast<QPlainTextEdit*>(field)) QObject::connect(area, &QPlainTextEdit::textChanged, field, forget);
  if (auto* area = qobject_cast<QTextEdit*>(field)) QObject::connect(area, &QTextEdit::textChanged, field, forget);
}

// The sign's words described; returns the sign's count at the field.
int describe(QWidget* field, const QString& text) {
  forgetontextchange(field);
  field->setProperty(kSignText, textof(field));
  if (!field->property(kOwnDescription).isValid()) field->setProperty(kOwnDescription, field->accessibleDescription());
  const int shown = field->property(kSignShown).toInt() + 1;
  field->setProperty(kSignShown, shown);
  field->setAccessibleDescription(text);
  told(field);
  return shown;
}

// The sign counted `shown` is gone: the field's own description back,
// unless a later sign stands.
void undescribe(QWidget* field, int shown) {
  if (!field || field->property(kSignShown).toInt() != shown) return;
  field->setAccessibleDescription(field->property(kOwnDescription).toString());
  told(field);
}

// A sign given while its window waits to be made active again (a box just
// gone, the desktop yet to hand the window back): the window's activation
// takes every tool tip down, the sign with it the moment it shows.  It is
// shown again as the window comes back, for the rest of its time, unless a
// later sign stands.
class ShownOnActivation final : public QObject {
 public:
  ShownOnActivation(QWidget* window, std::function<void(int left)> show) : QObject(window), show_(std::move(show)) {
    since_.start();
    window->installEventFilter(this);
    QTimer::singleShot(kSignMilliseconds, this, [this] { deleteLater(); });
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched != parent() || event->type() != QEvent::WindowActivate || !show_) return false;
    // Once the window has taken the keyboard back too, which takes tool tips down again.
    QTimer::singleShot(0, this, [this, show = std::exchange(show_, nullptr)] {
      if (const int left = kSignMilliseconds - int(since_.elapsed()); left > 0) show(left);
      deleteLater();
    });
    return false;
  }

 private:
  std::function<void(int)> show_;
  QElapsedTimer since_;
};

}  // namespace

void signrefusal(QWidget* field, const QString& text) {
  if (!field) return;
  QWidget* at = field;
  QRect caret;
  if (auto* combo = qobject_cast<QComboBox*>(field); combo && combo->lineEdit()) at = combo->lineEdit();
  if (auto* view = qobject_cast<QAbstractItemView*>(field)) {
    // A list: under its current row, or at its top.
    at = view->viewport();
    caret = view->visualRect(view->currentIndex());
    if (!caret.isValid() || !at->rect().intersects(caret)) caret = QRect(0, 0, 1, 1);
  } else {
    caret = at->inputMethodQuery(Qt::ImCursorRectangle).toRect();
  }
  if (!caret.isValid() || !at->rect().intersects(caret)) caret = QRect(at->rect().bottomLeft(), QSize(1, 1));
  // The sign stays while the mouse moves about the field down to the caret's
  // line.  It is shown just below that area, so that the same sign again (a
  // key refused twice) is shown anew, its time started over, rather than
  // taken for the one already showing and left to run out.
  const QRect area = at->rect();
  const QRect keep(area.left(), area.top(), area.width(), std::max(1, caret.bottom() + 1 - area.top()));
  const QPoint below(caret.left(), keep.bottom() + 1);
  QToolTip::showText(at->mapToGlobal(below), text, at, keep, kSignMilliseconds);
  QWidget* described = qobject_cast<QAbstractItemView*>(field) ? field : at;
  const int shown = describe(described, text);
  QTimer::singleShot(kSignMilliseconds, described, [described, shown] { undescribe(described, shown); });
  if (QWidget* window = at->window(); window->isVisible() && !window->isActiveWindow()) {
    QPointer<QWidget> place(at), still(described);
    new ShownOnActivation(window, [=](int left) {
      if (place && still && still->property(kSignShown).toInt() == shown)
        QToolTip::showText(place->mapToGlobal(below), text, place, keep, left);
    });
  }
}

void signafterleaving(QWidget* field, const QString& text) {
  if (QWidget* box = QApplication::activeModalWidget(); box && field && box != field->window()) return;
  signrefusal(field, text);
}

namespace {

// The sign that stays: a label shown as a tool tip is, under its field,
// gone when the field loses the keyboard or goes away.
class StandingSign final : public QLabel {
 public:
  StandingSign(QWidget* field, const QString& text) : QLabel(text, field, Qt::ToolTip), field_(field) {
    setObjectName(QStringLiteral("StandingSign"));
    setForegroundRole(QPalette::ToolTipText);
    setBackgroundRole(QPalette::ToolTipBase);
    setPalette(QToolTip::palette());
    setAutoFillBackground(true);
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setMargin(3);
    field->installEventFilter(this);
    move(field->mapToGlobal(field->rect().bottomLeft() + QPoint(0, 1)));
    adjustSize();
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == field_ && (event->type() == QEvent::FocusOut || event->type() == QEvent::Hide)) {
      hide();
      deleteLater();
    }
    return false;
  }

 private:
  QWidget* field_;
};

QPointer<StandingSign>& standingsign() {
  static QPointer<StandingSign> sign;
  return sign;
}

}  // namespace

void signstays(QWidget* field, const QString& text) {
  if (!field) return;
  if (auto* combo = qobject_cast<QComboBox*>(field); combo && combo->lineEdit()) field = combo->lineEdit();
  if (StandingSign* old = standingsign()) {
    old->hide();
    old->deleteLater();
  }
  // A passing sign still showing gives way to it, words and all.
  closetip({});
  auto* sign = new StandingSign(field, text);
  standingsign() = sign;
  sign->show();
  // Told to assistive tools until the field is left, as the sign stands.
  const int shown = describe(field, text);
  field->setProperty(kSignStays, shown);
  QObject::connect(sign, &QObject::destroyed, field, [field, shown] { undescribe(field, shown); });
}

namespace {

constexpr const char* kKindProperty = "vazoFieldKind";
constexpr const char* kLimitProperty = "vazoFieldLimit";
constexpr int kNoLength = 32767;  // a line edit's own maximum length: none

// The box a line edit belongs to (an editable combo box, a spin box), or the field itself.
const QWidget* ownerof(const QWidget* field) {
  if (const QWidget* parent = field ? field->parentWidget() : nullptr) {
    if (auto* combo = qobject_cast<const QComboBox*>(parent); combo && combo->lineEdit() == field) return parent;
    if (qobject_cast<const QAbstractSpinBox*>(parent)) return parent;
  }
  return field;
}

// A spin box's bounds as its sign names them: "from 1 to 999".
std::string rangeof(const QWidget* box) {
  if (auto* spin = qobject_cast<const QSpinBox*>(box))
    return "from " + std::to_string(spin->minimum()) + " to " + std::to_string(spin->maximum());
  if (auto* spin = qobject_cast<const QDoubleSpinBox*>(box))
    return "from " + QString::number(spin->minimum(), 'f', spin->decimals()).toStdString() + " to " +
           QString::number(spin->maximum(), 'f', spin->decimals()).toStdString();
  return {};
}

}  // namespace

void setfieldkind(QWidget* field, CXM::FieldKind kind, int limit) {
  field->setProperty(kKindProperty, int(kind));
  field->setProperty(kLimitProperty, limit);
  // A figure's length is its kind's alone, the one every way in asks: a
  // line edit's own would cut a text the core keeps whole.
  if (auto* line = qobject_cast<QLineEdit*>(field); line && CXM::holdsfigure(kind)) line->setMaxLength(kNoLength);
}

FieldRule fieldruleof(const QWidget* field) {
  FieldRule rule;
  const QWidget* owner = ownerof(field);
  if (!owner) return rule;
  if (qobject_cast<const QSpinBox*>(owner)) rule.kind = CXM::FieldKind::Digits;
  if (qobject_cast<const QDoubleSpinBox*>(owner)) rule.kind = CXM::FieldKind::Number;
  if (const QVariant kind = owner->property(kKindProperty); kind.isValid()) {
    rule.kind = CXM::FieldKind(kind.toInt());
    rule.limit = owner->property(kLimitProperty).toInt();
  }
  if (rule.limit == 0 && !CXM::holdsfigure(rule.kind))
    if (auto* line = qobject_cast<const QLineEdit*>(field); line && line->maxLength() < kNoLength)
      rule.limit = line->maxLength();
  return rule;
}

void signrefused(QWidget* field, const QString& input, qsizetype room) {
  if (!field) return;
  const FieldRule rule = fieldruleof(field);
  const CXM::FieldRefusal r{rule.kind, input.toStdString(), rule.limit, rule.limit > 0 ? int64_t(room) : -1,
                            rangeof(ownerof(field))};
  signrefusal(field, QString::fromStdString(CXM::refusedsign(r, fontdraws)));
}

void signputback(QLineEdit* field, const QString& was, const QString& would) {
  // What the change put in: the text between what it kept of the start and
  // of the end.
  qsizetype start = 0;
  while (start < was.size() && start < would.size() && was[start] == would[start]) ++start;
  qsizetype end = 0;
  while (end < was.size() - start && end < would.size() - start &&
         was[was.size() - 1 - end] == would[would.size() - 1 - end])
    ++end;
  const QString put = would.mid(start, would.size() - start - end);
  const FieldRule rule = fieldruleof(field);
  signrefused(field, put, rule.limit - (would.size() - put.size()));
}

namespace {
std::function<bool(char32_t)>& standin() {
  static std::function<bool(char32_t)> draws;
  return draws;
}
}  // namespace

bool fontdraws(char32_t c) {
  if (standin()) return standin()(c);
  return QFontMetrics(QApplication::font()).inFontUcs4(uint(c));
}

std::function<bool(char32_t)> testing::setfontdraws(std::function<bool(char32_t)> draws) {
  return std::exchange(standin(), std::move(draws));
}

}  // namespace windows
