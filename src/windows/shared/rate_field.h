// A line edit in which a rate is typed (a tax rate, a mileage rate): a
// figure field like the others (figure_field.h), of its rate kind.  Every
// way in goes the way of every figure field: a key stands when the text it
// makes may (a mark no rate begins with is refused, a ninth decimal too),
// a paste of any way is kept whole and read at once by the one reader, and
// a rate that does not read ("70", "0,25", "25") is said in the reader's
// words as the field is left and at Save.  Every character in it can be
// taken out: the point is the user's, as in any figure.  A text the program
// sets is shown whole, so that a stored rate is never cut.
#pragma once

#include "document/fieldkinds.h"

class QLineEdit;

namespace windows {

void makeratefield(QLineEdit* field, CXM::FieldKind kind);

}  // namespace windows
