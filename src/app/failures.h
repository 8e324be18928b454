// Failures that nothing else catches: their names in the unhandled-failure
// message, and the failure of a missing object.
#pragma once

#include <exception>
#include <stdexcept>
#include <string>

#include "ledger/book.h"

namespace app {

// Use of an object that does not exist (a menu item looked up by a name the
// bar does not hold, the application object before start-up made it).
class NilObjectException : public std::logic_error {
 public:
  using std::logic_error::logic_error;
};

// The name the unhandled-failure message gives a failure: "IOException",
// "OutOfBoundsException", ... or "Unknown".
std::string failurekindname(std::exception_ptr failure);

// "Error: Unhandled Exception. Type: <name>. This error should not have ..."
std::string unhandledfailuremessage(const std::string& kindName);

// What that message adds about the open document's version its file lacks,
// kept (or not) before the run ends; nothing when the file holds it all.
std::string lastversiontext(const CXM::Book::LastVersion& last);

// The run ends after `failure`: the open document's version is kept where
// its file lacks it, nothing more is written to that file, and the message
// to show is returned.  Never throws.
std::string endrunafter(std::exception_ptr failure) noexcept;

}  // namespace app
