// A window holding typed work that its own question ("... Do you wish to save
// it before proceeding?") guards before the work is dropped.  When the
// desktop ends the program, the application asks such a window to close for
// the session's end: the work is saved as Yes in that question saves it;
// where the window's check refuses it, the window asks its question as its
// Cancel does and stays open until the user has settled it.
#pragma once

namespace windows {

class EndsWithSession {
 public:
  virtual void endforsession() = 0;

 protected:
  ~EndsWithSession() = default;
};

}  // namespace windows
