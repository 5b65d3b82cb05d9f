// Starting a program from a test, or running it to its end, with its environment changed.
#pragma once

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

extern char** environ;

namespace zyl_testing {

// Starts a program with its environment changed: each change is "NAME=value" (set) or
// "NAME=" (removed). Answers its process id, -1 when it could not be started.
inline pid_t SpawnProgram(const std::vector<std::string>& argv, const std::vector<std::string>& changes,
                          posix_spawn_file_actions_t* actions = nullptr) {
  std::vector<std::string> environment;
  for (char** e = environ; *e != nullptr; ++e) environment.emplace_back(*e);
  for (const std::string& change : changes) {
    const std::string key = change.substr(0, change.find('=') + 1);
    std::erase_if(environment, [&](const std::string& e) { return e.rfind(key, 0) == 0; });
    if (change.back() != '=') environment.push_back(change);
  }
  std::vector<char*> args, envs;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  for (const std::string& e : environment) envs.push_back(const_cast<char*>(e.c_str()));
  args.push_back(nullptr);
  envs.push_back(nullptr);
  pid_t pid = -1;
  if (posix_spawnp(&pid, args[0], actions, nullptr, args.data(), envs.data()) != 0) return -1;
  return pid;
}

// Runs the program to its end. Answers the exit code, 128 for a program ended by a
// signal, -1 when it could not be started.
inline int RunProgram(const std::vector<std::string>& argv, const std::vector<std::string>& changes) {
  const pid_t pid = SpawnProgram(argv, changes);
  if (pid < 0) return -1;
  int raw = 0;
  if (waitpid(pid, &raw, 0) != pid) return -1;
  return WIFEXITED(raw) ? WEXITSTATUS(raw) : 128;
}

}  // namespace zyl_testing
