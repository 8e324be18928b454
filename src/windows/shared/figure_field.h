// A line edit in which a whole number or an amount is typed, of a figure
// kind (document/fieldkinds.h): a key, a paste or a drop goes in when what
// the field then holds may stand while a figure is typed
// (CXM::maystandwhiletyped) and, while no mark stands in it, has no more
// digits than the field keeps, so
// that a mark typed inside a figure ("1 5", "38.6", "1.200") stays as typed
// and the figure is judged whole when the field is left and by the
// window's command, never cut at the mark or joined across it.
#pragma once

#include "document/fieldkinds.h"

class QLineEdit;

namespace windows {

// `digits`: the digits the field keeps at most (0: no bound but the kind's).
void makefigurefield(QLineEdit* field, CXM::FieldKind kind, int digits = 0);

}  // namespace windows
