// Conversion of the documents of versions 7, 8 and 9 into current documents
// written to new files.  Each converter runs with no document open, uses
// CXM::mydf as its work area and opens nothing.
#pragma once

#include "document/cxm.h"
#include "document/olddocfile.h"

namespace CXM {

void convertZOR7DocToZOR10();
void convertZOR8DocToZOR10();
void convertZOR9DocToZOR10();

// A version-8 or version-9 record becomes a current one in place: the version
// and the 108 account percentages change, nothing else.
void makeversion10(BigDataFork& df);

// Copies a version-7 record field by field into df, which holds a fresh
// current document.  Entries go into the first slots of their month, so an
// empty slot inside a month closes up; counts are held to their arrays.
// Entries and the fiscal year's first month are copied as they stand (the
// converter refuses a record holding a value no writer produces, see
// refusedamaged).  Returns false when a count had to be held back.
bool copydf7(const BigDataFork7& src, BigDataFork& df);

}  // namespace CXM
