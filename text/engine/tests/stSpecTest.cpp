/*
 * Checks the tree of specs, in which each spec holds only its deltas against its parent and
 * resolving it gives a full record of values. The manager owns the root, and specs are derived
 * from it, shared when equal, found by id, name or attributes, and merged by Collapse. The later
 * tests write the tree to a memory archive and read it into a second manager, with well-formed and
 * with damaged data. References keep specs alive, so they have to be dropped before their manager
 * is destroyed.
 */
#include "SPECMGR/SPECMGR.h"

#include <gtest/gtest.h>

#include <memory>

#include "CT/SCENTRY.h"
#include "EngineTestHost.h"

using namespace enginetest;
using scengine::Guard;

namespace {

class stSpecTest : public ::testing::Test {
 protected:
  std::unique_ptr<stSpecMgr> manager{stSpecMgr::create()};
  // Declared after the manager so that it is destroyed first and its reference is gone when the
  // manager goes.
  RefCountPtr<stSpec> root = manager->GetRoot();

  stSpecRecord Resolve(const RefCountPtr<stSpec>& spec) {
    // The record starts empty with size 0, so the values the tests find in it come from resolving
    // the spec.
    stSpecRecord record("", 0);
    spec->Resolve(record, 0);
    return record;
  }
};

TEST_F(stSpecTest, RootResolvesToTheDefaultRecord) {
  stSpecRecord record = Resolve(root);
  EXPECT_EQ(record.gsiz, 200);
  EXPECT_EQ(record.effectiveSize, 200);
  EXPECT_EQ(record.effectiveSetWidth, 200);
  EXPECT_STREQ(record.gfon, "Times New Roman");
  // 1.2 times the size of 200.
  EXPECT_EQ(record.LineSpacing(), 240);
  EXPECT_EQ(record.mwsm, 50);
  EXPECT_EQ(record.pasm, 480);
}

// Each row: deltas applied to the root (200 units) and the field they give.
TEST_F(stSpecTest, DeltaRules) {
  // Factors for multiply and divide are passed as the bits of a float. Setting gsiz sets gstw too,
  // which is why gstw x 0.5 after a gsiz of 5 starts from 5 and gives 2.5; halves round away from
  // zero, to 3 and -3. Setting mwso to 10 pulls mwsm down from its default of 50. 70000 in a
  // 16-bit field leaves 4464.
  struct Row {
    const char* what;
    std::vector<stDelta> deltas;
    std::function<int32_t(const stSpecRecord&)> field;
    int32_t expected;
  } rows[] = {
      {"gsiz x 1.5 sets size", {stDelta(stId("gsiz"), stOpMul, stFloatBits(1.5f))}, [](auto& r) { return r.gsiz; }, 300},
      {"gsiz x 1.5 sets set width", {stDelta(stId("gsiz"), stOpMul, stFloatBits(1.5f))}, [](auto& r) { return r.gstw; }, 300},
      {"gstw x 0.5 on 240", {stDelta(stId("gsiz"), stOpSet, 240), stDelta(stId("gstw"), stOpMul, stFloatBits(0.5f))},
       [](auto& r) { return r.gstw; }, 120},
      {"2.5 rounds to 3", {stDelta(stId("gsiz"), stOpSet, 5), stDelta(stId("gstw"), stOpMul, stFloatBits(0.5f))},
       [](auto& r) { return r.gstw; }, 3},
      {"-2.5 rounds to -3", {stDelta(stId("gsiz"), stOpSet, -5), stDelta(stId("gstw"), stOpMul, stFloatBits(0.5f))},
       [](auto& r) { return r.gstw; }, -3},
      {"divide by 0 keeps", {stDelta(stId("gsiz"), stOpDiv, stFloatBits(0.0f))}, [](auto& r) { return r.gsiz; }, 200},
      {"unknown op keeps", {stDelta(stId("gsiz"), 9, 5)}, [](auto& r) { return r.gsiz; }, 200},
      {"small capitals", {stDelta(stId("gsca"), stOpSet, 1)}, [](auto& r) { return r.effectiveSize; }, 140},
      {"small capitals set width", {stDelta(stId("gsca"), stOpSet, 1)}, [](auto& r) { return r.effectiveSetWidth; }, 140},
      {"lcen ignores value", {stDelta(stId("lcen"), stOpSet, 7)}, [](auto& r) { return r.paln & 0xF; }, 0},
      {"ljus after lcen", {stDelta(stId("lcen"), stOpSet, 0), stDelta(stId("ljus"), stOpSet, 0)},
       [](auto& r) { return r.paln & 0xF; }, 3},
      {"style bits added", {stDelta(stId("gfns"), stOpSet, 1), stDelta(stId("gfns"), stOpAdd, 2)},
       [](auto& r) { return r.gfns; }, 3},
      {"word space clamp", {stDelta(stId("mwso"), stOpSet, 10)}, [](auto& r) { return r.mwsm; }, 10},
      {"16-bit wraps", {stDelta(stId("hmin"), stOpSet, 70000)}, [](auto& r) { return r.hmin; }, 70000 - 65536},
      {"keep with next bit", {stDelta(stId("pkwn"), stOpSet, 1)}, [](auto& r) { return static_cast<int32_t>(r.bits); }, 16},
  };
  for (const Row& row : rows) {
    // One spec per row, each delta on its own level so later ones win.
    RefCountPtr<stSpec> spec = root;
    for (const stDelta& delta : row.deltas) spec = Derived(spec, {delta});
    EXPECT_EQ(row.field(Resolve(spec)), row.expected) << row.what;
  }
}

TEST_F(stSpecTest, RemovingStyleBits) {
  RefCountPtr<stSpec> spec = Derived(root, {stDelta(stId("gfns"), stOpSet, 3)});
  spec = Derived(spec, {stDelta(stId("gfns"), stOpSub, 1)});
  // 3 is the bits 1 and 2; subtracting 1 takes that bit away and leaves 2.
  EXPECT_EQ(Resolve(spec).gfns, 2);
}

TEST_F(stSpecTest, DeriveSharesEqualChildrenAndDropsRepeatedDeltas) {
  RefCountPtr<stSpec> a = Derived(root, {stDelta(stId("gsiz"), stOpSet, 240)});
  RefCountPtr<stSpec> b = Derived(root, {stDelta(stId("gsiz"), stOpSet, 240)});
  EXPECT_EQ(a.ptr(), b.ptr());
  RefCountPtr<stSpec> same = Derived(a, {stDelta(stId("gsiz"), stOpSet, 240)});
  // Repeating a value the parent already has still makes a new child, but one with no deltas of
  // its own, as the iterator below shows.
  EXPECT_NE(same.ptr(), a.ptr());
  EXPECT_EQ(same->GetParent().ptr(), a.ptr());
  stDeltaIter* own = same->NewDeltaIter();
  stDelta delta;
  EXPECT_EQ(own->Next(delta), 0);
  delete own;
  // A delta whose id has no kind never equals another: kept every time.
  RefCountPtr<stSpec> odd1 = Derived(root, {stDelta(stId("zzzz"), stOpSet, 1)});
  RefCountPtr<stSpec> odd2 = Derived(root, {stDelta(stId("zzzz"), stOpSet, 1)});
  EXPECT_NE(odd1.ptr(), odd2.ptr());
}

TEST_F(stSpecTest, UnusedDerivedSpecsGoAway) {
  stDeltaIter* iter = stDeltaIter::create();
  iter->Add(stDelta(stId("gsiz"), stOpSet, 300));
  {
    RefCountPtr<stSpec> spec = root->Derive(*iter);
    // The child holds a reference to its parent, so root goes back to 2 as soon as the last
    // reference to the child is dropped. The delta iterator outlives the child and does not keep
    // it.
    EXPECT_EQ(root->RefCountValue(), 3);  // manager, fixture and child
  }
  EXPECT_EQ(root->RefCountValue(), 2);
  delete iter;
}

TEST_F(stSpecTest, NextTabStopWithoutExplicitStops) {
  struct Row {
    int32_t position, expected;
  } rows[] = {{1000, 1440}, {720, 1440}, {0, 720}, {1439, 1440}};
  // Without explicit stops there is one every 720 units, and the answer lies strictly beyond the
  // position: 720 itself gives 1440.
  for (const Row& row : rows) EXPECT_EQ(stNextTabStop(root, row.position).position, row.expected) << row.position;
  RefCountPtr<stSpec> stops = Derived(root, {stDelta(stTabId(1, 'p', 'o'), stOpSet, 500),
                                             stDelta(stTabId(1, 'a', 'l'), stOpSet, 2)});
  EXPECT_EQ(stNextTabStop(stops, 100).position, 500);
  EXPECT_EQ(stNextTabStop(stops, 100).alignment, 2);
  // Past the last explicit stop, at 500, the 720-unit grid takes over again.
  EXPECT_EQ(stNextTabStop(stops, 600).position, 720);
  RefCountPtr<stSpec> zero = Derived(root, {stDelta(stTabId(0, 'p', 'o'), stOpSet, 0)});
  EXPECT_EQ(stNextTabStop(zero, 100).position, 720);
}

TEST_F(stSpecTest, DropCapital) {
  stDropCapInfo info;
  EXPECT_EQ(stDropCap(root, root, info), 0);
  RefCountPtr<stSpec> para = Derived(root, {stDelta(stId("dcap"), stOpSet, 1)});
  // The result says whether info was filled: 0 when the paragraph has no drop capital, 1 when it
  // has. The depth of 240 equals the root's line spacing.
  ASSERT_EQ(stDropCap(para, root, info), 1);
  EXPECT_EQ(info.size, 552);
  EXPECT_EQ(info.width, 552);
  EXPECT_EQ(info.horizontalGap, 110);
  EXPECT_EQ(info.depth, 240);
  EXPECT_STREQ(info.faceName, "Times New Roman");
}

TEST_F(stSpecTest, CollapseMergesASingleUseChainAndKeepsTheRoot) {
  RefCountPtr<stSpec> leaf;
  {
    // The inner block drops the test's own reference to the middle spec, so that the leaf is its
    // only user and Collapse can merge the two.
    RefCountPtr<stSpec> middle = Derived(root, {stDelta(stId("gsiz"), stOpSet, 300)});
    leaf = Derived(middle, {stDelta(stId("gfns"), stOpSet, 2)});
  }
  manager->Collapse();
  EXPECT_EQ(leaf->GetParent().ptr(), root.ptr());
  stSpecRecord record = Resolve(leaf);
  // The merged leaf carries both deltas, 300 from the middle spec and 2 from itself, so it
  // resolves as it did before.
  EXPECT_EQ(record.gsiz, 300);
  EXPECT_EQ(record.gfns, 2);
  EXPECT_EQ(manager->GetRoot().ptr(), root.ptr());
}

TEST_F(stSpecTest, FindByAttributesAndNames) {
  RefCountPtr<stSpec> big = Derived(root, {stDelta(stId("gsiz"), stOpSet, 300)});
  stDeltaIter* iter = stDeltaIter::create();
  // An empty list of attributes asks for nothing beyond the defaults, and the root answers.
  EXPECT_EQ(manager->FindByAttributes(*iter).ptr(), root.ptr());
  iter->Add(stDelta(stId("gsiz"), stOpSet, 300));
  EXPECT_EQ(manager->FindByAttributes(*iter).ptr(), big.ptr());
  delete iter;
  static const char16_t kName[] = u"Titolo";
  stName name{kName, 6};
  EXPECT_EQ(manager->IsNameFree(name), 1);
  big->SetName(name);
  EXPECT_EQ(manager->IsNameFree(name), 0);
  EXPECT_EQ(manager->FindByName(name).ptr(), big.ptr());
  manager->ClearNames();
  EXPECT_EQ(manager->FindByName(name).ptr(), nullptr);
}

struct BlockFixture : stSpecTest {
  TestFontList fonts;
  TestURLList urls;
  MemoryArchive archive;

  // The order counts: Collapse settles the shape of the tree, Enumerate then numbers the specs
  // that are left, and Write stores them. The I/O context has to be set around the write so that
  // fonts and URLs can be stored as references instead of pointers.
  void WriteBlock() {
    manager->Collapse();
    manager->SetIOContext(op_write, &fonts, &urls);
    int32_t counter = 0;
    manager->Enumerate(counter);
    ASSERT_EQ(Guard([&] { manager->Write(archive); }), 0);
    manager->ClearIOContext();
  }
  // Uses the same font and URL lists as WriteBlock, so a stored reference leads back to the same
  // object. The context is cleared after a failed read too, because Guard returns the failure as a
  // status.
  status ReadBlock(stSpecMgr& into) {
    into.SetIOContext(op_read, &fonts, &urls);
    status result = Guard([&] { into.Read(archive); });
    into.ClearIOContext();
    return result;
  }
};

TEST_F(BlockFixture, BlockRoundTripKeepsShapeIdsAndMappedReferences) {
  // These deltas hold pointers to a face and to an rfont, which mean nothing in an archive and
  // have to be mapped on the way out and back. The test keeps both arial and linked, so Collapse
  // leaves them as two levels.
  RefCountPtr<stSpec> arial = Derived(root, {stDelta(stId("gfon"), stOpSet, static_cast<const void*>(fonts.faces[1])),
                                             stDelta(stId("gcol"), stOpSet, 1),
                                             stDelta(stId("grnd"), stOpSet, static_cast<const void*>(fonts.GetRFont(1)))});
  RefCountPtr<stSpec> linked = Derived(arial, {stDelta(stId("gurl"), stOpSet, static_cast<const void*>(urls.FindURL(2))),
                                               stDelta(stId("gsiz"), stOpSet, 320)});
  WriteBlock();
  // Longs are stored low byte first, so the magic 0xBACAACAB begins with 0xAB and ends with 0xBA.
  EXPECT_EQ(archive.bytes[0], 0xAB);
  EXPECT_EQ(archive.bytes[3], 0xBA);

  std::unique_ptr<stSpecMgr> copy(stSpecMgr::create());
  ASSERT_EQ(ReadBlock(*copy), 0);
  // The reader has used up exactly what the writer stored.
  EXPECT_EQ(archive.position, archive.bytes.size());
  RefCountPtr<stSpec> readLinked = copy->FindById(linked->GetId());
  ASSERT_TRUE(readLinked);
  EXPECT_EQ(readLinked->GetParent()->GetId(), arial->GetId());
  stSpecRecord record("", 0);
  readLinked->Resolve(record, 0);
  EXPECT_STREQ(record.gfon, "Arial");
  EXPECT_EQ(record.grnd, fonts.GetRFont(1));
  EXPECT_EQ(record.gurl, urls.FindURL(2));
  EXPECT_EQ(record.gsiz, 320);
  EXPECT_EQ(readLinked->GetNameIndex(), -1);
}

TEST_F(BlockFixture, HostileBlocksFailWithAStatus) {
  struct Row {
    const char* what;
    std::vector<uint8_t> bytes;
    status expected;
  };
  // Lays out one spec: version, id, name index (-1 for no name), delta count, three longs for each
  // delta, and the child count. For a count of 10 or more it stops after the count, so the huge
  // number stands there with no data behind it.
  auto record = [](uint32_t deltas, uint32_t children) {
    std::vector<uint8_t> b;
    PutLong(b, 4096);
    PutLong(b, 1);
    PutLong(b, 0xFFFFFFFF);
    PutLong(b, deltas);
    if (deltas < 10)
      for (uint32_t i = 0; i < deltas * 3; ++i) PutLong(b, 0);
    if (deltas < 10) PutLong(b, children);
    return b;
  };
  auto block = [](std::vector<uint8_t> body) {
    std::vector<uint8_t> b;
    PutLong(b, 0xBACAACAB);
    PutLong(b, 4096);
    b.insert(b.end(), body.begin(), body.end());
    return b;
  };
  // Each spec announces one child, and the next record is that child, which gives 300 levels. The
  // expected status is scERRfile and not the one of the truncated row, so the depth is refused
  // before the data runs out.
  std::vector<uint8_t> deep;
  for (int i = 0; i < 300; ++i) {
    std::vector<uint8_t> level = record(0, 1);
    deep.insert(deep.end(), level.begin(), level.end());
  }
  std::vector<uint8_t> badMagic;
  PutLong(badMagic, 0x12345678);
  std::vector<uint8_t> badVersion = block(record(0, 0));
  // The block's magic and version fill bytes 0 to 7, so the spec's version starts at 8. 4096 is
  // 0x1000, whose only nonzero byte is the second, at 9; clearing it makes the version 0.
  badVersion[9] = 0;
  Row rows[] = {
      {"bad magic", badMagic, scERRassertFailed},
      {"bad spec version", badVersion, scERRassertFailed},
      {"huge delta count", block(record(0x7FFFFFFF, 0)), scERRfile},
      {"huge child count", block(record(0, 0xFFFFFFFF)), scERRfile},
      {"deep nesting", block(deep), scERRfile},
      {"truncated", block(record(1, 0)), 61444},
  };
  for (const Row& row : rows) {
    archive.bytes = row.bytes;
    archive.position = 0;
    std::unique_ptr<stSpecMgr> into(stSpecMgr::create());
    EXPECT_EQ(ReadBlock(*into), row.expected) << row.what;
  }
}

// Catches stored sizes and distances that wrap the layout's and the HTML writer's
// arithmetic: a spec past the bounds, or a default record past them, is damaged.
TEST_F(BlockFixture, StoredValuesPastTheirBoundsAreDamaged) {
  // Units are twentieths of a point: 72 points are 1440, and a foot, 12 times 1440, is 17280. The
  // bounds apply on reading. WriteBlock expects every row to be written without error, and only
  // ReadBlock gives the status in the row.
  struct Row {
    const char* what;
    stDelta delta;
    status expected;
  } rows[] = {
      {"a 72-point size", stDelta(stId("gsiz"), stOpSet, 1440), 0},
      {"a size of 2^30", stDelta(stId("gsiz"), stOpSet, 1 << 30), scERRfile},
      {"a negative size", stDelta(stId("gsiz"), stOpSet, -5), scERRfile},
      {"leading of INT_MAX", stDelta(stId("lled"), stOpSet, 0x7FFFFFFF), scERRfile},
      {"an indent of INT_MIN", stDelta(stId("pind"), stOpSet, static_cast<int32_t>(0x80000000u)), scERRfile},
      {"a tab at 2^31 - 1", stDelta(stTabId(0, 'p', 'o'), stOpSet, 0x7FFFFFFF), scERRfile},
      {"a ragged zone of a foot", stDelta(stId("prgz"), stOpSet, 17280), 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    // The reference to the old root must go before reset destroys its manager, since destroying an
    // object that is still referenced is an assertion failure. The fresh manager makes sure that
    // only this row's spec is in the block.
    root = RefCountPtr<stSpec>();
    manager.reset(stSpecMgr::create());
    root = manager->GetRoot();
    RefCountPtr<stSpec> spec = Derived(root, {row.delta});
    archive.bytes.clear();
    archive.position = 0;
    WriteBlock();
    std::unique_ptr<stSpecMgr> into(stSpecMgr::create());
    archive.position = 0;
    EXPECT_EQ(ReadBlock(*into), row.expected);
  }
  // The default record is checked as well.
  root = RefCountPtr<stSpec>();
  manager.reset(stSpecMgr::create());
  root = manager->GetRoot();
  stSpecRecord hostile = manager->GetDefaultRecord();
  // No spec holds this value; it sits in the default record alone, so the failure has to come from
  // the check of that record.
  hostile.lled = 1 << 30;
  manager->SetDefaultRecord(hostile);
  archive.bytes.clear();
  archive.position = 0;
  WriteBlock();
  std::unique_ptr<stSpecMgr> into(stSpecMgr::create());
  archive.position = 0;
  EXPECT_EQ(ReadBlock(*into), scERRfile);
}

TEST_F(stSpecTest, DestroyingAReferencedObjectGivesTheAssertionStatus) {
  DebugCapture capture;
  struct Counted : RefCount {};
  status result = Guard([] {
    Counted* counted = new Counted;
    // One reference is still held at the delete, so the destructor's check fails. Guard turns that
    // into a status, and the capture holds the message written on the way.
    counted->AddRef();
    delete counted;
  });
  EXPECT_EQ(result, scERRassertFailed);
  EXPECT_NE(capture.Text().find("ASSERT FAILED"), std::string::npos);
}

}  // namespace
