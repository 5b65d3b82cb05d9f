// Locales: Italian (the user's and the system's), English (United States and United
// Kingdom), German, French and Spanish, with the values Windows gives them; number
// formats; case mapping and sort keys of 1252 text through ICU collation.
#pragma once

#include "win/base.h"
#include "win/constants.h"

#define LANG_GERMAN 0x07
#define LANG_SPANISH 0x0A
#define LANG_FRENCH 0x0C
#define SUBLANG_SYS_DEFAULT 0x02
#define SUBLANG_ENGLISH_UK 0x02
#define SUBLANG_SPANISH_MODERN 0x03
#define SORT_DEFAULT 0x0
#define MAKELCID(lgid, srtid) ((DWORD)((((DWORD)((WORD)(srtid))) << 16) | ((DWORD)((WORD)(lgid)))))
#define LANGIDFROMLCID(lcid) ((WORD)(lcid))
#define LOCALE_NEUTRAL 0x0000
#define LOCALE_USER_DEFAULT 0x0400
#define LOCALE_SYSTEM_DEFAULT 0x0800

#define LOCALE_NOUSEROVERRIDE 0x80000000
#define LOCALE_USE_CP_ACP 0x40000000
#define LOCALE_RETURN_NUMBER 0x20000000
#define LOCALE_ILANGUAGE 0x0001
#define LOCALE_SLANGUAGE 0x0002
#define LOCALE_SABBREVLANGNAME 0x0003
#define LOCALE_SCOUNTRY 0x0006
#define LOCALE_SLIST 0x000C
#define LOCALE_IMEASURE 0x000D
#define LOCALE_SDECIMAL 0x000E
#define LOCALE_STHOUSAND 0x000F
#define LOCALE_SGROUPING 0x0010
#define LOCALE_IDIGITS 0x0011
#define LOCALE_ILZERO 0x0012
#define LOCALE_SPOSITIVESIGN 0x0050
#define LOCALE_SNEGATIVESIGN 0x0051
#define LOCALE_SENGLANGUAGE 0x1001
#define LOCALE_SENGCOUNTRY 0x1002
#define LOCALE_IDEFAULTANSICODEPAGE 0x1004
#define LOCALE_INEGNUMBER 0x1010

#ifndef ERROR_INVALID_FLAGS
#define ERROR_INVALID_FLAGS 1004L
#endif

LCID GetUserDefaultLCID();
LCID GetSystemDefaultLCID();
LCID GetThreadLocale();
LANGID GetUserDefaultLangID();
LANGID GetSystemDefaultLangID();

// Characters written with the zero; with `size` 0 the size needed. 0 with
// ERROR_INSUFFICIENT_BUFFER, ERROR_INVALID_PARAMETER (unknown locale) or ERROR_INVALID_FLAGS
// (unknown type). LOCALE_RETURN_NUMBER writes the I types as a DWORD (size 4).
int GetLocaleInfoA(LCID locale, DWORD type, LPSTR data, int size);

typedef struct _numberfmtA {
  UINT NumDigits;     // digits after the decimal separator, 0..9
  UINT LeadingZero;   // 1: "0,5"; 0: ",5"
  UINT Grouping;      // group sizes from the right as decimal digits, the last repeating: 3, 32; 0 none
  LPSTR lpDecimalSep;
  LPSTR lpThousandSep;
  UINT NegativeOrder;  // 0 "(1,1)", 1 "-1,1", 2 "- 1,1", 3 "1,1-", 4 "1,1 -"
} NUMBERFMTA, *LPNUMBERFMTA;
typedef NUMBERFMTA NUMBERFMT;
typedef LPNUMBERFMTA LPNUMBERFMT;

// `value` is an optional '-', digits and an optional '.' with more digits; it is rounded
// to the format's digits (half away from zero). Without `format` the locale's own values
// apply; with one, `flags` must be 0. Returns the characters written with the zero, or
// with `size` 0 the size needed; 0 with ERROR_INSUFFICIENT_BUFFER, ERROR_INVALID_PARAMETER
// or ERROR_INVALID_FLAGS.
int GetNumberFormatA(LCID locale, DWORD flags, LPCSTR value, const NUMBERFMTA* format, LPSTR number, int size);

#define NORM_IGNORECASE 0x00000001
#define NORM_IGNORENONSPACE 0x00000002
#define NORM_IGNORESYMBOLS 0x00000004
#define NORM_IGNOREKANATYPE 0x00010000
#define NORM_IGNOREWIDTH 0x00020000
#define SORT_STRINGSORT 0x00001000
#define LCMAP_LOWERCASE 0x00000100
#define LCMAP_UPPERCASE 0x00000200
#define LCMAP_SORTKEY 0x00000400
#define LCMAP_BYTEREV 0x00000800
#define CSTR_LESS_THAN 1
#define CSTR_EQUAL 2
#define CSTR_GREATER_THAN 3

// LCMAP_LOWERCASE / LCMAP_UPPERCASE map 1252 letters (a length of -1 includes the zero).
// LCMAP_SORTKEY writes the ICU sort key of the text: weights of each level, levels
// separated by byte 1, the key ended by byte 0, so the bytes before the first 1 are the
// primary weights. NORM_IGNORECASE drops case, NORM_IGNORENONSPACE accents,
// NORM_IGNORESYMBOLS blanks and punctuation; word sort and SORT_STRINGSORT both sort
// hyphens and apostrophes as symbols. Returns the bytes written (the key with its 0),
// or with `destinationSize` 0 the size needed.
int LCMapStringA(LCID locale, DWORD flags, LPCSTR source, int sourceLength, LPSTR destination, int destinationSize);
// CSTR_LESS_THAN, CSTR_EQUAL or CSTR_GREATER_THAN by the same collation; 0 on failure.
int CompareStringA(LCID locale, DWORD flags, LPCSTR first, int firstLength, LPCSTR second, int secondLength);

#define GetLocaleInfo GetLocaleInfoA
#define GetNumberFormat GetNumberFormatA
#define LCMapString LCMapStringA
#define CompareString CompareStringA
