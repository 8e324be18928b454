// A disk slow to sync, for the program the whole-program tests start:
// preloaded (LD_PRELOAD), it makes each fsync and fdatasync wait
// VAZO_SLOW_SYNC_MS milliseconds (400 unless set) before it syncs, as a
// network folder or a busy disk does.
#define _GNU_SOURCE
#include <dlfcn.h>
#include <stdlib.h>
#include <time.h>

static void wait_a_while(void) {
  const char* ms = getenv("VAZO_SLOW_SYNC_MS");
  long n = ms ? atol(ms) : 400;
  struct timespec t = {n / 1000, (n % 1000) * 1000000L};
  while (nanosleep(&t, &t) != 0) {
  }
}

int fsync(int fd) {
  static int (*real)(int);
  if (!real) real = (int (*)(int))dlsym(RTLD_NEXT, "fsync");
  wait_a_while();
  return real(fd);
}

int fdatasync(int fd) {
  static int (*real)(int);
  if (!real) real = (int (*)(int))dlsym(RTLD_NEXT, "fdatasync");
  wait_a_while();
  return real(fd);
}
