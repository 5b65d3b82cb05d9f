/*
 * Turns a stream of paragraphs into one RTF document by walking the source several times. The
 * first walks gather fonts, colours and styles into lists, from which the tables are sent to the
 * receiver; the last walk sends the text. Styles are found again by spec and kind, so the body can
 * refer only to what the earlier walks collected. Body text gathers in buffer_ and leaves it
 * through FlushRun, while group braces and paragraph ends go straight to the receiver, so waiting
 * text must be flushed before them.
 */
#include "RTF/stRTFWriterImp.h"

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "CT/SCENTRY.h"
#include "RTF/clRTFExporterImp.h"
#include "RTF/rtfKeywords.h"
#include "RTF/stRTFReaderImp.h"
#include "RTF/stTextImportExport.h"
#include "win/codepage.h"

// Resolve works on a record already filled with defaults, so a null spec yields Times New Roman at
// size 200.
stSpecRecord stRTFResolve(const RefCountPtr<stSpec>& spec) {
  stSpecRecord record("Times New Roman", 200);
  if (spec) spec->Resolve(record);
  return record;
}

stRTFWriterImp::stRTFWriterImp(stSpecMgr* specs, stAtomMgr* atoms, clRTFCallback* receiver, stTextImportExport* source,
                               stRTFFontSource* fonts)
    : specs_(specs), atoms_(atoms), receiver_(receiver), source_(source), fontSource_(fonts) {}

stRTFTransporter* stRTFTransporter::createWriter(stSpecMgr* specs, stAtomMgr* atoms, clRTFCallback* receiver,
                                                 stTextImportExport* source, stRTFFontSource* fonts) {
  return new stRTFWriterImp(specs, atoms, receiver, source, fonts);
}

void stRTFWriterImp::Transport() {
  receiver_->BeginDocument();
  Header();
  InfoGroup();
  DocumentGroup();
  Body();
  receiver_->EndDocument();
}

void stRTFWriterImp::Header() {
  receiver_->Version(1);
  receiver_->CharacterSet(1);
  // Must come before the styles: MakeStyle looks up font and colour numbers in these lists, and
  // the colour numbers are final only when this returns.
  CollectFontsAndColors();
  CollectStyles();
  WriteTables();
  CollectStyles();
}

void stRTFWriterImp::InfoGroup() {
  char text[kBufferSize];
  // Braces and backslashes are ready-made RTF here, which works because the exporter writes Text
  // unchanged.
  std::snprintf(text, sizeof text, "{\\%s{\\%s %s}}", rtfKeywords::Name(rtfDestination, rtfkw::info),
                rtfKeywords::Name(rtfDestination, rtfkw::title), "RTF Export");
  Write(text);
}

// Describes the section with the first paragraph's spec; a source without paragraphs sends
// nothing. The style is temporary and stays out of styles_, so it takes no number from nextStyle_.
void stRTFWriterImp::DocumentGroup() {
  source_->Reset();
  RefCountPtr<stSpec> paraSpec;
  if (source_->NextParagraph(paraSpec) < 0) return;
  std::unique_ptr<RTFStyle> style(MakeStyle(paraSpec, rtfSectStyle, 0));
  receiver_->StyleReference(*style);
}

// Visits each paragraph's spec, then the spec of each of its characters,
// skipping a spec equal to the one before.
template <class Visit>
static void ForEachSpec(stTextImportExport& source, Visit&& visit) {
  source.Reset();
  RefCountPtr<stSpec> paraSpec;
  while (source.NextParagraph(paraSpec) >= 0) {
    source.RewindParagraph();
    visit(paraSpec, false);
    // Starting from the paragraph's spec skips leading characters that share it. With paragraph
    // spec P and characters P P A A P B, the visits are P as paragraph, then A, P and B as
    // characters; the Add methods drop repeats.
    RefCountPtr<stSpec> previous = paraSpec;
    RefCountPtr<stSpec> spec;
    char16_t ch = 0;
    while (source.NextChar(ch, spec) != 0) {
      if (spec == previous) continue;
      visit(spec, true);
      previous = spec;
    }
  }
}

void stRTFWriterImp::CollectFontsAndColors() {
  ForEachSpec(*source_, [&](const RefCountPtr<stSpec>& spec, bool) {
    const stSpecRecord record = stRTFResolve(spec);
    AddFont(record);
    AddColor(record);
  });
  int32_t number = 0;
  // An RTF colour table is indexed by position, and Push puts new entries in front, so numbers are
  // given in the order WriteTables walks. Red collected before blue ends as blue 0, red 1. Fonts
  // keep the numbers they were collected with.
  for (RTFColor* color = colors_.Front(); color; color = color->nextcolor_) color->number_ = number++;
}

void stRTFWriterImp::CollectStyles() {
  ForEachSpec(*source_, [&](const RefCountPtr<stSpec>& spec, bool character) {
    AddStyle(spec, character ? rtfWriterCharStyle : rtfWriterParaStyle);
  });
}

void stRTFWriterImp::WriteTables() {
  receiver_->BeginFontTable();
  for (RTFFont* font = fonts_.Front(); font; font = font->nextfont_) receiver_->FontEntry(*font);
  receiver_->EndFontTable();
  receiver_->BeginColorTable();
  for (RTFColor* color = colors_.Front(); color; color = color->nextcolor_) receiver_->ColorEntry(*color);
  receiver_->EndColorTable();
  receiver_->BeginStyleSheet();
  for (RTFStyle* style = styles_.Front(); style; style = style->nextstyle_) receiver_->StyleEntry(*style);
  receiver_->EndStyleSheet();
}

RTFFont* stRTFWriterImp::FindFont(const char* name) const {
  for (RTFFont* font = fonts_.Front(); font; font = font->nextfont_)
    if (font->name_ && name && std::strcmp(font->name_, name) == 0) return font;
  return nullptr;
}

// The entry keeps the pointer from Intern, not the record's own face name, and falls back to the
// default face if Intern yields null.
void stRTFWriterImp::AddFont(const stSpecRecord& record) {
  const char* face = record.gfon ? record.gfon : "Times New Roman";
  if (FindFont(face)) return;
  auto font = std::make_unique<RTFFont>();
  font->number_ = nextFont_++;
  font->name_ = atoms_->Intern(face);
  if (!font->name_) font->name_ = atoms_->Intern("Times New Roman");
  fonts_.Push(font.release());
}

// Compares colours, not indexes, so fonts of equal colour share an entry. 0xFF8040 splits into red
// 64, green 128, blue 255; without a font source the colour is 0, 0, 0.
RTFColor* stRTFWriterImp::FindColor(uint32_t fontIndex) const {
  const uint32_t rgb = fontSource_ ? fontSource_->GetFontColor(fontIndex) : 0;
  const int32_t red = rgb & 0xFF, green = (rgb >> 8) & 0xFF, blue = (rgb >> 16) & 0xFF;
  for (RTFColor* color = colors_.Front(); color; color = color->nextcolor_)
    if (color->red_ == red && color->green_ == green && color->blue_ == blue) return color;
  return nullptr;
}

void stRTFWriterImp::AddColor(const stSpecRecord& record) {
  if (FindColor(record.gcol)) return;
  const uint32_t rgb = fontSource_ ? fontSource_->GetFontColor(record.gcol) : 0;
  auto color = std::make_unique<RTFColor>();
  color->red_ = rgb & 0xFF;
  color->green_ = (rgb >> 8) & 0xFF;
  color->blue_ = (rgb >> 16) & 0xFF;
  colors_.Push(color.release());
}

RTFStyle* stRTFWriterImp::FindStyle(const RefCountPtr<stSpec>& spec, int32_t kind) const {
  for (RTFStyle* style = styles_.Front(); style; style = style->nextstyle_)
    if (style->spec_ == spec && style->kind_ == kind) return style;
  return nullptr;
}

// The caller owns the result. Font and colour numbers stay 0 when a lookup finds nothing, and the
// style names itself as its next style.
RTFStyle* stRTFWriterImp::MakeStyle(const RefCountPtr<stSpec>& spec, int32_t kind, int32_t number) const {
  auto style = std::make_unique<RTFStyle>();
  const stSpecRecord record = stRTFResolve(spec);
  style->number_ = number;
  style->spec_ = spec;
  style->basedOn_ = rtfNoBasedOn;
  style->next_ = number;
  style->additive_ = 0;
  style->kind_ = kind;
  if (RTFFont* font = FindFont(record.gfon ? record.gfon : "Times New Roman")) style->fontNumber_ = font->number_;
  if (RTFColor* color = FindColor(record.gcol)) style->colorNumber_ = color->number_;
  if (spec) {
    const stName name = spec->GetName();
    if (stIsName(name)) {
      for (int32_t i = 0; i < name.len; ++i) style->name_.push_back(static_cast<char>(name.ptr[i] & 0xFF));
      style->hasName_ = true;
    }
  }
  return style.release();
}

// Paragraph and character styles draw on one counter, so a spec used both ways gets two entries
// with different numbers.
void stRTFWriterImp::AddStyle(const RefCountPtr<stSpec>& spec, int32_t kind) {
  if (FindStyle(spec, kind)) return;
  styles_.Push(MakeStyle(spec, kind, nextStyle_++));
}

// Sends nothing and returns 0 for a spec that was not collected under this kind.
int stRTFWriterImp::StyleReference(const RefCountPtr<stSpec>& spec, int32_t kind) {
  RTFStyle* style = FindStyle(spec, kind);
  if (!style) return 0;
  receiver_->StyleReference(*style);
  return 1;
}

void stRTFWriterImp::Body() {
  source_->Reset();
  bool first = true;
  RefCountPtr<stSpec> paraSpec;
  while (source_->NextParagraph(paraSpec) >= 0) {
    source_->RewindParagraph();
    if (!first) {
      // The paragraph mark is written when the next paragraph begins, so the last group closes
      // without one. An empty source writes no braces here.
      Special(rtfkw::par);
      Write("}");
    }
    first = false;
    Write("{");
    StyleReference(paraSpec, rtfWriterParaStyle);
    paraSpec_ = paraSpec;
    // Text in the paragraph's own spec thus needs no group of its own.
    runSpec_ = paraSpec;
    length_ = 0;
    groupOpen_ = false;
    if (stRTFResolve(paraSpec).bits & stBitBullet) {
      Write("{");
      Special(rtfkw::bullet);
      Special(rtfkw::emspace);
      Write("}");
    }
    RefCountPtr<stSpec> spec;
    char16_t ch = 0;
    while (source_->NextChar(ch, spec) != 0) {
      if (!(spec == runSpec_)) {
        // Must run before runSpec_ changes, since FlushRun takes the style of the waiting text
        // from it.
        FlushRun(true);
        runSpec_ = spec;
      }
      PutChar(ch);
      // At most 895 bytes wait before PutChar, which adds fewer than 64, so the 1024-byte buffer
      // is not filled. The run goes on, so its group stays open.
      if (length_ >= kFlushSize) FlushRun(false);
    }
    FlushRun(true);
  }
  if (!first) Write("}");
}

void stRTFWriterImp::FlushRun(bool runEnds) {
  if (length_ > 0) {
    // The group opens only once there is text, so a run whose characters are all dropped leaves no
    // empty group. Later pieces of a long run find groupOpen_ set and do not repeat the style.
    if (!(runSpec_ == paraSpec_) && !groupOpen_) {
      Write("{");
      StyleReference(runSpec_, rtfWriterCharStyle);
      groupOpen_ = true;
    }
    buffer_[length_] = 0;
    Write(buffer_);
    length_ = 0;
  }
  if (runEnds && groupOpen_) {
    Write("}");
    groupOpen_ = false;
  }
}

void stRTFWriterImp::PutBytes(const char* text) {
  // Stops at 1023 bytes to leave room for the terminator FlushRun adds.
  for (; *text && length_ < kBufferSize - 1; ++text) buffer_[length_++] = *text;
}

// The braces end the control word; without them a following letter would be read as part of its
// name. A pair the table lacks throws an integer, which TransportGuarded turns into scERRfile.
void stRTFWriterImp::PutBracedWord(int32_t major, int32_t minor) {
  const char* name = rtfKeywords::Name(major, minor);
  if (!name) throw static_cast<int32_t>(rtfErrUnbalanced);
  char text[64];
  std::snprintf(text, sizeof text, "{\\%s}", name);
  PutBytes(text);
}

void stRTFWriterImp::PutChar(char16_t ch) {
  using namespace rtfkw;
  char text[32];
  if (ch >= 256) {
    // The double-byte space is a space; any other character goes out as a
    // Unicode word with its Windows-1252 form (or "?") for older readers.
    if (ch == 0x8140) {
      PutBytes(" ");
      return;
    }
    char fallback = '?';
    const WCHAR wide = static_cast<WCHAR>(ch);
    BOOL usedDefault = FALSE;
    if (WideCharToMultiByte(1252, 0, &wide, 1, &fallback, 1, nullptr, &usedDefault) != 1 || usedDefault)
      fallback = '?';
    const unsigned char byte = static_cast<unsigned char>(fallback);
    if (byte >= 128)
      std::snprintf(text, sizeof text, "\\u%d\\'%x", static_cast<int16_t>(ch), byte);
    else
      std::snprintf(text, sizeof text, "\\u%d%c", static_cast<int16_t>(ch), fallback);
    PutBytes(text);
    return;
  }
  switch (ch) {
    // Backslash and braces are RTF syntax and need a backslash to stand as text.
    case 92: case 123: case 125:
      text[0] = '\\';
      text[1] = static_cast<char>(ch);
      text[2] = 0;
      PutBytes(text);
      return;
    case 160: PutBracedWord(rtfSpecialChar, nbsp); return;
    case 9: PutBracedWord(rtfSpecialChar, tab); return;
    case 10: PutBracedWord(rtfSpecialChar, line); return;
    case 11: PutBracedWord(rtfSpecialChar, column); return;
    case 26: PutBracedWord(rtfSpecialChar, nbhyphen); return;
    case 27: PutBracedWord(rtfSpecialChar, opthyphen); return;
    case 30: PutBracedWord(rtfSpecialChar, enspace); return;
    case 31: PutBracedWord(rtfSpecialChar, emspace); return;
    case 23: case 24: case 25: case 28: case 29: case 32: PutBytes(" "); return;
    case 8: case 12: case 15: case 17: case 18: case 19: case 20: case 21: case 22: return;
    default: break;
  }
  if (ch < 128) {
    // A zero character makes an empty string here and so adds nothing.
    text[0] = static_cast<char>(ch);
    text[1] = 0;
  } else {
    // Values 128 to 255 give exactly two hex digits, as the escape requires: 233 becomes \'e9.
    std::snprintf(text, sizeof text, "\\'%x", static_cast<unsigned>(ch));
  }
  PutBytes(text);
}

status SCRTFWrite(stSpecMgr* specs, stTextImportExport* source, stRTFFontSource* fonts, void* writeContext,
                  scWriteFunc write) {
  if (!source || !write) return scERRinvalid;
  // Destroyed in reverse order: the writer goes first, while the exporter and the atoms behind its
  // font names still exist. The exporter's destructor is private, so its deleter calls Release.
  std::unique_ptr<stAtomMgr> atoms;
  std::unique_ptr<clRTFCallback, void (*)(clRTFCallback*)> exporter(nullptr, [](clRTFCallback* c) { c->Release(); });
  std::unique_ptr<stRTFTransporter> writer;
  status result = scengine::Guard([&] {
    atoms.reset(stAtomMgr::create());
    exporter.reset(clRTFExporterImp::create(writeContext, write, fonts));
    writer.reset(stRTFTransporter::createWriter(specs, atoms.get(), exporter.get(), source, fonts));
  });
  if (result != scSuccess) return result;
  return scengine::TransportGuarded(*writer, nullptr);
}
