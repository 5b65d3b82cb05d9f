/*
 * Runs a child process with its standard output on a pipe and collects what it prints, under one
 * deadline for the whole run. ChildOutput makes the pipe, Start spawns the child in its own
 * process group, ReadAll drains the pipe to end of file, and then WaitUntil reaps the child.
 * Reading comes before waiting because a child blocked on a full pipe would not exit.
 */
#include "child_output.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <thread>

extern char** environ;

namespace win::system {

namespace {

using Clock = std::chrono::steady_clock;

// Rounds down and stops at 0, since poll takes a negative timeout as no timeout at all.
int RemainingMilliseconds(Clock::time_point deadline) {
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
  return left > 0 ? static_cast<int>(left) : 0;
}

pid_t Start(const std::string& program, const std::vector<std::string>& arguments, int output) {
  std::vector<char*> argv{const_cast<char*>(program.c_str())};
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, output, STDOUT_FILENO);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  // Ignored signals and the signal mask would otherwise pass through exec to the child, so both
  // are reset.
  sigset_t all;
  sigfillset(&all);
  posix_spawnattr_setsigdefault(&attributes, &all);
  sigset_t none;
  sigemptyset(&none);
  posix_spawnattr_setsigmask(&attributes, &none);
  posix_spawnattr_setpgroup(&attributes, 0);  // its own group, so a kill reaches what it started
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETPGROUP);
  pid_t pid = 0;
  const int result = posix_spawn(&pid, program.c_str(), &actions, &attributes, argv.data(), environ);
  posix_spawnattr_destroy(&attributes);
  posix_spawn_file_actions_destroy(&actions);
  return result == 0 ? pid : -1;
}

// Reads until end of file; false when the output passes `limit` or the deadline comes.
bool ReadAll(int input, size_t limit, Clock::time_point deadline, std::string& output) {
  char buffer[4096];
  for (;;) {
    pollfd ready{input, POLLIN, 0};
    const int polled = poll(&ready, 1, RemainingMilliseconds(deadline));
    if (polled < 0 && errno == EINTR) continue;
    if (polled <= 0) return false;
    const ssize_t n = read(input, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    if (n == 0) return true;
    // Exactly `limit` bytes still pass: with a limit of 4096 and 4000 bytes held, 96 more are kept
    // and 97 more fail.
    if (output.size() + static_cast<size_t>(n) > limit) return false;
    output.append(buffer, static_cast<size_t>(n));
  }
}

// Whether the child ended before the deadline, with its wait status, or -1 when that
// could not be had.
bool WaitUntil(pid_t pid, Clock::time_point deadline, int& status) {
  for (;;) {
    // Asked before the clock, so a child that has already ended counts even when the deadline has
    // just passed.
    const pid_t done = waitpid(pid, &status, WNOHANG);
    if (done == pid) return true;
    if (done < 0 && errno != EINTR) {
      status = -1;
      return true;
    }
    if (Clock::now() >= deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
}

}  // namespace

std::optional<std::string> ChildOutput(const std::string& program, const std::vector<std::string>& arguments,
                                       size_t limit, std::chrono::milliseconds timeout) {
  const Clock::time_point deadline = Clock::now() + timeout;
  int pipeEnds[2];
  if (pipe2(pipeEnds, O_CLOEXEC) != 0) return std::nullopt;
  const pid_t pid = Start(program, arguments, pipeEnds[1]);
  // The parent's copy of the write end has to go, or read would never report end of file.
  close(pipeEnds[1]);
  if (pid < 0) {
    close(pipeEnds[0]);
    return std::nullopt;
  }
  std::string output;
  const bool complete = ReadAll(pipeEnds[0], limit, deadline, output);
  close(pipeEnds[0]);
  int status = 0;
  if (!complete || !WaitUntil(pid, deadline, status)) {
    // The child has not been reaped on either way into this branch, so its pid still names its
    // group. The blocking wait after the kill leaves no zombie.
    kill(-pid, SIGKILL);
    int ignored = 0;
    while (waitpid(pid, &ignored, 0) < 0 && errno == EINTR) {
    }
    return std::nullopt;
  }
  // -1 is tested first, as it is no real wait status for the macros to take apart.
  if (status == -1 || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
  return output;
}

}  // namespace win::system
