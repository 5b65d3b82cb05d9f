// The 8-bit string of the classes: Windows-1252 bytes, as the ANSI calls take them.
// Positions and lengths count bytes (1252 has one byte per character). Positions out
// of range are clamped, never read past the text: Mid(-2, 3) is Mid(0, 3) and
// Left(99) is the whole string. Case mapping and no-case comparison follow 1252
// ("è" <-> "È"). A null LPCSTR is the empty string.
#pragma once

#include <cstdarg>
#include <string>

#include "win/base.h"
#include "win/resource.h"  // its LoadString macro renames the member below alike everywhere

class CString {
 public:
  CString() = default;
  CString(const CString& other) = default;
  CString(CString&& other) noexcept = default;
  // A MAKEINTRESOURCE value loads that string of the resource module.
  CString(LPCSTR text);  // NOLINT: converts implicitly, as callers expect
  CString(const unsigned char* text);
  // UTF-16 text; characters that 1252 lacks become '?'.
  CString(LPCWSTR text);
  CString(LPCSTR text, int length);
  explicit CString(char ch, int repeat = 1);
  ~CString() = default;

  CString& operator=(const CString& other) = default;
  CString& operator=(CString&& other) noexcept = default;
  CString& operator=(LPCSTR text);
  CString& operator=(const unsigned char* text);
  CString& operator=(LPCWSTR text);
  CString& operator=(char ch);

  int GetLength() const { return static_cast<int>(m_data.size()); }
  BOOL IsEmpty() const { return m_data.empty(); }
  void Empty() { m_data.clear(); }

  // Out-of-range positions throw CInvalidArgException.
  char GetAt(int index) const;
  char operator[](int index) const { return GetAt(index); }
  void SetAt(int index, char ch);

  operator LPCSTR() const { return m_data.c_str(); }
  LPCSTR GetString() const { return m_data.c_str(); }

  CString& operator+=(const CString& text);
  CString& operator+=(LPCSTR text);
  CString& operator+=(char ch);
  void Append(LPCSTR text, int length);

  // Byte order (unsigned), as strcmp: < 0, 0 or > 0.
  int Compare(LPCSTR text) const;
  int CompareNoCase(LPCSTR text) const;
  // The ANSI code page's dictionary order (lstrcmpA / lstrcmpiA).
  int Collate(LPCSTR text) const;
  int CollateNoCase(LPCSTR text) const;

  CString Mid(int first) const;
  CString Mid(int first, int count) const;
  CString Left(int count) const;
  CString Right(int count) const;
  // The leading run of characters that are (are not) in the set.
  CString SpanIncluding(LPCSTR charSet) const;
  CString SpanExcluding(LPCSTR charSet) const;

  CString& MakeUpper();
  CString& MakeLower();
  CString& MakeReverse();

  // Each returns the number of replacements or removals made.
  int Replace(char oldChar, char newChar);
  // An empty or null `oldText` replaces nothing; a null `newText` removes.
  int Replace(LPCSTR oldText, LPCSTR newText);
  int Remove(char ch);
  // Insertion at a position past the end appends. Returns the new length.
  int Insert(int index, char ch);
  int Insert(int index, LPCSTR text);
  // Returns the new length.
  int Delete(int index, int count = 1);

  // Blanks are space, tab, new line, carriage return, vertical tab and form feed.
  CString& TrimLeft();
  CString& TrimLeft(char target);
  CString& TrimLeft(LPCSTR targets);
  CString& TrimRight();
  CString& TrimRight(char target);
  CString& TrimRight(LPCSTR targets);
  CString& Trim();
  CString& Trim(char target);
  CString& Trim(LPCSTR targets);

  // Position of the first match at or after `start`, or -1.
  int Find(char ch, int start = 0) const;
  int Find(LPCSTR text, int start = 0) const;
  int ReverseFind(char ch) const;
  int FindOneOf(LPCSTR charSet) const;

  // printf forms: %d %i %u %o %x %X %c %s %S %ls %f %F %e %E %g %G %a %A %p %%, the
  // flags - + space # 0, width and precision (also as *), and the size prefixes h,
  // hh, l (32-bit, as on Windows), ll, I64, I32, I, z and L. %s takes 1252 text and
  // prints "(null)" for a null pointer; %S and %ls take UTF-16 text. %n writes
  // nothing. An unknown conversion is copied as it stands.
  void Format(LPCSTR format, ...);
  void Format(UINT formatId, ...);
  void FormatV(LPCSTR format, va_list arguments);
  void AppendFormat(LPCSTR format, ...);

  // String `id` of the resource module (AfxGetResourceHandle); FALSE, and the
  // string left as it was, when there is none.
  BOOL LoadString(UINT id);

  // A writable buffer of at least minLength characters plus the terminator, holding
  // the text. Valid until the next call on the string; ReleaseBuffer ends it and takes
  // newLength characters (-1: up to the first zero).
  LPSTR GetBuffer(int minLength);
  LPSTR GetBuffer() { return GetBuffer(0); }
  void ReleaseBuffer(int newLength = -1);
  LPSTR GetBufferSetLength(int newLength);
  void FreeExtra() { m_data.shrink_to_fit(); }

  // Our own edge to the standard library.
  const std::string& Bytes() const { return m_data; }

 private:
  std::string m_data;
};

CString operator+(const CString& a, const CString& b);
CString operator+(const CString& a, LPCSTR b);
CString operator+(LPCSTR a, const CString& b);
CString operator+(const CString& a, char b);
CString operator+(char a, const CString& b);

bool operator==(const CString& a, const CString& b);
bool operator==(const CString& a, LPCSTR b);
bool operator==(LPCSTR a, const CString& b);
bool operator!=(const CString& a, const CString& b);
bool operator!=(const CString& a, LPCSTR b);
bool operator!=(LPCSTR a, const CString& b);
bool operator<(const CString& a, const CString& b);
bool operator<(const CString& a, LPCSTR b);
bool operator<(LPCSTR a, const CString& b);
bool operator>(const CString& a, const CString& b);
bool operator>(const CString& a, LPCSTR b);
bool operator>(LPCSTR a, const CString& b);
bool operator<=(const CString& a, const CString& b);
bool operator<=(const CString& a, LPCSTR b);
bool operator<=(LPCSTR a, const CString& b);
bool operator>=(const CString& a, const CString& b);
bool operator>=(const CString& a, LPCSTR b);
bool operator>=(LPCSTR a, const CString& b);
