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

}  // namespace

AccessList::~AccessList() {
  if (list_)
    if (const Library* acl = library(true)) acl->free(list_);
}
AccessList::AccessList(AccessList&& other) noexcept
    : list_(std::exchange(other.list_, nullptr)), unreadable_(other.unreadable_) {}
AccessList& AccessList::operator=(AccessList&& other) noexcept {
  std::swap(list_, other.list_);
  unreadable_ = other.unreadable_;
  return *this;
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
  const Library* acl = library();
  if (!acl) return unreadable;
  acl_t list = readable.ok() ? acl->getFd(readable.get()) : acl->getFile(through.c_str(), ACL_TYPE_ACCESS);
  if (!list) return noListsHere(errno) ? std::move(none) : std::move(unreadable);
  // Only the mode's three: the mode keeps them.
  if (acl->equivMode(list, nullptr) == 0) {
    acl->free(list);
    return none;
  }
  AccessList kept;
  kept.list_ = list;
  return kept;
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
