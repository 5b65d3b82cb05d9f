/*
 * Checks a run list that maps text offsets to specs, through lookups, edits, copies and the stored
 * form. A run is a spec and the offset where it starts, and it lasts until the next run's offset.
 * Make and Of turn lists of such pairs into an scSpecRun and back, so each expectation can be
 * written as a plain list. The stored form names specs by id, so those tests enumerate the manager
 * before they write or read.
 */
#include "CT/SCSPCRUN.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "CT/SCENTRY.h"
#include "EngineTestHost.h"

using namespace enginetest;

namespace {

class scSpecRunTest : public ::testing::Test {
 protected:
  // Declared before the specs because members are built in order: GetRoot needs the manager, and
  // the specs are released before it goes.
  std::unique_ptr<stSpecMgr> manager{stSpecMgr::create()};
  RefCountPtr<stSpec> A = Derived(manager->GetRoot(), {stDelta(stId("gsiz"), stOpSet, 100)});
  RefCountPtr<stSpec> B = Derived(manager->GetRoot(), {stDelta(stId("gsiz"), stOpSet, 200)});
  RefCountPtr<stSpec> C = Derived(manager->GetRoot(), {stDelta(stId("gsiz"), stOpSet, 300)});

  typedef std::vector<std::pair<stSpec*, int32_t>> Runs;
  // Appends the pairs in the order given, without sorting, so a row must list its offsets in
  // rising order.
  scSpecRun Make(const Runs& runs) {
    scSpecRun run;
    for (auto& [spec, offset] : runs) run.AppendRun(RefCountPtr<stSpec>(spec), offset);
    return run;
  }
  // Yields raw pointers, so comparisons test spec identity; the fixture's references keep them
  // valid.
  static Runs Of(const scSpecRun& run) {
    Runs runs;
    for (int32_t i = 0; i < run.RealRuns(); ++i) runs.emplace_back(run[i].spec().ptr(), run[i].offset());
    return runs;
  }
};

TEST_F(scSpecRunTest, OneSpecCoversEveryOffset) {
  scSpecRun run(A);
  EXPECT_EQ(run.SpecAt(0).ptr(), A.ptr());
  EXPECT_EQ(run.SpecAt(12345).ptr(), A.ptr());
  EXPECT_EQ(run.SpecAt(scEndOfRuns).ptr(), nullptr);
}

// Each row: runs before, the edit, runs after.
TEST_F(scSpecRunTest, Edits) {
  stSpec *a = A.ptr(), *b = B.ptr(), *c = C.ptr();
  // Neighbours with the same spec must merge. Clear(2, 5) on a0 b2 a5 c9 removes b, joins the two
  // a runs and moves c from 9 to 6. A bump at 5 leaves the run starting there in place, so that
  // run grows.
  struct Row {
    const char* what;
    Runs before;
    std::function<void(scSpecRun&)> edit;
    Runs after;
  } rows[] = {
      {"apply B to [2,5)", {{a, 0}}, [&](scSpecRun& r) { r.ApplySpec(B, 2, 5); }, {{a, 0}, {b, 2}, {a, 5}}},
      {"apply A back", {{a, 0}, {b, 2}, {a, 5}}, [&](scSpecRun& r) { r.ApplySpec(A, 2, 5); }, {{a, 0}}},
      {"apply B to all", {{a, 0}, {c, 4}}, [&](scSpecRun& r) { r.ApplySpec(B, 0, scEndOfRuns); }, {{b, 0}}},
      {"apply B again", {{a, 0}, {b, 2}, {a, 5}}, [&](scSpecRun& r) { r.ApplySpec(B, 2, 5); }, {{a, 0}, {b, 2}, {a, 5}}},
      {"bump at a run start", {{a, 0}, {b, 5}, {c, 9}}, [](scSpecRun& r) { r.BumpOffset(5, 3); }, {{a, 0}, {b, 5}, {c, 12}}},
      {"clear [2,5)", {{a, 0}, {b, 2}, {a, 5}, {c, 9}}, [](scSpecRun& r) { r.Clear(2, 5); }, {{a, 0}, {c, 6}}},
      {"clear inside a run", {{a, 0}, {b, 4}}, [](scSpecRun& r) { r.Clear(1, 2); }, {{a, 0}, {b, 3}}},
      {"clear a whole run", {{a, 0}, {b, 2}, {a, 4}}, [](scSpecRun& r) { r.Clear(1, 5); }, {{a, 0}}},
      {"content size 4", {{a, 0}, {b, 2}, {c, 6}}, [](scSpecRun& r) { r.SetContentSize(4); }, {{a, 0}, {b, 2}}},
      {"content size 0 keeps the first", {{a, 0}, {b, 2}}, [](scSpecRun& r) { r.SetContentSize(0); }, {{a, 0}}},
      {"insert runs", {{a, 0}}, [&](scSpecRun& r) { r.Insert(2, 3, Make({{b, 0}, {c, 1}})); },
       {{a, 0}, {b, 2}, {c, 3}, {a, 5}}},
      {"insert at 0", {{a, 0}}, [&](scSpecRun& r) { r.Insert(0, 2, Make({{b, 0}})); }, {{b, 0}, {a, 2}}},
  };
  for (const Row& row : rows) {
    scSpecRun run = Make(row.before);
    ASSERT_EQ(scengine::Guard([&] { row.edit(run); }), 0) << row.what;
    EXPECT_EQ(Of(run), row.after) << row.what;
  }
}

TEST_F(scSpecRunTest, CopyGivesOffsetsRelativeToTheStart) {
  scSpecRun run = Make({{A.ptr(), 0}, {B.ptr(), 5}});
  scSpecRun copy;
  // Offset 3 lies inside A's run, so A starts the copy at 0 and B lands at 5 - 3 = 2.
  run.Copy(copy, 3, 7);
  EXPECT_EQ(Of(copy), (Runs{{A.ptr(), 0}, {B.ptr(), 2}}));
}

TEST_F(scSpecRunTest, StoredFormRoundTripMergesEqualNeighbours) {
  FixedHost host(manager.get());
  int32_t counter = 0;
  manager->Enumerate(counter);
  scSpecRun run = Make({{A.ptr(), 0}, {B.ptr(), 2}, {C.ptr(), 6}});
  ByteStream stream;
  run.Write(&stream, ByteStream::Write);
  // A 4-byte count, then an id and an offset of 4 bytes each per run: 28 bytes for three.
  EXPECT_EQ(stream.bytes.size(), 4u + 3 * 8);
  scSpecRun back;
  back.Read(&stream, ByteStream::Read, 10);
  EXPECT_EQ(Of(back), Of(run));

  ByteStream same;
  PutLong(same.bytes, 2);
  for (uint32_t offset : {0u, 3u}) {
    PutLong(same.bytes, static_cast<uint32_t>(A->GetId()));
    PutLong(same.bytes, offset);
  }
  scSpecRun merged;
  merged.Read(&same, ByteStream::Read, 10);
  EXPECT_EQ(Of(merged), (Runs{{A.ptr(), 0}}));
}

TEST_F(scSpecRunTest, DamagedStoredRunsFail) {
  FixedHost host(manager.get());
  int32_t counter = 0;
  manager->Enumerate(counter);
  // The longs are a count, then id and offset pairs. In {2, 2, 0, 2, 0} the second offset repeats
  // 0, which fails because offsets must strictly rise. The 10 given to Read is the text length
  // that bounds them.
  struct Row {
    const char* what;
    std::vector<uint32_t> longs;
    status expected;
  } rows[] = {
      {"count beyond the text", {0x40000000}, scERRfile},
      {"first run not at 0", {1, 2, 3}, scERRfile},
      {"offsets going back", {2, 2, 0, 2, 0}, scERRfile},
      {"offset past the end", {2, 2, 0, 2, 99}, scERRfile},
      {"no spec for the id", {1, 0, 0}, scERRfile},
      {"short", {2, 2, 0}, scERRfile},
  };
  for (const Row& row : rows) {
    ByteStream stream;
    for (uint32_t v : row.longs) PutLong(stream.bytes, v);
    scSpecRun run;
    EXPECT_EQ(scengine::Guard([&] { run.Read(&stream, ByteStream::Read, 10); }), row.expected) << row.what;
  }
}

}  // namespace
