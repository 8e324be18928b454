#include "windows/shared/figure_field.h"

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLineEdit>
#include <QValidator>

#include "platform/platform.h"
#include "windows/shared/refusal_sign.h"

namespace windows {

namespace {

constexpr int kRateDecimals = 8;  // the decimals of a rate field's kinds

class FigureRule final : public QValidator {
 public:
  FigureRule(CXM::FieldKind kind, int digits, QObject* parent) : QValidator(parent), kind_(kind), digits_(digits) {}

  State validate(QString& text, int&) const override {
    return CXM::maystand(kind_, digits_, text.toStdString()) ? Acceptable : Invalid;
  }

 private:
  CXM::FieldKind kind_;
  int digits_;
};

}  // namespace

void makefigurefield(QLineEdit* field, CXM::FieldKind kind, int digits) {
  // The field's own length is no bound: it would cut a figure at a mark.
  field->setMaxLength(32767);
  field->setValidator(new FigureRule(kind, digits, field));
  setfieldkind(field, kind, digits);
}

CXM::FieldText fieldtext(const QLineEdit* field) {
  const QString text = field->text();
  // Qt counts UTF-16 units, the core characters.
  const auto characters = [&](qsizetype units) { return size_t(text.left(units).toUcs4().size()); };
  const qsizetype start = field->hasSelectedText() ? field->selectionStart() : field->cursorPosition();
  const qsizetype length = field->hasSelectedText() ? field->selectionLength() : 0;
  return {text.toStdString(), characters(start), characters(start + length) - characters(start)};
}

bool pastesfigure(const QLineEdit* field) {
  if (!field || field->isReadOnly() || !field->isEnabled()) return false;
  const QWidget* box = field->parentWidget();
  if (qobject_cast<const QComboBox*>(box) || qobject_cast<const QAbstractSpinBox*>(box)) return false;
  const CXM::FieldKind kind = fieldruleof(field).kind;
  return CXM::holdsfigure(kind) && CXM::fieldkindrule(kind).decimals != kRateDecimals;
}

void pastefigure(QLineEdit* field, const QString& text) {
  const FieldRule rule = fieldruleof(field);
  const CXM::FieldInput in = CXM::pastedinto(rule.kind, rule.limit, fieldtext(field), text.toStdString());
  const bool beeps = CXM::fieldkindrule(rule.kind).beeps;
  if (in.taken) {
    // The whole text replaced in one edit, as a paste is undone in one step.
    const QString now = QString::fromStdString(in.text);
    field->selectAll();
    field->insert(now);
    qsizetype units = 0;  // the caret, counted in characters, in UTF-16 units
    for (size_t k = 0; k < in.caret && units < now.size(); ++k) units += now.at(units).isHighSurrogate() ? 2 : 1;
    field->setCursorPosition(int(units));
  }
  if (in.sign.empty()) return;
  // A paste refused beeps as a refused key does; one kept is said at once,
  // and beeps, as a figure typed does, when the field is left.
  if (beeps && !in.taken) platform::beep();
  signrefusal(field, QString::fromStdString(in.sign));
}

}  // namespace windows
