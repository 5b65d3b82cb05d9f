// Loadable modules. A module name "Name.dll" means the file Name.so in the program's
// own folder, never one found on a search path; a name with a folder is taken as
// given, with its ".dll" ending mapped to ".so" (".exe" names a program, whose file
// has no extension). An HMODULE is the load base of the module, so the program and
// every library have one whatever loaded them.
// Names and paths are Windows-1252 here and UTF-8 on the file system.
#pragma once

#include <string>

#include "win/base.h"

// Loads the module (reference counted). Fails with NULL and ERROR_MOD_NOT_FOUND (126)
// when the file is missing or one of its libraries is, ERROR_BAD_EXE_FORMAT when it
// is no loadable library, ERROR_INVALID_PARAMETER for a NULL or empty name.
HMODULE LoadLibraryA(LPCSTR fileName);
#define LoadLibrary LoadLibraryA

// Drops one reference taken by LoadLibrary; the module unloads with the last one.
// The program's own handle is accepted and left alone. ERROR_INVALID_HANDLE for a
// handle that LoadLibrary did not give.
BOOL FreeLibrary(HMODULE module);

// The address of a function the module itself exports (not one of its dependencies).
// Ordinals are not supported: ELF exports have names only. NULL and
// ERROR_PROC_NOT_FOUND when missing.
FARPROC GetProcAddress(HMODULE module, LPCSTR procName);

// NULL gives the program. A name without folder matches a loaded module's file
// name, case-insensitively as Windows does. NULL and ERROR_MOD_NOT_FOUND otherwise.
HMODULE GetModuleHandleA(LPCSTR moduleName);
#define GetModuleHandle GetModuleHandleA

#define GET_MODULE_HANDLE_EX_FLAG_PIN 0x00000001
#define GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT 0x00000002
#define GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS 0x00000004
// As GetModuleHandleA; with FROM_ADDRESS `moduleName` is an address inside the module
// (a library finds its own handle through one of its functions). Only lookups that
// leave the reference count alone are made: without UNCHANGED_REFCOUNT or PIN, FALSE
// and ERROR_NOT_SUPPORTED. FALSE and ERROR_MOD_NOT_FOUND for an address in no module.
BOOL GetModuleHandleExA(DWORD flags, LPCSTR moduleName, HMODULE* module);
#define GetModuleHandleEx GetModuleHandleExA

// The module's full path; NULL gives the program. Returns the length without the
// terminating zero; when the buffer is too small the path is cut, still
// zero-terminated, the return value is `size` and the error ERROR_INSUFFICIENT_BUFFER.
// 0 and ERROR_MOD_NOT_FOUND for an unknown module.
DWORD GetModuleFileNameA(HMODULE module, LPSTR fileName, DWORD size);
#define GetModuleFileName GetModuleFileNameA

namespace zyl::win {

// The folder modules load from (UTF-8): the folder of the running program. Tests that do
// not run from the application folder point it elsewhere with the call below; an
// empty or NULL folder restores the program's own.
std::string program_folder();
void set_program_folder_for_testing(const char* folder);

}  // namespace zyl::win
