// Resources of a module: the standard .res blob that zyl_add_resources links into
// it, looked up by type and name as Windows does. Types and names are either
// MAKEINTRESOURCE ordinals or strings; strings compare case-insensitively and
// "#123" means the ordinal 123.
#pragma once

#include "win/base.h"
#include "win/constants.h"

// NULL module means the program. NULL and ERROR_RESOURCE_TYPE_NOT_FOUND or
// ERROR_RESOURCE_NAME_NOT_FOUND when missing. Of several languages, the neutral one
// is taken when present, else the first in the blob (windres orders them by
// language id).
HRSRC FindResourceA(HMODULE module, LPCSTR name, LPCSTR type);
#define FindResource FindResourceA

// Exactly the given language; LANG_NEUTRAL behaves as FindResourceA.
// ERROR_RESOURCE_LANG_NOT_FOUND when the name exists in other languages only.
HRSRC FindResourceExA(HMODULE module, LPCSTR type, LPCSTR name, WORD language);
#define FindResourceEx FindResourceExA

// The resource's bytes stay where the module mapped them: read-only, valid until
// the module is freed; there is nothing to release. LoadResource fails with
// ERROR_INVALID_HANDLE for a resource handle that the module did not give.
HGLOBAL LoadResource(HMODULE module, HRSRC resource);
LPVOID LockResource(HGLOBAL data);
DWORD SizeofResource(HMODULE module, HRSRC resource);
BOOL FreeResource(HGLOBAL data);  // Always FALSE, as on Windows: nothing to free.

// Names and types passed to the callbacks are ordinals or zero-terminated
// Windows-1252 strings, valid during the call. Each is listed once whatever its
// languages, in blob order. A callback returning FALSE stops the enumeration, which
// then returns FALSE with ERROR_RESOURCE_ENUM_USER_STOP.
typedef BOOL(CALLBACK* ENUMRESNAMEPROCA)(HMODULE module, LPCSTR type, LPSTR name, LONG_PTR param);
typedef BOOL(CALLBACK* ENUMRESTYPEPROCA)(HMODULE module, LPSTR type, LONG_PTR param);
BOOL EnumResourceNamesA(HMODULE module, LPCSTR type, ENUMRESNAMEPROCA callback, LONG_PTR param);
BOOL EnumResourceTypesA(HMODULE module, ENUMRESTYPEPROCA callback, LONG_PTR param);
#define EnumResourceNames EnumResourceNamesA
#define EnumResourceTypes EnumResourceTypesA
#define ENUMRESNAMEPROC ENUMRESNAMEPROCA
#define ENUMRESTYPEPROC ENUMRESTYPEPROCA

// Copies string `id` of the module's string tables into the buffer as Windows-1252
// (characters it lacks become '?'), cut to bufferMax - 1 characters and
// zero-terminated. Returns the characters copied; 0 when the string is missing or
// empty, or the buffer is NULL or has no room (ERROR_INVALID_PARAMETER).
int LoadStringA(HINSTANCE module, UINT id, LPSTR buffer, int bufferMax);
#define LoadString LoadStringA

#define ERROR_RESOURCE_ENUM_USER_STOP 15106L

// Build glue called by the code zyl_add_resources generates: a module's blob is
// registered under the load base of the module that holds `data`. A blob that is
// not a well-formed .res is refused whole (nothing of it can be found) and reported
// once on standard error, since it means a broken build.
extern "C" void zyl_register_resource_blob(const void* data, size_t size);
extern "C" void zyl_unregister_resource_blob(const void* data);
