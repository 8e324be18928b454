// Runs part of a test under another locale of the C library, as a desktop
// with LANG=de_DE.UTF-8 gives it to the program (the toolkit sets LC_ALL
// from the environment at start-up).
#pragma once

#include <optional>
#include <string>

namespace fixtures {

// Sets LC_ALL to `name` ("de_DE.UTF-8") for its lifetime and puts back the
// locale (and LOCPATH) it found.  A machine without that locale gets one
// made with localedef, from the sources of Debian's "locales" package, in
// the build's test-locales folder (made once, then shared by every test).
// When neither works, ok() is false and why() says what is missing; the
// test skips with that reason.
class InLocale {
 public:
  explicit InLocale(const std::string& name);
  ~InLocale();
  InLocale(const InLocale&) = delete;
  InLocale& operator=(const InLocale&) = delete;

  bool ok() const { return ok_; }
  const std::string& why() const { return why_; }

 private:
  bool ok_ = false;
  std::string why_;
  std::string previous_;
  bool setlocpath_ = false;
  std::optional<std::string> previouslocpath_;
};

}  // namespace fixtures
