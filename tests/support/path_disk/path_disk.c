// A disk that names its files by path, as some user-space and network
// disks do: a passthrough of a folder (its first argument) mounted with
// FUSE at the second, every call made by the path the kernel hands it, so
// that an open file whose name is removed goes stale (its descriptor
// answers ESTALE), a second name is another file to it, and it cannot swap
// two names nor refuse a taken name in a rename (renameat2's flags: EINVAL).
// The tests run their writes on it as on a disk met by a user.
#define FUSE_USE_VERSION 35
#include <fuse3/fuse.h>

#include <dirent.h>
#include <errno.h>
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/xattr.h>
#include <unistd.h>

static int backing = -1;

// The path under the backing folder ("." for its top).
static const char* under(const char* path) { return path[1] ? path + 1 : "."; }
static int answer(int r) { return r < 0 ? -errno : r; }

static void* start(struct fuse_conn_info* conn, struct fuse_config* cfg) {
  (void)conn;
  cfg->hard_remove = 1;    // a removed name is gone at once, and its open files with it
  cfg->nullpath_ok = 0;    // every call by path: an open file without one is stale
  cfg->use_ino = 1;
  cfg->entry_timeout = cfg->attr_timeout = cfg->negative_timeout = 0;
  return NULL;
}
static int getattr(const char* path, struct stat* st, struct fuse_file_info* fi) {
  (void)fi;
  return answer(fstatat(backing, under(path), st, AT_SYMLINK_NOFOLLOW));
}
static int readlink_(const char* path, char* buf, size_t size) {
  const ssize_t n = readlinkat(backing, under(path), buf, size - 1);
  if (n < 0) return -errno;
  buf[n] = 0;
  return 0;
}
static int mkdir_(const char* path, mode_t mode) { return answer(mkdirat(backing, under(path), mode)); }
static int unlink_(const char* path) { return answer(unlinkat(backing, under(path), 0)); }
static int rmdir_(const char* path) { return answer(unlinkat(backing, under(path), AT_REMOVEDIR)); }
static int symlink_(const char* to, const char* path) { return answer(symlinkat(to, backing, under(path))); }
static int rename_(const char* from, const char* to, unsigned int flags) {
  if (flags) return -EINVAL;
  return answer(renameat(backing, under(from), backing, under(to)));
}
static int link_(const char* from, const char* to) {
  return answer(linkat(backing, under(from), backing, under(to), 0));
}
static int chmod_(const char* path, mode_t mode, struct fuse_file_info* fi) {
  (void)fi;
  return answer(fchmodat(backing, under(path), mode, 0));
}
static int chown_(const char* path, uid_t uid, gid_t gid, struct fuse_file_info* fi) {
  (void)fi;
  return answer(fchownat(backing, under(path), uid, gid, AT_SYMLINK_NOFOLLOW));
}
static int truncate_(const char* path, off_t size, struct fuse_file_info* fi) {
  (void)fi;
  const int fd = openat(backing, under(path), O_WRONLY | O_NOFOLLOW);
  if (fd < 0) return -errno;
  const int r = answer(ftruncate(fd, size));
  close(fd);
  return r;
}
static int utimens_(const char* path, const struct timespec tv[2], struct fuse_file_info* fi) {
  (void)fi;
  return answer(utimensat(backing, under(path), tv, AT_SYMLINK_NOFOLLOW));
}
// Each read and write opens the file by its path anew.
static int open_(const char* path, struct fuse_file_info* fi) {
  const int fd = openat(backing, under(path), (fi->flags & ~(O_CREAT | O_EXCL | O_TRUNC)) | O_NOFOLLOW);
  if (fd < 0) return -errno;
  close(fd);
  if (fi->flags & O_TRUNC) return truncate_(path, 0, NULL);
  return 0;
}
static int create_(const char* path, mode_t mode, struct fuse_file_info* fi) {
  const int fd = openat(backing, under(path), fi->flags | O_CREAT | O_NOFOLLOW, mode);
  if (fd < 0) return -errno;
  // As the kernel gives the caller's owner to a file it makes.
  const struct fuse_context* who = fuse_get_context();
  (void)fchown(fd, who->uid, who->gid);
  close(fd);
  return 0;
}
static int read_(const char* path, char* buf, size_t size, off_t at, struct fuse_file_info* fi) {
  (void)fi;
  const int fd = openat(backing, under(path), O_RDONLY | O_NOFOLLOW);
  if (fd < 0) return -errno;
  const int r = answer((int)pread(fd, buf, size, at));
  close(fd);
  return r;
}
static int write_(const char* path, const char* buf, size_t size, off_t at, struct fuse_file_info* fi) {
  (void)fi;
  const int fd = openat(backing, under(path), O_WRONLY | O_NOFOLLOW);
  if (fd < 0) return -errno;
  const int r = answer((int)pwrite(fd, buf, size, at));
  close(fd);
  return r;
}
static int statfs_(const char* path, struct statvfs* st) {
  (void)path;
  return answer(fstatvfs(backing, st));
}
static int fsync_(const char* path, int data, struct fuse_file_info* fi) {
  (void)path, (void)data, (void)fi;
  return 0;
}
// With "--no-marks": a disk that keeps no extended attributes (ramfs, many
// network and user-space disks), which refuses every one.
static int noMarks = 0;
static int setxattr_(const char* path, const char* name, const char* value, size_t size, int flags) {
  if (noMarks) return -EOPNOTSUPP;
  char at[4096];
  snprintf(at, sizeof at, "/proc/self/fd/%d/%s", backing, under(path));
  return answer(lsetxattr(at, name, value, size, flags));
}
static int getxattr_(const char* path, const char* name, char* value, size_t size) {
  if (noMarks) return -EOPNOTSUPP;
  char at[4096];
  snprintf(at, sizeof at, "/proc/self/fd/%d/%s", backing, under(path));
  return answer((int)lgetxattr(at, name, value, size));
}
static int listxattr_(const char* path, char* list, size_t size) {
  if (noMarks) return -EOPNOTSUPP;
  char at[4096];
  snprintf(at, sizeof at, "/proc/self/fd/%d/%s", backing, under(path));
  return answer((int)llistxattr(at, list, size));
}
static int removexattr_(const char* path, const char* name) {
  if (noMarks) return -EOPNOTSUPP;
  char at[4096];
  snprintf(at, sizeof at, "/proc/self/fd/%d/%s", backing, under(path));
  return answer(lremovexattr(at, name));
}
static int readdir_(const char* path, void* buf, fuse_fill_dir_t fill, off_t offset, struct fuse_file_info* fi,
                    enum fuse_readdir_flags flags) {
  (void)offset, (void)fi, (void)flags;
  const int fd = openat(backing, under(path), O_RDONLY | O_DIRECTORY | O_NOFOLLOW);
  if (fd < 0) return -errno;
  DIR* dir = fdopendir(fd);
  if (!dir) {
    close(fd);
    return -errno;
  }
  for (struct dirent* e; (e = readdir(dir));) {
    struct stat st;
    memset(&st, 0, sizeof st);
    st.st_ino = e->d_ino;
    st.st_mode = (mode_t)(DTTOIF(e->d_type));
    if (fill(buf, e->d_name, &st, 0, 0)) break;
  }
  closedir(dir);
  return 0;
}
static int access_(const char* path, int mask) { return answer(faccessat(backing, under(path), mask, AT_EACCESS)); }

static const struct fuse_operations kOps = {
    .init = start, .getattr = getattr, .readlink = readlink_, .mkdir = mkdir_, .unlink = unlink_,
    .rmdir = rmdir_, .symlink = symlink_, .rename = rename_, .link = link_, .chmod = chmod_, .chown = chown_,
    .truncate = truncate_, .open = open_, .read = read_, .write = write_, .statfs = statfs_, .fsync = fsync_,
    .setxattr = setxattr_, .getxattr = getxattr_, .listxattr = listxattr_, .removexattr = removexattr_,
    .readdir = readdir_, .access = access_, .create = create_, .utimens = utimens_,
};

// path_disk [--no-marks] BACKING MOUNTPOINT: runs in the foreground until unmounted.
int main(int argc, char** argv) {
  if (argc == 4 && strcmp(argv[1], "--no-marks") == 0) {
    noMarks = 1;
    argv[1] = argv[0];
    ++argv;
    --argc;
  }
  if (argc != 3) {
    fprintf(stderr, "usage: %s [--no-marks] BACKING MOUNTPOINT\n", argv[0]);
    return 2;
  }
  backing = open(argv[1], O_RDONLY | O_DIRECTORY);
  if (backing < 0) {
    perror(argv[1]);
    return 1;
  }
  char* args[] = {argv[0], "-f", "-o", "default_permissions,allow_other,fsname=path_disk", argv[2], NULL};
  return fuse_main(5, args, &kOps, NULL);
}
