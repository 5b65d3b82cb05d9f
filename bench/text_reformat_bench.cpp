// Composition of a long text into a chain of columns, and the reformat
// after an edit in its middle.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "CT/SCAPI.h"
#include "CT/SCCOLUMN.h"
#include "CT/SCHOST.h"
#include "CT/SCLAYOUT.h"
#include "CT/SCSTCACH.h"
#include "CT/SCSTREAM.h"
#include "SPECMGR/SPECMGR.h"

namespace {

// Fixed metrics with a little variety, so that breaks fall unevenly.
class BenchHost : public scHostCallbacks {
 public:
  BenchHost() { SCSetHostCallbacks(this); }
  ~BenchHost() override {
    scCachedStyle::Flush(nullptr);
    SCSetHostCallbacks(nullptr);
  }
  int32_t ObjectToFileId(void*, void*, int32_t) override { return 0; }
  void* FileIdToObject(void*, int32_t, int32_t) override { return nullptr; }
  int32_t GetCharEscapement(const scFontRender*, char16_t ch) override { return 800 + (ch % 7) * 90; }
};

std::string LongText(int paragraphs) {
  const char* words[] = {"lorem", "ipsum", "dolor", "sit", "amet", "consectetur", "adipiscing", "elit", "sed", "do",
                         "eiusmod", "tempor", "incididunt", "ut", "labore", "et", "dolore", "magna", "aliqua"};
  std::string text;
  for (int p = 0; p < paragraphs; ++p) {
    if (p) text += '\n';
    for (int w = 0; w < 40 + p % 25; ++w) {
      if (w) text += ' ';
      text += words[(p * 7 + w * 3) % 19];
    }
  }
  return text;
}

struct Composition {
  std::unique_ptr<stSpecMgr> manager{stSpecMgr::create()};
  BenchHost host;
  std::vector<scColumn*> columns;
  scContUnit* stream = nullptr;

  explicit Composition(int paragraphs) {
    for (int i = 0; i < 60; ++i) {
      scColumn* c = nullptr;
      SCColumnNew(nullptr, c, 4320, 14400);
      if (!columns.empty()) SCColumnLink(columns.back(), c, nullptr);
      columns.push_back(c);
    }
    SCColumnEnableRecompose(columns[0], 1);
    std::string text = LongText(paragraphs);
    stream = STRFromMemory(manager->GetRoot(), text.c_str());
    SCColumnAppendStream(columns[0], stream, nullptr);
  }
  ~Composition() {
    for (size_t i = columns.size(); i-- > 1;) SCColumnBreakChain(columns[i - 1], columns[i]);
    for (size_t i = 1; i < columns.size(); ++i) SCColumnDelete(columns[i], nullptr);
    SCColumnDelete(columns[0], nullptr);
  }
};

void BM_ComposeLongText(benchmark::State& state) {
  for (auto _ : state) {
    Composition composition(static_cast<int>(state.range(0)));
    benchmark::DoNotOptimize(composition.columns[0]->fFirstline);
  }
}
BENCHMARK(BM_ComposeLongText)->Arg(300)->Arg(600)->Unit(benchmark::kMillisecond);

void BM_ReformatAfterEdit(benchmark::State& state) {
  Composition composition(static_cast<int>(state.range(0)));
  scContUnit* para = STRParaByNumber(composition.stream, static_cast<int32_t>(state.range(0) / 2));
  bool insert = true;
  for (auto _ : state) {
    // Type a word into the middle paragraph, or take it out again.
    if (insert) {
      for (char16_t ch : std::u16string(u"extra ")) {
        CharRecord r;
        r.setCharacter(ch);
        para->InsertCharacter(r, para->GetSpec(), 3);
      }
    } else {
      para->Clear(3, 9);
    }
    insert = !insert;
    scRedispList damage;
    benchmark::DoNotOptimize(SCLayout().Reformat(nullptr, para, 2147483647u, &damage));
  }
}
BENCHMARK(BM_ReformatAfterEdit)->Arg(300)->Arg(600)->Unit(benchmark::kMicrosecond);

}  // namespace
