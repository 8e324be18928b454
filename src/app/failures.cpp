#include "app/failures.h"

#include <filesystem>
#include <ios>
#include <new>
#include <regex>
#include <typeinfo>

#include "document/bytes.h"

namespace app {

std::string failurekindname(std::exception_ptr failure) {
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
    return "OutOfBoundsException";
  } catch (const std::bad_alloc&) {
    return "OutOfMemoryException";
  } catch (const std::regex_error&) {
    return "RegExException";
  } catch (...) {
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

}  // namespace app
