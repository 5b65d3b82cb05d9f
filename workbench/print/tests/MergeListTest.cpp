// Address and custom lists: their fields, captions and the list files they read and write.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "RAddressMergeData.h"
#include "RBufferStream.h"
#include "RCustomMergeData.h"
#include "RStorage.h"
#include "zyl_testing/temporary_folder.h"

namespace {

// Feeds short byte strings or whole files to the address and custom lists and compares the result
// as plain rows of strings. Table-driven cases go through an in-memory stream, with a flag
// choosing the current or the earlier layout, and are then flattened field by field. The remaining
// tests cover derived fields, captions, file filters and field codes, and write lists to disk to
// check the bytes and the reading back.
std::string ReadBytes(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  std::stringstream bytes;
  bytes << file.rdbuf();
  return bytes.str();
}

template <class List>
void ReadWith(List& list, const std::string& bytes, bool alternate) {
  // The explicit size makes the empty-file cases a stream of length zero. The storage works on the
  // address of this buffer, so the buffer must outlive it.
  RBufferStream buffer(bytes.data(), static_cast<YStreamLength>(bytes.size()));
  RStorage storage(&buffer);
  if (alternate) {
    list.ReadRecordsAlternate(storage);
  } else {
    list.ReadRecords(storage);
  }
}

// Flattens a list into rows of fields 1 to `count`. For an address list 9 covers the stored fields
// and 12 adds the derived ones.
template <class List>
std::vector<std::vector<std::string>> Fields(const List& list, int count) {
  std::vector<std::vector<std::string>> rows;
  for (auto entry = list.GetMergeListStart(); entry != list.GetMergeListEnd(); ++entry) {
    std::vector<std::string> row;
    for (int field = 1; field <= count; ++field) row.push_back((*entry)->GetField(field).GetStdString());
    rows.push_back(row);
  }
  return rows;
}

using Rows = std::vector<std::vector<std::string>>;

// Catches records split, merged or kept by the wrong key field, in every layout.
TEST(MergeListTest, AddressListReadsBothLayouts) {
  // In the earlier layout the leading number is dropped, last and first name swap places, and the
  // street joins the next field with ", ". So "via Po 3" with an empty neighbour gives "via Po 3,
  // ", while a line that ends after the names gives an empty street. In the current layout either
  // name is enough to keep a line.
  const struct {
    const char* name;
    std::string bytes;
    bool alternate;
    Rows rows;  // fields 1 to 9
  } cases[] = {
      {"empty file", "", false, {}},
      {"empty file, earlier layout", "", true, {}},
      {"short line", "Anna\tBianchi\n", false, {{"Anna", "Bianchi", "", "", "", "", "", "", ""}}},
      {"eleven fields keep nine",
       "a\tb\tc\td\te\tf\tg\th\ti\tj\tk\nx\n",
       false,
       {{"a", "b", "c", "d", "e", "f", "g", "h", "i"}, {"x", "", "", "", "", "", "", "", ""}}},
      {"tabs alone", "\t\t\t\n", false, {}},
      {"last name alone is kept", "\tRossi\n", false, {{"", "Rossi", "", "", "", "", "", "", ""}}},
      {"no line feed at the end", "Anna\tBianchi", false, {{"Anna", "Bianchi", "", "", "", "", "", "", ""}}},
      {"earlier layout, nine fields",
       "7\tRossi\tMario\tvia Po 3\t\tTorino\tTO\t10121\tItalia\n",
       true,
       {{"Mario", "Rossi", "via Po 3, ", "Torino", "TO", "10121", "Italia", "", ""}}},
      {"earlier layout skips a one-field line",
       "1\tRossi\tMario\n9\n2\tVerdi\tLuca\n",
       true,
       {{"Mario", "Rossi", "", "", "", "", "", "", ""}, {"Luca", "Verdi", "", "", "", "", "", "", ""}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A new list for each case, so that records from one case cannot appear in the next.
    RAddressMergeData list;
    ReadWith(list, c.bytes, c.alternate);
    EXPECT_EQ(Fields(list, 9), c.rows);
  }
}

TEST(MergeListTest, CustomListReadsBothLayouts) {
  // The current layout drops a line whose first field is empty. The earlier one drops a field only
  // once per file: "intestazione" goes, a to e fill five fields, f is cut off and the sixth stays
  // empty, yet "g" on the next line is kept. Earlier address files differ, losing the first field
  // of each line.
  const struct {
    const char* name;
    std::string bytes;
    bool alternate;
    Rows rows;
  } cases[] = {
      {"first field empty drops the line", "\tb\tc\nuno\n", false, {{"uno", "", "", "", "", ""}}},
      {"earlier layout: only the first field of the file is dropped, five lines",
       "intestazione\ta\tb\tc\td\te\tf\ng\n",
       true,
       {{"a", "b", "c", "d", "e", ""}, {"g", "", "", "", "", ""}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    RCustomMergeData list;
    ReadWith(list, c.bytes, c.alternate);
    EXPECT_EQ(Fields(list, 6), c.rows);
  }
}

// Catches derived fields made from the wrong values or recomputed on copy.
TEST(MergeListTest, AddressEntryDerivesNameFieldsOnce) {
  RAddressMergeEntry entry("Anna", "Bianchi", "", "", "", "", "", "", "");
  EXPECT_EQ(entry.GetField(10), "Anna Bianchi");
  // The separators stay even when the parts are empty: name, line feed, empty street, line feed,
  // empty city, ", ", empty province, a space and an empty postal code.
  EXPECT_EQ(entry.GetField(11), "Anna Bianchi\n\n,  ");
  EXPECT_EQ(entry.GetField(12), "Bianchi Anna");
  EXPECT_EQ(entry.GetDisplayName(), "Bianchi Anna");
  // Valid numbers run from 1 to 12. The values just outside and the largest uint8_t must give an
  // empty field.
  for (uint8_t outside : {0, 13, 255}) EXPECT_TRUE(entry.GetField(outside).IsEmpty());
  // Switched off before copying, so the copy has to take over the state of its source.
  entry.SetSelected(false);
  RAddressMergeData list;
  std::unique_ptr<RMergeEntry> copy(list.CreateEntry(entry));
  EXPECT_EQ(copy->GetField(11), entry.GetField(11));
  EXPECT_FALSE(copy->IsSelected());

  EXPECT_EQ(list.GetFieldCaption(1), "<<Nome>>");
  EXPECT_EQ(list.GetFieldCaption(4), "<<Citt\xE0>>");
  EXPECT_EQ(list.GetFieldCaption(11), "<<Indirizzo completo>>");
  // Field 12 has a value, the name with the last name first, but no caption, so captions end at
  // 11.
  EXPECT_TRUE(list.GetFieldCaption(12).IsEmpty());
  RCustomMergeData custom;
  EXPECT_EQ(custom.GetFieldCaption(6), "<<Riga 6>>");
  EXPECT_TRUE(custom.GetFieldCaption(7).IsEmpty());
}

TEST(MergeListTest, FileExtensionsAndFilters) {
  RAddressMergeData address;
  RCustomMergeData custom;
  // The flag means different things in the two calls. For the extension, true asks for the earlier
  // layout; for the filter, true leaves the earlier layout out.
  EXPECT_EQ(address.GetFileExtension(false), ".add");
  EXPECT_EQ(address.GetFileExtension(true), ".dat");
  EXPECT_EQ(address.GetFileFilter(false),
            "File Dati Elenco Indirizzi|*.add|File Dati Elenco Indirizzi Ver. 4|*.dat||");
  EXPECT_EQ(address.GetFileFilter(true), "File Dati Elenco Indirizzi|*.add||");
  EXPECT_EQ(custom.GetFileExtension(false), ".cus");
  EXPECT_EQ(custom.GetFileExtension(true), ".lab");
  EXPECT_EQ(custom.GetFileFilter(false), "Custom List Data File|*.cus|File Dati Elenco personalizzato Ver. 4|*.lab||");
}

// Catches an entry written with its derived fields, or one whose empty fields lose
// their separators.
TEST(MergeListTest, WritesNineFieldsPerAddressLine) {
  zyl::testing::TemporaryFolder folder;
  RAddressMergeData list;
  list.InsertMergeEntry(new RAddressMergeEntry("Anna", "Bianchi", "", "", "", "", "", "", ""));
  list.SaveFile(folder.File("elenco.add").c_str());
  // Nine fields need eight tabs, one after "Anna" and seven after "Bianchi", with none before the
  // line feed. The byte order mark is a separate literal because the hex escape would otherwise
  // take in the "A" of "Anna".
  EXPECT_EQ(ReadBytes(folder.File("elenco.add")), "\xEF\xBB\xBF" "Anna\tBianchi\t\t\t\t\t\t\t\n");
}

// Catches a spreadsheet export (UTF-8, CRLF, quoted fields with quotes and a line
// break, an extra column, an empty row) read wrongly, or written back so that it no
// longer reads the same.
TEST(MergeListTest, SpreadsheetExportReadsAndWritesBack) {
  RAddressMergeData list;
  ASSERT_TRUE(list.OpenFile(PRINT_TEST_DATA "/merge/spreadsheet-export.add"));
  // In memory the text is Windows-1252, one byte per accented letter, although the file is UTF-8.
  // Literals such as "\xF1" "ez" are split because "e" is also a hex digit.
  const Rows expected = {
      {"Anna", "Bianchi", "via Roma 1", "Citt\xE0 di Castello", "PG", "06012", "Italia", "075 123456",
       "anna@example.org"},
      {"Jos\xE9", "N\xFA\xF1" "ez", "Calle \"Mayor\" 3", "M\xE1laga", "MA", "29001", "Espa\xF1" "a", "", ""},
      {"Zo\xEB", "Rossi", "Corso Po 7 Scala B", "Torino", "TO", "10121", "Italia", "", "zoe@example.org"},
      {"\xC9lise", "Durand", "rue de l\x92\xC9glise", "Nice", "", "06000", "France", "", ""},
  };
  EXPECT_EQ(Fields(list, 9), expected);
  EXPECT_EQ(list.GetMergeListCount(), 4);

  zyl::testing::TemporaryFolder folder;
  const std::string copy = folder.File("copia.add");
  list.SaveFile(copy.c_str());
  const std::string written = ReadBytes(copy);
  // One line feed per entry, so no field may write a line break of its own.
  EXPECT_EQ(std::count(written.begin(), written.end(), '\n'), 4);
  RAddressMergeData again;
  ASSERT_TRUE(again.OpenFile(copy.c_str()));
  // Compares twelve fields, so the derived ones must also match after the round trip.
  EXPECT_EQ(Fields(again, 12), Fields(list, 12));
}

TEST(MergeListTest, FieldCodesOfTheAddressDialogRows) {
  RArray<unsigned char> codes;
  // Rows count from 1 here, so row 11 is index 10 in the dialog's list box. The array mixes field
  // codes with literal characters, and its twelve elements are the count that the dialog test
  // expects.
  ASSERT_TRUE(RAddressMergeData::CodesForRow(11, codes));
  const std::vector<unsigned char> whole = {1, ' ', 2, '\n', 3, '\n', 4, ',', ' ', 5, ' ', 6};
  EXPECT_EQ(std::vector<unsigned char>(codes.Start(), codes.End()), whole);
  // Row 10 is spelled out as first name, space and last name. The value 10 could not serve as its
  // code here, since '\n' has the same value. The array is reused, so each call must replace what
  // the last one left.
  ASSERT_TRUE(RAddressMergeData::CodesForRow(10, codes));
  EXPECT_EQ(std::vector<unsigned char>(codes.Start(), codes.End()), (std::vector<unsigned char>{1, ' ', 2}));
  ASSERT_TRUE(RAddressMergeData::CodesForRow(3, codes));
  EXPECT_EQ(std::vector<unsigned char>(codes.Start(), codes.End()), std::vector<unsigned char>{3});
  EXPECT_FALSE(RAddressMergeData::CodesForRow(0, codes));
  EXPECT_FALSE(RAddressMergeData::CodesForRow(12, codes));
  // `codes` held 3 before the two refused rows, so a refusal must also empty the array.
  EXPECT_EQ(codes.Count(), 0);
}

}  // namespace
