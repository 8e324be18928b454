#include "windows/shared/figure_field.h"

#include <QLineEdit>
#include <QValidator>
#include <algorithm>
#include <string_view>

#include "windows/shared/refusal_sign.h"

namespace windows {

namespace {

class FigureRule final : public QValidator {
 public:
  FigureRule(CXM::FieldKind kind, int digits, QObject* parent) : QValidator(parent), kind_(kind), digits_(digits) {}

  State validate(QString& text, int&) const override {
    // The digits are bounded while the figure holds only what its kind may
    // hold; once a mark stands in it the figure is refused whole anyway,
    // and a digit refused after the mark would leave a shorter figure that
    // reads ("12 5" would be 12).
    const std::string_view plain = CXM::fieldkindrule(kind_).characters;
    const bool marked = std::any_of(text.cbegin(), text.cend(),
                                    [&](QChar c) { return c.unicode() > 0x7f || plain.find(char(c.unicode())) == plain.npos; });
    const qsizetype digits = std::count_if(text.cbegin(), text.cend(), [](QChar c) { return c >= u'0' && c <= u'9'; });
    if (digits_ > 0 && !marked && digits > digits_) return Invalid;
    return CXM::maystandwhiletyped(kind_, text.toStdString()) ? Acceptable : Invalid;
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

}  // namespace windows
