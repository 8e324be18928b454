#include "windows/shared/figure_field.h"

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QValidator>

#include <algorithm>

#include "platform/platform.h"
#include "windows/shared/refusal_sign.h"

namespace windows {

namespace {

constexpr char kPasting[] = "vazoPasting";

class FigureRule final : public QValidator {
 public:
  FigureRule(QLineEdit* field, std::function<bool(std::string_view)> stands)
      : QValidator(field), field_(field), stands_(std::move(stands)), shown_(field->text()) {
    // The text before a change, for a change that only takes characters out.
    connect(field, &QLineEdit::textChanged, this, [this](const QString& now) { shown_ = now; });
    field->installEventFilter(this);
  }

  State validate(QString& text, int&) const override {
    return stands_(text.toStdString()) || keepsanyway(field_, shown_, text) ? Acceptable : Invalid;
  }

 protected:
  // A double-click takes the whole figure, as one word: "0.25" or
  // "1 200,50" is never taken in part, so that a figure typed over it is
  // that figure ("0.0.25" never comes of "0.25" typed over "25").
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched != field_ || event->type() != QEvent::MouseButtonDblClick) return false;
    if (static_cast<QMouseEvent*>(event)->button() != Qt::LeftButton) return false;
    field_->selectAll();
    return true;
  }

 private:
  QLineEdit* field_;
  std::function<bool(std::string_view)> stands_;
  QString shown_;
};

}  // namespace

QValidator* figurevalidator(QLineEdit* field, std::function<bool(std::string_view)> stands) {
  return new FigureRule(field, std::move(stands));
}

bool keepsanyway(const QLineEdit* field, const QString& before, const QString& after) {
  return field->property(kPasting).toBool() || CXM::onlytakesout(before.toStdString(), after.toStdString());
}

void keepingwhole(QLineEdit* field, const std::function<void()>& change) {
  const bool was = field->property(kPasting).toBool();
  field->setProperty(kPasting, true);
  change();
  field->setProperty(kPasting, was);
}

void makefigurefield(QLineEdit* field, CXM::FieldKind kind, int digits) {
  // The field's length is its kind's (setfieldkind), never the line edit's
  // own, which would cut a figure at a mark.
  field->setValidator(
      figurevalidator(field, [kind, digits](std::string_view text) { return CXM::maystand(kind, digits, text); }));
  setfieldkind(field, kind, digits);
  // A key refused for its form beeps where the kind's keys do (a rate, an
  // account number), as its sign shows.
  if (CXM::fieldkindrule(kind).beeps) QObject::connect(field, &QLineEdit::inputRejected, field, [] { platform::beep(); });
}

CXM::FieldText fieldtext(const QLineEdit* field) {
  const QString text = field->text();
  // Qt counts UTF-16 units, the core characters.
  const auto characters = [&](qsizetype units) { return size_t(text.left(units).toUcs4().size()); };
  const qsizetype start = field->hasSelectedText() ? field->selectionStart() : field->cursorPosition();
  const qsizetype length = field->hasSelectedText() ? field->selectionLength() : 0;
  return {text.toStdString(), characters(start), characters(start + length) - characters(start)};
}

void saywhyrefused(QWidget* field) {
  auto* line = qobject_cast<QLineEdit*>(field);
  if (!line) return;
  const FieldRule rule = fieldruleof(line);
  const CXM::FieldKindRule& kind = CXM::fieldkindrule(rule.kind);
  const bool account = rule.kind == CXM::FieldKind::AccountNumber;
  if (kind.decimals < 0 && !account) return;
  const CXM::Figure figure =
      CXM::readfigure(rule.kind, line->text().toStdString(), kind.decimals == 0 || account ? rule.limit : 0);
  if (!figure.read) signrefusal(line, QString::fromStdString(figure.sign));
}

bool pastesfigure(const QLineEdit* field) {
  if (!field || field->isReadOnly() || !field->isEnabled()) return false;
  const QWidget* box = field->parentWidget();
  if (qobject_cast<const QComboBox*>(box) || qobject_cast<const QAbstractSpinBox*>(box)) return false;
  return CXM::holdsfigure(fieldruleof(field).kind);
}

void pastefigure(QLineEdit* field, const QString& text) {
  const FieldRule rule = fieldruleof(field);
  const CXM::FieldInput in = CXM::pastedinto(rule.kind, rule.limit, fieldtext(field), text.toStdString());
  const bool beeps = CXM::fieldkindrule(rule.kind).beeps;
  std::string sign = in.sign;
  if (in.taken) {
    // The whole text replaced in one edit, as a paste is undone in one step.
    const QString now = QString::fromStdString(in.text);
    field->setProperty(kPasting, true);
    field->selectAll();
    field->insert(now);
    // Changed by the user, whatever the field's own rule made of a tab in
    // it: the figure is judged again as the field is left.
    field->setModified(true);
    field->setProperty(kPasting, false);
    qsizetype units = 0;  // the caret, counted in characters, in UTF-16 units
    for (size_t k = 0; k < in.caret && units < now.size(); ++k) units += now.at(units).isHighSurrogate() ? 2 : 1;
    field->setCursorPosition(int(units));
    // Said of the text as the field holds it (a tab inside it a blank), as
    // the command that uses it will say it; what the field's length left out
    // is said first.
    const int64_t digits = CXM::fieldkindrule(rule.kind).decimals == 0 || rule.kind == CXM::FieldKind::AccountNumber ? rule.limit : 0;
    if (in.whole) sign = CXM::readfigure(rule.kind, field->text().toStdString(), digits).sign;
  }
  if (sign.empty()) return;
  // A paste refused in part beeps as a refused key does; one kept is said at
  // once, and beeps, as a figure typed does, when the field is left.
  if (beeps && !in.whole) platform::beep();
  signrefusal(field, QString::fromStdString(sign));
}

}  // namespace windows
