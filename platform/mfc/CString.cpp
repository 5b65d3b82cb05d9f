/*
 * Implements a string of ANSI bytes on top of the std::string m_data, with int lengths and indexes
 * at the interface. Wide text is converted on the way in, resource strings come through
 * LoadString, and the printf-style methods build their output apart before storing it. Many edits
 * return the string itself so that calls can be chained. Code that writes through GetBuffer must
 * call ReleaseBuffer afterwards to make the length right again.
 */
#include "mfc/CString.h"

#include <algorithm>
#include <cstring>

#include "mfc/Exceptions.h"
#include "mfc/ModuleState.h"
#include "printf_format.h"
#include "win/codepage.h"
#include "win/resource.h"

namespace {

const char kBlanks[] = " \t\n\r\v\f";

int SignOf(int value) { return value < 0 ? -1 : value > 0 ? 1 : 0; }

std::string AnsiOfWide(LPCWSTR text) {
  if (text == nullptr) return {};
  return win::AnsiFromUtf16(std::u16string_view(text));
}

// strchr also finds a set's terminator, so the zero byte is ruled out first; otherwise embedded
// zeros would count as members of every set.
bool Contains(LPCSTR set, char ch) { return set != nullptr && ch != '\0' && std::strchr(set, ch) != nullptr; }

}  // namespace

CString::CString(LPCSTR text) {
  // A pointer value below 65536 is a resource id, not an address. If the load fails, the string
  // stays empty.
  if (text != nullptr && IS_INTRESOURCE(text)) LoadString(LOWORD(reinterpret_cast<ULONG_PTR>(text)));
  else if (text != nullptr) m_data = text;
}

CString::CString(const unsigned char* text) : CString(reinterpret_cast<LPCSTR>(text)) {}

CString::CString(LPCWSTR text) : m_data(AnsiOfWide(text)) {}

CString::CString(LPCSTR text, int length) {
  if (text != nullptr && length > 0) m_data.assign(text, static_cast<size_t>(length));
}

CString::CString(char ch, int repeat) {
  if (repeat > 0) m_data.assign(static_cast<size_t>(repeat), ch);
}

// Unlike the constructor, this takes no resource ids: text is read as an address.
CString& CString::operator=(LPCSTR text) {
  if (text == nullptr) m_data.clear();
  else m_data = text;  // std::string copes with a text that lies inside m_data
  return *this;
}

CString& CString::operator=(const unsigned char* text) { return *this = reinterpret_cast<LPCSTR>(text); }

CString& CString::operator=(LPCWSTR text) {
  m_data = AnsiOfWide(text);
  return *this;
}

CString& CString::operator=(char ch) {
  m_data.assign(1, ch);
  return *this;
}

char CString::GetAt(int index) const {
  // The index equal to the length is rejected too, so the terminator cannot be read this way.
  if (index < 0 || index >= GetLength()) AfxThrowInvalidArgException();
  return m_data[static_cast<size_t>(index)];
}

void CString::SetAt(int index, char ch) {
  if (index < 0 || index >= GetLength()) AfxThrowInvalidArgException();
  m_data[static_cast<size_t>(index)] = ch;
}

CString& CString::operator+=(const CString& text) {
  m_data += text.m_data;
  return *this;
}

CString& CString::operator+=(LPCSTR text) {
  if (text != nullptr) m_data += text;
  return *this;
}

CString& CString::operator+=(char ch) {
  m_data += ch;
  return *this;
}

void CString::Append(LPCSTR text, int length) {
  if (text != nullptr && length > 0) m_data.append(text, static_cast<size_t>(length));
}

// strcmp stops at the first zero byte, so anything after an embedded zero is ignored. SignOf
// reduces the result to -1, 0 or 1.
int CString::Compare(LPCSTR text) const { return SignOf(std::strcmp(m_data.c_str(), text != nullptr ? text : "")); }

// Compares lower-cased bytes as unsigned values, so bytes above 127 sort after ASCII. Folding to
// lower case affects order: "Z" comes after "_" here, but before it in Compare.
int CString::CompareNoCase(LPCSTR text) const {
  const unsigned char* a = reinterpret_cast<const unsigned char*>(m_data.c_str());
  const unsigned char* b = reinterpret_cast<const unsigned char*>(text != nullptr ? text : "");
  for (;; ++a, ++b) {
    unsigned char la = win::AnsiToLower(*a);
    unsigned char lb = win::AnsiToLower(*b);
    if (la != lb) return la < lb ? -1 : 1;
    if (la == 0) return 0;
  }
}

// lstrcmpA orders by the user's locale, so the result can differ from Compare for the same two
// strings.
int CString::Collate(LPCSTR text) const { return SignOf(lstrcmpA(m_data.c_str(), text)); }

int CString::CollateNoCase(LPCSTR text) const { return SignOf(lstrcmpiA(m_data.c_str(), text)); }

CString CString::Mid(int first) const { return Mid(first, GetLength()); }

// Out-of-range arguments are clamped, not refused. On "abcde", Mid(3, 10) becomes first 3, count 2
// and gives "de". first must be clamped before count, whose limit depends on it.
CString CString::Mid(int first, int count) const {
  first = std::clamp(first, 0, GetLength());
  count = std::clamp(count, 0, GetLength() - first);
  return CString(m_data.data() + first, count);
}

CString CString::Left(int count) const { return Mid(0, count); }

// Clamping count first keeps the start from going negative: Right(9) of "abc" is the whole string.
CString CString::Right(int count) const {
  count = std::clamp(count, 0, GetLength());
  return Mid(GetLength() - count, count);
}

// Returns the longest prefix made only of characters in the set; a null set gives an empty string.
CString CString::SpanIncluding(LPCSTR charSet) const {
  int n = 0;
  while (n < GetLength() && Contains(charSet, m_data[static_cast<size_t>(n)])) ++n;
  return Left(n);
}

// The counterpart stops at the first character in the set, so a null set returns the whole string.
CString CString::SpanExcluding(LPCSTR charSet) const {
  int n = 0;
  while (n < GetLength() && !Contains(charSet, m_data[static_cast<size_t>(n)])) ++n;
  return Left(n);
}

CString& CString::MakeUpper() {
  // The cast to unsigned char keeps bytes above 127 from turning negative before the lookup.
  for (char& c : m_data) c = static_cast<char>(win::AnsiToUpper(static_cast<unsigned char>(c)));
  return *this;
}

CString& CString::MakeLower() {
  for (char& c : m_data) c = static_cast<char>(win::AnsiToLower(static_cast<unsigned char>(c)));
  return *this;
}

CString& CString::MakeReverse() {
  std::reverse(m_data.begin(), m_data.end());
  return *this;
}

int CString::Replace(char oldChar, char newChar) {
  int count = 0;
  for (char& c : m_data) {
    if (c == oldChar) {
      c = newChar;
      ++count;
    }
  }
  return count;
}

int CString::Replace(LPCSTR oldText, LPCSTR newText) {
  // An empty search text would match at every position without advancing, so it is turned away.
  if (oldText == nullptr || *oldText == '\0') return 0;
  const std::string from(oldText);
  const std::string to(newText != nullptr ? newText : "");
  std::string result;
  int count = 0;
  size_t at = 0;
  // Searching resumes after each match in the old text, so inserted text is never searched again.
  // Replacing "aa" with "b" in "aaa" matches once at 0, then copies the last "a", giving "ba" and
  // a count of 1.
  for (size_t hit; (hit = m_data.find(from, at)) != std::string::npos; at = hit + from.size()) {
    result.append(m_data, at, hit - at);
    result += to;
    ++count;
  }
  if (count == 0) return 0;
  result.append(m_data, at, std::string::npos);
  m_data = std::move(result);
  return count;
}

int CString::Remove(char ch) {
  size_t before = m_data.size();
  std::erase(m_data, ch);
  return static_cast<int>(before - m_data.size());
}

int CString::Insert(int index, char ch) {
  index = std::clamp(index, 0, GetLength());
  m_data.insert(static_cast<size_t>(index), 1, ch);
  return GetLength();
}

// An index past the end appends and a negative one inserts at the front. The text is copied first,
// so it may lie inside this string. The result is the new length.
int CString::Insert(int index, LPCSTR text) {
  index = std::clamp(index, 0, GetLength());
  if (text != nullptr) m_data.insert(static_cast<size_t>(index), std::string(text));
  return GetLength();
}

int CString::Delete(int index, int count) {
  // A negative index moves to 0 without shortening count: Delete(-1, 2) on "abcd" leaves "cd".
  index = std::max(index, 0);
  if (index < GetLength() && count > 0)
    m_data.erase(static_cast<size_t>(index), static_cast<size_t>(std::min(count, GetLength() - index)));
  return GetLength();
}

CString& CString::TrimLeft() { return TrimLeft(kBlanks); }
CString& CString::TrimRight() { return TrimRight(kBlanks); }
// Trimming the right end first leaves fewer bytes for the left trim to move.
CString& CString::Trim() { return TrimRight().TrimLeft(); }

CString& CString::TrimLeft(char target) {
  // Turns the character into a one-element set for the general overload; a zero character makes an
  // empty set and trims nothing.
  const char set[2] = {target, '\0'};
  return TrimLeft(set);
}

CString& CString::TrimRight(char target) {
  const char set[2] = {target, '\0'};
  return TrimRight(set);
}

CString& CString::Trim(char target) { return TrimRight(target).TrimLeft(target); }
CString& CString::Trim(LPCSTR targets) { return TrimRight(targets).TrimLeft(targets); }

CString& CString::TrimLeft(LPCSTR targets) {
  size_t n = 0;
  while (n < m_data.size() && Contains(targets, m_data[n])) ++n;
  m_data.erase(0, n);
  return *this;
}

CString& CString::TrimRight(LPCSTR targets) {
  size_t n = m_data.size();
  while (n > 0 && Contains(targets, m_data[n - 1])) --n;
  m_data.resize(n);
  return *this;
}

int CString::Find(char ch, int start) const {
  if (start < 0 || start >= GetLength()) return -1;
  size_t hit = m_data.find(ch, static_cast<size_t>(start));
  return hit == std::string::npos ? -1 : static_cast<int>(hit);
}

int CString::Find(LPCSTR text, int start) const {
  // A start equal to the length is allowed, unlike in the character overload, so an empty text can
  // be found at the very end.
  if (text == nullptr || start < 0 || start > GetLength()) return -1;
  size_t hit = m_data.find(text, static_cast<size_t>(start));
  return hit == std::string::npos ? -1 : static_cast<int>(hit);
}

int CString::ReverseFind(char ch) const {
  size_t hit = m_data.rfind(ch);
  return hit == std::string::npos ? -1 : static_cast<int>(hit);
}

int CString::FindOneOf(LPCSTR charSet) const {
  if (charSet == nullptr) return -1;
  size_t hit = m_data.find_first_of(charSet);
  return hit == std::string::npos ? -1 : static_cast<int>(hit);
}

void CString::Format(LPCSTR format, ...) {
  va_list arguments;
  va_start(arguments, format);
  FormatV(format, arguments);
  va_end(arguments);
}

void CString::Format(UINT formatId, ...) {
  CString format;
  // When the format resource cannot be loaded, the string is emptied so that no old text remains.
  if (!format.LoadString(formatId)) {
    Empty();
    return;
  }
  va_list arguments;
  va_start(arguments, formatId);
  FormatV(format, arguments);
  va_end(arguments);
}

// Formats into a separate buffer, because an argument may point into this very string, as when it
// is formatted into itself with "%s!".
void CString::FormatV(LPCSTR format, va_list arguments) {
  std::string result;
  zyl::mfc::AppendPrintf(result, format, arguments);
  m_data = std::move(result);
}

void CString::AppendFormat(LPCSTR format, ...) {
  va_list arguments;
  va_start(arguments, format);
  std::string tail;
  zyl::mfc::AppendPrintf(tail, format, arguments);
  va_end(arguments);
  m_data += tail;
}

// Retries with buffers of 256, 1024, 4096, 16384 and 65536 bytes. LoadStringA cuts long text
// silently, so a result that fills the buffer is treated as cut: a text of 300 first returns 255,
// then 300 from the next size. On failure, which includes an empty entry, the old contents stay.
BOOL CString::LoadString(UINT id) {
  // A string table entry holds at most 65535 characters.
  for (int size = 256; size <= 65536; size *= 4) {
    std::string buffer(static_cast<size_t>(size), '\0');
    int copied = ::LoadStringA(AfxGetResourceHandle(), id, buffer.data(), size);
    if (copied <= 0) return FALSE;
    if (copied < size - 1 || size == 65536) {
      buffer.resize(static_cast<size_t>(copied));
      m_data = std::move(buffer);
      return TRUE;
    }
  }
  return FALSE;
}

// Grows the string with zero bytes but never shrinks it, and GetLength reports the padded length
// until ReleaseBuffer runs. A later change to the string can invalidate the pointer.
LPSTR CString::GetBuffer(int minLength) {
  if (minLength > GetLength()) m_data.resize(static_cast<size_t>(minLength), '\0');
  return m_data.data();
}

void CString::ReleaseBuffer(int newLength) {
  // A negative length means "up to the first zero byte"; strnlen keeps the search inside the
  // string.
  if (newLength < 0) newLength = static_cast<int>(strnlen(m_data.c_str(), m_data.size()));
  // Can only shorten: a length beyond the current one is cut back to it.
  m_data.resize(static_cast<size_t>(std::min(newLength, GetLength())));
}

LPSTR CString::GetBufferSetLength(int newLength) {
  m_data.resize(static_cast<size_t>(std::max(newLength, 0)), '\0');
  return m_data.data();
}

CString operator+(const CString& a, const CString& b) {
  CString result(a);
  result += b;
  return result;
}
CString operator+(const CString& a, LPCSTR b) {
  CString result(a);
  result += b;
  return result;
}
CString operator+(LPCSTR a, const CString& b) {
  CString result;
  result += a;  // not CString(a): a MAKEINTRESOURCE value is no text here
  result += b;
  return result;
}
CString operator+(const CString& a, char b) {
  CString result(a);
  result += b;
  return result;
}
CString operator+(char a, const CString& b) {
  CString result(a);
  result += b;
  return result;
}

bool operator==(const CString& a, const CString& b) { return a.Bytes() == b.Bytes(); }
// Comparisons with a pointer, and all ordering operators, go through Compare, so a null pointer
// equals an empty string.
bool operator==(const CString& a, LPCSTR b) { return a.Compare(b) == 0; }
bool operator==(LPCSTR a, const CString& b) { return b.Compare(a) == 0; }
bool operator!=(const CString& a, const CString& b) { return !(a == b); }
bool operator!=(const CString& a, LPCSTR b) { return !(a == b); }
bool operator!=(LPCSTR a, const CString& b) { return !(a == b); }
bool operator<(const CString& a, const CString& b) { return a.Compare(b) < 0; }
bool operator<(const CString& a, LPCSTR b) { return a.Compare(b) < 0; }
// With the pointer on the left the operands are swapped, so the test is reversed: a < b is
// computed as b.Compare(a) > 0.
bool operator<(LPCSTR a, const CString& b) { return b.Compare(a) > 0; }
bool operator>(const CString& a, const CString& b) { return a.Compare(b) > 0; }
bool operator>(const CString& a, LPCSTR b) { return a.Compare(b) > 0; }
bool operator>(LPCSTR a, const CString& b) { return b.Compare(a) < 0; }
bool operator<=(const CString& a, const CString& b) { return a.Compare(b) <= 0; }
bool operator<=(const CString& a, LPCSTR b) { return a.Compare(b) <= 0; }
bool operator<=(LPCSTR a, const CString& b) { return b.Compare(a) >= 0; }
bool operator>=(const CString& a, const CString& b) { return a.Compare(b) >= 0; }
bool operator>=(const CString& a, LPCSTR b) { return a.Compare(b) >= 0; }
bool operator>=(LPCSTR a, const CString& b) { return b.Compare(a) <= 0; }
