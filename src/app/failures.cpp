/*
 * Turns a failure that ends the run into the text the user is shown. endrunafter has the book keep
 * the document's version before it stops the writing, then joins the message for the failure's
 * kind with a paragraph on what became of that version.
 */
#include "app/failures.h"

#include <filesystem>
#include <ios>
#include <new>
#include <regex>
#include <typeinfo>

#include "document/bytes.h"
#include "document/file_messages.h"

namespace app {

std::string failurekindname(std::exception_ptr failure) {
  // Rethrowing needs a real exception, so an empty pointer is answered before the try.
  if (!failure) return "Unknown";
  try {
    std::rethrow_exception(failure);
  } catch (const NilObjectException&) {
    return "NilObjectException";
  } catch (const std::bad_cast&) {
    return "IllegalCastException";
  } catch (const std::ios_base::failure&) {
    return "IOException";
  } catch (const std::filesystem::filesystem_error&) {
    return "IOException";
  } catch (const vz::OutOfBoundsException&) {
    return "OutOfBoundsException";
  } catch (const std::out_of_range&) {
    // Standard library range failures share the name above: std::stoi on "99999999999" throws
    // out_of_range where int has 32 bits.
    return "OutOfBoundsException";
  } catch (const std::bad_alloc&) {
    return "OutOfMemoryException";
  } catch (const std::regex_error&) {
    return "RegExException";
  } catch (...) {
    // Takes what no clause above matches, such as a plain std::runtime_error or a thrown int.
    return "Unknown";
  }
}

std::string unhandledfailuremessage(const std::string& kindName) {
  return "Error: Unhandled Exception. Type: " + kindName +
         ". This error should not have occurred. If you continue to get the same error, please "
         "shut down the computer, re-start it, and then try the program again. Typically, this "
         "fixes the problem. If not, please email the developer with as many details as "
         "possible. Thank You!";
}

std::string lastversiontext(const CXM::Book::LastVersion& last) {
  using Outcome = CXM::Book::LastVersion::Outcome;
  const std::string name = CXM::quotedfilename(last.document);
  switch (last.outcome) {
    case Outcome::NothingUnwritten: break;
    case Outcome::Kept:
      return "\n\nYour version of the document " + name +
             ", which its file did not hold, has been kept: Vazoduzaz Ave offers it to you the next time you open "
             "the document (or, should its file be gone, the next time Vazoduzaz Ave starts).";
    case Outcome::NotKept:
      return "\n\nYour version of the document " + name +
             " holds changes its file does not, and it could not be kept because " + last.why +
             ": those changes are lost when Vazoduzaz Ave quits.";
  }
  // NothingUnwritten ends here, so the message gets no added paragraph.
  return "";
}

std::string endrunafter(std::exception_ptr failure) noexcept {
  // The version first, before the document is stopped and anything is told.
  const CXM::Book::LastVersion last = CXM::Book::keepversionbeforeending();
  try {
    (void)CXM::book().stopwriting();
    return unhandledfailuremessage(failurekindname(failure)) + lastversiontext(last);
  } catch (...) {
    // Stopping the writing or building the text threw; this shorter message then leaves out both
    // the kind and whether the version was kept.
    return "Error: Unhandled Exception.";
  }
}

}  // namespace app
