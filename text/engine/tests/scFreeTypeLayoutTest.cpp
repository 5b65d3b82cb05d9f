// Layout on the real metrics of DejaVu Sans.
#include <gtest/gtest.h>

#include "CT/SCAPI.h"
#include "CT/SCCOLUMN.h"
#include "CT/SCSET.h"
#include "CT/SCSTREAM.h"
#include "CT/SCTEXTLI.h"
#include "FreeTypeHost.h"

using namespace enginetest;

namespace {

// Two paragraphs are laid out in a 3000-wide column with widths from a real font, and the lines
// are checked by arithmetic instead of against fixed offsets. The fixture's helper builds the
// column and the stream. One test weighs each line together with the word after it; the other
// writes the justified stream out, reads it back, lays it out again and compares the two sets of
// lines. Both skip when the font is not found.
const char kText[] =
    "Nel mezzo del cammin di nostra vita mi ritrovai per una selva oscura, che la diritta via era smarrita.\n"
    "Ahi quanto a dir qual era e cosa dura esta selva selvaggia e aspra e forte che nel pensier rinova la paura!";

class scFreeTypeLayoutTest : public ::testing::Test {
 protected:
  // The host is built on the manager's pointer, so the manager must be declared first; destruction
  // runs in reverse and drops root and the host before it.
  std::unique_ptr<stSpecMgr> manager{stSpecMgr::create()};
  FreeTypeHost host{manager.get()};
  RefCountPtr<stSpec> root = manager->GetRoot();

  scColumn* Column(const RefCountPtr<stSpec>& spec, scContUnit*& stream) {
    scColumn* col = nullptr;
    EXPECT_EQ(SCColumnNew(nullptr, col, 3000, 20000), scSuccess);
    // Recompose goes on before the append, so that the append itself produces the lines.
    SCColumnEnableRecompose(col, 1);
    stream = STRFromMemory(spec, kText);
    EXPECT_EQ(SCColumnAppendStream(col, stream, nullptr), scSuccess);
    return col;
  }
};

// Natural width of [start, end) as the line breaker counts it.
int32_t Natural(const scContUnit* para, int32_t start, int32_t end) {
  int32_t width = 0;
  for (int32_t i = start; i < end; ++i) width += para->GetCharArray().Get(i).width;
  return width;
}

TEST_F(scFreeTypeLayoutTest, RaggedLinesFitAndTheNextWordWouldNot) {
  if (!host.ok()) GTEST_SKIP() << "DejaVu Sans not found through fontconfig";
  scContUnit* stream = nullptr;
  scColumn* col = Column(root, stream);
  int lines = 0;
  for (scTextline* l = col->fFirstline; l; l = l->GetNext(), ++lines) {
    EXPECT_LE(l->fMeasure, 3000);
    // A paragraph's last line stops for want of text, so there is no following word to weigh
    // against it.
    if (l->IsLastLine()) continue;
    // The line ends before a word that did not fit.
    const scContUnit* para = l->fPara;
    int32_t wordEnd = l->fEndOffset;
    while (wordEnd < para->GetContentSize() && para->CharAt(wordEnd) != ' ') ++wordEnd;
    // The spaces before it count at their optimum width.
    EXPECT_GT(Natural(para, l->fStartOffset, wordEnd), 3000)
        << "line [" << l->fStartOffset << "," << l->fEndOffset << ") word end " << wordEnd << " width " << l->fMeasure;
  }
  // Also keeps the loop above from passing on a column without lines.
  EXPECT_GE(lines, 6);
  SCColumnDelete(col, nullptr);
}

TEST_F(scFreeTypeLayoutTest, JustifiedLinesEndAtTheMeasureAndSurviveARoundTrip) {
  if (!host.ok()) GTEST_SKIP() << "DejaVu Sans not found through fontconfig";
  int32_t counter = 0;
  manager->Enumerate(counter);
  RefCountPtr<stSpec> justified = Derived(root, {stDelta(stId("paln"), stOpSet, 3)});
  scContUnit* stream = nullptr;
  scColumn* col = Column(justified, stream);
  for (scTextline* l = col->fFirstline; l; l = l->GetNext()) {
    if (!l->IsLastLine()) {
      EXPECT_EQ(l->fMeasure, 3000);
    }
  }

  ByteStream bytes;
  ASSERT_EQ(SCStreamWrite(stream, &bytes, ByteStream::Write), scSuccess);
  scSet* table = nullptr;
  SCEnumTableNew(table, 100);
  scContUnit* back = nullptr;
  ASSERT_EQ(SCStreamRead(back, table, &bytes, ByteStream::Read), scSuccess);
  ASSERT_EQ(SCRestorePointers(nullptr, table), scSuccess);
  // The read and the pointer restore both use the table, so it goes only after them.
  SCEnumTableDelete(table, nullptr);
  scColumn* other = nullptr;
  SCColumnNew(nullptr, other, 3000, 20000);
  SCColumnEnableRecompose(other, 1);
  ASSERT_EQ(SCColumnAppendStream(other, back, nullptr), scSuccess);
  scTextline* a = col->fFirstline;
  scTextline* b = other->fFirstline;
  for (; a && b; a = a->GetNext(), b = b->GetNext()) {
    EXPECT_EQ(a->fEndOffset, b->fEndOffset);
    EXPECT_EQ(a->fOrigin, b->fOrigin);
  }
  // The loop stops at the shorter list; both pointers null means the line counts agree too.
  EXPECT_EQ(a, b);
  SCColumnDelete(other, nullptr);
  SCColumnDelete(col, nullptr);
}

}  // namespace
