/*
 * Starts and ends Linux processes behind the Windows process, environment and shell calls.
 * CreateProcessA and ShellExecuteA turn 1252 text into a program path and an argument list and
 * meet in Spawn, which runs posix_spawn and hands the child to Watch; WinExec goes through
 * CreateProcessA. Watch's thread later records the exit code in the ProcessObject under
 * KernelMutex, the lock that GetExitCodeProcess and TerminateProcess also take. Names and
 * arguments stay 1252 up to Spawn, while program paths are UTF-8 as soon as LinuxPath has made
 * them.
 */
#include "win/system/process.h"

#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "ansi.h"
#include "command_line.h"
#include "default_application.h"
#include "paths.h"
#include "program_search.h"
#include "sync_objects.h"
#include "win/detail/user_folders.h"
#include "win/system/files.h"

extern char** environ;

using win::system::AnsiPath;
using win::system::IsProgramFile;
using win::system::LinuxPath;

namespace {

// A child process as a waitable kernel object. The caller's handles and Watch's thread share it,
// so it outlives the handles until the child has been reaped.
class ProcessObject : public win::system::CompletionObject {
 public:
  explicit ProcessObject(pid_t pid) : pid(pid) {}
  const pid_t pid;
  // The code given to TerminateProcess. Without it a killed child would report 128 + 9 = 137, the
  // form Watch gives to SIGKILL.
  std::optional<DWORD> terminatedWith;  // with KernelMutex() held
};

// Reaps the child and signals its object; one short-lived thread per process, so
// that no child is left a zombie whether or not anyone waits on it. The child is
// reaped under the kernel lock, so TerminateProcess never signals a reused pid.
void Watch(std::shared_ptr<ProcessObject> process) {
  // The shared_ptr is captured by value, so the object stays alive here even when the caller
  // closes its handles at once.
  std::thread([process] {
    siginfo_t info{};
    // WNOWAIT blocks until the child ends but leaves it unreaped, so its pid stays taken. This
    // long wait must come before the lock: holding KernelMutex here would stop TerminateProcess
    // for as long as the child runs.
    while (waitid(P_PID, static_cast<id_t>(process->pid), &info, WEXITED | WNOWAIT) < 0 && errno == EINTR) {
    }
    std::lock_guard lock(win::system::KernelMutex());
    int status = 0;
    // Returns without blocking, since the child is known to have ended. From here on the pid may
    // be given to another process.
    while (waitpid(process->pid, &status, 0) < 0 && errno == EINTR) {
    }
    // A normal end gives the low 8 bits of the exit status, so exit(3) gives 3. A child ended by
    // signal 11 gives 128 + 11 = 139.
    DWORD code = WIFEXITED(status) ? static_cast<DWORD>(WEXITSTATUS(status))
                                   : static_cast<DWORD>(128 + (WIFSIGNALED(status) ? WTERMSIG(status) : 0));
    if (process->terminatedWith) code = *process->terminatedWith;
    // The code is set before the wake-up and under the same lock, so a woken thread finds it.
    // KernelCondition() names no object, so the waiters of this one process cannot be picked out
    // and all are woken.
    process->Complete(code);
    win::system::KernelCondition().notify_all();
  }).detach();
}

// Windows programs carry an ending that Linux programs do not.
std::vector<std::string> NameForms(const std::string& name) {
  // The name as written comes first, so a file really called "setup.exe" wins over "setup".
  // "SETUP.EXE" gives {"SETUP.EXE", "SETUP"}; a bare ".exe" gives just itself, because the length
  // must exceed 4.
  std::vector<std::string> forms{name};
  if (name.size() > 4) {
    const std::string ending = win::system::AnsiUpper(name.substr(name.size() - 4));
    if (ending == ".EXE" || ending == ".COM" || ending == ".BAT") forms.push_back(name.substr(0, name.size() - 4));
  }
  return forms;
}

std::string ProgramFolder() {
  char self[PATH_MAX];
  // readlink writes no final zero, so one byte of the buffer is kept back for it.
  const ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
  if (n <= 0) return ".";
  self[n] = '\0';
  return win::system::FolderOf(self);
}

// The Linux path of the program `name` (1252), or empty when there is none.
std::string FindProgram(const std::string& name, DWORD& error) {
  // The answer unless a regular file without execute permission turns up, which changes it to
  // ERROR_ACCESS_DENIED. The search goes on even then, and a later folder can still supply the
  // program.
  error = ERROR_FILE_NOT_FOUND;
  if (name.empty()) return std::string();
  std::vector<std::string> folders;
  if (name.find('/') != std::string::npos) {
    // The empty folder means "no prefix": a name with '/' is tried just as given and never
    // searched for.
    folders.push_back("");
  } else {
    // The order decides which of several programs with the same name runs: this program's folder,
    // the current one, the system and Windows folders, then PATH. They are turned into 1252
    // because LinuxPath below expects the joined path in that form.
    folders = {AnsiPath(ProgramFolder()), ".", AnsiPath(win::detail::SystemFolder()),
               AnsiPath(win::detail::WindowsFolder())};
    for (const std::string& folder : win::system::PathFolders()) folders.push_back(AnsiPath(folder));
  }
  for (const std::string& folder : folders) {
    for (const std::string& form : NameForms(name)) {
      const std::string candidate = LinuxPath(folder.empty() ? form : folder + "/" + form);
      if (IsProgramFile(candidate)) return candidate;
      struct stat st {};
      if (stat(candidate.c_str(), &st) == 0 && S_ISREG(st.st_mode)) error = ERROR_ACCESS_DENIED;
    }
  }
  return std::string();
}

// FindProgram has already seen the file when this is asked, so ENOENT can also mean that the
// interpreter named in a script's first line is missing.
DWORD ErrorFromSpawn(int error) {
  switch (error) {
    case ENOENT: return ERROR_FILE_NOT_FOUND;
    case EACCES:
    case EPERM: return ERROR_ACCESS_DENIED;
    case ENOEXEC: return ERROR_BAD_EXE_FORMAT;
    case ENOMEM: return ERROR_NOT_ENOUGH_MEMORY;
    case ENOTDIR: return ERROR_PATH_NOT_FOUND;
    default: return win::system::ErrorFromErrno(error);
  }
}

// Starts `program` with `arguments` (1252). Returns the object or nullptr with `error`.
std::shared_ptr<ProcessObject> Spawn(const std::string& program, const std::vector<std::string>& arguments,
                                     const std::vector<std::string>* environment, LPCSTR directory, DWORD& error) {
  std::vector<std::string> utf8;
  for (const std::string& argument : arguments) utf8.push_back(win::system::Utf8FromAnsi(argument));
  std::vector<char*> argv;
  // Pointers are taken in a second loop, once `utf8` has stopped growing: a push_back may move the
  // strings and leave earlier pointers dangling. The same holds for `envp` below.
  for (std::string& argument : utf8) argv.push_back(argument.data());
  argv.push_back(nullptr);
  std::vector<std::string> envStrings;
  std::vector<char*> envp;
  // Null hands on this process's own variables, while an empty list starts the child with none.
  // The two must stay apart.
  if (environment) {
    for (const std::string& entry : *environment) envStrings.push_back(win::system::Utf8FromAnsi(entry));
    for (std::string& entry : envStrings) envp.push_back(entry.data());
    envp.push_back(nullptr);
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  std::string folder;
  if (directory && *directory) {
    folder = LinuxPath(directory);
    struct stat st {};
    // Checked ahead of the spawn, because a failed chdir in the child would come back as a plain
    // errno that looks like a missing program.
    if (stat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
      posix_spawn_file_actions_destroy(&actions);
      error = ERROR_DIRECTORY;
      return nullptr;
    }
    posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
  }
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  // The child starts with default signal handling, whatever this process changed.
  sigset_t all;
  sigfillset(&all);
  posix_spawnattr_setsigdefault(&attributes, &all);
  sigset_t none;
  sigemptyset(&none);
  posix_spawnattr_setsigmask(&attributes, &none);
  // The two sets above count for nothing without these flags. The empty mask matters because a
  // child otherwise inherits the signals blocked in the calling thread.
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);
  pid_t pid = 0;
  const int result =
      posix_spawn(&pid, program.c_str(), &actions, &attributes, argv.data(), environment ? envp.data() : environ);
  posix_spawnattr_destroy(&attributes);
  posix_spawn_file_actions_destroy(&actions);
  // posix_spawn returns the error number itself, so errno is not consulted.
  if (result != 0) {
    error = ErrorFromSpawn(result);
    return nullptr;
  }
  auto process = std::make_shared<ProcessObject>(pid);
  // Needed after every successful spawn: without it the child stays a zombie and waits on its
  // object never end.
  Watch(process);
  return process;
}

// The program and argument list of a command line; an unquoted program path with
// blanks is tried word by word, as Windows does.
std::string ResolveCommandLine(LPCSTR applicationName, LPCSTR commandLine, std::vector<std::string>& arguments,
                               DWORD& error) {
  arguments = win::system::SplitCommandLine(commandLine ? commandLine : "");
  // With an application name the command line does not choose the program; it just supplies the
  // arguments, its first word included. The name fills argument 0 when the line is empty.
  if (applicationName) {
    if (arguments.empty()) arguments.push_back(applicationName);
    return FindProgram(applicationName, error);
  }
  if (arguments.empty()) {
    error = ERROR_FILE_NOT_FOUND;
    return std::string();
  }
  std::string program = FindProgram(arguments[0], error);
  // Not null here: CreateProcessA refuses a call without either text, and the case with an
  // application name has returned above.
  const std::string_view line(commandLine);
  const bool quotedFirst = line.find_first_not_of(" \t") != std::string_view::npos &&
                           line[line.find_first_not_of(" \t")] == '"';
  // For the line /opt/My App/run -x the first word "/opt/My" fails, then n = 1 tries "/opt/My
  // App/run". When that is found, "App/run" is erased and the arguments become {"/opt/My App/run",
  // "-x"}. A quoted first word is already whole and gets no second try.
  if (program.empty() && !quotedFirst) {
    std::string joined = arguments[0];
    for (size_t n = 1; n < arguments.size(); ++n) {
      joined += " " + arguments[n];
      // Thrown away, so a failure reports the error of the first word and not that of some longer
      // guess.
      DWORD ignored = 0;
      std::string longer = FindProgram(joined, ignored);
      if (!longer.empty()) {
        arguments.erase(arguments.begin() + 1, arguments.begin() + static_cast<long>(n) + 1);
        arguments[0] = joined;
        return longer;
      }
    }
  }
  return program;
}

}  // namespace

// Resolves the program first and spawns second, so a bad name fails before anything has started.
// The unnamed parameters (security attributes, handle inheritance, startup information) have no
// effect.
BOOL CreateProcessA(LPCSTR applicationName, LPSTR commandLine, LPSECURITY_ATTRIBUTES, LPSECURITY_ATTRIBUTES, BOOL,
                    DWORD creationFlags, LPVOID environment, LPCSTR currentDirectory, LPSTARTUPINFOA,
                    LPPROCESS_INFORMATION processInformation) {
  // Spawn starts a child that runs at once, so a caller counting on a suspended one is refused.
  if (creationFlags & CREATE_SUSPENDED) {
    SetLastError(ERROR_NOT_SUPPORTED);
    return FALSE;
  }
  if (!applicationName && !commandLine) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  std::vector<std::string> arguments;
  DWORD error = ERROR_SUCCESS;
  const std::string program = ResolveCommandLine(applicationName, commandLine, arguments, error);
  if (program.empty()) {
    SetLastError(error);
    return FALSE;
  }
  std::vector<std::string> environmentList;
  if (environment) {
    // The block is a run of zero-ended strings closed by an empty one. "A=1\0B=2\0\0" gives "A=1",
    // then moves on by 3 + 1 to "B=2", then stops.
    for (const char* entry = static_cast<const char*>(environment); *entry; entry += std::strlen(entry) + 1) {
      environmentList.emplace_back(entry);
    }
  }
  auto process = Spawn(program, arguments, environment ? &environmentList : nullptr, currentDirectory, error);
  if (!process) {
    SetLastError(error);
    return FALSE;
  }
  // Both handles lead to the same object, as there is none for the thread, and each has to be
  // closed. The pid serves as thread id too, which on Linux is the id of the main thread.
  if (processInformation) {
    processInformation->hProcess = win::system::AddHandle(process);
    processInformation->hThread = win::system::AddHandle(process);
    processInformation->dwProcessId = static_cast<DWORD>(process->pid);
    processInformation->dwThreadId = static_cast<DWORD>(process->pid);
  }
  return TRUE;
}

BOOL GetExitCodeProcess(HANDLE handle, LPDWORD exitCode) {
  auto process = win::system::FindHandleAs<ProcessObject>(handle);
  if (!process || !exitCode) {
    SetLastError(process ? ERROR_INVALID_PARAMETER : ERROR_INVALID_HANDLE);
    return FALSE;
  }
  // Watch writes the code from its own thread under this lock.
  std::lock_guard lock(win::system::KernelMutex());
  *exitCode = process->exitCode();
  return TRUE;
}

// Returns once the signal is sent, which may be before the child is gone; the object completes
// when Watch has reaped it.
BOOL TerminateProcess(HANDLE handle, UINT exitCode) {
  auto process = win::system::FindHandleAs<ProcessObject>(handle);
  if (!process) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  std::lock_guard lock(win::system::KernelMutex());
  // Check and kill share one hold of the lock, so Watch cannot reap the child in between.
  if (process->done()) {
    SetLastError(ERROR_ACCESS_DENIED);
    return FALSE;
  }
  process->terminatedWith = exitCode;
  kill(process->pid, SIGKILL);  // not reaped yet (see Watch), so the pid is still the child's
  return TRUE;
}

// std::exit runs atexit handlers and static destructors. The parent sees the low 8 bits alone, so
// 256 arrives as 0.
void ExitProcess(UINT exitCode) { std::exit(static_cast<int>(exitCode)); }

UINT WinExec(LPCSTR commandLine, UINT) {
  if (!commandLine) return ERROR_FILE_NOT_FOUND;
  // A copy, because CreateProcessA takes a writable command line.
  std::string line = commandLine;
  PROCESS_INFORMATION info{};
  if (!CreateProcessA(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, nullptr, &info)) {
    const DWORD error = GetLastError();
    // Codes 2 and 3 can be returned as they are: WinExec callers read anything up to 31 as
    // failure.
    if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND) return error;
    if (error == ERROR_BAD_EXE_FORMAT) return 11;  // ERROR_BAD_FORMAT
    return 0;
  }
  // Closing the handles does not end the child; Watch keeps its own reference.
  CloseHandle(info.hThread);
  CloseHandle(info.hProcess);
  return 33;
}

LPSTR GetCommandLineA() {
  // Built on the first call and never freed, so the returned pointer stays good until the process
  // ends. Callers share this one buffer, and a change made by one is seen by the others.
  static std::string* line = [] {
    auto* built = new std::string;
    std::ifstream in("/proc/self/cmdline", std::ios::binary);
    std::string argument;
    // The kernel separates the arguments with zeros. Each is quoted again so that blanks inside an
    // argument do not split it.
    while (std::getline(in, argument, '\0')) {
      if (!built->empty()) *built += ' ';
      *built += win::system::QuoteArgument(win::system::AnsiFromUtf8(argument));
    }
    return built;
  }();
  return line->data();
}

DWORD GetEnvironmentVariableA(LPCSTR name, LPSTR buffer, DWORD size) {
  const char* value = name ? std::getenv(win::system::Utf8FromAnsi(name).c_str()) : nullptr;
  if (!value) {
    SetLastError(ERROR_ENVVAR_NOT_FOUND);
    return 0;
  }
  const std::string ansi = win::system::AnsiFromUtf8(value);
  // For the value "abc" a size of 4 copies it and returns 3, while a size of 3 leaves the buffer
  // alone and returns 4, the size needed with the zero.
  if (!buffer || size < ansi.size() + 1) return static_cast<DWORD>(ansi.size() + 1);
  std::memcpy(buffer, ansi.c_str(), ansi.size() + 1);
  return static_cast<DWORD>(ansi.size());
}

BOOL SetEnvironmentVariableA(LPCSTR name, LPCSTR value) {
  if (!name || !*name || std::strchr(name, '=')) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  const std::string key = win::system::Utf8FromAnsi(name);
  // A null value removes the variable. Children started without an environment block see the
  // change, as Spawn passes them `environ`.
  const int result = value ? setenv(key.c_str(), win::system::Utf8FromAnsi(value).c_str(), 1) : unsetenv(key.c_str());
  if (result != 0) {
    // A bad name was refused above, which leaves lack of memory as the usual cause.
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return FALSE;
  }
  return TRUE;
}

namespace {

// These calls return a number dressed as a handle: above 32 is success, anything else an SE_ERR
// code.
HINSTANCE ShellResult(UINT code) { return reinterpret_cast<HINSTANCE>(static_cast<UINT_PTR>(code)); }

bool IsUrl(std::string_view text) {
  const size_t colon = text.find(':');
  if (colon == std::string_view::npos || colon < 2) return false;
  for (size_t i = 0; i < colon; ++i) {
    const char c = text[i];
    const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (i > 0 && ((c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.'));
    if (!ok) return false;
  }
  return true;
}

// `program` as 1252 text when it converts without loss and fits a MAX_PATH buffer, else empty.
std::string AnsiPathThatFits(const std::string& program) {
  const std::string ansi = AnsiPath(program);
  // The way back to UTF-8 shows a loss: a character that 1252 lacks does not return as itself.
  // Staying below MAX_PATH leaves room for the final zero.
  return ansi.size() < MAX_PATH && win::system::Utf8FromAnsi(ansi) == program ? ansi : std::string();
}

std::string Opener() {
  DWORD ignored = 0;
  return FindProgram("xdg-open", ignored);
}

// The Linux path of a document named relative to `directory`; empty with `code` when
// it does not exist.
std::string DocumentPath(LPCSTR file, LPCSTR directory, UINT& code) {
  std::string name = file;
  if (!name.empty() && name[0] != '/' && directory && *directory) name = std::string(directory) + "/" + name;
  const std::string path = LinuxPath(name);
  struct stat st {};
  if (stat(path.c_str(), &st) == 0) return path;
  // errno is tested before ErrorFromErrno runs, whose own file calls could change it. A missing
  // file in an existing folder gives SE_ERR_FNF; other failures, a missing folder among them, give
  // SE_ERR_PNF.
  code = errno == ENOENT && win::system::ErrorFromErrno(ENOENT, path) == ERROR_FILE_NOT_FOUND ? SE_ERR_FNF : SE_ERR_PNF;
  return std::string();
}

}  // namespace

// Tries `file` as a URL, then as a program, then as a document. A program is run itself, while
// URLs and documents go to xdg-open. Verbs other than "open" and "explore" are refused.
HINSTANCE ShellExecuteA(HWND, LPCSTR verb, LPCSTR file, LPCSTR parameters, LPCSTR directory, INT) {
  if (!file || !*file) return ShellResult(SE_ERR_FNF);
  if (verb && *verb && !win::system::AnsiEqualNoCase(verb, "open") && !win::system::AnsiEqualNoCase(verb, "explore")) {
    return ShellResult(SE_ERR_NOASSOC);
  }
  DWORD error = ERROR_SUCCESS;
  std::vector<std::string> arguments;
  std::string program;
  if (IsUrl(file)) {
    program = Opener();
    arguments = {"xdg-open", file};
  } else {
    const std::string name = file;
    const bool inDirectory = directory && *directory && name[0] != '/';
    const std::string beside = inDirectory ? std::string(directory) + "/" + name : name;
    std::string runAs = file;
    // "SETUP.EXE" also names the program file "SETUP", which then runs as itself.
    for (const std::string& form : NameForms(beside)) {
      if (!IsProgramFile(LinuxPath(form))) continue;
      program = LinuxPath(form);
      // The ending holds no '/', so it lies wholly within `name` and size() - 4 cannot fall below
      // zero.
      if (form != beside) runAs = name.substr(0, name.size() - 4);
      break;
    }
    if (program.empty() && name.find('/') == std::string::npos) {
      program = FindProgram(name, error);  // the search order of CreateProcessA
    }
    if (!program.empty()) {
      // `parameters` has no program name, so "x" holds that place until runAs replaces it: "-a b"
      // becomes {"x", "-a", "b"}, then {runAs, "-a", "b"}.
      arguments = win::system::SplitCommandLine(std::string("x ") + (parameters ? parameters : ""));
      arguments[0] = runAs;
    } else {
      UINT code = SE_ERR_FNF;
      const std::string document = DocumentPath(file, directory, code);
      if (document.empty()) return ShellResult(code);
      program = Opener();
      // Back to 1252, since Spawn converts every argument to UTF-8 itself.
      arguments = {"xdg-open", AnsiPath(document)};
    }
  }
  if (program.empty()) return ShellResult(SE_ERR_NOASSOC);
  auto process = Spawn(program, arguments, nullptr, directory, error);
  if (!process) {
    SetLastError(error);
    return ShellResult(error == ERROR_DIRECTORY ? SE_ERR_PNF : error == ERROR_ACCESS_DENIED ? SE_ERR_ACCESSDENIED
                                                                                            : SE_ERR_FNF);
  }
  return ShellResult(42);
}

HINSTANCE FindExecutableA(LPCSTR file, LPCSTR directory, LPSTR result) {
  if (!result) return ShellResult(SE_ERR_FNF);
  // Emptied first, so the later failures leave an empty string behind.
  result[0] = '\0';
  if (!file) return ShellResult(SE_ERR_FNF);
  UINT code = SE_ERR_FNF;
  const std::string document = DocumentPath(file, directory, code);
  if (document.empty()) return ShellResult(code);
  std::string ansi;
  if (IsProgramFile(document)) {
    ansi = AnsiPath(document);
  } else {
    ansi = AnsiPathThatFits(win::system::DefaultApplicationProgram(document));
    if (ansi.empty()) ansi = AnsiPathThatFits(Opener());  // xdg-open still finds a program for the caller
  }
  // The length is tested here as well because the path of a program file has not gone through
  // AnsiPathThatFits.
  if (ansi.empty() || ansi.size() >= MAX_PATH) return ShellResult(SE_ERR_NOASSOC);
  std::memcpy(result, ansi.c_str(), ansi.size() + 1);
  return ShellResult(42);
}
