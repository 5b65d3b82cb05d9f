/*
 * Turns the events of an RTF document into RTF source text and sends it out piece by piece through
 * the caller's write function. Keywords come from the shared table through Name, Word puts the
 * backslash and number around them, and Put passes the bytes on without gathering them, so the
 * output has exactly the order of the calls. Styles take the longest path: their spec is resolved
 * to a flat record, and the style kind then decides whether paragraph, character or document words
 * are made from it.
 */
#include "RTF/clRTFExporterImp.h"

#include <cstdio>
#include <cstring>

#include "RTF/rtfKeywords.h"
#include "RTF/rtfTables.h"
#include "RTF/stRTFWriterImp.h"

// The object comes from new. fonts may be null; CharacterWords then takes the size from the record
// itself.
clRTFExporterImp* clRTFExporterImp::create(void* writeContext, scWriteFunc write, stRTFFontSource* fonts) {
  return new clRTFExporterImp(writeContext, write, fonts);
}

void clRTFExporterImp::Put(const char* text) {
  const size_t length = std::strlen(text);
  if (length > 0) SCWriteBytes(writeContext_, write_, text, static_cast<int32_t>(length));
}

// A pair that the table lacks throws a plain int32_t, so a handler must catch that type. Text
// already written stays written.
const char* clRTFExporterImp::Name(int32_t major, int32_t minor) {
  const char* name = rtfKeywords::Name(major, minor);
  if (!name) throw static_cast<int32_t>(rtfErrUnbalanced);
  return name;
}

// No space follows the word, so the caller must see that a backslash, brace or space comes next; a
// letter or digit would become part of the word.
void clRTFExporterImp::Word(int32_t major, int32_t minor) {
  char text[64];
  std::snprintf(text, sizeof text, "\\%s", Name(major, minor));
  Put(text);
}

void clRTFExporterImp::Word(int32_t major, int32_t minor, int32_t number) {
  char text[64];
  std::snprintf(text, sizeof text, "\\%s%i", Name(major, minor), number);
  Put(text);
}

void clRTFExporterImp::Version(int32_t number) { Word(rtfVersion, -1, number); }

// The code is an index into kMinors; one outside 0 to 4 writes nothing.
void clRTFExporterImp::CharacterSet(int32_t code) {
  static const int32_t kMinors[] = {rtfkw::mac, rtfkw::ansi, rtfkw::pc, rtfkw::pca, rtfkw::utf};
  if (code >= 0 && code < 5) Word(rtfCharSet, kMinors[code]);
}

void clRTFExporterImp::BeginFontTable() {
  Put("{");
  Word(rtfDestination, rtfkw::fonttbl);
}

// Font 3 of family 0 gives {\f3\fnil and a space, then the name and ;}. The name bypasses the
// fixed buffer, so a long one is not cut.
void clRTFExporterImp::FontEntry(const rtfFont& font) {
  char text[64];
  std::snprintf(text, sizeof text, "{\\%s%i\\%s ", Name(rtfCharAttr, rtfkw::f), font.Number(),
                Name(rtfFontFamily, font.Family()));
  Put(text);
  if (font.Name()) Put(font.Name());
  Put(";}");
}

void clRTFExporterImp::BeginColorTable() {
  Put("{");
  Word(rtfDestination, rtfkw::colortbl);
}

// The colour's number is not written: RTF counts colours by their place in the table, so entries
// must arrive in number order.
void clRTFExporterImp::ColorEntry(const rtfColor& color) {
  char text[96];
  std::snprintf(text, sizeof text, "\\%s%i\\%s%i\\%s%i;", Name(rtfColorName, rtfkw::red), color.Red(),
                Name(rtfColorName, rtfkw::green), color.Green(), Name(rtfColorName, rtfkw::blue), color.Blue());
  Put(text);
}

void clRTFExporterImp::BeginStyleSheet() {
  Put("{");
  Word(rtfDestination, rtfkw::stylesheet);
}

// The name must come last, since it is plain text that runs up to its semicolon.
void clRTFExporterImp::StyleEntry(const rtfStyle& style) {
  Put("{");
  StyleNumberWord(style);
  StyleWords(style);
  char text[96];
  std::snprintf(text, sizeof text, "\\%s%i\\%s%i", Name(rtfStyleAttr, rtfkw::sbasedon), style.BasedOn(),
                Name(rtfStyleAttr, rtfkw::snext), style.Next());
  Put(text);
  StyleName(style);
  Put("}");
}

void clRTFExporterImp::StyleReference(const rtfStyle& style) {
  StyleNumberWord(style);
  StyleWords(style);
  // Ends the last control word so that following text does not run into it. A document style ends
  // in a brace, after which a space would count as text.
  if (style.Kind() != rtfSectStyle) Put(" ");
}

void clRTFExporterImp::SpecialCharacter(const int32_t* code) {
  const int32_t c = *code;
  // Codes outside this list are dropped before the name lookup, so they cannot make it throw.
  const bool written = (c >= 5 && c <= 10) || (c >= 12 && c <= 15) || (c >= 35 && c <= 41) || c == 44 || c == 45;
  if (!written && c != rtfkw::par) return;
  char text[64];
  std::snprintf(text, sizeof text, "\\%s ", Name(rtfSpecialChar, c));
  Put(text);
}

void clRTFExporterImp::StyleNumberWord(const rtfStyle& style) {
  int32_t minor;
  switch (style.Kind()) {
    case rtfWriterCharStyle: minor = rtfkw::cs; break;
    case rtfCharStyle: minor = rtfkw::ds; break;
    case rtfSectStyle: return;
    default: minor = rtfkw::s; break;
  }
  char text[64];
  std::snprintf(text, sizeof text, "\\%s%i ", Name(rtfStyleAttr, minor), style.Number());
  Put(text);
}

void clRTFExporterImp::StyleName(const rtfStyle& style) {
  char text[64];
  const char* format;
  switch (style.Kind()) {
    case rtfWriterCharStyle: format = " Char Style %i;"; break;
    case rtfCharStyle: format = " Sect Style %i;"; break;
    case rtfSectStyle: format = " Doc Style %i;"; break;
    default: format = " Para Style %i;"; break;
  }
  // The leading space ends the control word before the name. Without a name one is made from the
  // number, such as Para Style 4.
  if (style.Name()) {
    Put(" ");
    Put(style.Name());
    Put(";");
    return;
  }
  std::snprintf(text, sizeof text, format, style.Number());
  Put(text);
}

void clRTFExporterImp::StyleWords(const rtfStyle& style) {
  const stSpecRecord record = stRTFResolve(style.Spec());
  switch (style.Kind()) {
    case rtfWriterCharStyle: CharacterWords(record, style); return;
    case rtfCharStyle: return;
    case rtfSectStyle: DocumentWords(record); return;
    default:
      ParagraphWords(record);
      CharacterWords(record, style);
      return;
  }
}

void clRTFExporterImp::ParagraphWords(const stSpecRecord& r) {
  using namespace rtfkw;
  static const int32_t kAlign[] = {qc, ql, qr, qj};
  if (r.paln >= 0 && r.paln < 4) Word(rtfParAttr, kAlign[r.paln]);
  // Without labs the value is added to the font size: lled 40 with gsiz 240 writes sl280.
  if (r.lled != 0) Word(rtfParAttr, sl, r.labs ? r.lled : r.lled + r.gsiz);
  if (r.pasp != 0) Word(rtfParAttr, sb, r.pasp);
  if (r.pbsp != 0) Word(rtfParAttr, sa, r.pbsp);
  if (r.llbi != 0) Word(rtfParAttr, li, r.llbi);
  if (r.lrbi != 0) Word(rtfParAttr, ri, r.lrbi);
  if (r.pind != 0 && r.plnm != 0) Word(rtfParAttr, fi, r.pind);
  if (r.bits & stBitKeepNext) Word(rtfParAttr, keepn);
  if (r.bits & stBitKeepTogether) Word(rtfParAttr, keep);
  if (r.plbb == 0 && r.plab == 0) Word(rtfParAttr, nowidctlpar);
  // The number is always given, because a bare hyphpar would mean on.
  Word(rtfParAttr, hyphpar, r.hyph ? 1 : 0);
  int last = 0;
  for (int i = 1; i < 10; ++i)
    if (r.tabs[i].alignment != 0) last = i;
  // Unset stops below the last set one still write a tx, so stops 1 and 3 give three. Alignment
  // and leader words must precede the tx they apply to.
  for (int i = 1; i <= last; ++i) {
    const stTabStop& stop = r.tabs[i];
    if (stop.alignment == 2) Word(rtfParAttr, tqr);
    if (stop.alignment == 3) Word(rtfParAttr, tqc);
    if (stop.alignment == 4) Word(rtfParAttr, tqdec);
    if (stop.leader == '-') Word(rtfParAttr, tlhyph);
    if (stop.leader == '.') Word(rtfParAttr, tldot);
    if (stop.leader == '=') Word(rtfParAttr, tleq);
    if (stop.leader == '_') Word(rtfParAttr, tlul);
    Word(rtfParAttr, tx, stop.position);
  }
}

void clRTFExporterImp::CharacterWords(const stSpecRecord& r, const rtfStyle& style) {
  using namespace rtfkw;
  const int32_t size = fonts_ ? fonts_->GetFontSize(r.gcol) : r.gsiz;
  // Twentieths of a point become half-points: 240 gives fs24.
  Word(rtfCharAttr, fs, stRound(size * 2.0 / 20.0));
  Word(rtfCharAttr, f, style.FontNumber());
  Word(rtfCharAttr, cf, style.ColorNumber());
  if (r.gfns & 2) Word(rtfCharAttr, b);
  if (r.gfns & 1) Word(rtfCharAttr, i);
  if (r.gfns & 8) Word(rtfCharAttr, strike);
  if (r.gfns & 4) Word(rtfCharAttr, ul);
  if (r.gsca) Word(rtfCharAttr, scaps);
  if (r.gaca) Word(rtfCharAttr, caps);
  if (r.gbsh > 0) Word(rtfCharAttr, up, stRound(r.gbsh * 2.0 / 20.0));
  // dn takes a positive distance, hence the sign change: -30 gives dn3.
  if (r.gbsh < 0) Word(rtfCharAttr, dn, stRound(-r.gbsh * 2.0 / 20.0));
  Word(rtfCharAttr, kerning, r.mkrn ? 1 : 0);
  if (r.mlso != 0) {
    // The same spacing in quarter-points and then in twentieths: 20 gives expnd4 and expndtw20.
    Word(rtfCharAttr, expnd, stRound(r.mlso * 4.0 / 20.0));
    Word(rtfCharAttr, expndtw, r.mlso);
  }
  Word(rtfCharAttr, lang, rtfLanguageId(r.hlan));
}

void clRTFExporterImp::DocumentWords(const stSpecRecord& r) {
  using namespace rtfkw;
  Put("{");
  if (r.plbb != 0 && r.plab != 0) Word(rtfDocAttr, widowctrl);
  Word(rtfDocAttr, deflang, rtfLanguageId(r.hlan));
  if (r.hyph) Word(rtfDocAttr, hyphauto);
  if (!r.hcap) Word(rtfDocAttr, hyphcaps, 0);
  Word(rtfDocAttr, hyphconsec, r.hmxl);
  // Entry 0 holds the default tab distance, which is why ParagraphWords starts its stops at 1.
  Word(rtfDocAttr, deftab, r.tabs[0].position);
  Put("}");
}
