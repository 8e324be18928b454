// A file's access list: its rights for named users and named groups beyond
// the mode's three, and the mask that bounds them, kept entry for entry by
// the system's own library for it (libacl).  The library is loaded the
// first time a file has a list (dlopen): a start, or a save of a file
// without one, never loads it.
#pragma once

#include <string>
#include <vector>

namespace platform {

class AccessList {
 public:
  AccessList() = default;
  ~AccessList();
  AccessList(AccessList&& other) noexcept;
  AccessList& operator=(AccessList&& other) noexcept;
  AccessList(const AccessList&) = delete;
  AccessList& operator=(const AccessList&) = delete;

  // One entry as the disk keeps it (the kernel's form of the list).
  struct Entry {
    unsigned tag = 0, rights = 0, id = 0;
  };

  // The file has entries to keep (or may have, where they could not be read).
  bool any() const { return list_ || unreadable_; }
  // Its list could not be read (not for want of lists on the disk, nor of
  // entries beyond the mode's), or the library that gives it is missing.
  bool unreadable() const { return unreadable_; }

  // The mode `mode` (the file's, whose group bits are the list's mask) for
  // a new file that cannot be given the list: its group's and everyone's
  // bits each the strictest of the entries whose holders fall to that
  // class once the list is gone, so that no one gains a right the file did
  // not give.  The owning group keeps what it had, bounded by any named
  // user (who may be one of its members); everyone keeps what they had,
  // bounded by every named user and group.  Where the entries are not
  // known, the group and everyone are given nothing.  `mode` as it is for
  // a file without a list.
  unsigned strictest(unsigned mode) const;
  // The users and groups the list names, in its order: empty where not known.
  struct Named {
    bool group = false;
    unsigned id = 0;
  };
  std::vector<Named> named() const;

 private:
  friend AccessList accessListOf(int dir, const std::string& name);
// The same of the file open as `fd` (one open for reading).
AccessList accessListOfOpen(int fd);
  friend AccessList accessListOfOpen(int fd);
  friend bool giveAccessList(int fd, const AccessList& list, bool raise, unsigned mode);
  static AccessList keptList(void* list, AccessList read);
  void* list_ = nullptr;  // the library's acl_t
  bool unreadable_ = false;
  // The entries, read from the disk's own form without the library; empty
  // where that could not be read.
  std::vector<Entry> entries_;
};

// The access list of the file `name` in the folder open as `dir` (no link
// followed), read through a descriptor that needs no right to read the
// file: none where it names no one beyond the mode's three (no mask
// either), or its disk keeps no lists; one that cannot be read (or the
// library is missing) is `unreadable`.
AccessList accessListOf(int dir, const std::string& name);
// The same of the file open as `fd` (one open for reading).
AccessList accessListOfOpen(int fd);

// Gives the new file open as `fd` the list `list` (nothing where it has
// none), its owning group's entry raised with the group bits of `mode`
// where `raise`: false where it could not be given.
bool giveAccessList(int fd, const AccessList& list, bool raise, unsigned mode);

// Takes from the new file open as `fd` the access list its folder's
// default list gave it as it was made, for a file whose own had none (or
// could not be given): false where it still has one.
bool dropInheritedList(int fd);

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
