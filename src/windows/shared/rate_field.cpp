/*
 * Rate fields get their whole set-up from the figure field's.
 */
#include "windows/shared/rate_field.h"

#include "windows/shared/figure_field.h"

namespace windows {

// `kind` alone tells a rate from other figures here.
void makeratefield(QLineEdit* field, CXM::FieldKind kind) { makefigurefield(field, kind); }

}  // namespace windows
