/*
 * Reads RTF bytes one at a time, turns them into tokens and reports the document to a receiver as
 * text runs, special characters and table entries. Read pulls tokens through GetToken and hands
 * them to Route, which sends them to the group stack, the text collector, a table reader or the
 * word handlers. Formatting words derive new specs from current_; an opening brace saves current_
 * with its depth and fallback count, and the closing brace brings them back. Table readers push
 * their closing brace back so that Route still sees it. Malformed input ends the reading with a
 * thrown status.
 */
#include "RTF/MBRTFSTR.h"
#include "CT/SCPLATFORM.h"
#include "win/codepage.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>

namespace {

[[noreturn]] void Fail(int32_t code) { throw code; }

// Plain ASCII tests that no locale changes. ReadChar's -1 at the end of input fails them, which is
// how the loops over letters and digits stop there.
bool IsLetter(int c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsDigit(int c) { return c >= '0' && c <= '9'; }
int HexValue(int c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

stSpecRecord Resolved(const RefCountPtr<stSpec>& spec) {
  stSpecRecord record("Times New Roman", 200);
  spec->Resolve(record);
  return record;
}

// Points spec at a derived spec and leaves the old one as it was, so other holders of the old
// pointer, such as the groups saved on stack_, keep their formatting.
void Derive(RefCountPtr<stSpec>& spec, std::initializer_list<stDelta> deltas) {
  std::unique_ptr<stDeltaIter> iter(stDeltaIter::create());
  for (const stDelta& delta : deltas) iter->Add(delta);
  spec = spec->Derive(*iter);
}

stDelta Set(const char (&id)[5], int32_t value) { return stDelta(stId(id), stOpSet, value); }
stDelta SetTab(int stop, char a, char b, int32_t value) { return stDelta(stTabId(stop, a, b), stOpSet, value); }

stName InternName(stAtomMgr* atoms, const char* bytes, size_t length) {
  std::u16string wide;
  // Through unsigned char, byte 0xE9 becomes unit 0x00E9; a signed char would widen to 0xFFE9.
  for (size_t i = 0; i < length; ++i) wide.push_back(static_cast<unsigned char>(bytes[i]));
  return atoms->Intern(stUnivString{wide.data(), static_cast<int32_t>(wide.size())});
}

// Face names are interned as 8-bit atoms, which hold 255 bytes.
const char* InternFace(stAtomMgr* atoms, const std::vector<char>& name) {
  size_t length = std::min(name.size(), static_cast<size_t>(stAtomMgr::kMaxBytes));
  std::string face(name.data(), length);
  return atoms->Intern(face.c_str());
}

}  // namespace

void rtfToken::Append(int ch) {
  if (length < kTextSize - 1) {
    text[length++] = static_cast<char>(ch);
    text[length] = 0;
  }
}

mbRTFStream::mbRTFStream(stSpecMgr* specs, const RefCountPtr<stSpec>& defaultSpec, stAtomMgr* atoms,
                         clRTFCallback* receiver, void* readContext, scReadFunc read)
    : specs_(specs), atoms_(atoms), receiver_(receiver), readContext_(readContext), read_(read) {
  defaultSpec_ = defaultSpec ? defaultSpec : specs_->GetRoot();
  // Sizes are in twentieths of a point: gsiz 240 is 12 points, and the 720 of tab 0, the default
  // tab spacing, is half an inch.
  Derive(defaultSpec_, {Set("pasp", 0), Set("pbsp", 0), Set("lled", 0), Set("gsiz", 240), Set("gstw", 240),
                        Set("mwsx", 240), Set("mwso", 120), Set("mwsm", 60), Set("hcap", 1), Set("pnum", 0),
                        SetTab(0, 'p', 'o', 720), SetTab(0, 'a', 'l', 1)});
  if (!stIsName(defaultSpec_->GetName())) {
    static const char kName[] = "RTF default spec";
    stName name = InternName(atoms_, kName, sizeof kName - 1);
    if (stIsName(name)) defaultSpec_->SetName(name);
  }
  current_ = defaultSpec_;
}

// Tokenizer ---------------------------------------------------------------

int mbRTFStream::ReadChar() {
  // One byte of lookahead: ReadToken reads one too far at the end of a word or number and gives
  // that byte back here. A failed read and the end of input both answer -1.
  if (pushedChar_ >= 0) {
    int c = pushedChar_;
    pushedChar_ = -1;
    return c;
  }
  unsigned char byte = 0;
  if (read_(readContext_, &byte, 1) != 1) return -1;
  return byte;
}

void mbRTFStream::ReadToken(Mode mode) {
  token_.tokenClass = rtfUnknown;
  token_.major = token_.minor = 0;
  token_.param = rtfNoParam;
  token_.length = 0;
  token_.text[0] = 0;
  token_.overlong = false;
  token_.unicode = rtfToken::kNotUnicode;

  int c = ReadChar();
  if (c < 0) {
    token_.tokenClass = rtfEOF;
    return;
  }
  token_.Append(c);
  if ((c == '{' || c == '}') && mode == kNormal) {
    token_.tokenClass = rtfGroup;
    token_.major = c == '{' ? rtfBeginGroup : rtfEndGroup;
    return;
  }
  if (c != '\\') {
    if (c == '\t') {
      token_.tokenClass = rtfControl;
      token_.major = rtfSpecialChar;
      token_.minor = rtfkw::tab;
    } else {
      // Bytes of 0x80 and above are Windows-1252 text, as every 8-bit text.
      token_.tokenClass = rtfText;
      token_.major = c;
    }
    return;
  }

  c = ReadChar();
  if (c < 0) {
    token_.tokenClass = rtfEOF;
    return;
  }
  token_.Append(c);
  if (IsLetter(c)) {
    char name[rtfToken::kTextSize];
    int32_t nameLength = 0;
    name[nameLength++] = static_cast<char>(c);
    // Letters past the buffer are read and dropped; the word is then unknown.
    while (IsLetter(c = ReadChar())) {
      if (nameLength < rtfToken::kTextSize - 1)
        name[nameLength++] = static_cast<char>(c);
      else
        token_.overlong = true;
      token_.Append(c);
    }
    name[nameLength] = 0;
    bool negative = false;
    if (c == '-') {
      negative = true;
      token_.Append(c);
      c = ReadChar();
    }
    if (IsDigit(c)) {
      int64_t value = 0;
      while (IsDigit(c)) {
        token_.Append(c);
        // Growth stops once value is above kMaxParam, so a long row of digits cannot overflow 64
        // bits. The remaining digits are still read, and the result is cut to the limit before the
        // sign is applied.
        if (value <= kMaxParam) value = value * 10 + (c - '0');
        c = ReadChar();
      }
      if (value > kMaxParam) value = kMaxParam;
      token_.param = static_cast<int32_t>(negative ? -value : value);
    }
    // One space after a control word belongs to the word and is swallowed; another character
    // starts the next token. After "\b text" comes the t, while in "\b\i" the second backslash is
    // given back.
    if (c >= 0 && c != ' ') pushedChar_ = c;
    const rtfKeyword* keyword = token_.overlong ? nullptr : rtfKeywords::Lookup(name);
    if (keyword) {
      token_.tokenClass = rtfControl;
      token_.major = keyword->major;
      token_.minor = keyword->minor;
    } else if (token_.param != rtfNoParam && std::strcmp(name, "u") == 0) {
      // The class stays rtfUnknown here. TakeUnicode, called from GetToken, decides whether the
      // token becomes text or is passed over, so Route does not count it as unknown.
      token_.unicode = rtfToken::kUnicodeChar;
    } else if (token_.param != rtfNoParam && std::strcmp(name, "uc") == 0) {
      token_.unicode = rtfToken::kUnicodeSkip;
    }
    return;
  }
  if (c == '\'') {
    int value = 0;
    for (int i = 0; i < 2; ++i) {
      c = ReadChar();
      int digit = HexValue(c);
      if (digit < 0) {
        // A byte that is not a hex digit is given back and the digits so far count: "\'e9" gives
        // 14 * 16 + 9 = 233, and no digit gives 0, which TextRun leaves out.
        if (c >= 0) pushedChar_ = c;
        break;
      }
      token_.Append(c);
      value = value * 16 + digit;
    }
    token_.tokenClass = rtfText;
    token_.major = value;
    return;
  }
  // In raw mode any remaining symbol is text, "\*" included. Callers tell it from a plain
  // character by token_.text, which keeps the backslash.
  if (c == ':' || c == '{' || c == '}' || c == '\\' || mode == kRaw) {
    token_.tokenClass = rtfText;
    token_.major = c;
    return;
  }
  const char symbol[2] = {static_cast<char>(c), 0};
  if (const rtfKeyword* keyword = rtfKeywords::Lookup(symbol)) {
    token_.tokenClass = rtfControl;
    token_.major = keyword->major;
    token_.minor = keyword->minor;
  }
}

void mbRTFStream::GetToken(Mode mode) {
  // A pushed token comes back as it was read, whatever mode is asked for now, and passes by the
  // line-break and fallback steps because it has been through them.
  if (pushed_.tokenClass != -1) {
    token_ = pushed_;
    pushed_.tokenClass = -1;
    return;
  }
  for (;;) {
    ReadToken(mode);
    if (token_.tokenClass == rtfText && (token_.major == 10 || token_.major == 13)) continue;
    if (fallbackLeft_ > 0) {
      // A group or the end stops the fallback; anything else is one fallback character.
      if (token_.tokenClass != rtfGroup && token_.tokenClass != rtfEOF) {
        --fallbackLeft_;
        continue;
      }
      fallbackLeft_ = 0;
    }
    if (token_.unicode == rtfToken::kNotUnicode || TakeUnicode()) return;
  }
}

bool mbRTFStream::TakeUnicode() {
  // Fallbacks longer than this are not written; the bound keeps a hostile count harmless.
  constexpr int32_t kMaxSkip = 16;
  if (token_.unicode == rtfToken::kUnicodeSkip) {
    unicodeSkip_ = std::clamp(token_.param, 0, kMaxSkip);
    return false;
  }
  // Writers give the UTF-16 unit as a signed 16-bit number.
  const int32_t unit = token_.param < 0 ? token_.param + 65536 : token_.param;
  char byte = '?';
  bool mapped = false;
  // A parameter of -4064 has become 61472 by now. Values outside 1 to 0xFFFF are not converted,
  // and usedDefault turns down Windows' own substitute character.
  if (unit > 0 && unit <= 0xFFFF) {
    const WCHAR wide = static_cast<WCHAR>(unit);
    BOOL usedDefault = FALSE;
    mapped = WideCharToMultiByte(1252, 0, &wide, 1, &byte, 1, nullptr, &usedDefault) == 1 && !usedDefault;
  }
  // A character outside Windows-1252 is read as the writer's fallback, or "?" without one.
  if (!mapped && unicodeSkip_ > 0) return false;
  token_.tokenClass = rtfText;
  token_.major = mapped ? static_cast<unsigned char>(byte) : '?';
  fallbackLeft_ = mapped ? unicodeSkip_ : 0;
  return true;
}

void mbRTFStream::PushBack() {
  // There is room for one token, so a second PushBack before the next GetToken fails.
  if (pushed_.tokenClass != -1) Fail(rtfErrSecondPushBack);
  if (token_.tokenClass == -1) Fail(rtfErrNothingToPushBack);
  pushed_ = token_;
}

// Reads through the end of the group open now; the closing brace is the
// current token afterwards (or the end of input).
void mbRTFStream::SkipGroup() {
  // Counts the groups opened since the call, so a nested closing brace does not end the skip. For
  // "a{b}c}" it goes 0, 1, 0, and the last brace returns.
  int64_t level = 0;
  for (;;) {
    GetToken();
    if (token_.tokenClass == rtfEOF) return;
    if (token_.Is(rtfGroup, rtfBeginGroup)) {
      ++level;
    } else if (token_.Is(rtfGroup, rtfEndGroup)) {
      if (level == 0) return;
      --level;
    }
  }
}

// Parser ------------------------------------------------------------------

void mbRTFStream::Read() {
  Report();
  receiver_->BeginDocument();
  for (;;) {
    GetToken();
    if (token_.tokenClass == rtfEOF) break;
    Route();
  }
  receiver_->EndDocument();
  if (unknown_ > 0) {
    char line[48];
    std::snprintf(line, sizeof line, "%i unknown tokens read.\n", unknown_);
    scplatform::DebugOutput(line);
  }
}

void mbRTFStream::Route() {
  switch (token_.tokenClass) {
    case rtfUnknown:
      ++unknown_;
      return;
    case rtfEOF:
      return;
    case rtfGroup:
      if (token_.major == rtfBeginGroup) {
        // Words inside the group replace current_ without changing the saved spec, so putting the
        // pointer back undoes them. The depth has to return with it, since it counts that spec's
        // derivations.
        stack_.push_back(Group{current_, depth_, unicodeSkip_});
      } else {
        if (stack_.empty()) Fail(rtfErrUnbalanced);
        current_ = stack_.back().spec;
        depth_ = stack_.back().depth;
        unicodeSkip_ = stack_.back().unicodeSkip;
        stack_.pop_back();
        Report();
      }
      return;
    case rtfText:
      TextRun();
      return;
    case rtfControl:
      if (token_.major == rtfDestination)
        Destination();
      else
        Control();
      return;
    default:
      Fail(rtfErrBadClass);
  }
}

void mbRTFStream::TextRun() {
  char run[rtfToken::kTextSize];
  int32_t length = 0;
  for (;;) {
    // A 0 byte would end the receiver's string early.
    if (token_.major != 0) run[length++] = static_cast<char>(token_.major);
    // A full buffer ends the run with its last character already taken, so nothing is pushed back
    // and the next text token starts another run. A token of another class is given back for
    // Route.
    if (length == rtfToken::kTextSize - 1) break;
    GetToken();
    if (token_.tokenClass != rtfText) {
      PushBack();
      break;
    }
  }
  run[length] = 0;
  if (length == 0) return;
  Report();
  receiver_->Text(run);
}

void mbRTFStream::Destination() {
  using namespace rtfkw;
  switch (token_.minor) {
    case fonttbl:
      FontTable();
      return;
    case colortbl:
      ColorTable();
      return;
    case stylesheet:
      StyleSheet();
      return;
    case pict: case NeXTGraphic: case footnote: case ftnsep: case ftnsepc: case ftncn: case header:
    case headerl: case headerr: case headerf: case footer: case footerl: case footerr: case footerf:
    case pn: case object: case do_: case filetbl: case revtbl: case annotation: case atnid: case atnauthor:
    case atntime: case atnicn: case atnref: case atrfstart: case atrfend: case dptxbxtext: case objalias:
    case objclass: case objdata: case objname: case objsect: case objtime: case datafield: case nextfile:
    case template_: case aftncn: case aftnsep: case aftnsepc: case file: case pnseclvl: case pntxta:
    case pntxtb: case info: case fldinst:
      SkipGroup();
      // Route saved the state at this group's opening brace and must see the closing one to
      // restore it. At the end of input there is no brace to give back.
      if (token_.Is(rtfGroup, rtfEndGroup)) PushBack();
      return;
    default:
      return;  // the group's text is read as ordinary text
  }
}

// "{\*\word" with a word the table lacks is an optional destination that
// the reader does not know: the group is skipped, as RTF readers must, so
// that generator names and the like do not arrive as text.
void mbRTFStream::SkipOptionalGroup() {
  // The word after "\*" decides. An unknown one takes its group along; a known one is pushed back,
  // so the receiver hears of optdest first and Route handles the word afterwards.
  GetToken();
  if (token_.tokenClass == rtfUnknown) {
    ++unknown_;
    SkipGroup();
    if (token_.Is(rtfGroup, rtfEndGroup)) PushBack();
    return;
  }
  PushBack();
  const int32_t code = rtfkw::optdest;
  receiver_->SpecialCharacter(&code);
}

void mbRTFStream::Control() {
  switch (token_.major) {
    case rtfVersion:
      receiver_->Version(token_.param);
      return;
    case rtfDefFont:
      defaultFont_ = token_.param == rtfNoParam ? 0 : token_.param;
      return;
    case rtfCharSet: {
      static const int32_t kCodes[] = {1, 0, 2, 3, 4};
      receiver_->CharacterSet(token_.minor >= 0 && token_.minor < 5 ? kCodes[token_.minor] : 5);
      return;
    }
    case rtfSpecialChar: {
      if (token_.minor == rtfkw::optdest) {
        SkipOptionalGroup();
        return;
      }
      // Tab words after a paragraph, page or section break count from stop 1 again, since stop 0
      // holds the default tab spacing.
      if (token_.minor == rtfkw::page || token_.minor == rtfkw::par || token_.minor == rtfkw::sect) tabIndex_ = 1;
      const int32_t code = token_.minor;
      receiver_->SpecialCharacter(&code);
      return;
    }
    case rtfStyleAttr:
      StyleWord();
      return;
    case rtfDocAttr:
    case rtfSectAttr:
    case rtfTblAttr:
    case rtfParAttr:
    case rtfCharAttr:
    case rtfPosAttr:
      ApplyWord(current_, depth_, token_);
      Report();
      return;
    default:
      return;
  }
}

void mbRTFStream::StyleWord() {
  const int32_t minor = token_.minor;
  if ((minor != rtfkw::s && minor != rtfkw::cs && minor != rtfkw::ds) || token_.param == rtfNoParam) return;
  RTFStyle* style = styles_.Find(token_.param);
  if (!style || !style->spec_) return;
  // An additive style lays its own deltas over current_ and adds one derivation. Another style
  // replaces current_ whole, which drops formatting set earlier in the group and starts the count
  // at 0.
  if (style->additive_) {
    if (depth_ >= kMaxSpecDepth) return;
    ++depth_;
    std::unique_ptr<stDeltaIter> deltas(style->spec_->NewDeltaIter());
    current_ = current_->Derive(*deltas);
  } else {
    current_ = style->spec_;
    depth_ = 0;
    if (style->kind_ == rtfParaStyle || style->kind_ == rtfSectStyle) tabIndex_ = 1;
  }
  Report();
}

// Spec words ----------------------------------------------------------------

void mbRTFStream::ApplyWord(RefCountPtr<stSpec>& spec, int32_t& depth, const rtfToken& token) {
  // Specs are derived one from another, so depth bounds the chain that input can build; past
  // kMaxSpecDepth, words are ignored. pard goes back to a stored spec and is therefore let through
  // at the limit and resets the count. Words that change nothing count too.
  if (token.IsControl(rtfParAttr, rtfkw::pard)) {
    depth = 0;
  } else {
    if (depth >= kMaxSpecDepth) return;
    ++depth;
  }
  switch (token.major) {
    case rtfDocAttr:
      ApplyDocWord(spec, token);
      return;
    case rtfParAttr:
      ApplyParWord(spec, token);
      return;
    case rtfCharAttr:
      ApplyCharWord(spec, token);
      return;
    default:
      return;  // section, table and position words change nothing
  }
}

void mbRTFStream::ApplyDocWord(RefCountPtr<stSpec>& spec, const rtfToken& token) {
  const bool has = token.param != rtfNoParam;
  const int32_t n = has ? token.param : 0;
  switch (token.minor) {
    case rtfkw::deftab:
      Derive(spec, {SetTab(0, 'p', 'o', n), SetTab(0, 'a', 'l', 1)});
      return;
    case rtfkw::widowctrl:
      Derive(spec, {Set("plbb", 2), Set("plab", 2)});
      return;
    case rtfkw::deflang:
      Derive(spec, {Set("hlan", rtfEngineLanguage(n))});
      return;
    case rtfkw::hyphauto:
      Derive(spec, {Set("hyph", has ? n : 1)});
      return;
    case rtfkw::hyphcaps:
      Derive(spec, {Set("hcap", has ? n : 1)});
      return;
    case rtfkw::hyphconsec:
      Derive(spec, {Set("hmxl", n)});
      return;
    default:
      return;
  }
}

void mbRTFStream::ApplyParWord(RefCountPtr<stSpec>& spec, const rtfToken& token) {
  using namespace rtfkw;
  const bool has = token.param != rtfNoParam;
  const int32_t n = has ? token.param : 0;
  const int stop = tabIndex_;
  switch (token.minor) {
    case pard: {
      RTFStyle* normal = styles_.Find(0);
      // Goes back to style 0, or to the default spec while the style sheet has supplied none.
      spec = normal && normal->spec_ ? normal->spec_ : defaultSpec_;
      tabIndex_ = 1;
      return;
    }
    case ql: Derive(spec, {Set("llef", 1)}); return;
    case qr: Derive(spec, {Set("lrig", 1)}); return;
    case qj: Derive(spec, {Set("ljus", 1)}); return;
    case qc: Derive(spec, {Set("lcen", 1)}); return;
    case fi: Derive(spec, {Set("lnmi", 1), Set("lind", n)}); return;
    case li: Derive(spec, {Set("llbi", n)}); return;
    case ri: Derive(spec, {Set("lrbi", n)}); return;
    case sb: Derive(spec, {Set("pasp", n)}); return;
    case sa: Derive(spec, {Set("pbsp", n)}); return;
    case sl: Derive(spec, {Set("labs", 1), Set("lled", std::abs(n))}); return;
    case keep: Derive(spec, {Set("pnob", 1)}); return;
    case keepn: Derive(spec, {Set("pkwn", 1)}); return;
    case tx:
    case tb:
      if (stop >= 10) return;
      // Alignment and leader words come before the position, and tx finishes the stop.
      // "\tqr\tx1440" sets alignment 2, then position 1440, and moves on; a bare "\tx1440" on an
      // unused stop finds alignment 0 and gets 1, left.
      if (Resolved(spec).tabs[stop].alignment == 0)
        Derive(spec, {SetTab(stop, 'p', 'o', n), SetTab(stop, 'a', 'l', 1)});
      else
        Derive(spec, {SetTab(stop, 'p', 'o', n)});
      ++tabIndex_;
      return;
    case tqr: case tqc: case tqdec:
      // Gives 2 for tqr; the values for tqc and tqdec rest on how far they stand behind tqr in
      // rtfkw, so that order matters.
      if (stop < 10) Derive(spec, {SetTab(stop, 'a', 'l', 2 + (token.minor - tqr))});
      return;
    case tldot: case tlhyph: case tlul: case tlth: case tleq: {
      if (stop >= 10) return;
      const int32_t leader = token.minor == tldot ? 46 : token.minor == tlul ? 95 : token.minor == tleq ? 61 : 45;
      Derive(spec, {SetTab(stop, 'l', 'e', leader)});
      return;
    }
    case hyphpar: Derive(spec, {Set("hyph", has ? n : 1)}); return;
    case nowidctlpar: Derive(spec, {Set("plbb", 0), Set("plab", 0)}); return;
    case widctlpar: Derive(spec, {Set("plbb", 2), Set("plab", 2)}); return;
    default: return;
  }
}

void mbRTFStream::ApplyCharWord(RefCountPtr<stSpec>& spec, const rtfToken& token) {
  using namespace rtfkw;
  const bool has = token.param != rtfNoParam;
  const int32_t n = has ? token.param : 0;
  // A switch word is on without a parameter or with a nonzero one: "\b" and "\b1" add the bit,
  // "\b0" takes it away.
  const bool on = !has || n != 0;
  const int32_t bitsOp = on ? stOpAdd : stOpSub;
  switch (token.minor) {
    case plain: {
      // The settings listed here return to the default spec's values, while indents and tabs stay,
      // because the new spec derives from the current one. gfon is added apart from the list since
      // its value is a pointer, not a 32-bit number.
      const stSpecRecord d = Resolved(defaultSpec_);
      std::unique_ptr<stDeltaIter> iter(stDeltaIter::create());
      iter->Add(Set("gsiz", d.gsiz));
      iter->Add(stDelta(stId("gfon"), stOpSet, static_cast<const void*>(d.gfon)));
      for (const auto& [id, value] : std::initializer_list<std::pair<int32_t, int32_t>>{
               {stId("gfns"), d.gfns}, {stId("gcol"), static_cast<int32_t>(d.gcol)}, {stId("gbsh"), d.gbsh},
               {stId("gsca"), d.gsca}, {stId("gaca"), d.gaca}, {stId("mkrn"), d.mkrn}, {stId("mlso"), d.mlso},
               {stId("mlsm"), d.mlsm}, {stId("mlsx"), d.mlsx}, {stId("mwso"), d.mwso}, {stId("mwsm"), d.mwsm},
               {stId("mwsx"), d.mwsx}, {stId("hyph"), d.hyph}, {stId("hlan"), d.hlan}, {stId("hpre"), d.hpre},
               {stId("hpos"), d.hpos}, {stId("hmin"), d.hmin}, {stId("hmxl"), d.hmxl}, {stId("hacr"), d.hacr},
               {stId("hcap"), d.hcap}, {stId("hchr"), d.hchr}})
        iter->Add(stDelta(id, stOpSet, value));
      spec = spec->Derive(*iter);
      return;
    }
    case b: Derive(spec, {stDelta(stId("gfns"), bitsOp, 2)}); return;
    case i: Derive(spec, {stDelta(stId("gfns"), bitsOp, 1)}); return;
    case strike: Derive(spec, {stDelta(stId("gfns"), bitsOp, 8)}); return;
    case ul: case ulw: case uld: case uldb: Derive(spec, {stDelta(stId("gfns"), bitsOp, 4)}); return;
    case ulnone: Derive(spec, {stDelta(stId("gfns"), stOpSub, 4)}); return;
    case scaps: Derive(spec, {Set("gsca", on ? 1 : 0)}); return;
    case caps: Derive(spec, {Set("gaca", on ? 1 : 0)}); return;
    case v:
      // Hidden text is not removed but coloured white.
      if (on) Derive(spec, {Set("gcol", 0xFFFFFF)});
      return;
    case f: {
      RTFFont* font = fonts_.Find(n);
      // An unknown font number takes the document's default font; when that is missing too, the
      // font stays as it was.
      if (!font) font = fonts_.Find(defaultFont_);
      if (font && font->name_) Derive(spec, {stDelta(stId("gfon"), stOpSet, static_cast<const void*>(font->name_))});
      return;
    }
    case fs: {
      // From one half point up to the largest size word processors offer
      // (1638 points), so that no size overflows the layout's arithmetic.
      const int32_t halfPoints = std::min(std::max(n, 1), 3276);
      // Half points become twentieths of a point: "\fs24" gives 240, and the cap of 3276 gives
      // 32760.
      Derive(spec, {Set("gsiz", 20 * halfPoints / 2)});
      return;
    }
    // Quarter points become twentieths, so 4 gives 20, while expndtw is in twentieths already. The
    // up and dn shifts below count half points: 6 gives 60.
    case expnd: Derive(spec, {Set("mlso", 20 * n / 4)}); return;
    case expndtw: Derive(spec, {Set("mlso", n)}); return;
    case up: Derive(spec, {Set("gbsh", 20 * n / 2)}); return;
    case dn: Derive(spec, {Set("gbsh", -(20 * n / 2))}); return;
    case nosupersub: Derive(spec, {Set("gbsh", 0)}); return;
    case sub:
    case super: {
      // The resolved size is needed because both new values are fractions of the size in force: at
      // 240 the text becomes 144 and shifts by 80.
      const int32_t size = Resolved(spec).gsiz;
      Derive(spec, {Set("gsiz", 3 * size / 5), Set("gbsh", token.minor == sub ? -(size / 3) : size / 3)});
      return;
    }
    case cf: {
      RTFColor* color = colors_.Find(n);
      if (!color) return;
      // An entry without components is the automatic colour: the default's.
      const uint32_t value = color->IsSet()
                                 ? static_cast<uint32_t>(color->red_ + 256 * color->green_ + 65536 * color->blue_)
                                 : Resolved(defaultSpec_).gcol;
      // Red is the lowest byte: components 255, 128 and 0 give 255 + 256 * 128 = 33023.
      Derive(spec, {Set("gcol", static_cast<int32_t>(value))});
      return;
    }
    case kerning: Derive(spec, {Set("mkrn", on ? 1 : 0)}); return;
    case lang: Derive(spec, {Set("hlan", rtfEngineLanguage(n))}); return;
    default: return;
  }
}

// Tables --------------------------------------------------------------------

// Collects text up to the end character (-1: none) into out (at most kNameSize
// characters are kept). Nested groups are skipped; a group end stops the
// text and stays the current token for the caller.
void mbRTFStream::ReadText(int end, std::vector<char>& out, int32_t errorAtEnd) {
  for (;;) {
    GetToken();
    if (token_.tokenClass == rtfEOF) Fail(errorAtEnd);
    if (token_.Is(rtfGroup, rtfBeginGroup)) {
      SkipGroup();
      if (token_.tokenClass == rtfEOF) Fail(errorAtEnd);
      continue;
    }
    if (token_.Is(rtfGroup, rtfEndGroup)) return;
    if (token_.tokenClass != rtfText) continue;
    // Both ways out leave the stopping token in token_, so StyleEntry can tell a ';' from a
    // closing brace.
    if (token_.major == end) return;
    if (token_.major != 0 && static_cast<int32_t>(out.size()) < kNameSize) out.push_back(static_cast<char>(token_.major));
  }
}

void mbRTFStream::FontTable() {
  receiver_->BeginFontTable();
  GetToken();
  if (!token_.Is(rtfGroup, rtfEndGroup) && token_.tokenClass != rtfEOF) {
    // The first entry settles the layout for the whole table: entries in braces of their own, or
    // "\f0 ...;" entries one after another. FontEntry expects the entry's first token to be
    // current already, which is why the loop reads one token ahead.
    bool braced;
    if (token_.Is(rtfGroup, rtfBeginGroup))
      braced = true;
    else if (token_.IsControl(rtfCharAttr, rtfkw::f))
      braced = false;
    else
      Fail(rtfErrFontTableLayout);
    for (;;) {
      FontEntry(braced);
      GetToken();
      if (token_.Is(rtfGroup, rtfEndGroup) || token_.tokenClass == rtfEOF) break;
    }
  }
  RTFFont* font = fonts_.Find(defaultFont_);
  // Only now can the default font number be turned into a name. SetDeltas changes the default spec
  // in place, so a current_ that points at it gets the font too; a derived spec would not reach
  // it.
  if (font && font->name_) {
    std::unique_ptr<stDeltaIter> deltas(defaultSpec_->NewDeltaIter());
    deltas->Add(stDelta(stId("gfon"), stOpSet, static_cast<const void*>(font->name_)));
    defaultSpec_->SetDeltas(*deltas);
  }
  receiver_->EndFontTable();
  if (token_.Is(rtfGroup, rtfEndGroup)) PushBack();
}

void mbRTFStream::FontEntry(bool braced) {
  if (braced) {
    if (!token_.Is(rtfGroup, rtfBeginGroup)) Fail(rtfErrNoOpenBrace);
    GetToken();
  }
  // An entry must begin with its number and its family, as in "\f0\froman". After that, words and
  // subgroups may come in any order until the first text character, which is given back so that
  // FontName reads the whole name.
  if (!token_.IsControl(rtfCharAttr, rtfkw::f)) Fail(rtfErrFontNoNumber);
  auto font = std::make_unique<RTFFont>();
  font->number_ = token_.param == rtfNoParam ? 0 : token_.param;
  GetToken();
  if (!token_.Is(rtfControl, rtfFontFamily)) Fail(rtfErrFontNoFamily);
  font->family_ = token_.minor;
  for (;;) {
    GetToken();
    if (token_.tokenClass == rtfEOF || token_.Is(rtfGroup, rtfEndGroup)) Fail(rtfErrFontNoName);
    if (token_.tokenClass == rtfText) {
      PushBack();
      break;
    }
    if (token_.Is(rtfGroup, rtfBeginGroup)) {
      FontSubgroup(*font);
      continue;
    }
    if (token_.tokenClass != rtfControl || token_.major != rtfFontAttr) continue;
    const int32_t n = token_.param == rtfNoParam ? 0 : token_.param;
    switch (token_.minor) {
      case rtfkw::fcharset: font->charSet_ = n; break;
      case rtfkw::fprq: font->pitch_ = n; break;
      case rtfkw::cpg: font->codePage_ = n; break;
      case rtfkw::fontemb:
      case rtfkw::fontfile: SkipGroup(); break;
      default: break;
    }
  }
  FontName(*font, font->name_, ';');
  // After the ';' an alternative name may follow, bare or in a group. Anything else is the closing
  // brace or the next entry and is given back.
  GetToken();
  if (token_.IsControl(rtfFontAttr, rtfkw::falt))
    FontName(*font, font->altName_, ';');
  else if (token_.Is(rtfGroup, rtfBeginGroup))
    FontSubgroup(*font);
  else
    PushBack();
  RTFFont* entry = font.release();
  fonts_.Push(entry);
  receiver_->FontEntry(*entry);
  if (braced) {
    GetToken();
    if (!token_.Is(rtfGroup, rtfEndGroup)) Fail(rtfErrNoCloseBrace);
  }
}

// A group inside a font entry, just past its "{": the alternative name of
// "{\*\falt name}" is kept, any other group (a panose number, an embedded
// font) is skipped.
void mbRTFStream::FontSubgroup(RTFFont& font) {
  for (;;) {
    GetToken();
    if (token_.tokenClass == rtfEOF || token_.Is(rtfGroup, rtfEndGroup)) return;
    // The text is compared because "\*" is looked up as a symbol in normal mode but arrives as
    // text when FontName read it raw and pushed it back.
    const bool star = std::strcmp(token_.text, "\\*") == 0;
    if (star || token_.tokenClass == rtfUnknown) continue;
    if (token_.IsControl(rtfFontAttr, rtfkw::falt)) {
      std::vector<char> name;
      ReadText(-1, name, rtfErrFontNoName);
      if (!name.empty()) font.altName_ = InternFace(atoms_, name);
      return;
    }
    if (token_.Is(rtfGroup, rtfBeginGroup)) {
      SkipGroup();
      continue;
    }
    SkipGroup();
    return;
  }
}

// The name up to the end character, in raw mode: braces are name
// characters, except a brace that opens a group of control words, which is
// a subgroup of the entry.
void mbRTFStream::FontName(RTFFont& font, const char*& target, char end) {
  std::vector<char> name;
  for (;;) {
    GetToken(kRaw);
    if (token_.tokenClass == rtfEOF) Fail(rtfErrFontNoName);
    if (token_.tokenClass != rtfText) continue;
    const int ch = token_.major;
    if (ch == static_cast<unsigned char>(end)) break;
    // An escaped "\{" has the same value, but its text starts with a backslash, so it stays part
    // of the name.
    if (ch == '{' && token_.text[0] == '{') {
      GetToken(kRaw);
      const bool group = token_.tokenClass == rtfControl || token_.tokenClass == rtfUnknown ||
                         std::strcmp(token_.text, "\\*") == 0;
      PushBack();
      if (group) {
        FontSubgroup(font);
        continue;
      }
    }
    if (ch != 0 && static_cast<int32_t>(name.size()) < kNameSize) name.push_back(static_cast<char>(ch));
  }
  if (name.empty()) Fail(rtfErrFontNoName);
  target = InternFace(atoms_, name);
}

void mbRTFStream::ColorTable() {
  receiver_->BeginColorTable();
  int32_t number = 0;
  auto color = std::make_unique<RTFColor>();
  bool started = false;
  for (;;) {
    GetToken();
    if (token_.tokenClass == rtfEOF || token_.tokenClass == rtfGroup) {
      if (started || token_.tokenClass == rtfEOF || token_.major == rtfBeginGroup) Fail(rtfErrColorCut);
      break;
    }
    if (token_.tokenClass == rtfControl && token_.major == rtfColorName) {
      // Clamped to one byte, so that a component cannot spill into its neighbour when the cf word
      // packs the three into one number.
      const int32_t value = std::min(std::max(token_.param == rtfNoParam ? 0 : token_.param, 0), 255);
      if (token_.minor == rtfkw::red) color->red_ = value;
      if (token_.minor == rtfkw::green) color->green_ = value;
      if (token_.minor == rtfkw::blue) color->blue_ = value;
      started = true;
      continue;
    }
    if (!token_.IsText(';')) continue;
    // Entries are numbered by position, as RTF gives them no number. In "{\colortbl;\red255;}" the
    // first ';' closes entry 0 without components and the second closes entry 1, which "\cf1"
    // finds.
    color->number_ = number++;
    RTFColor* entry = color.release();
    colors_.Push(entry);
    receiver_->ColorEntry(*entry);
    color = std::make_unique<RTFColor>();
    started = false;
  }
  receiver_->EndColorTable();
  PushBack();
}

void mbRTFStream::StyleSheet() {
  receiver_->BeginStyleSheet();
  for (;;) {
    GetToken();
    if (token_.Is(rtfGroup, rtfEndGroup) || token_.tokenClass == rtfEOF) break;
    if (!token_.Is(rtfGroup, rtfBeginGroup)) Fail(rtfErrNoOpenBrace);
    StyleEntry();
  }
  receiver_->EndStyleSheet();
  if (token_.Is(rtfGroup, rtfEndGroup)) PushBack();
}

void mbRTFStream::StyleEntry() {
  auto style = std::make_unique<RTFStyle>();
  // A style starts from the default spec with a depth of its own, so its words leave current_ and
  // depth_ of the running text alone.
  RefCountPtr<stSpec> spec = defaultSpec_;
  int32_t depth = 0;
  std::vector<char> name;
  tabIndex_ = 1;
  for (bool open = true; open;) {
    GetToken();
    switch (token_.tokenClass) {
      case rtfEOF:
        Fail(rtfErrNoCloseBrace);
      case rtfGroup:
        if (token_.major == rtfEndGroup) {
          open = false;
        } else {
          SkipGroup();  // keycodes and other destinations inside
          if (token_.tokenClass == rtfEOF) Fail(rtfErrNoCloseBrace);
        }
        break;
      case rtfText:
        if (token_.major == 0) break;
        PushBack();
        // The name is the last part of an entry: after its ';' only the closing brace may come,
        // and a brace without the ';' is accepted too. A style that names no successor is followed
        // by itself.
        if (style->next_ == -1) style->next_ = style->number_;
        ReadText(';', name, rtfErrNoCloseBrace);
        style->hasName_ = true;
        if (!token_.Is(rtfGroup, rtfEndGroup)) GetToken();
        if (!token_.Is(rtfGroup, rtfEndGroup)) Fail(rtfErrNoCloseBrace);
        open = false;
        break;
      case rtfControl: {
        const int32_t n = token_.param == rtfNoParam ? 0 : token_.param;
        if (token_.major == rtfStyleAttr) {
          switch (token_.minor) {
            case rtfkw::sbasedon: style->basedOn_ = n; break;
            case rtfkw::snext: style->next_ = n; break;
            case rtfkw::s:
            case rtfkw::cs:
            case rtfkw::ds:
              style->number_ = n;
              style->kind_ = token_.minor;
              break;
            case rtfkw::additive: style->additive_ = 1; break;
            default: break;
          }
        } else {
          ApplyWord(spec, depth, token_);
        }
        break;
      }
      default:
        break;
    }
  }
  style->name_.assign(name.begin(), name.end());
  // Without a style number the entry must be the Normal style, known by how its name begins, and
  // takes number 0, the one pard looks up.
  if (style->number_ < 0) {
    if (style->name_.compare(0, 6, "Normal") != 0) Fail(rtfErrStyleName);
    style->number_ = 0;
  }
  // A style without formatting words still holds defaultSpec_ itself, so a name already there must
  // stay. When the style's name is in use elsewhere, the spec remains unnamed.
  if (style->hasName_ && !stIsName(spec->GetName())) {
    stName specName = InternName(atoms_, style->name_.data(), style->name_.size());
    if (stIsName(specName) && specs_->IsNameFree(specName)) spec->SetName(specName);
  }
  style->spec_ = spec;
  RTFStyle* entry = style.release();
  styles_.Push(entry);
  receiver_->StyleEntry(*entry);
  // The style's tab words moved this index, which the running text shares.
  tabIndex_ = 1;
}
