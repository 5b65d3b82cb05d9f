// A small RTF reader for the rich edit control: character and paragraph
// properties, font and colour tables, Windows-1252 text with \'hh escapes and
// \u characters; other destinations are skipped.
#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "richedit_internal.h"

namespace win::commctrl::richedit {
namespace {

// Each level keeps a full State copy, so this also bounds the memory that damaged input can take.
constexpr int kMaxDepth = 200;

enum class Destination { Text, FontTable, ColorTable, Skip };

// Formatting state of one group: '{' pushes a copy and '}' drops it, which restores everything the
// group changed, its destination included.
struct State {
  CharFormat format;
  ParaFormat para;
  Destination destination = Destination::Text;
  int unicodeSkip = 1;
  int fontBeingDefined = -1;
  LONG left = 0, firstLine = 0;  // \li and \fi, twips
  // Called after either \li or \fi, in whatever order they come. \li720 with \fi-360 gives
  // startIndent 360 and offset 360, so the other lines stand at 720.
  void SetIndents() {
    // PARAFORMAT measures the first line from the edge and the others from it.
    para.startIndent = left + firstLine;
    para.offset = -firstLine;
  }
};

// Windows-1252 for the Unicode code points it has outside Latin-1.
char FromUnicode(long code) {
  static const struct { long code; unsigned char byte; } table[] = {
      {0x20AC, 0x80}, {0x201A, 0x82}, {0x0192, 0x83}, {0x201E, 0x84}, {0x2026, 0x85}, {0x2020, 0x86},
      {0x2021, 0x87}, {0x02C6, 0x88}, {0x2030, 0x89}, {0x0160, 0x8A}, {0x2039, 0x8B}, {0x0152, 0x8C},
      {0x017D, 0x8E}, {0x2018, 0x91}, {0x2019, 0x92}, {0x201C, 0x93}, {0x201D, 0x94}, {0x2022, 0x95},
      {0x2013, 0x96}, {0x2014, 0x97}, {0x02DC, 0x98}, {0x2122, 0x99}, {0x0161, 0x9A}, {0x203A, 0x9B},
      {0x0153, 0x9C}, {0x017E, 0x9E}, {0x0178, 0x9F}};
  if (code < 0) code += 65536;  // \u takes a signed 16-bit value
  if (code < 0x80 || (code >= 0xA0 && code <= 0xFF)) return static_cast<char>(code);
  for (const auto& e : table)
    if (e.code == code) return static_cast<char>(e.byte);
  return '?';
}

// Holds the parse state over `in` and appends to the caller's `runs`. Parse pushes the first
// State, so Top must not be used before it.
struct Reader {
  const std::string& in;
  size_t pos = 0;
  std::vector<State> stack;
  std::map<int, std::pair<std::string, BYTE>> fonts;
  std::vector<COLORREF> colors;  // entry 0 may be "auto" (an empty first entry)
  bool firstColorAuto = false;
  // red at -1 means that the current colour entry has given no component yet.
  int red = 0, green = 0, blue = 0;
  std::vector<Run>& runs;
  int pendingSkip = 0;  // characters still to skip after \u

  State& Top() { return stack.back(); }

  void AddChar(char c) {
    State& s = Top();
    if (s.destination == Destination::FontTable) {
      if (c == ';') return;
      if (s.fontBeingDefined >= 0) fonts[s.fontBeingDefined].first += c;
      return;
    }
    if (s.destination == Destination::ColorTable) {
      if (c == ';') {
        // For ";\red255\green0\blue0;" the first ';' finds red at -1 and records auto with a black
        // filler, so the real colour gets index 1 and the \cf numbers match.
        if (colors.empty() && red < 0) firstColorAuto = true;
        colors.push_back(RGB(red < 0 ? 0 : red, green, blue));
        red = -1, green = blue = 0;
      }
      return;
    }
    if (s.destination != Destination::Text) return;
    // Characters of equal character and paragraph format gather in one run, paragraph marks
    // included.
    if (!runs.empty() && runs.back().format == s.format && runs.back().para == s.para) {
      runs.back().text += c;
    } else {
      runs.push_back({std::string(1, c), s.format, s.para});
    }
  }

  // A paragraph mark takes the properties in force at it: those of the whole
  // paragraph it ends.
  void EndParagraph() {
    if (Top().destination != Destination::Text) return;
    const ParaFormat& para = Top().para;
    // Walks back to the last mark and gives the new format to everything after it. Text may have
    // joined the run of the paragraph before while the formats were equal: "ab\rcd" then splits
    // into "ab\r" and "cd", and the second takes `para`.
    for (auto it = runs.rbegin(); it != runs.rend(); ++it) {
      size_t mark = it->text.rfind('\r');
      if (mark != std::string::npos) {
        if (mark + 1 < it->text.size()) {
          // Part of this run belongs to the paragraph now ending.
          Run tail{it->text.substr(mark + 1), it->format, para};
          it->text.erase(mark + 1);
          // it.base() is the place right after this run. The insertion invalidates the iterators,
          // so the loop must end here.
          runs.insert(it.base(), tail);
        }
        break;
      }
      it->para = para;
    }
    AddChar('\r');
  }

  void Keyword(const std::string& word, bool hasParam, long param) {
    State& s = Top();
    // \b and \b1 switch on, \b0 switches off.
    auto on = [&] { return !hasParam || param != 0; };
    if (word == "fonttbl") s.destination = Destination::FontTable;
    else if (word == "colortbl") { s.destination = Destination::ColorTable; red = -1; }
    else if (word == "stylesheet" || word == "info" || word == "pict" || word == "object" || word == "header" ||
             word == "footer" || word == "headerl" || word == "headerr" || word == "footerl" || word == "footerr" ||
             word == "footnote" || word == "listtable" || word == "listoverridetable" || word == "revtbl" ||
             word == "generator" || word == "xmlnstbl" || word == "themedata" || word == "datastore")
      s.destination = Destination::Skip;
    else if (s.destination == Destination::FontTable) {
      // Inside the table \f opens an entry, whose name AddChar then collects; in text the same
      // word selects a font.
      if (word == "f") s.fontBeingDefined = static_cast<int>(param), fonts[s.fontBeingDefined] = {"", 0};
      else if (word == "fcharset" && s.fontBeingDefined >= 0) fonts[s.fontBeingDefined].second = static_cast<BYTE>(param);
    } else if (s.destination == Destination::ColorTable) {
      if (word == "red") red = static_cast<int>(param);
      else if (word == "green") green = static_cast<int>(param);
      else if (word == "blue") blue = static_cast<int>(param);
      // An entry that starts with green or blue is still a colour, so red must leave -1.
      if (red < 0 && word != "red") red = 0;
    } else if (word == "b") s.format.bold = on();
    else if (word == "i") s.format.italic = on();
    else if (word == "ul") s.format.underline = on();
    else if (word == "ulnone") s.format.underline = false;
    else if (word == "strike") s.format.strike = on();
    else if (word == "protect") s.format.protect = on();
    else if (word == "fs" && hasParam && param > 0) s.format.height = static_cast<LONG>(std::min(param, 3276L) * 10);
    else if (word == "up") s.format.offset = static_cast<LONG>((hasParam ? param : 6) * 10);
    else if (word == "dn") s.format.offset = -static_cast<LONG>((hasParam ? param : 6) * 10);
    else if (word == "nosupersub") s.format.offset = 0;
    else if (word == "f") {
      // A number that the font table did not define keeps the current face.
      auto font = fonts.find(static_cast<int>(param));
      if (font != fonts.end()) {
        s.format.face = font->second.first;
        s.format.charSet = font->second.second;
      }
    } else if (word == "cf") {
      // Numbers outside the table, and entry 0 when it was empty, fall back to the automatic
      // colour.
      bool usable = param >= 0 && static_cast<size_t>(param) < colors.size() && !(param == 0 && firstColorAuto);
      s.format.autoColor = !usable;
      if (usable) s.format.color = colors[static_cast<size_t>(param)];
    } else if (word == "plain") {
      CharFormat plain;
      auto font = fonts.find(0);
      if (font != fonts.end()) plain.face = font->second.first, plain.charSet = font->second.second;
      // 240 twips are the 12 points RTF starts from, not the 200 of a default CharFormat.
      plain.height = 240;
      s.format = plain;
    } else if (word == "pard") s.para = ParaFormat{}, s.left = s.firstLine = 0;
    else if (word == "ql") s.para.alignment = PFA_LEFT;
    else if (word == "qr") s.para.alignment = PFA_RIGHT;
    else if (word == "qc") s.para.alignment = PFA_CENTER;
    else if (word == "qj") s.para.alignment = PFA_LEFT;
    else if (word == "li") s.left = static_cast<LONG>(param), s.SetIndents();
    else if (word == "ri") s.para.rightIndent = static_cast<LONG>(param);
    else if (word == "fi") s.firstLine = static_cast<LONG>(param), s.SetIndents();
    else if (word == "tx") { if (s.para.tabs.size() < MAX_TAB_STOPS) s.para.tabs.push_back(static_cast<LONG>(param)); }
    else if (word == "par" || word == "sect" || word == "page" || word == "row") EndParagraph();
    else if (word == "line") AddChar('\v');
    else if (word == "tab" || word == "cell") AddChar('\t');
    else if (word == "emdash") AddChar('\x97');
    else if (word == "endash") AddChar('\x96');
    else if (word == "lquote") AddChar('\x91');
    else if (word == "rquote") AddChar('\x92');
    else if (word == "ldblquote") AddChar('\x93');
    else if (word == "rdblquote") AddChar('\x94');
    else if (word == "bullet") AddChar('\x95');
    else if (word == "uc") s.unicodeSkip = static_cast<int>(std::clamp(param, 0L, 10L));
    else if (word == "u") {
      AddChar(FromUnicode(param));
      pendingSkip = s.unicodeSkip;
    }
  }

  void Parse() {
    // ReadRtf has already passed the first '{', so this State stands for the document's group, and
    // the '}' that finds it alone on the stack ends the parse.
    stack.push_back({});
    stack.back().format.height = 240;
    int depthOverflow = 0;
    while (pos < in.size()) {
      char c = in[pos++];
      if (c == '{') {
        // depthOverflow counts the groups not pushed, so that their closing braces do not pop real
        // ones.
        if (stack.size() >= kMaxDepth) {
          ++depthOverflow;  // too deep: the group's content counts as its parent's
          continue;
        }
        stack.push_back(Top());
        // Text in a group nested inside a font entry must not join that font's name.
        stack.back().fontBeingDefined = -1;
        pendingSkip = 0;
      } else if (c == '}') {
        if (depthOverflow > 0) --depthOverflow;
        else if (stack.size() > 1) stack.pop_back();
        else break;  // the document's group closed
      } else if (c == '\\') {
        if (pos >= in.size()) break;
        char next = in[pos];
        if (std::isalpha(static_cast<unsigned char>(next))) {
          size_t start = pos;
          while (pos < in.size() && std::isalpha(static_cast<unsigned char>(in[pos])) && pos - start < 32) ++pos;
          std::string word = in.substr(start, pos - start);
          bool hasParam = false, negative = false;
          long param = 0;
          if (pos < in.size() && in[pos] == '-') negative = true, ++pos;
          size_t digits = 0;
          while (pos < in.size() && std::isdigit(static_cast<unsigned char>(in[pos]))) {
            // Nine digits fit a 32-bit long; further ones are read past without counting.
            if (digits++ < 9) param = param * 10 + (in[pos] - '0');
            hasParam = true;
            ++pos;
          }
          if (negative) param = -param;
          // One space ends the word and is not text; a second one would be.
          if (pos < in.size() && in[pos] == ' ') ++pos;
          if (pendingSkip > 0 && word != "u") {
            --pendingSkip;
            continue;
          }
          Keyword(word, hasParam, param);
        } else if (next == '\'') {
          pos++;
          char hex[3] = {0, 0, 0};
          for (int i = 0; i < 2 && pos < in.size(); ++i) hex[i] = in[pos++];
          char* end = nullptr;
          long value = std::strtol(hex, &end, 16);
          if (pendingSkip > 0) {
            --pendingSkip;
            continue;
          }
          if (end != hex) AddChar(static_cast<char>(value));
        } else {
          ++pos;
          // Holds until this group closes, or until a \fonttbl or \colortbl after it sets another
          // destination.
          if (next == '*') Top().destination = Destination::Skip;
          else if (next == '~') AddChar('\xA0');
          else if (next == '-') continue;  // optional hyphen
          else if (next == '_') AddChar('-');
          else if (next == '\r' || next == '\n') EndParagraph();
          else if (next == '\\' || next == '{' || next == '}') AddChar(next);
        }
      } else if (c == '\r' || c == '\n') {
        // Bare line ends in the source are not text and do not use up pendingSkip.
        continue;
      } else if (pendingSkip > 0) {
        --pendingSkip;
      } else {
        AddChar(c);
      }
    }
  }
};

}  // namespace

bool ReadRtf(const std::string& rtf, std::vector<Run>& runs) {
  size_t start = rtf.find_first_not_of(" \t\r\n");
  // Returns before touching `runs`, so they stay as they were when the input is refused.
  if (start == std::string::npos || rtf.compare(start, 5, "{\\rtf") != 0) return false;
  // The values follow the order of Reader's members, so a new member must be fitted in here too.
  Reader reader{rtf, start + 1, {}, {}, {}, false, -1, 0, 0, runs};
  reader.Parse();
  return true;
}

}  // namespace win::commctrl::richedit
