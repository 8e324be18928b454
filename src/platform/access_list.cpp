#include "platform/access_list.h"

#include <acl/libacl.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <sys/acl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdint>
#include <utility>

#include "platform/file_io.h"
#include "platform/file_steps.h"

namespace platform {
namespace {

// The library's calls the program makes, found once it is loaded.  Only
// their types are taken from its header: nothing of it is linked in.
struct Library {
  decltype(&::acl_get_file) getFile = nullptr;
  decltype(&::acl_get_fd) getFd = nullptr;
  decltype(&::acl_equiv_mode) equivMode = nullptr;
  decltype(&::acl_dup) dup = nullptr;
  decltype(&::acl_free) free = nullptr;
  decltype(&::acl_get_entry) getEntry = nullptr;
  decltype(&::acl_get_tag_type) getTagType = nullptr;
  decltype(&::acl_get_permset) getPermset = nullptr;
  decltype(&::acl_add_perm) addPerm = nullptr;
  decltype(&::acl_set_permset) setPermset = nullptr;
  decltype(&::acl_set_fd) setFd = nullptr;
};

std::atomic<bool> gMissing{false};
std::atomic<int> gNeeded{0};

template <class F>
bool find(void* handle, const char* name, F& to) {
  to = reinterpret_cast<F>(::dlsym(handle, name));
  return to != nullptr;
}

// The library, loaded on first need and kept; none where it cannot be
// (or, but for `evenIfMissing`, where the test seam makes it missing).
const Library* library(bool evenIfMissing = false) {
  ++gNeeded;
  static const Library* const loaded = []() -> const Library* {
    void* handle = ::dlopen("libacl.so.1", RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
    if (!handle) return nullptr;
    static Library l;
    if (!find(handle, "acl_get_file", l.getFile) || !find(handle, "acl_get_fd", l.getFd) ||
        !find(handle, "acl_equiv_mode", l.equivMode) || !find(handle, "acl_dup", l.dup) ||
        !find(handle, "acl_free", l.free) || !find(handle, "acl_get_entry", l.getEntry) ||
        !find(handle, "acl_get_tag_type", l.getTagType) || !find(handle, "acl_get_permset", l.getPermset) ||
        !find(handle, "acl_add_perm", l.addPerm) || !find(handle, "acl_set_permset", l.setPermset) ||
        !find(handle, "acl_set_fd", l.setFd))
      return nullptr;
    return &l;
  }();
  return gMissing && !evenIfMissing ? nullptr : loaded;
}

constexpr const char* kListAttribute = "system.posix_acl_access";

// Whether a failure to read or set a list is the disk's keeping none.
bool noListsHere(int error) { return error == ENOTSUP || error == EOPNOTSUPP || error == ENOSYS; }

// The list in the disk's own form, as `read` (getxattr or fgetxattr with a
// buffer and its size) gives it: a version, then entries of a tag, rights
// and an id, each little-endian.  Empty where it is not whole.
template <class Read>
std::vector<AccessList::Entry> entriesRead(ssize_t size, Read read) {
  constexpr size_t kHead = 4, kEntry = 8;
  constexpr uint32_t kVersion = 2;
  std::string bytes(size_t(size > 0 ? size : 0), '\0');
  const ssize_t got = read(bytes.data(), bytes.size());
  if (got < ssize_t(kHead) || (size_t(got) - kHead) % kEntry != 0) return {};
  const auto number = [&](size_t at, size_t width) {
    uint32_t n = 0;
    for (size_t i = 0; i < width; ++i) n |= uint32_t(uint8_t(bytes[at + i])) << (8 * i);
    return n;
  };
  if (number(0, 4) != kVersion) return {};
  std::vector<AccessList::Entry> entries;
  for (size_t at = kHead; at < size_t(got); at += kEntry)
    entries.push_back({number(at, 2), number(at + 2, 2) & 07, number(at + 4, 4)});
  return entries;
}

}  // namespace

unsigned AccessList::strictest(unsigned mode) const {
  if (!any()) return mode;
  if (entries_.empty()) return mode & ~unsigned(S_IRWXG | S_IRWXO);
  unsigned mask = 07, group = 07, others = 07, ownGroup = 07, other = 07;
  for (const Entry& e : entries_) {
    if (e.tag == ACL_MASK) mask = e.rights;
    if (e.tag == ACL_GROUP_OBJ) ownGroup = e.rights;
    if (e.tag == ACL_OTHER) other = e.rights;
  }
  for (const Entry& e : entries_) {
    // A named user may be in the owning group, or in none the list names;
    // a member of a named group may be in no group the file's mode names.
    if (e.tag == ACL_USER) group &= e.rights & mask;
    if (e.tag == ACL_USER || e.tag == ACL_GROUP) others &= e.rights & mask;
  }
  group &= ownGroup & mask;
  others &= other;
  return (mode & ~unsigned(S_IRWXG | S_IRWXO)) | (group << 3) | others;
}

std::vector<AccessList::Named> AccessList::named() const {
  std::vector<Named> named;
  for (const Entry& e : entries_)
    if (e.tag == ACL_USER || e.tag == ACL_GROUP) named.push_back({e.tag == ACL_GROUP, e.id});
  return named;
}

AccessList::~AccessList() {
  if (list_)
    if (const Library* acl = library(true)) acl->free(list_);
}
AccessList::AccessList(AccessList&& other) noexcept
    : list_(std::exchange(other.list_, nullptr)), unreadable_(other.unreadable_), entries_(std::move(other.entries_)) {}
AccessList& AccessList::operator=(AccessList&& other) noexcept {
  std::swap(list_, other.list_);
  unreadable_ = other.unreadable_;
  entries_.swap(other.entries_);
  return *this;
}

// The list `list` the library read (null where it could not), with the
// entries `read` from the disk's form: none where it names only the mode's
// three.
AccessList AccessList::keptList(void* list, AccessList read) {
  const Library* acl = library(true);
  if (!list) {
    if (noListsHere(errno)) return {};
    return read;
  }
  // Only the mode's three: the mode keeps them.
  if (acl->equivMode(static_cast<acl_t>(list), nullptr) == 0) {
    acl->free(list);
    return {};
  }
  read.list_ = list;
  read.unreadable_ = false;
  return read;
}

AccessList accessListOf(int dir, const std::string& name) {
  AccessList none, unreadable;
  unreadable.unreadable_ = true;
  // Whether it has a list at all, asked of the disk (a file without one,
  // the most, needs no library); through the process's view of a
  // descriptor that needs no right to read the file, or, where there is no
  // process folder to reach it by (a bare chroot), one open for reading.
  const Descriptor old(::openat(dir, name.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC));
  if (!old.ok()) return unreadable;
  const std::string through = "/proc/self/fd/" + std::to_string(old.get());
  Descriptor readable;
  ssize_t size = ::getxattr(through.c_str(), kListAttribute, nullptr, 0);
  if (size < 0 && errno == ENOENT) {
    readable.reset(::openat(dir, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (!readable.ok()) return none;  // nothing to tell it by
    size = ::fgetxattr(readable.get(), kListAttribute, nullptr, 0);
  }
  if (size < 0) return errno == ENODATA || noListsHere(errno) ? std::move(none) : std::move(unreadable);
  if (size == 0) return none;
  unreadable.entries_ = entriesRead(size, [&](char* to, size_t room) {
    return readable.ok() ? ::fgetxattr(readable.get(), kListAttribute, to, room)
                         : ::getxattr(through.c_str(), kListAttribute, to, room);
  });
  const Library* acl = library();
  if (!acl) return unreadable;
  acl_t list = readable.ok() ? acl->getFd(readable.get()) : acl->getFile(through.c_str(), ACL_TYPE_ACCESS);
  return AccessList::keptList(list, std::move(unreadable));
}

AccessList accessListOfOpen(int fd) {
  AccessList none, unreadable;
  unreadable.unreadable_ = true;
  const ssize_t size = ::fgetxattr(fd, kListAttribute, nullptr, 0);
  if (size < 0) return errno == ENODATA || noListsHere(errno) ? std::move(none) : std::move(unreadable);
  if (size == 0) return none;
  unreadable.entries_ =
      entriesRead(size, [&](char* to, size_t room) { return ::fgetxattr(fd, kListAttribute, to, room); });
  const Library* acl = library();
  if (!acl) return unreadable;
  return AccessList::keptList(acl->getFd(fd), std::move(unreadable));
}

bool giveAccessList(int fd, const AccessList& list, bool raise, unsigned mode) {
  if (!list.any()) return true;
  const Library* acl = library();
  if (!list.list_ || !acl) return false;
  acl_t given = acl->dup(static_cast<acl_t>(list.list_));
  if (!given) return false;
  bool ok = true;
  if (raise) {
    acl_entry_t entry;
    for (int which = ACL_FIRST_ENTRY; acl->getEntry(given, which, &entry) == 1; which = ACL_NEXT_ENTRY) {
      acl_tag_t tag;
      acl_permset_t rights;
      if (acl->getTagType(entry, &tag) != 0 || tag != ACL_GROUP_OBJ || acl->getPermset(entry, &rights) != 0)
        continue;
      if (mode & S_IRGRP) ok = ok && acl->addPerm(rights, ACL_READ) == 0;
      if (mode & S_IWGRP) ok = ok && acl->addPerm(rights, ACL_WRITE) == 0;
      if (mode & S_IXGRP) ok = ok && acl->addPerm(rights, ACL_EXECUTE) == 0;
      ok = ok && acl->setPermset(entry, rights) == 0;
    }
  }
  ok = ok && accessListTo(fd, given) == 0;
  acl->free(given);
  return ok;
}

bool dropInheritedList(int fd) {
  const ssize_t size = ::fgetxattr(fd, kListAttribute, nullptr, 0);
  if (size < 0 && (errno == ENODATA || noListsHere(errno))) return true;
  if (size == 0) return true;
  return removeAttribute(fd, kListAttribute) == 0 || errno == ENODATA;
}

int setAccessListNow(int fd, void* list) {
  const Library* acl = library();
  if (!acl) {
    errno = ENOSYS;
    return -1;
  }
  return acl->setFd(fd, static_cast<acl_t>(list));
}

namespace testing {
void accessListLibraryMissing(bool missing) { gMissing = missing; }
int accessListLibraryNeeded() { return gNeeded; }
}  // namespace testing

}  // namespace platform
