// The pieces of an SMTP message body: folding and SMTP transparency, Base64, quoted-
// printable text for 8-bit Windows-1252 text, the Date header and the multipart
// boundary. Header lines are made in mail_headers.h.
#pragma once

#include <cstdint>
#include <ctime>
#include <string>
#include <string_view>

namespace netcore::mime {

// Each line, measured without its line end, in pieces of at most 72 characters (73
// when a break character is the 73rd; otherwise a break after the last space, tab,
// comma, semicolon or hyphen in reach), each piece ending with CR LF. The text's own
// line ends (CR LF, or a lone CR or LF) go out as CR LF, never split.
std::string foldText(std::string_view text);
// A "." at the start of any line gets a second one.
std::string dotStuff(std::string_view text);

// Base64 in lines of 72 characters ending in CR LF; the column carries over between
// calls, so a file can be encoded block by block.
class Base64Writer {
 public:
  std::string encode(const uint8_t* data, size_t length, bool last);

 private:
  void put(std::string& out, char c);
  int mColumn = 0;
  uint8_t mCarry[3] = {};
  int mCarried = 0;
};
std::string base64(std::string_view bytes);  // one Base64Writer over the whole input

bool has8Bit(std::string_view text);
// Quoted-printable (lines of at most 76 characters, soft breaks with "="); CR LF pairs
// stay line ends.
std::string quotedPrintable(std::string_view text);

// "Tue, 01 Dec 2026 18:00:00 +0100": English names and a numeric zone.
std::string dateHeader(std::time_t when);

// Twelve hyphens and two hexadecimal numbers from `seed`, lengthened until the text
// does not hold it.
std::string makeBoundary(std::string_view text, unsigned seed);

bool hasLineBreak(std::string_view text);
// At least 5 characters and at most kMaxAddress, an "@" that is not first, a "."
// after it but not right after it, and a character after that ".".
inline constexpr size_t kMaxAddress = 254;  // an SMTP path without its brackets
bool isValidAddress(std::string_view address);

}  // namespace netcore::mime
