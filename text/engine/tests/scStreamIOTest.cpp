// The engine stream: streams and columns written and read back lay out the
// same; damaged and hostile streams fail with a status.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>

#include "CT/SCSET.h"
#include "LayoutFixture.h"

using namespace enginetest;

namespace {

class scStreamIOTest : public LayoutTest {
 protected:
  // Ids are given to the specs before a test writes anything, since stored objects refer to specs
  // by id.
  void SetUp() override {
    int32_t counter = 0;
    manager->Enumerate(counter);
  }

  // Reads a stream; on failure the table's objects are gone.
  status Read(ByteStream& bytes, scContUnit*& stream) {
    // Reading takes two passes: SCStreamRead creates the objects and records them in the table,
    // then SCRestorePointers turns stored ids into links. The second pass has to wait because an
    // object can name one that comes later in the stream.
    scSet* table = nullptr;
    EXPECT_EQ(SCEnumTableNew(table, 100), scSuccess);
    stream = nullptr;
    status s = SCStreamRead(stream, table, &bytes, ByteStream::Read);
    if (s == scSuccess) s = SCRestorePointers(nullptr, table);
    // The table is the one place that lists all objects of a half-read stream, so they are deleted
    // through it before it goes. After a failure the caller must not use the stream pointer.
    if (s != scSuccess) SCEnumTableDeleteObjects(table);
    SCEnumTableDelete(table, nullptr);
    return s;
  }

  // Builds the 32-byte class name record: the name, a zero, then '=' up to the end. "scContUnit"
  // takes 10 bytes, the zero one and the padding 21. A name can have at most 31 characters, or the
  // zero would fall outside the record.
  std::vector<uint8_t> Name(const char* name) {
    std::vector<uint8_t> record(32, '=');
    size_t n = std::strlen(name);
    std::copy(name, name + n, record.begin());
    record[n] = 0;
    return record;
  }
};

TEST_F(scStreamIOTest, EmptyTextIsOneObjectAndTheTerminator) {
  scContUnit* stream = STRFromMemory(root, "");
  ByteStream bytes;
  ASSERT_EQ(SCStreamWrite(stream, &bytes, ByteStream::Write), scSuccess);
  EXPECT_EQ(std::vector<uint8_t>(bytes.bytes.begin(), bytes.bytes.begin() + 32), Name("scContUnit"));
  // The last 32 bytes are exactly a name record, so the terminator has no body after its name.
  EXPECT_EQ(std::vector<uint8_t>(bytes.bytes.end() - 32, bytes.bytes.end()), Name("scNullObject"));
  STRDelete(stream);
}

TEST_F(scStreamIOTest, StreamWrittenAndReadBackLaysOutTheSame) {
  RefCountPtr<stSpec> justified = Spec({stDelta(stId("paln"), stOpSet, 3)});
  scColumn* col = Chain(2, 900, 1500);
  scContUnit* original = Flow("aaaa bbbb cccc dddd eeee\nffff gggg hhhh iiii jjjj kkkk", justified);
  const std::string before = DumpLines(col);
  ByteStream bytes;
  ASSERT_EQ(SCStreamWrite(original, &bytes, ByteStream::Write), scSuccess);

  scContUnit* back = nullptr;
  ASSERT_EQ(Read(bytes, back), scSuccess);
  EXPECT_EQ(SCStreamCompare(original, back), 0);
  scColumn* other = nullptr;
  scColumn* follower = nullptr;
  // This pair repeats the size and linking of the first chain, because equal line dumps are
  // expected only from equal geometry.
  ASSERT_EQ(SCColumnNew(nullptr, other, 900, 1500), scSuccess);
  ASSERT_EQ(SCColumnNew(nullptr, follower, 900, 1500), scSuccess);
  SCColumnLink(other, follower, nullptr);
  // Switched on before the append, so that the lines dumped below come from appending the stream,
  // with no separate recompose call.
  SCColumnEnableRecompose(other, 1);
  ASSERT_EQ(SCColumnAppendStream(other, back, nullptr), scSuccess);
  EXPECT_EQ(DumpLines(other), before);
  // The link is cut before either column is deleted, so neither is left pointing at a freed
  // neighbour.
  SCColumnBreakChain(other, follower);
  SCColumnDelete(follower, nullptr);
  SCColumnDelete(other, nullptr);
}

TEST_F(scStreamIOTest, ColumnWrittenAndReadBackRecomposesAtOnce) {
  scColumn* col = Chain(1, 700, 3000);
  Flow("aaaa bbbb cccc\ndddd", root);
  const std::string before = DumpLines(col);
  ByteStream bytes;
  ASSERT_EQ(SCTBObjWrite(col, &bytes, ByteStream::Write), scSuccess);
  scSet* table = nullptr;
  SCEnumTableNew(table, 100);
  scTBObj* object = nullptr;
  ASSERT_EQ(SCTBObjRead(object, table, &bytes, ByteStream::Read), scSuccess);
  ASSERT_EQ(SCRestorePointers(nullptr, table), scSuccess);
  ASSERT_EQ(SCEnumTableDelete(table, nullptr), scSuccess);
  // The cast relies on the column being the first object written, and so the one SCTBObjRead hands
  // back.
  scColumn* read = static_cast<scColumn*>(object);
  EXPECT_EQ(read->fWidth, 700);
  // Nothing asks for a recompose between restoring the pointers and this dump; the lines must
  // already be there.
  EXPECT_EQ(DumpLines(read), before);
  SCTBObjDelete(read);
}

// Catches a stored column width near 2^31 accepted, which made layout's sums
// overflow (found by fuzzing).
TEST_F(scStreamIOTest, ColumnSizeBeyondTheBoundIsRefused) {
  scColumn* col = Chain(1, 700, 3000);
  Flow("aaaa", root);
  ByteStream good;
  ASSERT_EQ(SCTBObjWrite(col, &good, ByteStream::Write), scSuccess);
  // Little-endian longs: 0x02BC is 700 and 0x0BB8 is 3000. Searching for the pair finds the size
  // fields without fixing their offset in the stored column.
  const std::vector<uint8_t> size = {0xBC, 0x02, 0, 0, 0xB8, 0x0B, 0, 0};  // 700, 3000
  auto at = std::search(good.bytes.begin(), good.bytes.end(), size.begin(), size.end());
  ASSERT_NE(at, good.bytes.end());
  // Field 0 damages the width and field 4 the other dimension, each in a fresh copy, so each bound
  // is tested alone.
  for (size_t field : {size_t(0), size_t(4)}) {
    ByteStream bytes;
    bytes.bytes = good.bytes;
    const size_t offset = size_t(at - good.bytes.begin()) + field;
    // These bytes read as 0x7FFFFF00, which is 2^31 - 256: still positive, so a check for negative
    // sizes would not catch it.
    std::copy_n(std::vector<uint8_t>{0x00, 0xFF, 0xFF, 0x7F}.begin(), 4, bytes.bytes.begin() + long(offset));
    scSet* table = nullptr;
    SCEnumTableNew(table, 100);
    scTBObj* object = nullptr;
    // The refusal must come from the read itself, before pointers are restored and layout can use
    // the size.
    EXPECT_EQ(SCTBObjRead(object, table, &bytes, ByteStream::Read), scERRfile) << field;
    SCEnumTableDeleteObjects(table);
    SCEnumTableDelete(table, nullptr);
  }
}

// Catches the end of a line in a flexible column (whose measure is nearly 2^31)
// overflowing 32 bits when the column read from this stored one recomposes
// (an input found by fuzzing; the overflow shows under the sanitizers).
TEST_F(scStreamIOTest, FlexibleColumnReadBackRecomposesWithinRange) {
  std::ifstream in(std::string(ZYL_STREAM_SAMPLES) + "/flexible_column_line_end.bin", std::ios::binary);
  ByteStream bytes;
  bytes.bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  // A sample that cannot be opened leaves the bytes empty; stopping here tells that apart from a
  // failed read.
  ASSERT_FALSE(bytes.bytes.empty());
  scSet* table = nullptr;
  SCEnumTableNew(table, 100);
  scTBObj* object = nullptr;
  ASSERT_EQ(SCTBObjRead(object, table, &bytes, ByteStream::Read), scSuccess);
  ASSERT_EQ(SCRestorePointers(nullptr, table), scSuccess);
  EXPECT_EQ(SCEnumTableDelete(table, nullptr), scSuccess);
  scColumn* column = static_cast<scColumn*>(object);
  // A first line shows that the column really was recomposed, so the line end arithmetic has run.
  EXPECT_NE(column->fFirstline, nullptr);
  SCTBObjDelete(column);
}

TEST_F(scStreamIOTest, HostileStreamsFailWithAStatus) {
  scContUnit* stream = STRFromMemory(root, "ab\ncd");
  ByteStream good;
  ASSERT_EQ(SCStreamWrite(stream, &good, ByteStream::Write), scSuccess);
  STRDelete(stream);
  const size_t idAt = 32;  // the first object's id
  // The id fills bytes 32 to 35, another 4-byte field follows, and the next id starts at 40.
  const size_t nextAt = 32 + 4 + 4;  // its next id
  // Each damage edits its own copy of the good stream. Setting byte 34 to 0x10 puts 0x100000 into
  // the little-endian id, over a million against a table made for 100. Cutting 32 bytes removes
  // just the terminator record.
  struct Case {
    const char* what;
    std::function<void(std::vector<uint8_t>&)> damage;
    status expected;
  } cases[] = {
      {"empty class name", [](auto& b) { b[0] = 0; }, scERRfile},
      {"unknown class", [](auto& b) { b[2] = 'X'; }, scERRfile},
      {"id far beyond the table", [&](auto& b) { b[idAt + 2] = 0x10; }, scERRfile},
      {"next id that never comes", [&](auto& b) { b.resize(b.size() - 32); }, scERRfile},
      {"truncated", [](auto& b) { b.resize(b.size() / 2); }, scERRfile},
      {"next id of a missing object", [&](auto& b) { b[nextAt] = 9; }, scERRfile},
  };
  for (const Case& c : cases) {
    ByteStream bytes;
    bytes.bytes = good.bytes;
    c.damage(bytes.bytes);
    // Read sets this to null before it calls the engine, so the odd starting value is never
    // followed.
    scContUnit* back = reinterpret_cast<scContUnit*>(1);
    status s = Read(bytes, back);
    EXPECT_EQ(s, c.expected) << c.what;
  }
  // The last paragraph names a next paragraph; the terminator comes first.
  ByteStream single;
  scContUnit* one = STRFromMemory(root, "ab");
  SCStreamWrite(one, &single, ByteStream::Write);
  STRDelete(one);
  // The only object now promises a successor with id 2, but the terminator follows. That gives the
  // assertion status, not the file error of the cases above.
  single.bytes[nextAt] = 2;
  scContUnit* back = nullptr;
  EXPECT_EQ(Read(single, back), scERRassertFailed);
  EXPECT_EQ(back, nullptr);

  ByteStream nothing;
  EXPECT_EQ(Read(nothing, back), scERRfile);
}

TEST_F(scStreamIOTest, LinksThatLoopAreRefused) {
  // Two single objects whose links point at each other both ways.
  scContUnit* a = STRFromMemory(root, "ab");
  scContUnit* b = STRFromMemory(root, "cd");
  ByteStream bytes;
  // Both objects are numbered from one counter; separate counters would give them the same id and
  // make the links ambiguous.
  int32_t counter = 0;
  a->Enumerate(counter);
  b->Enumerate(counter);
  a->SetNext(b);
  b->SetNext(a);
  a->SetPrev(b);
  b->SetPrev(a);
  ASSERT_EQ(SCObjectWrite(a, &bytes, ByteStream::Write), scSuccess);
  ASSERT_EQ(SCObjectWrite(b, &bytes, ByteStream::Write), scSuccess);
  // Links are cleared first, because after the first delete the other object would still point at
  // freed memory.
  a->SetNext(nullptr);
  a->SetPrev(nullptr);
  b->SetNext(nullptr);
  b->SetPrev(nullptr);
  delete a;
  delete b;
  scSet* table = nullptr;
  SCEnumTableNew(table, 10);
  scTBObj* first = nullptr;
  scTBObj* second = nullptr;
  ASSERT_EQ(SCObjectRead(first, table, &bytes, ByteStream::Read), scSuccess);
  ASSERT_EQ(SCObjectRead(second, table, &bytes, ByteStream::Read), scSuccess);
  // Each object reads well alone, and every next is answered by a matching prev, so a check of
  // neighbouring pairs would accept this. Only the missing end of the chain gives the loop away,
  // once the links are restored.
  EXPECT_EQ(SCRestorePointers(nullptr, table), scERRfile);
  SCEnumTableDeleteObjects(table);
  SCEnumTableDelete(table, nullptr);
}

// Catches a chain renumbered before all its links were checked: the head's
// next answers it, but a later object's next leads back into the chain, so
// walking from the head never ends (found by fuzzing).
TEST_F(scStreamIOTest, NextLinkBackIntoTheChainIsRefused) {
  scContUnit* a = STRFromMemory(root, "ab");
  scContUnit* b = STRFromMemory(root, "cd");
  scContUnit* c = STRFromMemory(root, "ef");
  int32_t counter = 0;
  for (scContUnit* unit : {a, b, c}) unit->Enumerate(counter);
  a->SetNext(b);
  b->SetPrev(a);
  b->SetNext(c);
  c->SetPrev(b);
  // The links a to b and b to c are answered properly, but b's prev is a, not c. A walk from a
  // would go a, b, c, b, c without end.
  c->SetNext(b);
  ByteStream bytes;
  for (scContUnit* unit : {a, b, c}) ASSERT_EQ(SCObjectWrite(unit, &bytes, ByteStream::Write), scSuccess);
  for (scContUnit* unit : {a, b, c}) {
    unit->SetNext(nullptr);
    unit->SetPrev(nullptr);
    delete unit;
  }
  scSet* table = nullptr;
  SCEnumTableNew(table, 10);
  // One read for each object written, as SCObjectWrite was called singly and no terminator
  // follows. The local pointer can be dropped because the table keeps the objects.
  for (int i = 0; i < 3; ++i) {
    scTBObj* object = nullptr;
    ASSERT_EQ(SCObjectRead(object, table, &bytes, ByteStream::Read), scSuccess);
  }
  EXPECT_EQ(SCRestorePointers(nullptr, table), scERRfile);
  SCEnumTableDeleteObjects(table);
  SCEnumTableDelete(table, nullptr);
}

}  // namespace
