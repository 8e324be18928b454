// The Book's state, writable: for the core's .cpp files (and the tests) only.
// It binds the names of the state (CXM::mydf, CXM::period, ...) to the Book's
// state as changeable references, where ledger/book.h binds them read-only;
// include it instead of ledger/book.h.  No header includes it, so nothing
// above the core reaches it (tests/structure refuses it there, directly or
// through a header): the windows and the application change the document
// only through the Book's commands.
#pragma once

#define CXM_BOOK_STATE_WRITABLE
#include "ledger/book.h"

namespace CXM {

constexpr BookState& writablestate() { return book().state_; }

#define CXM_BOOK_NAME(type, name, init) inline constinit type& name = writablestate().name;
CXM_BOOK_STATE(CXM_BOOK_NAME)
#undef CXM_BOOK_NAME

}  // namespace CXM
