// Types, constants and macros with the widths Windows gives them.
#pragma once

#include <cstddef>
#include <cstdint>

#define WINAPI
#define CALLBACK
#define APIENTRY
#define WINAPIV
#define CONST const

#ifndef TRUE
#define TRUE 1
#endif
#ifndef FALSE
#define FALSE 0
#endif

// The count includes the terminating zero, so a buffer of this size holds 259 characters. Linux
// paths can be longer, so a copy into such a buffer still needs a bound.
#define MAX_PATH 260

// A full 32-bit integer, not a C++ bool: any non-zero value counts as true, so test against zero
// or FALSE rather than for equality with TRUE.
typedef int32_t BOOL;
typedef uint8_t BYTE;
typedef uint8_t BOOLEAN;
typedef uint16_t WORD;
typedef uint32_t DWORD;
typedef uint64_t DWORDLONG;
// Fixed at 32 bits because a plain long has 64 bits on 64-bit Linux, which would change the layout
// of every structure below that holds a LONG.
typedef int32_t LONG;
typedef uint32_t ULONG;
typedef int64_t LONGLONG;
typedef uint64_t ULONGLONG;
typedef int16_t SHORT;
typedef uint16_t USHORT;
typedef int32_t INT;
typedef uint32_t UINT;
typedef char CHAR;
typedef unsigned char UCHAR;
// 16 bits, whereas wchar_t has 32 on Linux. Literals for it are therefore written u"..." and not
// L"...", and the wcs functions of the C library do not fit it.
typedef char16_t WCHAR;
typedef float FLOAT;
typedef void VOID;
typedef int32_t INT32;
typedef uint32_t UINT32;
typedef int64_t INT64;
typedef uint64_t UINT64;
typedef intptr_t INT_PTR;
typedef uintptr_t UINT_PTR;
typedef intptr_t LONG_PTR;
typedef uintptr_t ULONG_PTR;
typedef uintptr_t DWORD_PTR;
typedef DWORD_PTR* PDWORD_PTR;
typedef size_t SIZE_T;
// Message parameters are as wide as a pointer, so they can carry handles and addresses; storing
// one in a UINT or LONG cuts it on a 64-bit build.
typedef UINT_PTR WPARAM;
typedef LONG_PTR LPARAM;
typedef LONG_PTR LRESULT;
typedef WORD ATOM;
typedef DWORD COLORREF;
typedef DWORD LCID;
typedef WORD LANGID;
typedef LONG HRESULT;

typedef void* PVOID;
typedef void* LPVOID;
typedef const void* LPCVOID;
typedef CHAR* LPSTR;
typedef const CHAR* LPCSTR;
typedef WCHAR* LPWSTR;
typedef const WCHAR* LPCWSTR;
typedef CHAR* PSTR;
typedef const CHAR* PCSTR;
typedef BYTE* LPBYTE;
typedef BYTE* PBYTE;
typedef WORD* LPWORD;
typedef DWORD* LPDWORD;
typedef DWORD* PDWORD;
typedef LONG* LPLONG;
typedef LONG* PLONG;
typedef BOOL* LPBOOL;
typedef INT* LPINT;
typedef UINT* LPUINT;
typedef COLORREF* LPCOLORREF;
// The T names are fixed to the 8-bit types here; no UNICODE switch changes them.
typedef LPSTR LPTSTR;
typedef LPCSTR LPCTSTR;
typedef CHAR TCHAR;

// Any of the distinct handle types below converts to this without a cast, but C++ demands a cast
// for the way back.
typedef void* HANDLE;
typedef HANDLE* LPHANDLE;
typedef HANDLE* PHANDLE;

// Distinct handle types, so that a window is never passed where a brush is wanted.
#define ZYL_DECLARE_HANDLE(name) \
  struct name##__ { int unused; }; \
  typedef struct name##__* name
// Expands to an own struct HWND__ and a pointer to it, so assigning an HBRUSH to an HWND does not
// compile. The struct's content has no meaning; the pointer is only a token.
ZYL_DECLARE_HANDLE(HWND);
ZYL_DECLARE_HANDLE(HINSTANCE);
ZYL_DECLARE_HANDLE(HDC);
ZYL_DECLARE_HANDLE(HBITMAP);
ZYL_DECLARE_HANDLE(HBRUSH);
ZYL_DECLARE_HANDLE(HPEN);
ZYL_DECLARE_HANDLE(HFONT);
ZYL_DECLARE_HANDLE(HRGN);
ZYL_DECLARE_HANDLE(HPALETTE);
ZYL_DECLARE_HANDLE(HICON);
ZYL_DECLARE_HANDLE(HMENU);
ZYL_DECLARE_HANDLE(HACCEL);
ZYL_DECLARE_HANDLE(HKEY);
ZYL_DECLARE_HANDLE(HRSRC);
ZYL_DECLARE_HANDLE(HHOOK);
ZYL_DECLARE_HANDLE(HMONITOR);
typedef HINSTANCE HMODULE;
// The same type as HICON, so the compiler cannot tell the two apart and no function can be
// overloaded on them.
typedef HICON HCURSOR;
typedef HANDLE HGDIOBJ;
typedef HANDLE HGLOBAL;
typedef HANDLE HLOCAL;
typedef HKEY* PHKEY;

// The generic function pointer type: casts from it to any other function type are allowed.
typedef void (*FARPROC)();
typedef void (*NEARPROC)();
typedef void (*PROC)();

typedef struct tagPOINT {
  LONG x;
  LONG y;
} POINT, *PPOINT, *LPPOINT;

typedef struct tagSIZE {
  LONG cx;
  LONG cy;
} SIZE, *PSIZE, *LPSIZE;

// Right and bottom lie just outside the area: left 10 and right 15 cover columns 10 to 14, and the
// width is right - left = 5.
typedef struct tagRECT {
  LONG left;
  LONG top;
  LONG right;
  LONG bottom;
} RECT, *PRECT, *LPRECT;
typedef const RECT* LPCRECT;

typedef struct tagPOINTS {
  SHORT x;
  SHORT y;
} POINTS, *PPOINTS, *LPPOINTS;

// Two 32-bit halves need only 4-byte alignment, so join them through ULARGE_INTEGER instead of
// casting the address to a 64-bit pointer.
typedef struct _FILETIME {
  DWORD dwLowDateTime;
  DWORD dwHighDateTime;
} FILETIME, *PFILETIME, *LPFILETIME;

typedef struct _SYSTEMTIME {
  WORD wYear;
  WORD wMonth;
  WORD wDayOfWeek;
  WORD wDay;
  WORD wHour;
  WORD wMinute;
  WORD wSecond;
  WORD wMilliseconds;
} SYSTEMTIME, *PSYSTEMTIME, *LPSYSTEMTIME;

// The low half comes first, which matches QuadPart only on a little-endian machine. HighPart
// carries the sign: -1 reads as LowPart 0xFFFFFFFF and HighPart -1.
typedef union _LARGE_INTEGER {
  struct {
    DWORD LowPart;
    LONG HighPart;
  } u;
  LONGLONG QuadPart;
} LARGE_INTEGER, *PLARGE_INTEGER;

typedef union _ULARGE_INTEGER {
  struct {
    DWORD LowPart;
    DWORD HighPart;
  } u;
  ULONGLONG QuadPart;
} ULARGE_INTEGER, *PULARGE_INTEGER;

#define MAKEWORD(a, b) ((WORD)(((BYTE)((DWORD_PTR)(a) & 0xff)) | ((WORD)((BYTE)((DWORD_PTR)(b) & 0xff))) << 8))
// Both halves are masked to 16 bits, so a negative low part does not spill upwards: MAKELONG(-1,
// 2) is 0x0002FFFF. The high half is widened to DWORD before the shift to keep it out of the sign
// bit of an int.
#define MAKELONG(a, b) ((LONG)(((WORD)((DWORD_PTR)(a) & 0xffff)) | ((DWORD)((WORD)((DWORD_PTR)(b) & 0xffff))) << 16))
#define LOWORD(l) ((WORD)((DWORD_PTR)(l) & 0xffff))
#define HIWORD(l) ((WORD)(((DWORD_PTR)(l) >> 16) & 0xffff))
#define LOBYTE(w) ((BYTE)((DWORD_PTR)(w) & 0xff))
#define HIBYTE(w) ((BYTE)(((DWORD_PTR)(w) >> 8) & 0xff))
// The step through DWORD stops sign extension: with a high word of 0x8000 the result is
// 0x80000000, where a direct cast from LONG would fill the upper 32 bits with ones.
#define MAKEWPARAM(l, h) ((WPARAM)(DWORD)MAKELONG(l, h))
#define MAKELPARAM(l, h) ((LPARAM)(DWORD)MAKELONG(l, h))
#define MAKELRESULT(l, h) ((LRESULT)(DWORD)MAKELONG(l, h))
// The cast to SHORT restores the sign that LOWORD drops: a low word of 0xFFFB gives -5, not 65531.
// Coordinates left of or above the origin depend on it.
#define GET_X_LPARAM(lp) ((int)(SHORT)LOWORD(lp))
#define GET_Y_LPARAM(lp) ((int)(SHORT)HIWORD(lp))
// The id travels as the pointer's value with all higher bits zero, so the result must not be
// dereferenced; test with IS_INTRESOURCE first. A null pointer passes that test too.
#define MAKEINTRESOURCEA(i) ((LPSTR)((ULONG_PTR)((WORD)(i))))
#define MAKEINTRESOURCE MAKEINTRESOURCEA
#define IS_INTRESOURCE(p) ((((ULONG_PTR)(p)) >> 16) == 0)

// Red sits in the lowest byte, the reverse of the 0xRRGGBB notation: RGB(255, 128, 0) is
// 0x000080FF.
#define RGB(r, g, b) ((COLORREF)(((BYTE)(r) | ((WORD)((BYTE)(g)) << 8)) | (((DWORD)(BYTE)(b)) << 16)))
#define GetRValue(rgb) (LOBYTE(rgb))
#define GetGValue(rgb) (LOBYTE(((WORD)(rgb)) >> 8))
#define GetBValue(rgb) (LOBYTE((rgb) >> 16))
#define PALETTERGB(r, g, b) (0x02000000 | RGB(r, g, b))
#define PALETTEINDEX(i) ((COLORREF)(0x01000000 | (DWORD)(WORD)(i)))

// All bits set, hence not null: a null check does not catch it, and calls that fail with this
// value need an explicit comparison.
#define INVALID_HANDLE_VALUE ((HANDLE)(LONG_PTR)-1)

// Last error of the calling thread.
DWORD GetLastError();
// Lets a caller clear the value before a call whose result alone is ambiguous. Read the error
// right after the failure, since a later call may overwrite it.
void SetLastError(DWORD error);

// The L suffix makes these constants 64 bits wide on 64-bit Linux; they are all positive, so
// comparing them with the DWORD from GetLastError loses nothing.
#define ERROR_SUCCESS 0L
#define NO_ERROR 0L
#define ERROR_INVALID_FUNCTION 1L
#define ERROR_FILE_NOT_FOUND 2L
#define ERROR_PATH_NOT_FOUND 3L
#define ERROR_TOO_MANY_OPEN_FILES 4L
#define ERROR_ACCESS_DENIED 5L
#define ERROR_INVALID_HANDLE 6L
#define ERROR_NOT_ENOUGH_MEMORY 8L
#define ERROR_INVALID_DATA 13L
#define ERROR_OUTOFMEMORY 14L
#define ERROR_INVALID_DRIVE 15L
#define ERROR_NO_MORE_FILES 18L
#define ERROR_WRITE_FAULT 29L
#define ERROR_READ_FAULT 30L
#define ERROR_HANDLE_EOF 38L
#define ERROR_NOT_SUPPORTED 50L
#define ERROR_FILE_EXISTS 80L
#define ERROR_INVALID_PARAMETER 87L
#define ERROR_BROKEN_PIPE 109L
#define ERROR_DISK_FULL 112L
#define ERROR_CALL_NOT_IMPLEMENTED 120L
#define ERROR_INSUFFICIENT_BUFFER 122L
#define ERROR_INVALID_NAME 123L
#define ERROR_MOD_NOT_FOUND 126L
#define ERROR_PROC_NOT_FOUND 127L
#define ERROR_DIR_NOT_EMPTY 145L
#define ERROR_BAD_PATHNAME 161L
#define ERROR_ALREADY_EXISTS 183L
#define ERROR_BAD_EXE_FORMAT 193L
#define ERROR_ENVVAR_NOT_FOUND 203L
#define ERROR_MORE_DATA 234L
#define ERROR_NO_MORE_ITEMS 259L
#define ERROR_INVALID_ADDRESS 487L
#define ERROR_ARITHMETIC_OVERFLOW 534L
#define ERROR_NOACCESS 998L
#define ERROR_CANTOPEN 1011L
#define ERROR_CANTREAD 1012L
#define ERROR_CANTWRITE 1013L
#define ERROR_REGISTRY_CORRUPT 1015L
#define ERROR_KEY_DELETED 1018L
#define ERROR_INVALID_WINDOW_HANDLE 1400L
#define ERROR_INVALID_MENU_HANDLE 1401L
#define ERROR_CANNOT_FIND_WND_CLASS 1407L
#define ERROR_CLASS_ALREADY_EXISTS 1410L
#define ERROR_CLASS_DOES_NOT_EXIST 1411L
#define ERROR_RESOURCE_DATA_NOT_FOUND 1812L
#define ERROR_RESOURCE_TYPE_NOT_FOUND 1813L
#define ERROR_RESOURCE_NAME_NOT_FOUND 1814L
#define ERROR_RESOURCE_LANG_NOT_FOUND 1815L
#define ERROR_TIMEOUT 1460L
// A result of the wait calls, distinct from ERROR_TIMEOUT, which is a last-error code.
#define WAIT_TIMEOUT 258L
#ifndef WAIT_OBJECT_0
#define WAIT_OBJECT_0 0x00000000L
#endif
#ifndef WAIT_ABANDONED_0
#define WAIT_ABANDONED_0 0x00000080L
#endif
#ifndef WAIT_FAILED
// Unsuffixed, so it is an unsigned int that equals a DWORD with all bits set. INFINITE has the
// same value but is a timeout argument, not a result.
#define WAIT_FAILED 0xFFFFFFFF
#endif
#ifndef INFINITE
#define INFINITE 0xFFFFFFFF
#endif
#define ERROR_INVALID_INDEX 1413L
#define ERROR_INVALID_THREAD_ID 1444L
#define ERROR_MESSAGE_SYNC_ONLY 1159L
#define ERROR_NO_SYSTEM_RESOURCES 1450L
#define ERROR_NOT_ENOUGH_QUOTA 1816L
#define ERROR_TLW_WITH_WSCHILD 1406L
#define ERROR_INVALID_GW_COMMAND 1405L
#define ERROR_CLASS_HAS_WINDOWS 1412L
#define ERROR_WINDOW_OF_OTHER_THREAD 1408L
#define ERROR_NO_TIMER_RESOURCES 1180L
