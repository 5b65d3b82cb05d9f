/*
 * Wraps a std::string whose characters are single bytes, so lengths and positions count bytes.
 * Text enters and leaves as UTF-8 only through FromUtf8 and ToUtf8. The archive operators store a
 * length followed by that many bytes, and both sides must keep to this layout.
 */
#include "RMBCString.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <vector>

#include "RArchive.h"
#include "win/codepage.h"

RCharacter RMBCStringIterator::operator*() const { return (*fString)[fIndex]; }

RMBCString::RMBCString(const char* text) : fText(text ? text : "") {}

RMBCString::RMBCString(const char* text, uint32_t length) : fText(text ? std::string(text, length) : std::string()) {}

RMBCString::RMBCString(const RCharacter& character) : fText(1, character.GetByte()) {}

RMBCString::RMBCString(uint32_t count, const RCharacter& character) : fText(count, character.GetByte()) {}

RMBCString RMBCString::FromUtf8(const std::string& utf8) { return RMBCString(win::AnsiFromUtf8(utf8)); }

std::string RMBCString::ToUtf8() const { return win::Utf8FromAnsi(fText); }

RCharacter RMBCString::operator[](uint32_t index) const {
  // An index past the end yields a default character instead of failing.
  return index < fText.size() ? RCharacter(fText[index]) : RCharacter();
}

RMBCString& RMBCString::operator=(const char* text) {
  fText = text ? text : "";
  return *this;
}

RMBCString& RMBCString::operator+=(const char* text) {
  if (text) fText += text;
  return *this;
}

RMBCString& RMBCString::operator+=(const RCharacter& character) {
  fText += character.GetByte();
  return *this;
}

int RMBCString::Compare(const RMBCString& other) const {
  const int result = fText.compare(other.fText);
  return result < 0 ? -1 : result > 0 ? 1 : 0;
}

// Compares byte by byte in lower case; when one text is the start of the other, the shorter comes
// first, so "ab" against "ABC" gives -1.
int RMBCString::CompareNoCase(const RMBCString& other) const {
  const size_t common = std::min(fText.size(), other.fText.size());
  for (size_t i = 0; i < common; ++i) {
    const uint16_t a = RCharacter(fText[i]).ToLower();
    const uint16_t b = RCharacter(other.fText[i]).ToLower();
    if (a != b) return a < b ? -1 : 1;
  }
  return fText.size() < other.fText.size() ? -1 : fText.size() > other.fText.size() ? 1 : 0;
}

void RMBCString::ToLower() {
  for (char& c : fText) c = RCharacter(c).ToLower().GetByte();
}

void RMBCString::ToUpper() {
  for (char& c : fText) c = RCharacter(c).ToUpper().GetByte();
}

void RMBCString::Reverse() { std::reverse(fText.begin(), fText.end()); }

int32_t RMBCString::Find(const RMBCString& pattern, uint32_t start) const {
  // A start equal to the length is allowed, because an empty pattern is still found there.
  if (start > fText.size()) return -1;
  const std::string::size_type at = fText.find(pattern.fText, start);
  return at == std::string::npos ? -1 : static_cast<int32_t>(at);
}

int32_t RMBCString::Find(const RCharacter& character, uint32_t start) const {
  if (start >= fText.size()) return -1;
  const std::string::size_type at = fText.find(character.GetByte(), start);
  return at == std::string::npos ? -1 : static_cast<int32_t>(at);
}

RMBCString RMBCString::Left(uint32_t count) const { return RMBCString(fText.substr(0, count)); }

RMBCString RMBCString::Right(uint32_t count) const {
  // The test comes first because the unsigned subtraction would wrap for a count above the length.
  return count >= fText.size() ? *this : RMBCString(fText.substr(fText.size() - count));
}

RMBCString RMBCString::Mid(uint32_t start, uint32_t count) const {
  return start >= fText.size() ? RMBCString() : RMBCString(fText.substr(start, count));
}

uint32_t RMBCString::Replace(const RMBCString& pattern, const RMBCString& replacement) {
  // An empty pattern matches at every position, so the loop below would not end with an empty
  // replacement.
  if (pattern.fText.empty()) return 0;
  uint32_t count = 0;
  std::string::size_type at = 0;
  while ((at = fText.find(pattern.fText, at)) != std::string::npos) {
    fText.replace(at, pattern.fText.size(), replacement.fText);
    // Continues behind the inserted text, so a replacement that contains the pattern is not
    // replaced again: "a" to "aa" in "aba" gives "aabaa" and a count of 2.
    at += replacement.fText.size();
    ++count;
  }
  return count;
}

void RMBCString::Format(const char* format, ...) {
  va_list arguments;
  va_start(arguments, format);
  // The measuring pass uses up its argument list, so it works on a copy and leaves the original
  // for the real pass.
  va_list copy;
  va_copy(copy, arguments);
  const int needed = std::vsnprintf(nullptr, 0, format, copy);
  va_end(copy);
  // Negative means a formatting error and zero an empty result; both leave the string empty.
  if (needed <= 0) {
    fText.clear();
  } else {
    // The extra byte holds the terminator that vsnprintf writes. The separate buffer also keeps
    // arguments that point into this string valid until formatting is done.
    std::vector<char> buffer(static_cast<size_t>(needed) + 1);
    std::vsnprintf(buffer.data(), buffer.size(), format, arguments);
    fText.assign(buffer.data(), static_cast<size_t>(needed));
  }
  va_end(arguments);
}

RArchive& operator<<(RArchive& archive, const RMBCString& string) {
  archive << string.GetDataLength();
  if (string.GetDataLength() > 0) archive.Write(string.GetDataLength(), string.GetBuffer());
  return archive;
}

RArchive& operator>>(RArchive& archive, RMBCString& string) {
  uint32_t length = 0;
  archive >> length;
  // Read piece by piece: a damaged length meets the end of the data before it makes a
  // huge string.
  std::string text;
  char piece[4096];
  while (text.size() < length) {
    // A length of 10000 is read as 4096, 4096 and 1808 bytes.
    const uint32_t count = std::min<uint32_t>(sizeof piece, length - static_cast<uint32_t>(text.size()));
    archive.Read(count, piece);
    text.append(piece, count);
  }
  // Assigned only after the last piece, so an exception while reading leaves the target as it was.
  string = RMBCString(std::move(text));
  return archive;
}
