// What the program asks of a desktop that is not a widget.  The document and
// ledger code reach the desktop only through these small interfaces; the Qt
// implementation lives in platform/qt, the test fakes in tests/support.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

// Beeps and message boxes.
class Dialogs {
 public:
  enum class Answer { Yes, No, Cancel };
  virtual ~Dialogs() = default;
  virtual void beep() = 0;
  // A message box with one OK button.
  virtual void message(std::string_view text) = 0;
  // The question icon with Yes, No and Cancel; Yes is the default.
  virtual Answer yesNoCancel(std::string_view question) = 0;
  // The caution icon with three named buttons; gives 0, 1 or 2 for the button
  // pressed (the first is the default; Escape and closing the box count as
  // the last).
  virtual int threeButtons(std::string_view text, std::string_view first, std::string_view second,
                           std::string_view third) = 0;
  // The same, for a question whose other answers could lose work: the first
  // button is the default and also the answer of Escape and of closing the box.
  // An empty third caption leaves that button out (two buttons).
  virtual int threeButtonsFirstSafe(std::string_view text, std::string_view first,
                                    std::string_view second, std::string_view third) = 0;
  // The caution icon with four named buttons, the first the default; Escape
  // and closing the box answer `escape` (0 to 3).  Gives 0 to 3.
  virtual int fourButtons(std::string_view text, std::string_view first, std::string_view second,
                          std::string_view third, std::string_view fourth, int escape) = 0;
};

struct DateTime {
  int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
};

// A moment told in the local time zone, as seconds since 1970, and back.
int64_t secondsOf(const DateTime& local);
DateTime localTimeOf(int64_t seconds);

class Clock {
 public:
  virtual ~Clock() = default;
  // The local time now.
  virtual DateTime now() const = 0;
  // The same moment as seconds since 1970 (by default told from now()).
  virtual int64_t seconds() const;
};

// Ending the program.
class Lifecycle {
 public:
  virtual ~Lifecycle() = default;
  // Leaves the event loop: the program ends once the current handler returns.
  virtual void quit() = 0;
  // True once quit() was asked for: a routine that called something which
  // ended the program stops short instead of carrying on with more messages.
  virtual bool quitting() const = 0;
};

// The services in use.  The desktop installs its implementations at start-up,
// tests install fakes.  Nothing here owns them.
Dialogs& dialogs();
Clock& clock();
Lifecycle& lifecycle();
void install(Dialogs* dialogs);
void install(Clock* clock);
void install(Lifecycle* lifecycle);

// Shorthands for the most common calls.
inline void beep() { dialogs().beep(); }

}  // namespace platform
