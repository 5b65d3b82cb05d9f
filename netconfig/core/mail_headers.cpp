/*
 * Turns header names, texts and file names into mail header text that can be folded and carries
 * windows-1252 characters as ASCII. The encoders split long values into pieces separated by
 * spaces, and headerLine breaks lines only at spaces, so the two depend on each other: a value is
 * encoded first and then passed to headerLine. Bytes are encoded one at a time, which suits a
 * single-byte character set, since a split between two bytes cannot cut a character.
 */
#include "mail_headers.h"

#include <algorithm>
#include <cstring>

#include "mime.h"

namespace netcore::mime {

namespace {

constexpr char kHex[] = "0123456789ABCDEF";
constexpr char kWordStart[] = "=?windows-1252?Q?";
constexpr char kWordEnd[] = "?=";
// Both sizeof values count a terminating zero, hence the subtractions: 17 + 2 = 19 characters of
// each encoded word are frame.
constexpr size_t kWordFrame = sizeof kWordStart - 1 + sizeof kWordEnd - 1;
constexpr char kCharsetTag[] = "windows-1252''";
constexpr size_t kMinSegment = 8;  // value characters of one continuation at the least
// The longest run without a space that a display name keeps as written.
constexpr size_t kLongestWord = 60;

bool isAlnum(unsigned char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// RFC 5322 atext: what a display name may hold outside quotes.
bool isAtext(unsigned char c) { return isAlnum(c) || (c != 0 && std::strchr("!#$%&'*+-/=?^_`{|}~", c)); }

bool isPrintableAscii(unsigned char c) { return c >= 0x20 && c < 0x7f; }

// RFC 2231 attribute-char: kept as it is in an extended parameter value.
bool isAttributeChar(unsigned char c) { return isAlnum(c) || (c != 0 && std::strchr("!#$&+-.^_`|~", c)); }

// RFC 2047 Q encoding in a phrase: only these stand for themselves.
void appendQ(std::string& out, unsigned char c) {
  // The underscore stands for a space here, so a real underscore takes the last branch and becomes
  // "=5F".
  if (c == ' ') {
    out.push_back('_');
  } else if (isAlnum(c) || c == '!' || c == '*' || c == '+' || c == '-' || c == '/') {
    out.push_back(static_cast<char>(c));
  } else {
    out.push_back('=');
    out.push_back(kHex[c >> 4]);
    out.push_back(kHex[c & 15]);
  }
}

size_t longestRun(std::string_view text) {
  size_t longest = 0;
  size_t run = 0;
  for (char c : text) {
    run = c == ' ' ? 0 : run + 1;
    longest = std::max(longest, run);
  }
  return longest;
}

}  // namespace

// Each token carries the space before it, so a line begun after a fold starts with the space that
// marks it as a continuation. The value "a b" gives the tokens " a" and " b". The first token is
// never folded away from the name.
std::string headerLine(std::string_view name, std::string_view value) {
  std::string out(name);
  out.push_back(':');
  size_t lineLength = out.size();
  bool lineHasToken = false;
  const std::string rest = " " + std::string(value);
  for (size_t at = 0; at < rest.size();) {
    const size_t next = std::min(rest.find(' ', at + 1), rest.size());
    std::string_view token = std::string_view(rest).substr(at, next - at);
    if (lineHasToken && lineLength + token.size() > kFoldHeaderAt) {
      out.append("\r\n");
      lineLength = 0;
    }
    // A token without spaces cannot be folded, so what exceeds the line limit is dropped.
    if (lineLength + token.size() > kMaxHeaderLine) token = token.substr(0, kMaxHeaderLine - lineLength);
    out.append(token);
    lineLength += token.size();
    lineHasToken = true;
    at = next;
  }
  out.append("\r\n");
  return out;
}

// `firstWidth` is the room for the first word, which shares its line with the header name; later
// words may use kMaxEncodedWord. Readers drop the space between neighbouring encoded words, so the
// text's own spaces travel inside them as underscores.
std::string encodedWords(std::string_view text, size_t firstWidth) {
  std::string out;
  std::string word;
  size_t width = firstWidth;
  auto close = [&] {
    if (!out.empty()) out.push_back(' ');
    out.append(kWordStart).append(word).append(kWordEnd);
    word.clear();
    width = kMaxEncodedWord;
  };
  for (unsigned char c : text) {
    std::string piece;
    appendQ(piece, c);
    // A piece such as "=FC" goes whole into one word. The test for an empty word lets each word
    // take at least one piece, however small the width.
    if (!word.empty() && kWordFrame + word.size() + piece.size() > width) close();
    word += piece;
  }
  if (!word.empty()) close();
  return out;
}

std::string displayName(std::string_view name) {
  constexpr size_t kFromPrefix = sizeof "From: " - 1;
  // "=?" consists of characters allowed outside quotes, but unquoted it could be read as the start
  // of an encoded word.
  bool specials = name.find("=?") != std::string_view::npos;
  bool encode = has8Bit(name) || longestRun(name) > kLongestWord;
  for (unsigned char c : name) {
    if (!isPrintableAscii(c)) encode = true;
    if (c != ' ' && !isAtext(c)) specials = true;
  }
  // Encoding takes precedence over quoting, as an encoded word is not recognised inside quotes.
  // "Smith, J." needs only quotes, because of the comma and the dot.
  if (encode) return encodedWords(name, kFoldHeaderAt - kFromPrefix);
  if (!specials) return std::string(name);
  std::string quoted = "\"";
  for (char c : name) {
    if (c == '"' || c == '\\') quoted.push_back('\\');
    quoted.push_back(c);
  }
  quoted.push_back('"');
  return quoted;
}

std::string unstructured(std::string_view text, size_t prefixLength) {
  if (!has8Bit(text)) return std::string(text);
  // The comparison keeps the unsigned subtraction from wrapping when the prefix is as long as the
  // fold width or longer.
  return encodedWords(text, kFoldHeaderAt > prefixLength ? kFoldHeaderAt - prefixLength : kMaxEncodedWord);
}

// Returns attribute="value" when the value is printable, short enough and free of quotes and
// backslashes. Otherwise it uses the extended form, where a space becomes "%20", either as one
// attribute*= or split into attribute*0*=, attribute*1*= and so on, with only the first piece
// naming the character set.
std::string parameter(std::string_view attribute, std::string_view value) {
  const bool plain = attribute.size() + value.size() + 4 <= kMaxHeaderLine &&
                     std::all_of(value.begin(), value.end(), [](char c) {
                       const auto u = static_cast<unsigned char>(c);
                       return isPrintableAscii(u) && c != '"' && c != '\\';
                     });
  if (plain) return std::string(attribute) + "=\"" + std::string(value) + "\"";
  std::string encoded;
  for (unsigned char c : value) {
    if (isAttributeChar(c)) {
      encoded.push_back(static_cast<char>(c));
    } else {
      encoded.push_back('%');
      encoded.push_back(kHex[c >> 4]);
      encoded.push_back(kHex[c & 15]);
    }
  }
  // Each piece, with the space before it and the ";" after it, fits a folded line.
  const std::string single = std::string(attribute) + "*=" + kCharsetTag;
  if (single.size() + encoded.size() + 2 <= kFoldHeaderAt) return single + encoded;
  std::string out;
  size_t at = 0;
  for (int index = 0; at < encoded.size(); ++index) {
    std::string piece = std::string(attribute) + "*" + std::to_string(index) + "*=";
    if (index == 0) piece += kCharsetTag;
    // Capping the subtracted length leaves room for at least 8 characters even after a long
    // attribute name, and prevents wrapping below zero.
    const size_t room = kFoldHeaderAt - 2 - std::min(piece.size(), kFoldHeaderAt - 2 - kMinSegment);
    size_t end = std::min(at + room, encoded.size());
    // A %XX triple stays within one piece.
    if (end < encoded.size()) {
      // A percent sign in the value is itself encoded, so "%" here always opens a triple. A cut
      // after "%F" of "%FC" moves back two places; with at least 8 characters of room, the piece
      // still advances.
      if (encoded[end - 1] == '%') end -= 1;
      else if (encoded[end - 2] == '%') end -= 2;
    }
    if (index > 0) out.append("; ");
    out.append(piece).append(encoded, at, end - at);
    at = end;
  }
  return out;
}

}  // namespace netcore::mime
