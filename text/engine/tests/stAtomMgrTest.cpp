/*
 * Checks the table that keeps one copy of each string and gives it a number by order of arrival.
 * It holds three kinds, 8-bit, 16-bit and counted 16-bit strings, each with its own range of
 * numbers. The tests intern strings, look them up by content, then write the table to a memory
 * archive and read it into a fresh one. Damaged archives have to end in a status that Guard
 * returns.
 */
#include "SPECMGR/ATOMMGR.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "CT/SCENTRY.h"
#include "EngineTestHost.h"

using namespace enginetest;

namespace {

TEST(stAtomMgrTest, InterningAndNumbers) {
  std::unique_ptr<stAtomMgr> atoms(stAtomMgr::create());
  EXPECT_EQ(atoms->Number("never"), stAtomMgr::kByteBase);
  EXPECT_EQ(atoms->Number(u"never"), stAtomMgr::kWideBase);
  const char* first = atoms->Intern("Normale");
  // The temporary string has another address, so getting the first pointer back shows that the
  // match is by content.
  EXPECT_EQ(atoms->Intern(std::string("Normale").c_str()), first);
  EXPECT_EQ(atoms->Number("Normale"), 2000000);
  atoms->Intern("Titolo \xe8");
  EXPECT_EQ(atoms->Number("Titolo \xe8"), 2000001);
  EXPECT_STREQ(atoms->ByteString(2000001), "Titolo \xe8");
  EXPECT_EQ(atoms->Intern(static_cast<const char*>(nullptr)), nullptr);

  std::u16string ab1 = u"ab", ab2 = u"ab";
  stUnivString one = atoms->Intern(stUnivString{ab1.data(), 2});
  stUnivString two = atoms->Intern(stUnivString{ab2.data(), 2});
  EXPECT_EQ(one.ptr, two.ptr);
  // The returned pointer is the table's own copy, not the caller's buffer.
  EXPECT_NE(one.ptr, ab1.data());
  EXPECT_EQ(atoms->Number(stUnivString{ab2.data(), 2}), 0);
}

TEST(stAtomMgrTest, StringsLongerThanTheReadBuffersAreRefused) {
  std::unique_ptr<stAtomMgr> atoms(stAtomMgr::create());
  std::string bytes(256, 'x');
  EXPECT_EQ(atoms->Intern(bytes.c_str()), nullptr);
  // 255 is the longest 8-bit string taken. A counted string may have 256 units, while a terminated
  // 16-bit one of 256 is refused.
  EXPECT_NE(atoms->Intern(bytes.substr(0, 255).c_str()), nullptr);
  std::u16string units(256, u'y');
  EXPECT_EQ(atoms->Intern(units.c_str()), nullptr);
  std::u16string counted(257, u'z');
  EXPECT_EQ(atoms->Intern(stUnivString{counted.data(), 257}).ptr, nullptr);
  EXPECT_NE(atoms->Intern(stUnivString{counted.data(), 256}).ptr, nullptr);
}

TEST(stAtomMgrTest, RoundTripKeepsOrderAndNumbers) {
  std::unique_ptr<stAtomMgr> atoms(stAtomMgr::create());
  atoms->Intern("b");
  atoms->Intern("a");
  atoms->Intern(u"Citt\u00e0");
  std::u16string euro = u"\u20ac 5";
  atoms->Intern(stUnivString{euro.data(), 3});
  MemoryArchive archive;
  atoms->Write(archive);
  std::unique_ptr<stAtomMgr> back(stAtomMgr::create());
  ASSERT_EQ(scengine::Guard([&] { back->Read(archive); }), 0);
  // Numbers follow the order of interning, not the alphabet: "b" came first and keeps 2000000.
  EXPECT_EQ(back->Number("b"), 2000000);
  EXPECT_EQ(back->Number("a"), 2000001);
  EXPECT_EQ(back->Number(u"Citt\u00e0"), 1000000);
  stUnivString counted = back->CountedString(0);
  EXPECT_EQ(std::u16string(counted.ptr, counted.len), euro);
}

TEST(stAtomMgrTest, DamagedStoredFormsFail) {
  struct Row {
    const char* what;
    std::vector<uint8_t> bytes;
    status expected;
  };
  auto build = [](std::initializer_list<uint32_t> longs) {
    std::vector<uint8_t> b;
    for (uint32_t v : longs) PutLong(b, v);
    return b;
  };
  // The stored order is 8-bit, 16-bit, then counted strings, each list led by its count. {0, 1,
  // 256} thus means no 8-bit strings and one 16-bit string of length 256.
  Row rows[] = {
      {"8-bit string too long", build({1, 300}), scERRfile},
      {"16-bit string too long", build({0, 1, 256}), scERRfile},
      {"wrong counted magic", build({0, 0, 1, 1, 0x12345678, 0}), scERRassertFailed},
      {"huge count", build({0xFFFFFFFF}), scERRfile},
  };
  for (const Row& row : rows) {
    MemoryArchive archive;
    archive.bytes = row.bytes;
    std::unique_ptr<stAtomMgr> atoms(stAtomMgr::create());
    EXPECT_EQ(scengine::Guard([&] { atoms->Read(archive); }), row.expected) << row.what;
  }
}

}  // namespace
