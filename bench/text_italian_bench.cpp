// The engine against Pango on 500 paragraphs of Italian text in DejaVu Serif
// 12 pt at 6.5 in, unhinted metrics with pair kerning: full layout, and the
// relayout after one word of paragraph 250 changes, in one tall column and
// in linked page columns.
#include <benchmark/benchmark.h>
#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_ADVANCES_H
#include <pango/pangocairo.h>

#include <cmath>
#include <fstream>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <vector>

#include "CT/SCAPI.h"
#include "CT/SCCOLUMN.h"
#include "CT/SCHOST.h"
#include "CT/SCLAYOUT.h"
#include "CT/SCPARAGR.h"
#include "CT/SCSTCACH.h"
#include "CT/SCSTREAM.h"
#include "CT/SCTEXTLI.h"
#include "SPECMGR/SPECMGR.h"

namespace {

constexpr int32_t kPointSize = 240;      // engine units: twentieths of a point
constexpr int32_t kMeasure = 9360;       // 6.5 in
constexpr int32_t kPageDepth = 12960;    // 9 in
constexpr int kEditParagraph = 249;      // paragraph 250, word 31
constexpr int kEditWord = 30;
constexpr int kLines = 3273, kLinesAfterEdit = 3274;
const char kLongWord[] = "precipitevolissimevolmente";
const char kShortWord[] = "sì";

std::vector<std::string> Paragraphs() {
  std::ifstream in(BENCH_DATA_DIR "/italian-500-paragraphs.txt");
  if (!in) throw std::runtime_error("italian-500-paragraphs.txt is missing");
  std::vector<std::string> paragraphs;
  for (std::string line; std::getline(in, line);) paragraphs.push_back(line);
  return paragraphs;
}

// The paragraph with its word number `index` (counted from 0) replaced.
std::string WithWord(const std::string& paragraph, int index, const std::string& word) {
  std::istringstream in(paragraph);
  std::string out, token;
  for (int i = 0; in >> token; ++i) {
    if (i) out += ' ';
    out += i == index ? word : token;
  }
  return out;
}

std::u16string Utf16(const std::string& utf8) {
  std::u16string out;
  for (size_t i = 0; i < utf8.size();) {
    unsigned char c = static_cast<unsigned char>(utf8[i]);
    if (c < 0x80) {
      out += char16_t(c);
      i += 1;
    } else {
      out += char16_t(((c & 0x1F) << 6) | (static_cast<unsigned char>(utf8[i + 1]) & 0x3F));
      i += 2;
    }
  }
  return out;
}

// The engine reads 8-bit text; every character of the sample is Latin-1.
std::string Latin1(const std::string& utf8) {
  std::string out;
  for (char16_t ch : Utf16(utf8)) out += static_cast<char>(ch);
  return out;
}

std::string FontFile(const char* family) {
  FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(family));
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result;
  FcPattern* match = FcFontMatch(nullptr, pattern, &result);
  FcChar8* file = nullptr;
  std::string path;
  if (match && FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch) path = reinterpret_cast<char*>(file);
  if (match) FcPatternDestroy(match);
  FcPatternDestroy(pattern);
  return path;
}

// Device metrics from the font's design units, scaled to the render's size
// and rounded once per character or pair.
class FreeTypeHost : public scHostCallbacks {
 public:
  FreeTypeHost() {
    FT_Init_FreeType(&library_);
    if (FT_New_Face(library_, FontFile("DejaVu Serif").c_str(), 0, &face_)) throw std::runtime_error("no DejaVu Serif");
    SCSetHostCallbacks(this);
  }
  ~FreeTypeHost() override {
    scCachedStyle::Flush(nullptr);
    SCSetHostCallbacks(nullptr);
    FT_Done_Face(face_);
    FT_Done_FreeType(library_);
  }
  int32_t ObjectToFileId(void*, void*, int32_t) override { return 0; }
  void* FileIdToObject(void*, int32_t, int32_t) override { return nullptr; }
  int32_t GetRawCharWidth(const scFontRender* render, char16_t ch) override {
    FT_Fixed advance = 0;
    FT_Get_Advance(face_, FT_Get_Char_Index(face_, ch), FT_LOAD_NO_SCALE, &advance);
    return Scale(render, advance);
  }
  int32_t GetRawKernAmount(const scFontRender* render, char16_t a, char16_t b) override {
    const uint32_t key = uint32_t(a) << 16 | b;
    auto found = kerns_.find(key);
    if (found == kerns_.end()) {
      FT_Vector kern{};
      FT_Get_Kerning(face_, FT_Get_Char_Index(face_, a), FT_Get_Char_Index(face_, b), FT_KERNING_UNSCALED, &kern);
      found = kerns_.emplace(key, kern.x).first;
    }
    return Scale(render, found->second);
  }

  int32_t SpaceWidth(int32_t size) const {
    FT_Fixed advance = 0;
    FT_Get_Advance(face_, FT_Get_Char_Index(face_, ' '), FT_LOAD_NO_SCALE, &advance);
    return Scale(size, advance);
  }

 private:
  int32_t Scale(const scFontRender* render, long units) const { return Scale(std::abs(render->font.lfHeight), units); }
  int32_t Scale(int32_t size, long units) const {
    return static_cast<int32_t>(std::lround(double(units) * size / face_->units_per_EM));
  }
  FT_Library library_ = nullptr;
  FT_Face face_ = nullptr;
  std::unordered_map<uint32_t, long> kerns_;
};

enum class Columns { kOneTall, kLinkedPages };

struct EngineText {
  std::unique_ptr<stSpecMgr> manager{stSpecMgr::create()};
  FreeTypeHost host;
  std::vector<scColumn*> columns;
  scContUnit* stream = nullptr;

  EngineText(const std::vector<std::string>& paragraphs, Columns kind) {
    stSpecRecord record("DejaVu Serif", kPointSize);
    record.mkrn = 1;
    // Word spaces as wide as the font's space, as Pango sets them.
    record.mwsm = record.mwso = record.mwsx = host.SpaceWidth(kPointSize);
    manager->SetDefaultRecord(record);
    const int count = kind == Columns::kOneTall ? 1 : 90;
    for (int i = 0; i < count; ++i) {
      scColumn* c = nullptr;
      SCColumnNew(nullptr, c, kMeasure, kind == Columns::kOneTall ? 100000000 : kPageDepth);
      if (!columns.empty()) SCColumnLink(columns.back(), c, nullptr);
      columns.push_back(c);
    }
    SCColumnEnableRecompose(columns[0], 1);
    std::string text;
    for (const std::string& p : paragraphs) text += Latin1(p) + '\n';
    text.pop_back();
    stream = STRFromMemory(manager->GetRoot(), text.c_str());
    SCColumnAppendStream(columns[0], stream, nullptr);
  }
  ~EngineText() {
    for (size_t i = columns.size(); i-- > 1;) SCColumnBreakChain(columns[i - 1], columns[i]);
    for (size_t i = 1; i < columns.size(); ++i) SCColumnDelete(columns[i], nullptr);
    SCColumnDelete(columns[0], nullptr);
  }
  int32_t Lines() const {
    int32_t n = 0;
    for (scColumn* c : columns) n += c->LineCount();
    return n;
  }
};

// Pango at 72 dpi, so that a point is a unit; metrics and positions unhinted.
struct PangoText {
  PangoFontMap* map = pango_cairo_font_map_new();
  PangoContext* context = nullptr;
  PangoFontDescription* font = pango_font_description_from_string("DejaVu Serif 12");
  std::vector<PangoLayout*> layouts;

  PangoText() {
    pango_cairo_font_map_set_resolution(PANGO_CAIRO_FONT_MAP(map), 72);
    context = pango_font_map_create_context(map);
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    pango_cairo_context_set_font_options(context, options);
    cairo_font_options_destroy(options);
    pango_context_set_round_glyph_positions(context, FALSE);
  }
  ~PangoText() {
    for (PangoLayout* l : layouts) g_object_unref(l);
    pango_font_description_free(font);
    g_object_unref(context);
    g_object_unref(map);
  }
  int Layout(const std::vector<std::string>& paragraphs) {
    int lines = 0;
    for (const std::string& p : paragraphs) {
      PangoLayout* l = pango_layout_new(context);
      pango_layout_set_font_description(l, font);
      pango_layout_set_width(l, 468 * PANGO_SCALE);
      pango_layout_set_text(l, p.c_str(), -1);
      lines += pango_layout_get_line_count(l);
      layouts.push_back(l);
    }
    return lines;
  }
};

std::vector<std::string>& Sample() {
  static std::vector<std::string> paragraphs = Paragraphs();
  return paragraphs;
}

void BM_EngineLayout(benchmark::State& state) {
  const Columns kind = static_cast<Columns>(state.range(0));
  int32_t lines = 0;
  for (auto _ : state) {
    EngineText text(Sample(), kind);
    lines = text.Lines();
  }
  state.counters["lines"] = lines;
  if (lines != kLines) state.SkipWithError(("the engine made " + std::to_string(lines) + " lines").c_str());
}
BENCHMARK(BM_EngineLayout)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_PangoLayout(benchmark::State& state) {
  int lines = 0;
  for (auto _ : state) {
    PangoText text;
    lines = text.Layout(Sample());
  }
  state.counters["lines"] = lines;
  if (lines != kLines) state.SkipWithError("Pango's line count changed");
}
BENCHMARK(BM_PangoLayout)->Unit(benchmark::kMillisecond);

// The word's offset in the paragraph's characters.
int32_t WordOffset(const std::string& paragraph, int index) {
  std::u16string text = Utf16(paragraph);
  int32_t offset = 0;
  for (int i = 0; i < index; ++i) offset = static_cast<int32_t>(text.find(u' ', offset)) + 1;
  return offset;
}

void BM_EngineRelayout(benchmark::State& state) {
  const Columns kind = static_cast<Columns>(state.range(0));
  EngineText text(Sample(), kind);
  scContUnit* para = STRParaByNumber(text.stream, kEditParagraph);
  const std::string& original = Sample()[kEditParagraph];
  const int32_t start = WordOffset(original, kEditWord);
  int32_t end = static_cast<int32_t>(Utf16(original).find(u' ', start));  // ReplaceRange moves it on
  bool longWord = true;
  int32_t linesLong = 0, linesShort = 0;
  for (auto _ : state) {
    const std::u16string word = Utf16(longWord ? kLongWord : kShortWord);
    para->ReplaceRange(stUnivString{word.data(), static_cast<int32_t>(word.size())}, start, end);
    scRedispList damage;
    SCLayout().Reformat(nullptr, para, 2147483647u, &damage);
    state.PauseTiming();
    (longWord ? linesLong : linesShort) = text.Lines();
    state.ResumeTiming();
    longWord = !longWord;
  }
  state.counters["lines_long"] = linesLong;
  state.counters["lines_short"] = linesShort;
  if (linesLong != kLinesAfterEdit || (linesShort != 0 && linesShort != kLines))
    state.SkipWithError(
        ("the edits made " + std::to_string(linesLong) + " and " + std::to_string(linesShort) + " lines").c_str());
}
BENCHMARK(BM_EngineRelayout)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_PangoRelayout(benchmark::State& state) {
  PangoText text;
  text.Layout(Sample());
  PangoLayout* layout = text.layouts[kEditParagraph];
  const std::string& original = Sample()[kEditParagraph];
  const std::string edits[2] = {WithWord(original, kEditWord, kLongWord), WithWord(original, kEditWord, kShortWord)};
  bool longWord = true;
  int lines = 0;
  for (auto _ : state) {
    pango_layout_set_text(layout, edits[longWord ? 0 : 1].c_str(), -1);
    lines = pango_layout_get_line_count(layout);
    longWord = !longWord;
  }
  benchmark::DoNotOptimize(lines);
}
BENCHMARK(BM_PangoRelayout)->Unit(benchmark::kMicrosecond);

}  // namespace
