// A file's access list: its rights for named users and named groups beyond
// the mode's three, and the mask that bounds them, kept entry for entry by
// the system's own library for it (libacl).  The library is loaded the
// first time a file has a list (dlopen): a start, or a save of a file
// without one, never loads it.
#pragma once

#include <string>

namespace platform {

class AccessList {
 public:
  AccessList() = default;
  ~AccessList();
  AccessList(AccessList&& other) noexcept;
  AccessList& operator=(AccessList&& other) noexcept;
  AccessList(const AccessList&) = delete;
  AccessList& operator=(const AccessList&) = delete;

  // The file has entries to keep (or may have, where they could not be read).
  bool any() const { return list_ || unreadable_; }
  // Its list could not be read (not for want of lists on the disk, nor of
  // entries beyond the mode's).
  bool unreadable() const { return unreadable_; }

 private:
  friend AccessList accessListOf(int dir, const std::string& name);
  friend bool giveAccessList(int fd, const AccessList& list, bool raise, unsigned mode);
  void* list_ = nullptr;  // the library's acl_t
  bool unreadable_ = false;
};

// The access list of the file `name` in the folder open as `dir` (no link
// followed), read through a descriptor that needs no right to read the
// file: none where it names no one beyond the mode's three (no mask
// either), or its disk keeps no lists; one that cannot be read (or the
// library is missing) is `unreadable`.
AccessList accessListOf(int dir, const std::string& name);

// Gives the new file open as `fd` the list `list` (nothing where it has
// none), its owning group's entry raised with the group bits of `mode`
// where `raise`: false where it could not be given.
bool giveAccessList(int fd, const AccessList& list, bool raise, unsigned mode);

// acl_set_fd, the raw call, for file_io's step that gives a list
// (file_steps.h: accessListTo).
int setAccessListNow(int fd, void* list);

namespace testing {
// Makes the library count as missing (true), as on a system without it,
// or found again (false).
void accessListLibraryMissing(bool missing);
// How many times this process has needed the library (loading it the
// first time).
int accessListLibraryNeeded();
}  // namespace testing

}  // namespace platform
