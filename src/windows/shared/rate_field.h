// A line edit that takes rates as the fixed-point field does
// (settings/ratefield.h): typed keys, pastes, cuts and deletions go through
// its editing rule, and a key the rule refuses beeps, shows its sign and
// changes nothing.
// Any other change a user makes (the context menu, a middle-click paste, a
// drop) stays only when the result has the field's form.  A text the program
// sets is shown whole, so that a stored rate is never cut.  A figure typed
// that the form does not hold ("70" as a rate a mile) is said at the field
// as it is left, in the words of its kind (a tax rate, a mileage rate).
#pragma once

#include "document/fieldkinds.h"

class QLineEdit;

namespace windows {

void makeratefield(QLineEdit* field, CXM::FieldKind kind);

}  // namespace windows
