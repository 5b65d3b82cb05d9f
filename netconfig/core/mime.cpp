/*
 * Turns message text into the lines an SMTP body may carry. Text takes one of two routes: foldText
 * for 7-bit text or quotedPrintable for 8-bit text, and the result then passes through dotStuff,
 * which has to come last because the other two create new line starts. Binary data goes through
 * Base64Writer, the one piece here with state of its own: a column and up to two bytes left over
 * between calls. The remaining functions build or check single values, namely the date, the
 * multipart boundary and addresses.
 */
#include "mime.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace netcore::mime {

namespace {

constexpr size_t kFoldWidth = 72;
// A multiple of four, so a four-character Base64 group is never split across two lines.
constexpr int kBase64Line = 72;
constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr char kHex[] = "0123456789ABCDEF";

bool isBreak(char c) { return c == ' ' || c == '\t' || c == ',' || c == ';' || c == '-'; }

// Folds one line given without its line end; each piece ends with CR LF.
void foldLine(std::string_view line, std::string& out) {
  // Invariant: everything before pos has been written. The loop condition guarantees that line[pos
  // + 72] exists, so the backward search starts inside the line.
  size_t pos = 0;
  while (line.size() - pos > kFoldWidth) {
    size_t end = pos + kFoldWidth;  // no break character: exactly 72
    for (size_t k = pos + kFoldWidth; k > pos; --k) {
      if (isBreak(line[k])) {
        // The break character stays at the end of its piece. With a space at index 72 the piece is
        // 73 characters long; with the last space at index 40 it is 41.
        end = k + 1;
        break;
      }
    }
    out.append(line.substr(pos, end - pos));
    out.append("\r\n");
    pos = end;
  }
  // A break that took the line's last character has already ended the line.
  if (pos < line.size() || line.empty()) {
    out.append(line.substr(pos));
    out.append("\r\n");
  }
}

}  // namespace

// Empty text gives an empty result, and a last line without a line end gains one. "a\n\nb" becomes
// "a", an empty line and "b", each ended by CR LF.
std::string foldText(std::string_view text) {
  std::string out;
  size_t pos = 0;
  while (pos < text.size()) {
    // CR LF, a lone LF or a lone CR ends a line; each goes out as CR LF.
    const size_t end = std::min(text.find_first_of("\r\n", pos), text.size());
    foldLine(text.substr(pos, end - pos), out);
    pos = end;
    // Skipping at most one CR and then at most one LF makes a CR LF pair count once, while two LFs
    // in a row still give an empty line.
    if (pos < text.size() && text[pos] == '\r') ++pos;
    if (pos < text.size() && text[pos] == '\n') ++pos;
  }
  return out;
}

std::string dotStuff(std::string_view text) {
  std::string out;
  out.reserve(text.size() + 8);
  // The text starts right after a header's blank line, so its first character counts as a line
  // start too.
  bool lineStart = true;
  for (char c : text) {
    if (lineStart && c == '.') out.push_back('.');
    out.push_back(c);
    lineStart = c == '\n';
  }
  return out;
}

void Base64Writer::put(std::string& out, char c) {
  out.push_back(c);
  if (++mColumn == kBase64Line) {
    out.append("\r\n");
    mColumn = 0;
  }
}

std::string Base64Writer::encode(const uint8_t* data, size_t length, bool last) {
  std::string out;
  size_t i = 0;
  // n is the number of valid bytes in g; the bytes beyond it may be left from an earlier group and
  // must not be read into v. For the single byte 0x4D, v is 0x4D0000, the indexes are 19 and 16,
  // and the group is "TQ==".
  auto group = [&](const uint8_t* g, int n) {
    const uint32_t v = (uint32_t(g[0]) << 16) | (n > 1 ? uint32_t(g[1]) << 8 : 0) | (n > 2 ? g[2] : 0);
    put(out, kAlphabet[(v >> 18) & 63]);
    put(out, kAlphabet[(v >> 12) & 63]);
    put(out, n > 1 ? kAlphabet[(v >> 6) & 63] : '=');
    put(out, n > 2 ? kAlphabet[v & 63] : '=');
  };
  while (i < length) {
    mCarry[mCarried++] = data[i++];
    if (mCarried == 3) {
      group(mCarry, 3);
      mCarried = 0;
    }
  }
  // Padding may appear only at the end of the data, so an incomplete group waits in mCarry until
  // `last`. A last line shorter than 72 characters gets no CR LF here; the caller adds it.
  if (last && mCarried > 0) {
    group(mCarry, mCarried);
    mCarried = 0;
  }
  return out;
}

std::string base64(std::string_view bytes) {
  Base64Writer writer;
  return writer.encode(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), true);
}

bool has8Bit(std::string_view text) {
  // The loop variable is unsigned because bytes from 0x80 up would compare as negative where char
  // is signed.
  for (unsigned char c : text)
    if (c >= 0x80) return true;
  return false;
}

std::string quotedPrintable(std::string_view text) {
  std::string out;
  size_t column = 0;
  auto emit = [&](std::string_view piece) {
    // The limit is 75, not 76, to leave room for the "=" of a soft break. A coded byte arrives as
    // one piece of three, so it is never torn apart.
    if (column + piece.size() > 75) {
      out.append("=\r\n");
      column = 0;
    }
    out.append(piece);
    column += piece.size();
  };
  for (size_t i = 0; i < text.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
      out.append("\r\n");
      column = 0;
      ++i;
      continue;
    }
    // A space or tab that would end a line is coded as =20 or =09, since mail transport may strip
    // trailing blanks. A lone CR or LF is not a line end here and is coded as well.
    const bool lineEndFollows =
        i + 1 == text.size() || (text[i + 1] == '\r' && i + 2 < text.size() && text[i + 2] == '\n');
    const bool plain = (c >= 33 && c <= 126 && c != '=') || ((c == ' ' || c == '\t') && !lineEndFollows);
    if (plain) {
      const char one = static_cast<char>(c);
      emit(std::string_view(&one, 1));
    } else {
      const char coded[3] = {'=', kHex[c >> 4], kHex[c & 15]};
      emit(std::string_view(coded, 3));
    }
  }
  return out;
}

std::string dateHeader(std::time_t when) {
  static const char* const days[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
  static const char* const months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                       "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  std::tm local{};
  localtime_r(&when, &local);
  // Minutes east of UTC. The sign is printed separately so that -12600 seconds, which is -210
  // minutes, comes out as "-0330", and an offset of -30 minutes keeps its minus as "-0030".
  const long offset = local.tm_gmtoff / 60;
  const long magnitude = offset < 0 ? -offset : offset;
  char text[64];
  std::snprintf(text, sizeof text, "%s, %02d %s %04d %02d:%02d:%02d %c%02ld%02ld", days[local.tm_wday % 7],
                local.tm_mday, months[local.tm_mon % 12], local.tm_year + 1900, local.tm_hour, local.tm_min,
                local.tm_sec, offset < 0 ? '-' : '+', magnitude / 60, magnitude % 60);
  return text;
}

std::string makeBoundary(std::string_view text, unsigned seed) {
  // The same seed gives the same boundary for the same text. Reseeding affects every user of
  // rand() in the process.
  std::srand(seed);
  const unsigned r1 = static_cast<unsigned>(std::rand()) & 0x7fff;
  const unsigned r2 = static_cast<unsigned>(std::rand()) & 0x7fff;
  const unsigned r3 = static_cast<unsigned>(std::rand()) & 0x7fff;
  const unsigned r4 = static_cast<unsigned>(std::rand()) & 0x7fff;
  char start[64];
  std::snprintf(start, sizeof start, "------------%X%X", (r1 << 16) | r2, (r3 << 16) | r4);
  std::string boundary = start;
  size_t from = 0;
  for (size_t at; (at = text.find(boundary, from)) != std::string_view::npos;) {
    const size_t after = at + boundary.size();
    // The added character differs from the one that follows this occurrence, so the longer
    // boundary no longer matches there. Earlier positions did not match the shorter form and
    // cannot match the longer one, which is why the search goes on from at + 1.
    boundary.push_back(after < text.size() && text[after] == '_' ? '?' : '_');
    from = at + 1;
  }
  return boundary;
}

bool hasLineBreak(std::string_view text) { return text.find_first_of("\r\n") != std::string_view::npos; }

bool isValidAddress(std::string_view address) {
  if (address.size() < 5 || address.size() > kMaxAddress) return false;
  const size_t at = address.find('@');
  if (at == std::string_view::npos || at == 0) return false;
  const size_t dot = address.find('.', at + 1);
  if (dot == std::string_view::npos || dot == at + 1) return false;
  return dot + 1 < address.size();
}

}  // namespace netcore::mime
