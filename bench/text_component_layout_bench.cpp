// 500 paragraphs of Italian text in DejaVu Serif 12 pt at 6.5 in, laid out as one
// text block through the text component's own host (the framework's fonts), and
// relaid out after one word of paragraph 250 changes; Pango does the same text one
// layout per paragraph, unhinted.
#include <benchmark/benchmark.h>
#include <pango/pangocairo.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "TextEngine.h"
#include "CT/SCCOLUMN.h"
#include "CT/SCLAYOUT.h"
#include "CT/SCPARAGR.h"
#include "CT/SCSTREAM.h"
#include "RFontList.h"
#include "RTextApplication.h"

namespace {

// Measures a full layout of the sample text and the relayout after a one-word edit, in the
// component's text engine and in Pango. Each side has a struct that owns its fonts and layout
// state, built from the same cached paragraphs. The full-layout benchmarks rebuild that struct on
// every iteration, while the relayout ones build it once and swap a long and a short word in the
// same place. Line counts are reported so that the wrapping of the two sides can be compared.
constexpr int32_t kPointSize = 240;  // twentieths of a point
constexpr int32_t kMeasure = 9360;   // 6.5 in
constexpr int kEditParagraph = 249;  // paragraph 250, word 31
constexpr int kEditWord = 30;
const char kLongWord[] = "precipitevolissimevolmente";
const char kShortWord[] = "sì";

// Each line of the file becomes one paragraph. A file that cannot be opened throws, so no
// benchmark runs on empty text.
std::vector<std::string> Paragraphs() {
  std::ifstream in(BENCH_DATA_DIR "/italian-500-paragraphs.txt");
  if (!in) throw std::runtime_error("italian-500-paragraphs.txt is missing");
  std::vector<std::string> paragraphs;
  for (std::string line; std::getline(in, line);) paragraphs.push_back(line);
  return paragraphs;
}

const std::vector<std::string>& Sample() {
  static const std::vector<std::string> paragraphs = Paragraphs();
  return paragraphs;
}

// Decodes one- and two-byte UTF-8 sequences only, so the text must stay below U+0800. For "ì", the
// bytes C3 AC give (3 << 6) | 2C = EC.
std::u16string Utf16(const std::string& utf8) {
  std::u16string out;
  for (size_t i = 0; i < utf8.size();) {
    const auto c = static_cast<unsigned char>(utf8[i]);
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
  // Code points up to FF keep their value when narrowed to one byte; anything higher would lose
  // its upper bits.
  for (char16_t ch : Utf16(utf8)) out += static_cast<char>(ch);
  return out;
}

// Rebuilds the paragraph with the word at a zero-based index replaced. Runs of white space become
// single spaces, and an index past the last word replaces nothing.
std::string WithWord(const std::string& paragraph, int index, const std::string& word) {
  std::istringstream in(paragraph);
  std::string out, token;
  for (int i = 0; in >> token; ++i) {
    if (i) out += ' ';
    out += i == index ? word : token;
  }
  return out;
}

// Steps over one space per word and returns an offset in UTF-16 units, the form in which the
// replacement text is passed. Index 0 gives 0; the paragraph must hold at least `index` spaces,
// because a failed search would start again from the beginning.
int32_t WordOffset(const std::string& paragraph, int index) {
  const std::u16string text = Utf16(paragraph);
  int32_t offset = 0;
  for (int i = 0; i < index; ++i) offset = static_cast<int32_t>(text.find(u' ', offset)) + 1;
  return offset;
}

// One tall column over the component's host; the font is the framework's.
struct ComponentText {
  // Declared before the manager so that it is destroyed after it: the default style record holds a
  // pointer to a font obtained from this list.
  RFontList fonts;
  std::unique_ptr<stSpecMgr> manager{stSpecMgr::create()};
  scColumn* column = nullptr;
  scContUnit* stream = nullptr;

  explicit ComponentText(const std::vector<std::string>& paragraphs) {
    // Has to come before any font or column is made, since the engine must already be running.
    RTextApplication::GetApplication();  // the application installed the host and started the engine
    YFont font;
    font.info.height = kPointSize;
    font.info.SetName("DejaVu Serif");
    const int32_t index = fonts.AddFont(font);
    RFont* rendering = fonts.GetRFont(index);
    stSpecRecord record("DejaVu Serif", kPointSize);
    record.grnd = rendering;
    record.gcol = static_cast<uint32_t>(index);
    record.mkrn = 1;
    // Word spaces as wide as the font's space, as Pango sets them.
    record.mwsm = record.mwso = record.mwsx = rendering->GetCharacterWidth(' ');
    manager->SetDefaultRecord(record);
    SCColumnNew(nullptr, column, kMeasure, 100000000);
    SCColumnEnableRecompose(column, 1);
    std::string text;
    for (const std::string& p : paragraphs) text += Latin1(p) + '\n';
    // Drops the newline after the last paragraph, so that newlines only separate paragraphs. The
    // list must not be empty.
    text.pop_back();
    stream = STRFromMemory(manager->GetRoot(), text.c_str());
    SCColumnAppendStream(column, stream, nullptr);
  }
  ~ComponentText() {
    SCColumnDelete(column, nullptr);
    scCachedStyle::Flush(nullptr);
  }
  int32_t Lines() const { return column->LineCount(); }
};

// Pango at 72 dpi, so that a point is a unit; metrics and positions unhinted.
struct PangoText {
  PangoFontMap* map = pango_cairo_font_map_new();
  PangoContext* context = nullptr;
  PangoFontDescription* font = pango_font_description_from_string("DejaVu Serif 12");
  std::vector<PangoLayout*> layouts;

  PangoText() {
    // At 72 dpi, 12 points are 12 units and the 6.5 in line is 468. The resolution is set before
    // the context is created from the map.
    pango_cairo_font_map_set_resolution(PANGO_CAIRO_FONT_MAP(map), 72);
    context = pango_font_map_create_context(map);
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    pango_cairo_context_set_font_options(context, options);
    // The context keeps its own copy of the options, so they can be freed at once.
    cairo_font_options_destroy(options);
    pango_context_set_round_glyph_positions(context, FALSE);
  }
  ~PangoText() {
    for (PangoLayout* l : layouts) g_object_unref(l);
    pango_font_description_free(font);
    g_object_unref(context);
    g_object_unref(map);
  }
  // Makes one layout per paragraph and returns the total number of lines. The layouts are kept for
  // a later edit and released by the destructor.
  int Layout(const std::vector<std::string>& paragraphs) {
    int lines = 0;
    for (const std::string& p : paragraphs) {
      PangoLayout* l = pango_layout_new(context);
      pango_layout_set_font_description(l, font);
      pango_layout_set_width(l, 468 * PANGO_SCALE);
      pango_layout_set_text(l, p.c_str(), -1);
      // Pango lays text out lazily; asking for the line count is what forces the work to happen.
      lines += pango_layout_get_line_count(l);
      layouts.push_back(l);
    }
    return lines;
  }
};

void BM_ComponentLayout(benchmark::State& state) {
  int32_t lines = 0;
  for (auto _ : state) {
    // Construction and destruction both fall inside the timed loop, so font setup, text conversion
    // and teardown count towards the result.
    ComponentText text(Sample());
    lines = text.Lines();
  }
  state.counters["lines"] = lines;
}
BENCHMARK(BM_ComponentLayout)->Unit(benchmark::kMillisecond);

void BM_PangoLayout(benchmark::State& state) {
  int lines = 0;
  for (auto _ : state) {
    PangoText text;
    lines = text.Layout(Sample());
  }
  state.counters["lines"] = lines;
}
BENCHMARK(BM_PangoLayout)->Unit(benchmark::kMillisecond);

void BM_ComponentRelayout(benchmark::State& state) {
  ComponentText text(Sample());
  scContUnit* para = STRParaByNumber(text.stream, kEditParagraph);
  const std::string& original = Sample()[kEditParagraph];
  const int32_t start = WordOffset(original, kEditWord);
  // The edited word must be followed by a space for this search to find its end. The start never
  // moves, while the end follows the word: start + 26 after the long one, start + 2 after the
  // short one.
  int32_t end = static_cast<int32_t>(Utf16(original).find(u' ', start));  // ReplaceRange moves it on
  bool longWord = true;
  int32_t linesLong = 0, linesShort = 0;
  for (auto _ : state) {
    // Alternating the words makes every iteration a real change; writing the same word twice would
    // leave the text as it was.
    const std::u16string word = Utf16(longWord ? kLongWord : kShortWord);
    para->ReplaceRange(stUnivString{word.data(), static_cast<int32_t>(word.size())}, start, end);
    scRedispList damage;
    SCLayout().Reformat(nullptr, para, 2147483647u, &damage);
    // Counting lines serves only the report, so the clock is stopped for it.
    state.PauseTiming();
    (longWord ? linesLong : linesShort) = text.Lines();
    state.ResumeTiming();
    longWord = !longWord;
  }
  state.counters["lines_long"] = linesLong;
  // Stays 0 when the benchmark runs a single iteration, because the long word goes first.
  state.counters["lines_short"] = linesShort;
}
BENCHMARK(BM_ComponentRelayout)->Unit(benchmark::kMicrosecond);

void BM_PangoRelayout(benchmark::State& state) {
  PangoText text;
  text.Layout(Sample());
  PangoLayout* layout = text.layouts[kEditParagraph];
  const std::string& original = Sample()[kEditParagraph];
  // Both versions are built before the loop, so that only Pango's own work is timed.
  const std::string edits[2] = {WithWord(original, kEditWord, kLongWord), WithWord(original, kEditWord, kShortWord)};
  bool longWord = true;
  int lines = 0;
  for (auto _ : state) {
    pango_layout_set_text(layout, edits[longWord ? 0 : 1].c_str(), -1);
    // Unlike the count in the component's benchmark, this one must be timed, because it triggers
    // the layout. Only the edited paragraph's layout is redone.
    lines = pango_layout_get_line_count(layout);
    longWord = !longWord;
  }
  benchmark::DoNotOptimize(lines);
}
BENCHMARK(BM_PangoRelayout)->Unit(benchmark::kMicrosecond);

}  // namespace
