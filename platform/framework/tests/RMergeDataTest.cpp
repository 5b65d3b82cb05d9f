/*
 * Checks the reading and writing of tab-delimited merge lists, and the filling of name and address
 * patterns. A small two-field list supplies the parts a concrete list must give, so that the cases
 * exercise the shared base: text is split into fields, fields become entries, and entries go out
 * as UTF-8 lines and come back as Windows-1252 text. The file cases work in a fresh temporary
 * folder and compare raw bytes as well as the entries read back.
 */
#include "RMergeData.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "RBufferStream.h"
#include "RNameAddress.h"
#include "RStorage.h"

namespace {

// A list kind of two fields that reads each field in turn, to test the base alone.
class RPairEntry : public RMergeEntry {
 public:
  RPairEntry(const RMBCString& a, const RMBCString& b) : fA(a), fB(b) {}
  const RMBCString& GetField(uint8_t field) const override {
    // Fields count from 1. Field 0 and those above 2 give the shared empty string, so the returned
    // reference has something lasting to refer to.
    return field == 1 ? fA : field == 2 ? fB : GetEmptyField();
  }
  const RMBCString& GetDisplayName() const override { return fA; }
  void Write(RStorage& storage) const override { WriteFields(storage, 2); }

 private:
  RMBCString fA, fB;
};

class RPairData : public RMergeData {
 public:
  const RMBCString& GetFieldCaption(uint8_t) const override { return RMergeEntry::GetEmptyField(); }
  bool ChooseField(RArray<unsigned char>&) override { return false; }
  int GetListType() const override { return 2; }
  // Copies through GetField, so an entry of another class can be the source; the result is a new
  // object on the heap.
  RMergeEntry* CreateEntry(const RMergeEntry& e) const override { return new RPairEntry(e.GetField(1), e.GetField(2)); }
  // Reads up to two fields a line. The second is read just when a tab ended the first, so a line
  // with one field leaves b empty. A tab after the second field would start a new record.
  void ReadRecords(RStorage& storage) override {
    for (;;) {
      RMBCString a, b;
      EDataDelimiter end = ReadTabDelimitedString(storage, a);
      if (end == kTabDelimiter) end = ReadTabDelimitedString(storage, b);
      // A final line end is followed by one more empty field with kEndOfFile; skipping an empty
      // first field keeps that from becoming an entry. The insertion comes before the return below
      // so that a last line without a line end is kept.
      if (!a.IsEmpty()) InsertMergeEntry(new RPairEntry(a, b));
      if (end == kEndOfFile) return;
    }
  }
  // Drops one field, then reads as usual; this fits a header line of a single field, such as
  // "header\n".
  void ReadRecordsAlternate(RStorage& storage) override {
    RMBCString skipped;
    ReadTabDelimitedString(storage, skipped);
    ReadRecords(storage);
  }
  RMBCString GetFileExtension(bool earlier) const override { return earlier ? ".old" : ".new"; }
  RMBCString GetFileFilter(bool) const override { return ""; }
  using RMergeData::ReadTabDelimitedString;
};

// One parsed field with the delimiter that ended it, so that a case can tell a new field from a
// new record.
struct Field {
  std::string text;
  RMergeData::EDataDelimiter end;
};

// Reads until kEndOfFile and keeps that last field too, so even empty input yields one entry.
std::vector<Field> ReadAll(const std::string& bytes) {
  RBufferStream buffer(bytes.data(), static_cast<YStreamLength>(bytes.size()));
  RStorage storage(&buffer);
  std::vector<Field> fields;
  for (;;) {
    RMBCString text;
    const auto end = RPairData::ReadTabDelimitedString(storage, text);
    fields.push_back({text.GetStdString(), end});
    if (end == RMergeData::kEndOfFile) return fields;
  }
}

std::string TempPath(const char* name) {
  // mkdtemp writes the unique name over the X characters, which needs a writable array. Each call
  // gets its own folder, so tests can use fixed file names.
  char folder[] = "/tmp/mergeXXXXXX";
  EXPECT_NE(mkdtemp(folder), nullptr);
  return std::string(folder) + "/" + name;
}

void WriteBytes(const std::string& path, const std::string& bytes) {
  FILE* file = fopen(path.c_str(), "wb");
  ASSERT_NE(file, nullptr);
  fwrite(bytes.data(), 1, bytes.size(), file);
  fclose(file);
}

std::string ReadBytes(const std::string& path) {
  std::string bytes;
  FILE* file = fopen(path.c_str(), "rb");
  if (file == nullptr) return bytes;
  char buffer[256];
  // Appends the count read rather than a terminated string, so zero bytes and a short last block
  // come through intact.
  for (size_t n; (n = fread(buffer, 1, sizeof buffer, file)) > 0;) bytes.append(buffer, n);
  fclose(file);
  return bytes;
}

}  // namespace

// Catches a line end or quote form that runs fields or records together.
TEST(RMergeDataTest, ReadTabDelimitedStringEndsFieldsAsTheFileDoes) {
  using D = RMergeData;
  // Inside quotes a tab becomes a space, and CR LF together become one, so "x\ty\r\nz" reads as "x
  // y z". A quote has this role only at the start of a field: 5" disk keeps its own.
  const struct {
    const char* name;
    std::string bytes;
    std::vector<Field> fields;
  } cases[] = {
      {"empty file", "", {{"", D::kEndOfFile}}},
      {"tab and line feed", "a\tb\n", {{"a", D::kTabDelimiter}, {"b", D::kEndOfLine}, {"", D::kEndOfFile}}},
      {"CRLF", "a\r\nb", {{"a", D::kEndOfLine}, {"b", D::kEndOfFile}}},
      {"lone CR", "a\rb", {{"a", D::kEndOfLine}, {"b", D::kEndOfFile}}},
      {"quoted tab and break", "\"x\ty\r\nz\"\tw", {{"x y z", D::kTabDelimiter}, {"w", D::kEndOfFile}}},
      {"doubled quote", "\"say \"\"hi\"\"\"\n", {{"say \"hi\"", D::kEndOfLine}, {"", D::kEndOfFile}}},
      {"quote inside a bare field", "5\" disk\t", {{"5\" disk", D::kTabDelimiter}, {"", D::kEndOfFile}}},
      {"unclosed quote", "\"abc", {{"abc", D::kEndOfFile}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto fields = ReadAll(c.bytes);
    ASSERT_EQ(fields.size(), c.fields.size());
    for (size_t i = 0; i < fields.size(); ++i) {
      EXPECT_EQ(fields[i].text, c.fields[i].text) << i;
      EXPECT_EQ(fields[i].end, c.fields[i].end) << i;
    }
  }
}

// Catches breaks written into a field, which would split one entry into two lines.
TEST(RMergeDataTest, SaveKeepsOneEntryPerLineAndReadsBack) {
  const std::string path = TempPath("list.new");
  RPairData list;
  list.InsertMergeEntry(new RPairEntry("Zo\xEB\tRossi", "via Po\r\n3"));
  list.InsertMergeEntry(new RPairEntry("\xE8", ""));
  list.SaveFile(path.c_str());
  // The file starts with the UTF-8 byte order mark. A tab inside a field turns into a space, as do
  // CR and LF one by one, which gives the two spaces in "via Po  3". The empty second field still
  // gets its tab.
  EXPECT_EQ(ReadBytes(path), "\xEF\xBB\xBFZo\xC3\xAB Rossi\tvia Po  3\n\xC3\xA8\t\n");
  EXPECT_EQ(list.GetFileName(), path.c_str());

  RPairData again;
  ASSERT_TRUE(again.OpenFile(path.c_str()));
  ASSERT_EQ(again.GetMergeListCount(), 2);
  EXPECT_EQ(again.GetEntry(0)->GetField(2), "via Po  3");
  EXPECT_EQ(again.GetEntry(1)->GetField(1), "\xE8");
}

// Catches a field starting with a quote that swallowed the rest of the list, and
// text whose bytes happened to be valid UTF-8 read back as other characters.
TEST(RMergeDataTest, EveryFieldReadsBackAsWritten) {
  // 224 bytes from 0x20 to 0xFF, among them the quote and codes that Windows-1252 leaves
  // unassigned. Control characters are left out because saving turns tabs and breaks into spaces.
  std::string everyByte;
  for (int c = 0x20; c <= 0xFF; ++c) everyByte += static_cast<char>(c);
  // The entries hold a leading quote, a lone quote, a pair that could pass for an empty quoted
  // field, and 0xC3 0xA8, two characters here but one letter if taken as UTF-8.
  const std::vector<std::pair<std::string, std::string>> entries = {
      {"\"Bice\" Neri", "\""},
      {everyByte, "\xC3\xA8 not UTF-8 here"},
      {"\"\"", "last"},
  };
  const std::string path = TempPath("list.quotes");
  RPairData list;
  for (const auto& [first, second] : entries) list.InsertMergeEntry(new RPairEntry(first.c_str(), second.c_str()));
  list.SaveFile(path.c_str());
  RPairData again;
  ASSERT_TRUE(again.OpenFile(path.c_str()));
  ASSERT_EQ(again.GetMergeListCount(), static_cast<int32_t>(entries.size()));
  for (size_t i = 0; i < entries.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(again.GetEntry(static_cast<int32_t>(i))->GetField(1).GetStdString(), entries[i].first);
    EXPECT_EQ(again.GetEntry(static_cast<int32_t>(i))->GetField(2).GetStdString(), entries[i].second);
  }
}

// Catches a spreadsheet's UTF-8 export read as Windows-1252, and a failed open that
// loses the list the user had.
TEST(RMergeDataTest, OpenFileDecodesAndKeepsTheListWhenItCannotRead) {
  const std::string path = TempPath("list.old");
  // After decoding, 0xC3 0xA9 must become 0xE9 and the three bytes of the euro sign 0x80.
  WriteBytes(path, "\xEF\xBB\xBFheader\nJos\xC3\xA9\t\xE2\x82\xAC\r\n");
  RPairData list;
  list.InsertMergeEntry(new RPairEntry("kept", ""));
  EXPECT_FALSE(list.OpenFile((path + ".missing").c_str()));
  ASSERT_EQ(list.GetMergeListCount(), 1);
  EXPECT_EQ(list.GetEntry(0)->GetField(1), "kept");

  ASSERT_TRUE(list.OpenFile(path.c_str()));  // earlier layout: the header field is dropped
  // The count is 1 before and after, so the field checks are what show that the old entry was
  // replaced.
  ASSERT_EQ(list.GetMergeListCount(), 1);
  EXPECT_EQ(list.GetEntry(0)->GetField(1), "Jos\xE9");
  EXPECT_EQ(list.GetEntry(0)->GetField(2), "\x80");
}

TEST(RMergeDataTest, SelectionCountsAndClearing) {
  RPairData list;
  for (const char* name : {"a", "b", "c"}) list.InsertMergeEntry(new RPairEntry(name, ""));
  // Entries start out selected: three less this one gives 2.
  list.GetEntry(1)->SetSelected(false);
  EXPECT_EQ(list.CountSelected(), 2);
  // Clearing takes away the selection, not the entries, so the list still counts 3.
  list.ClearAllEntries();
  EXPECT_EQ(list.CountSelected(), 0);
  EXPECT_EQ(list.GetMergeListCount(), 3);
  EXPECT_EQ(list.GetEntry(3), nullptr);
}

TEST(RNameAddressTest, FormatsValuesAndCodes) {
  RMBCString text;
  RNameAddress::FormatNameAddress(text, "%f %l\n%a\n%c, %s %z %x%", "Anna", "Bianchi", "via Roma 1", "Citt\xE0", "MI",
                                  "20100", "Italia");
  // An unknown placeholder such as %x and a lone % at the end stay as written. The country is
  // passed but has no placeholder in this pattern, so it does not appear.
  EXPECT_EQ(text, "Anna Bianchi\nvia Roma 1\nCitt\xE0, MI 20100 %x%");

  RArray<unsigned char> codes;
  // This overload gives field numbers in place of values, mixed with the pattern's literal
  // characters. Both share one byte range, so a field numbered 10 could not be told from a line
  // feed; the numbers used here stay below that. The 7 is missing as no placeholder asks for it.
  RNameAddress::FormatNameAddress(codes, "%f %l\n%a\n%c, %s %z", 1, 2, 3, 4, 5, 6, 7);
  const std::vector<unsigned char> expected = {1, ' ', 2, '\n', 3, '\n', 4, ',', ' ', 5, ' ', 6};
  ASSERT_EQ(codes.Count(), static_cast<int32_t>(expected.size()));
  for (int32_t i = 0; i < codes.Count(); ++i) EXPECT_EQ(codes[i], expected[i]) << i;
}
