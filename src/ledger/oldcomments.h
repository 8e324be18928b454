// The remembered entries that complete comments in the entry dialog.
#pragma once

#ifdef VAZO_ABOVE_THE_CORE
#error "ledger/oldcomments.h is the core's own: above the core, change the document through a Book command (ledger/book.h)"
#endif

#include "document/records.h"

namespace CXM {

// Remembers `entry` in mydf when its comment is not empty, not already
// remembered (ignoring case) and the list is not frozen; with 100 remembered
// the oldest is dropped.  Writes nothing.
void addnewoldcomment(const vz::ONEENTRY& entry);

}  // namespace CXM
