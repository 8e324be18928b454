// A program a test runs, its arguments handed to it as they are: no shell
// reads them, so a path among them is only ever a path, whatever it holds
// (a blank, a quote, a "$").  A shell script is run as `bash -c SCRIPT bash
// ARG...`, its text fixed and the paths its arguments ("$1", "$@").
#pragma once

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <vector>

extern char** environ;

namespace fakes {

struct Ran {
  int status = -1;  // the exit status; 128 + the signal that ended it; -1: it did not start
  std::string out;  // what it wrote to its standard output
};

// `args[0]` found as the shell finds a program; `added`: "NAME=value"
// entries of its environment, put before this process's, which they win over.
inline Ran runprogram(const std::vector<std::string>& args, const std::vector<std::string>& added = {}) {
  Ran ran;
  std::vector<char*> argv;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  std::vector<char*> env;
  for (const std::string& a : added) env.push_back(const_cast<char*>(a.c_str()));
  for (char** e = environ; *e; ++e) env.push_back(*e);
  env.push_back(nullptr);
  int out[2];
  if (argv.size() < 2 || ::pipe2(out, O_CLOEXEC) != 0) return ran;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], 1);
  pid_t pid = 0;
  const int started = ::posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), env.data());
  posix_spawn_file_actions_destroy(&actions);
  ::close(out[1]);
  char buffer[4096];
  for (ssize_t n; (n = ::read(out[0], buffer, sizeof buffer)) != 0;)
    if (n > 0) ran.out.append(buffer, size_t(n));
    else if (errno != EINTR) break;
  ::close(out[0]);
  int status = 0;
  if (started != 0 || ::waitpid(pid, &status, 0) != pid) return ran;
  ran.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  return ran;
}

// `script` run by bash with `args` as "$1", "$2", ...
inline Ran runscript(const std::string& script, const std::vector<std::string>& args = {}) {
  std::vector<std::string> all{"bash", "-c", script, "bash"};
  all.insert(all.end(), args.begin(), args.end());
  return runprogram(all);
}

}  // namespace fakes
