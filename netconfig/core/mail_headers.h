// Header lines of an SMTP message: display names, encoded words for 8-bit
// Windows-1252 text, MIME parameters and folding, so that no header line passes
// kMaxHeaderLine octets.
#pragma once

#include <string>
#include <string_view>

namespace netcore::mime {

inline constexpr size_t kFoldHeaderAt = 76;     // lines holding encoded words stay within it
inline constexpr size_t kMaxHeaderLine = 998;   // octets, without CR LF
inline constexpr size_t kMaxEncodedWord = 75;

// "Name: value" CR LF, folded before a space wherever the line would pass
// kFoldHeaderAt; a run without spaces that cannot fit kMaxHeaderLine is cut.
std::string headerLine(std::string_view name, std::string_view value);

// "=?windows-1252?Q?...?=" words separated by spaces, the first at most `firstWidth`
// characters and the others at most kMaxEncodedWord; "" for "".
std::string encodedWords(std::string_view text, size_t firstWidth = kMaxEncodedWord);

// The phrase before "<address>": the name itself when it is atoms and spaces; a
// quoted-string (with "\" and the double quote escaped) when it holds specials;
// encoded words when it holds 8-bit bytes or a run too long for a line.
std::string displayName(std::string_view name);

// Unstructured text (the subject): itself, or encoded words when it holds 8-bit bytes.
std::string unstructured(std::string_view text, size_t prefixLength);

// A MIME parameter: `attribute="value"` for short printable ASCII; otherwise the
// extended form `attribute*=windows-1252''%XX...` with continuations
// (`attribute*0*=...; attribute*1*=...`) when long.
std::string parameter(std::string_view attribute, std::string_view value);

}  // namespace netcore::mime
