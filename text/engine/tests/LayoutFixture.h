// Layout fixtures: a column chain over a fixed-metrics host, and dumps of
// lines and damage that make failures readable.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "CT/SCAPI.h"
#include "CT/SCCOLUMN.h"
#include "CT/SCLAYOUT.h"
#include "CT/SCRECORDS.h"
#include "CT/SCSTREAM.h"
#include "CT/SCTEXTLI.h"
#include "EngineTestHost.h"

namespace enginetest {

inline std::string DumpLines(scColumn* first) {
  std::string out;
  char buffer[200];
  for (scColumn* c = first; c; c = c->GetNext())
    for (scTextline* l = c->fFirstline; l; l = l->GetNext()) {
      // The vertical justification offset is printed apart from the origin and with its sign, so a
      // line at y 200 moved down by 15 reads "(0,200)+15". The sum of the two is where the line
      // stands.
      std::snprintf(buffer, sizeof buffer, "col %d para %d [%d,%d) at (%d,%d)%+d measure %d ls %d%s\n", c->fColCount,
                    l->fPara->GetCount(), l->fStartOffset, l->fEndOffset, l->fOrigin.x, l->fOrigin.y, l->fVJOffset,
                    l->fMeasure, l->fLetterSpace, l->IsLastLine() ? " last" : "");
      out += buffer;
    }
  return out;
}

inline std::string DumpRect(const scRect& r) {
  char buffer[80];
  std::snprintf(buffer, sizeof buffer, "(%d,%d,%d,%d)", r.left, r.top, r.right, r.bottom);
  return buffer;
}

inline std::string DumpDamage(const scRedispList& list) {
  std::string out;
  for (int32_t i = 0; i < list.GetNumItems(); ++i) {
    // An entry may carry no column; it is shown as column -1. The repaint rectangle is printed
    // only when its flag is set.
    scRedispEntry e = list.GetEntry(i);
    out += "col " + std::to_string(e.column ? e.column->fColCount : -1) + " repaint " +
           (e.repaintFlag ? DumpRect(e.repaintArea) : std::string("none")) + "\n";
  }
  return out;
}

struct LineView {
  int32_t para, start, end, x, y;
};

// Covers the one column given and does not follow the chain. Unlike the dump, y already includes
// the vertical justification offset.
inline std::vector<LineView> Lines(scColumn* column) {
  std::vector<LineView> lines;
  for (scTextline* l = column->fFirstline; l; l = l->GetNext())
    lines.push_back({l->fPara->GetCount(), l->fStartOffset, l->fEndOffset, l->fOrigin.x, l->fOrigin.y + l->fVJOffset});
  return lines;
}

// Columns in a chain over the fixed host: every character is half an em
// (100 units in the 10-point default), every word space 100.
class LayoutTest : public ::testing::Test {
 protected:
  // Declaration order matters: members are destroyed in reverse, so the root spec is released
  // first, then the host flushes the style cache, and the manager goes last, after the specs it
  // made.
  std::unique_ptr<stSpecMgr> manager{stSpecMgr::create()};
  FixedHost host{manager.get()};
  RefCountPtr<stSpec> root = manager->GetRoot();
  std::vector<scColumn*> columns;

  void TearDown() override {
    if (!columns.empty()) {
      // Takes the columns from the last down to index 1; with three columns the body runs for 2
      // and then 1. Each is unlinked, loses its stream pointer and frees its lines before
      // deletion, so the stream stays with the first column, which the engine call below deletes.
      for (size_t i = columns.size(); i-- > 1;) {
        scColumn* c = columns[i];
        c->GetPrev()->SetNext(nullptr);
        c->SetPrev(nullptr);
        c->fStream = nullptr;
        scRect r;
        c->FreeLines(r);
        delete c;
      }
      ASSERT_EQ(SCColumnDelete(columns[0], nullptr), scSuccess);
    }
    scCachedStyle::Flush(nullptr);
  }

  // Each column is linked behind the last one before it is recorded, and recomposition is enabled
  // once the chain is complete. Returns the head of the chain.
  scColumn* Chain(int count, int32_t width, int32_t height) {
    for (int i = 0; i < count; ++i) {
      scColumn* c = nullptr;
      EXPECT_EQ(SCColumnNew(nullptr, c, width, height), scSuccess);
      if (!columns.empty()) {
        EXPECT_EQ(SCColumnLink(columns.back(), c, nullptr), scSuccess);
      }
      columns.push_back(c);
    }
    EXPECT_EQ(SCColumnEnableRecompose(columns[0], 1), scSuccess);
    return columns[0];
  }

  // Paragraphs separated by '\n', each in the spec.
  scContUnit* Flow(const char* text, const RefCountPtr<stSpec>& spec, scRedispList* damage = nullptr) {
    // Needs a chain built beforehand, since it appends to the first column.
    scContUnit* stream = STRFromMemory(spec, text);
    EXPECT_EQ(SCColumnAppendStream(columns[0], stream, damage), scSuccess) << DumpLines(columns[0]);
    return stream;
  }

  RefCountPtr<stSpec> Spec(std::initializer_list<stDelta> deltas) { return Derived(root, deltas); }
};

}  // namespace enginetest
