// Code pages and 8-bit text. The ANSI code page is Windows-1252, as on the Windows the
// system was made for: every "A" call and every stored 8-bit string holds 1252 bytes.
// The helpers in namespace win convert at the Linux edges (file names, fonts, display,
// terminal), which speak UTF-8.
#pragma once

#include "win/base.h"

#define CP_ACP 0
#define CP_OEMCP 1
#define CP_MACCP 2
#define CP_THREAD_ACP 3
#define CP_UTF8 65001
#define ZYL_CP_WINDOWS_1252 1252

#define MB_PRECOMPOSED 0x00000001
#define MB_COMPOSITE 0x00000002
#define MB_USEGLYPHCHARS 0x00000004
#define MB_ERR_INVALID_CHARS 0x00000008

#define WC_DISCARDNS 0x00000010
#define WC_SEPCHARS 0x00000020
#define WC_DEFAULTCHAR 0x00000040
#define WC_ERR_INVALID_CHARS 0x00000080
#define WC_COMPOSITECHECK 0x00000200
#define WC_NO_BEST_FIT_CHARS 0x00000400

#ifndef ERROR_INVALID_FLAGS
#define ERROR_INVALID_FLAGS 1004L
#endif
#ifndef ERROR_NO_UNICODE_TRANSLATION
#define ERROR_NO_UNICODE_TRANSLATION 1113L
#endif

#ifndef RC_INVOKED

#include <cstdarg>
#include <string>
#include <string_view>

typedef CHAR* LPCH;
typedef const CHAR* LPCCH;
typedef WCHAR* LPWCH;
typedef const WCHAR* LPCWCH;

// 1252 for CP_ACP and CP_THREAD_ACP.
UINT GetACP();

// Code pages: CP_ACP, CP_THREAD_ACP, 1252 and CP_UTF8; any other fails with
// ERROR_INVALID_PARAMETER. A length of -1 means "up to and including the terminating
// zero"; a destination size of 0 asks for the size needed. A destination too small
// gives 0 and ERROR_INSUFFICIENT_BUFFER (the part that fitted may have been written).
// Undefined 1252 bytes (0x81, 0x8D, 0x8F, 0x90, 0x9D) map to the C1 controls of the same
// value. Malformed UTF-8 becomes U+FFFD, or fails with ERROR_NO_UNICODE_TRANSLATION
// under MB_ERR_INVALID_CHARS.
int MultiByteToWideChar(UINT codePage, DWORD flags, LPCCH multiByte, int multiByteLength, LPWSTR wide,
                        int wideLength);

// Characters that 1252 lacks become the default character ('?', or the first byte of
// defaultChar) and set *usedDefaultChar; there is no best-fit mapping. For CP_UTF8,
// defaultChar and usedDefaultChar must be null; a lone surrogate becomes U+FFFD, or
// fails with ERROR_NO_UNICODE_TRANSLATION under WC_ERR_INVALID_CHARS.
int WideCharToMultiByte(UINT codePage, DWORD flags, LPCWCH wide, int wideLength, LPSTR multiByte,
                        int multiByteLength, LPCCH defaultChar, LPBOOL usedDefaultChar);

// 1252 has no lead bytes.
BOOL IsDBCSLeadByte(BYTE testChar);
LPSTR CharNextA(LPCSTR current);
LPSTR CharPrevA(LPCSTR start, LPCSTR current);

// Null pointers count as empty strings, as the Windows calls treat them.
int lstrlenA(LPCSTR string);
int lstrlenW(LPCWSTR string);
LPSTR lstrcpyA(LPSTR destination, LPCSTR source);
// Copies at most maxLength - 1 characters and always terminates (maxLength > 0).
LPSTR lstrcpynA(LPSTR destination, LPCSTR source, int maxLength);
LPSTR lstrcatA(LPSTR destination, LPCSTR source);
// Ordered as the ANSI code page's dictionary order: letters by their base letter
// ("a" < "B" < "è" < "f"), then accents, then lower case before upper case.
int lstrcmpA(LPCSTR first, LPCSTR second);
int lstrcmpiA(LPCSTR first, LPCSTR second);

// printf-style formatting into a buffer of at most 1024 bytes, terminator included;
// returns the characters written without the terminator. Supports the conversions of
// the Windows call: %c %d %i %u %x %X %s %ls %S %%, with -, 0, width, precision and the
// h, l and I64 size prefixes; %s takes 1252 text, %ls and %S 16-bit text.
int WINAPIV wsprintfA(LPSTR buffer, LPCSTR format, ...);
int wvsprintfA(LPSTR buffer, LPCSTR format, va_list arguments);

// Case mapping and classes of the ANSI code page (à <-> À, š <-> Š, ÿ <-> Ÿ). A string
// argument is converted in place and returned; a value below 0x10000 (MAKEINTRESOURCE
// style) converts that one character and returns it in the low byte.
LPSTR CharUpperA(LPSTR text);
LPSTR CharLowerA(LPSTR text);
DWORD CharUpperBuffA(LPSTR text, DWORD length);
DWORD CharLowerBuffA(LPSTR text, DWORD length);
BOOL IsCharAlphaA(CHAR ch);
BOOL IsCharAlphaNumericA(CHAR ch);
BOOL IsCharUpperA(CHAR ch);
BOOL IsCharLowerA(CHAR ch);

namespace win {

// The Unicode character of a 1252 byte; always in the Basic Multilingual Plane.
char16_t UnicodeFromAnsi(unsigned char byte);
// The 1252 byte of a code point, or '?' when 1252 has none.
char AnsiFromUnicode(char32_t codePoint);
// Whether 1252 has the code point.
bool IsAnsiRepresentable(char32_t codePoint);

std::string Utf8FromAnsi(std::string_view ansi);
// Characters outside 1252 and malformed UTF-8 become '?'.
std::string AnsiFromUtf8(std::string_view utf8);
std::u16string Utf16FromAnsi(std::string_view ansi);
std::string AnsiFromUtf16(std::u16string_view utf16);
// Malformed UTF-8 becomes U+FFFD.
std::u16string Utf16FromUtf8(std::string_view utf8);
// A lone surrogate becomes U+FFFD.
std::string Utf8FromUtf16(std::u16string_view utf16);

unsigned char AnsiToUpper(unsigned char byte);
unsigned char AnsiToLower(unsigned char byte);

}  // namespace win

#endif  // RC_INVOKED
