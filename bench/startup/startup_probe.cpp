// Start-up probe for bench/startup_compare.py.
//
//   vazo_startup_probe document PATH
//       writes a small current document (fiscal year 2021) to PATH;
//   vazo_startup_probe preferences PATH [help]
//       writes the preferences of a returning user (no help window at start),
//       or with "help" the default ones (the help window at start);
//   vazo_startup_probe run TITLES PROGRAM [ARGS...]
//       starts PROGRAM on $DISPLAY, waits until for each of the TITLES
//       (separated by "|") a viewable top-level window whose title contains
//       it appears, then after a settling pause prints "<milliseconds to the
//       windows> <resident kB> <processor milliseconds to the windows>
//       <resident kB at the windows>" and ends the program.  The processor
//       time, every thread's, is what the start cost whatever else the
//       machine was doing.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "document/cxm.h"
#include "document/defaults.h"
#include "document/prefs.h"
#include "platform/safe_file.h"
// Last: Xlib's None macro would clash with the names above.
#include "support/x11_windows.h"

namespace {

bool windowsshown(Display* d, const std::string& titles) {
  for (size_t from = 0; from <= titles.size();) {
    const size_t bar = std::min(titles.find('|', from), titles.size());
    const std::string wanted = titles.substr(from, bar - from);
    if (!x11::findwindow(
             d, [&](const std::string& t) { return t.find(wanted) != std::string::npos; }, true))
      return false;
    from = bar + 1;
  }
  return true;
}

// Processor time of every thread of the process so far.
double cpums(pid_t pid) {
  namespace fs = std::filesystem;
  double ns = 0;
  std::error_code ec;
  for (const auto& task : fs::directory_iterator("/proc/" + std::to_string(pid) + "/task", ec)) {
    std::ifstream in(task.path() / "schedstat");
    double onCpu = 0;
    if (in >> onCpu) ns += onCpu;
  }
  return ns / 1e6;
}

long residentkb(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(in, line))
    if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
  return -1;
}

int writedocument(const char* path) {
  vz::BigDataFork df;
  CXM::initadf(df);
  df.setfiscalyear(2021);
  df.setcompname("Bench Company");
  return platform::writeFile(path, df.StringValue()).ok() ? 0 : 1;
}

int writepreferences(const char* path, bool help) {
  CXM::inittheprefs();
  CXM::ps.setshowhelpatstart(help);
  return platform::writeFile(path, CXM::ps.StringValue()).ok() ? 0 : 1;
}

int run(const std::string& title, char** argv) {
  Display* d = XOpenDisplay(nullptr);
  if (!d) {
    std::fprintf(stderr, "no display\n");
    return 2;
  }
  const auto start = std::chrono::steady_clock::now();
  pid_t pid = fork();
  if (pid == 0) {
    execv(argv[0], argv);
    _exit(127);
  }
  // Under callgrind (bench/startup_compare.py --instructions) the count so
  // far is written out the moment the windows show.
  const bool counted = std::getenv("VAZO_PROBE_CALLGRIND") != nullptr;
  const auto deadline = start + std::chrono::seconds(counted ? 300 : 30);
  bool shown = false;
  while (!shown && std::chrono::steady_clock::now() < deadline) {
    shown = windowsshown(d, title);
    if (!shown) std::this_thread::sleep_for(std::chrono::microseconds(500));
  }
  const double ms =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  const double cpu = cpums(pid);
  const long shownkb = residentkb(pid);
  if (shown && counted && std::system(("callgrind_control -d " + std::to_string(pid) + " >/dev/null").c_str()) != 0)
    std::fprintf(stderr, "callgrind_control failed\n");
  // Whatever the program does just after showing its window counts too.
  std::this_thread::sleep_for(std::chrono::milliseconds(700));
  const long kb = residentkb(pid);
  kill(pid, SIGTERM);
  int status = 0;
  waitpid(pid, &status, 0);
  XCloseDisplay(d);
  if (!shown) {
    std::fprintf(stderr, "no window titled \"%s\"\n", title.c_str());
    return 1;
  }
  std::printf("%.1f %ld %.1f %ld\n", ms, kb, cpu, shownkb);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && std::strcmp(argv[1], "document") == 0) return writedocument(argv[2]);
  if ((argc == 3 || (argc == 4 && std::strcmp(argv[3], "help") == 0)) &&
      std::strcmp(argv[1], "preferences") == 0)
    return writepreferences(argv[2], argc == 4);
  if (argc >= 4 && std::strcmp(argv[1], "run") == 0) return run(argv[2], argv + 3);
  std::fprintf(stderr, "usage: %s document PATH | preferences PATH [help] | run TITLES PROGRAM [ARGS...]\n",
               argv[0]);
  return 2;
}
