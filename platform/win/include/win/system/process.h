// Processes, the command line, the environment and the shell. Programs start with
// posix_spawn from an argument list, never through a shell: a command line is split
// by the Windows rules (quotes group, \" is a quote, backslashes double before quotes).
#pragma once

#include "win/base.h"
#include "win/system/sync.h"
#include "win/system/threads.h"

#define DEBUG_PROCESS 0x00000001
#define DETACHED_PROCESS 0x00000008
#define CREATE_NEW_CONSOLE 0x00000010
#define NORMAL_PRIORITY_CLASS 0x00000020
#define CREATE_NEW_PROCESS_GROUP 0x00000200
#define CREATE_NO_WINDOW 0x08000000

#define STARTF_USESHOWWINDOW 0x00000001
#define STARTF_USESTDHANDLES 0x00000100

typedef struct _STARTUPINFOA {
  DWORD cb;
  LPSTR lpReserved;
  LPSTR lpDesktop;
  LPSTR lpTitle;
  DWORD dwX;
  DWORD dwY;
  DWORD dwXSize;
  DWORD dwYSize;
  DWORD dwXCountChars;
  DWORD dwYCountChars;
  DWORD dwFillAttribute;
  DWORD dwFlags;
  WORD wShowWindow;
  WORD cbReserved2;
  LPBYTE lpReserved2;
  HANDLE hStdInput;
  HANDLE hStdOutput;
  HANDLE hStdError;
} STARTUPINFOA, *LPSTARTUPINFOA;
typedef STARTUPINFOA STARTUPINFO;
typedef LPSTARTUPINFOA LPSTARTUPINFO;

typedef struct _PROCESS_INFORMATION {
  HANDLE hProcess;
  HANDLE hThread;
  DWORD dwProcessId;
  DWORD dwThreadId;
} PROCESS_INFORMATION, *PPROCESS_INFORMATION, *LPPROCESS_INFORMATION;

// The program is `applicationName`, else the first argument of `commandLine`. A name
// without '/' is looked for in the program's own folder, the current folder, the
// system folder, the Windows folder and PATH, in any case, with or without a ".exe",
// ".com" or ".bat" ending. The process and thread handles are both signalled when the
// process ends. FALSE with ERROR_FILE_NOT_FOUND, ERROR_ACCESS_DENIED or
// ERROR_BAD_EXE_FORMAT; CREATE_SUSPENDED is not supported (ERROR_NOT_SUPPORTED).
BOOL CreateProcessA(LPCSTR applicationName, LPSTR commandLine, LPSECURITY_ATTRIBUTES processAttributes,
                    LPSECURITY_ATTRIBUTES threadAttributes, BOOL inheritHandles, DWORD creationFlags,
                    LPVOID environment, LPCSTR currentDirectory, LPSTARTUPINFOA startupInfo,
                    LPPROCESS_INFORMATION processInformation);
// STILL_ACTIVE while it runs; the exit status, the TerminateProcess code, or 128 plus
// the signal number for a process a signal ended.
BOOL GetExitCodeProcess(HANDLE process, LPDWORD exitCode);
// FALSE with ERROR_ACCESS_DENIED when the process has already ended.
BOOL TerminateProcess(HANDLE process, UINT exitCode);
[[noreturn]] void ExitProcess(UINT exitCode);
// 33 when started; otherwise ERROR_FILE_NOT_FOUND, ERROR_PATH_NOT_FOUND, ERROR_BAD_FORMAT
// (11) or 0. The process is not waited for.
UINT WinExec(LPCSTR commandLine, UINT showCommand);

// The command line this process was started with, arguments quoted by the Windows rules.
LPSTR GetCommandLineA();
// Length without the zero, the size needed with it when `size` is too small, or 0 with
// ERROR_ENVVAR_NOT_FOUND.
DWORD GetEnvironmentVariableA(LPCSTR name, LPSTR buffer, DWORD size);
// `value` NULL removes the variable.
BOOL SetEnvironmentVariableA(LPCSTR name, LPCSTR value);

#define SE_ERR_FNF 2
#define SE_ERR_PNF 3
#define SE_ERR_ACCESSDENIED 5
#define SE_ERR_OOM 8
#define SE_ERR_SHARE 26
#define SE_ERR_ASSOCINCOMPLETE 27
#define SE_ERR_DDETIMEOUT 28
#define SE_ERR_DDEFAIL 29
#define SE_ERR_DDEBUSY 30
#define SE_ERR_NOASSOC 31
#define SE_ERR_DLLNOTFOUND 32

// Programs run with `parameters` split into arguments, in `directory`. Documents, folders
// and URLs (a scheme of two or more letters, a colon) open with xdg-open, found on PATH;
// verbs other than NULL, "open" and "explore" give SE_ERR_NOASSOC. Results above 32 are
// success; at most 32 is a failure code (SE_ERR_FNF, SE_ERR_PNF, SE_ERR_NOASSOC ...).
HINSTANCE ShellExecuteA(HWND window, LPCSTR verb, LPCSTR file, LPCSTR parameters, LPCSTR directory, INT showCommand);
// The program that opens `file`: the file itself when it is a program, else the full
// path of the desktop's default application for its type, or xdg-open when there is none.
// `result` receives MAX_PATH characters at most. Above 32 on success; SE_ERR_FNF for a
// missing file, SE_ERR_NOASSOC when nothing opens it.
HINSTANCE FindExecutableA(LPCSTR file, LPCSTR directory, LPSTR result);

#define CreateProcess CreateProcessA
#define GetCommandLine GetCommandLineA
#define GetEnvironmentVariable GetEnvironmentVariableA
#define SetEnvironmentVariable SetEnvironmentVariableA
#define ShellExecute ShellExecuteA
#define FindExecutable FindExecutableA
