/*
 * Builds small collections from items, tables and chunks, stores them and walks them with the
 * readers, checking what the readers report and which code they throw. The tests share one
 * pattern: describe a collection, let a folder store it, construct the reader for its kind on the
 * resulting storage, set criteria if needed, call Open, then alternate NextItem with the getters
 * or Matches. The first tests cover header dates, empty tables, record sizes and matching rules.
 * The later ones damage or cut a good collection and expect either the damaged-collection code or,
 * when single bytes are changed, at least nothing other than a code.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "CollectionClock.h"
#include "CollectionFixture.h"
#include "RBackdropSearchCollection.h"
#include "RBorderSearchCollection.h"
#include "RGraphicSearchCollection.h"
#include "RKeywordSearchCollection.h"
#include "RReadymadeSearchCollection.h"
#include "RSearchCollection.h"
#include "RSearchCollectionCategories.h"

using namespace art_test;

namespace {

// Picks the reader class by collection kind, so that tests can loop over kinds through the base
// class. The reader gets a plain pointer and does not take the storage over: callers pass storages
// held by a CollectionFolder or on the stack, and these must outlive the reader.
std::unique_ptr<RSearchCollection> ReaderFor(EKind kind, RChunkStorage* storage) {
  switch (kind) {
    case EKind::kBackdrop: return std::make_unique<RBackdropSearchCollection>(storage);
    case EKind::kBorder: return std::make_unique<RBorderSearchCollection>(storage);
    case EKind::kLine: return std::make_unique<RLineSearchCollection>(storage);
    case EKind::kReadymade: return std::make_unique<RReadymadeSearchCollection>(storage);
    case EKind::kFrame: return std::make_unique<RFrameSearchCollection>(storage);
    case EKind::kEdgeMask: return std::make_unique<REdgeMaskSearchCollection>(storage);
    case EKind::kFullMask: return std::make_unique<RFullMaskSearchCollection>(storage);
    // EKind::kArt comes here, as does any kind without a case of its own.
    default: return std::make_unique<RGraphicCategorySearchCollection>(storage);
  }
}

// Stands in for the system clock and gives 4 July 2000, 15:07. The structure is zeroed first
// because the caller's memory may hold anything and the seconds and the day of the week are not
// set below.
void FixedClock(LPSYSTEMTIME time) {
  *time = SYSTEMTIME{};
  time->wYear = 2000, time->wMonth = 7, time->wDay = 4, time->wHour = 15, time->wMinute = 7;
}

// Catches a date read from the wrong bytes, a short header read past its end, and a
// dateless collection whose stamp is written into the file (it is opened read-only and
// must stay as it was) or not used as its date.
TEST(RSearchCollectionTest, HeaderDate) {
  // A packed date keeps the year in the upper 16 bits, the month in the next byte and the day in
  // the lowest, so 4 July 2000 is 0x07D00704. The text is month, day, year: "07042000" gives 7, 4
  // and 2000, and of the 16 digits only the first eight, "12311999", count. A date that can't be
  // had is expected as 0.
  struct Case {
    const char* what;
    uint32_t headerLength;
    const char* date;
    uint32_t packed;
  } cases[] = {
      {"a stored date", 36, "07042000", 2000u << 16 | 7 << 8 | 4},
      {"no date: today's, in memory", 36, "", 2000u << 16 | 7 << 8 | 4},
      {"a date of 16 digits, no NUL", 36, "1231199912345678", 1999u << 16 | 12 << 8 | 31},
      {"a text that holds no date", 36, "oggi", 0},
      {"a header of 35 bytes is not read", 35, "07042000", 0},
  };
  // Must be in place before a reader opens a dateless collection. The function stays set beyond
  // this test unless it is taken out again; the loop uses EXPECT and not ASSERT, so a failing row
  // still reaches the reset after it.
  art::detail::SetCollectionLocalTimeFunction(FixedClock);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CollectionFolder folder;
    Collection collection = MakeCollection(EKind::kArt, {NamedItem("Gatto")});
    collection.headerLength = c.headerLength;
    collection.date = c.date;
    RChunkStorage* storage = folder.Add(collection);
    // Read after Add has written the file and before the reader opens it, so a difference later
    // can only come from opening and reading.
    const std::vector<uint8_t> before = ReadBytes(folder.PathOf(0));
    RGraphicCategorySearchCollection reader(storage);
    reader.Open();
    EXPECT_EQ(reader.GetCollectionDate().GetPacked(), c.packed);
    EXPECT_EQ(ReadBytes(folder.PathOf(0)), before);
  }
  // Takes FixedClock out again, so that later tests in the same process don't get its date.
  art::detail::SetCollectionLocalTimeFunction(nullptr);
}

// Catches a walk that reads a record of an empty table.
TEST(RSearchCollectionTest, EmptyTableIsDoneAtOnce) {
  for (EKind kind : {EKind::kArt, EKind::kBackdrop, EKind::kBorder, EKind::kReadymade}) {
    CollectionFolder folder;
    auto reader = ReaderFor(kind, folder.Add(MakeCollection(kind, {})));
    reader->Open();
    // Checked before the first NextItem: Open alone must already find that there is no record to
    // stand on.
    EXPECT_TRUE(reader->IsDone());
    EXPECT_FALSE(reader->NextItem());
    EXPECT_EQ(reader->GetItemCount(), 0u);
  }
}

// Catches a second theme read past a short record, or a record too short for its fields
// that is read anyway.
TEST(RSearchCollectionTest, ReadymadeRecordSizes) {
  // The item has theme 1 and second theme 5, and the criteria ask for theme 5, so a match can only
  // come through the second theme. Records of 20 and 24 bytes hold it. One of 18 bytes is still
  // read but counts as having none, and one of 17 makes Open throw.
  struct Case {
    int32_t recordSize;
    uint32_t code;
    bool matchesSecondTheme;
  } cases[] = {{20, 0, true}, {24, 0, true}, {18, 0, false}, {17, kErrDamagedFile, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.recordSize);
    Item item = NamedItem("Biglietto", 12);
    item.projectType = 2, item.theme = 1, item.secondTheme = 5;
    Collection collection = MakeCollection(EKind::kReadymade, {item});
    collection.tableHeads["IPRM"].recordSize = c.recordSize;
    CollectionFolder folder;
    RReadymadeSearchCollection reader(folder.Add(collection));
    RReadymadeSearchCriteria criteria;
    criteria.projectType = 2, criteria.theme = 5;
    reader.SetCriteria(&criteria);
    EXPECT_EQ(ThrownCode([&] { reader.Open(); }), c.code);
    // After a refused Open there is no record to step to, so the checks below apply only to the
    // sizes that are accepted.
    if (c.code != 0) continue;
    ASSERT_TRUE(reader.NextItem());
    EXPECT_EQ(reader.GetItemId(), 12u);
    EXPECT_STREQ(reader.GetName(), "Biglietto");
    EXPECT_EQ(reader.Matches(), c.matchesSecondTheme);
  }
}

// One row of the rule table: `item` alters a plain item before it is stored, and `criteria` is
// what the reader then gets. The row owns the criteria, since the reader is handed only the raw
// pointer and needs it until Matches has run.
struct RuleCase {
  const char* what;
  EKind kind;
  std::function<void(Item&)> item;
  std::shared_ptr<RSearchCriteria> criteria;
  bool matches;
};

// Makes criteria of class C, lets `fill` change the defaults, and returns them as the base class.
// The object keeps its real class, which matters because a reader ignores criteria made for
// another one.
template <class C>
std::shared_ptr<RSearchCriteria> Criteria(std::function<void(C&)> fill) {
  auto criteria = std::make_shared<C>();
  fill(*criteria);
  return criteria;
}

std::shared_ptr<RSearchCriteria> Backdrop(uint16_t kind, uint8_t exact, uint16_t group = 0, uint16_t category = 0,
                                          uint16_t filter = 0) {
  return Criteria<RBackdropSearchCriteria>([=](RBackdropSearchCriteria& c) {
    c.backdropKind = kind, c.exactKind = exact, c.categoryGroup = group, c.category = category, c.filterValue = filter;
  });
}

// The class is a parameter so that the same group and category can be given to readers of
// different kinds, including the wrong one on purpose.
template <class C>
std::shared_ptr<RSearchCriteria> Category(uint16_t group, uint16_t category) {
  return Criteria<C>([=](C& c) { c.categoryGroup = group, c.category = category; });
}

std::shared_ptr<RSearchCriteria> Graphic(uint16_t group, uint16_t category, uint16_t type) {
  return Criteria<RGraphicCategorySearchCriteria>(
      [=](RGraphicCategorySearchCriteria& c) { c.categoryGroup = group, c.category = category, c.graphicType = type; });
}

// `types` is stored as a pointer and not copied, so the array must live as long as the criteria.
// When it is null, the single `type` decides.
std::shared_ptr<RSearchCriteria> Readymade(uint16_t type, uint16_t filter, uint16_t theme,
                                           const RArray<EProjType>* types = nullptr) {
  return Criteria<RReadymadeSearchCriteria>([=](RReadymadeSearchCriteria& c) {
    c.projectType = type, c.secondFilter = filter, c.theme = theme, c.projectTypes = types;
  });
}

// Catches each kind's matching rule getting a field, a wildcard or the category groups
// wrong, and criteria of another class taking effect.
TEST(RSearchCollectionTest, MatchingRules) {
  // Static because criteria in the table point to it. The count check keeps the two types from
  // being added again when the test is repeated in one process.
  static RArray<EProjType> types;
  if (types.Count() == 0) types.InsertAtEnd(EProjType(4)), types.InsertAtEnd(EProjType(9));
  // A category equal to its group means the whole hundred: 300 with 300 takes 350 and 399 but not
  // 400, while 300 with 312 takes 312 alone. Graphics also try their second category; frames
  // don't. A backdrop of kind 7 fits a request for kind 2, but a request for kind 8 with the exact
  // flag refuses it. The type list 4 and 9 overrides the single type 1 both ways: an item of type
  // 9 matches and one of type 1 does not.
  const RuleCase cases[] = {
      {"kind 7 fits every kind without the exact flag", EKind::kBackdrop, [](Item& i) { i.backdropKind = 7; },
       Backdrop(2, 0), true},
      {"but not with it", EKind::kBackdrop, [](Item& i) { i.backdropKind = 7; }, Backdrop(8, 1), false},
      {"another kind", EKind::kBackdrop, [](Item& i) { i.backdropKind = 3; }, Backdrop(2, 0), false},
      {"the same kind", EKind::kBackdrop, [](Item& i) { i.backdropKind = 8; }, Backdrop(8, 1), true},
      {"another filter value", EKind::kBackdrop, [](Item& i) { i.backdropKind = 2, i.filterValue = 4; },
       Backdrop(2, 0, 0, 0, 5), false},
      {"backdrop group", EKind::kBackdrop, [](Item& i) { i.backdropKind = 2, i.category = 399; },
       Backdrop(2, 0, 300, 300), true},
      {"group 300 takes 300 to 399", EKind::kBorder, [](Item& i) { i.category = 350; },
       Category<RBorderSearchCriteria>(300, 300), true},
      {"but not 400", EKind::kBorder, [](Item& i) { i.category = 400; }, Category<RBorderSearchCriteria>(300, 300),
       false},
      {"category 312 alone", EKind::kBorder, [](Item& i) { i.category = 313; },
       Category<RBorderSearchCriteria>(300, 312), false},
      {"category 312 itself", EKind::kLine, [](Item& i) { i.category = 312; }, Category<RLineSearchCriteria>(300, 312),
       true},
      {"group 0 takes everything", EKind::kLine, [](Item& i) { i.category = 901; }, Category<RLineSearchCriteria>(0, 5),
       true},
      {"criteria of another class are ignored", EKind::kLine, [](Item& i) { i.category = 901; },
       Category<RBorderSearchCriteria>(100, 101), true},
      {"a graphic's second category", EKind::kArt, [](Item& i) { i.category = 100, i.secondCategory = 305; },
       Graphic(300, 300, kAnyCriteriaValue), true},
      {"a graphic of another type", EKind::kArt, [](Item& i) { i.category = 305, i.graphicType = 3; },
       Graphic(300, 300, 2), false},
      {"a graphic of the type", EKind::kArt,
       [](Item& i) { i.category = 100, i.secondCategory = 312, i.graphicType = 2; }, Graphic(300, 312, 2), true},
      {"a frame's second category is not looked at", EKind::kFrame,
       [](Item& i) { i.category = 100, i.secondCategory = 305; }, Category<RFrameCategorySearchCriteria>(300, 300),
       false},
      {"a frame's first category", EKind::kFrame, [](Item& i) { i.category = 305, i.graphicType = 9; },
       Category<RFrameCategorySearchCriteria>(300, 300), true},
      {"masks match always", EKind::kEdgeMask, [](Item& i) { i.category = 5; }, Graphic(300, 300, 2), true},
      {"a listed project type, whatever the single one", EKind::kReadymade, [](Item& i) { i.projectType = 9; },
       Readymade(1, kAnyCriteriaValue, kAnyCriteriaValue, &types), true},
      {"an unlisted project type", EKind::kReadymade, [](Item& i) { i.projectType = 1; },
       Readymade(1, kAnyCriteriaValue, kAnyCriteriaValue, &types), false},
      {"the single project type", EKind::kReadymade, [](Item& i) { i.projectType = 9; },
       Readymade(1, kAnyCriteriaValue, kAnyCriteriaValue), false},
      {"another second filter", EKind::kReadymade, [](Item& i) { i.projectType = 1, i.secondFilter = 3; },
       Readymade(1, 2, kAnyCriteriaValue), false},
      {"the theme", EKind::kReadymade, [](Item& i) { i.projectType = 1, i.theme = 6; }, Readymade(1, 0, 6), true},
      {"another theme", EKind::kReadymade, [](Item& i) { i.projectType = 1, i.theme = 6, i.secondTheme = 7; },
       Readymade(1, 0, 5), false},
  };
  for (const RuleCase& c : cases) {
    SCOPED_TRACE(c.what);
    Item item = NamedItem("Voce", 1);
    c.item(item);
    CollectionFolder folder;
    auto reader = ReaderFor(c.kind, folder.Add(MakeCollection(c.kind, {item})));
    reader->SetCriteria(c.criteria.get());
    reader->Open();
    // NextItem steps to every record, matching or not, and Matches then judges the current one. So
    // even rows that expect no match must get an item here, and without one there would be nothing
    // to judge.
    ASSERT_TRUE(reader->NextItem());
    EXPECT_EQ(reader->Matches(), c.matches);
  }
}

// WalkCode looks only at kKeyword and kCategories. With the other values the reader follows from
// the collection's own kind, so a row for backdrops or readymades must set that kind too.
enum class EReader { kGraphic, kKeyword, kBackdrop, kReadymade, kCategories };

// Opens and walks the whole file; the code thrown, or 0.
uint32_t WalkCode(EReader which, const Collection& collection) {
  // Declared outside the lambdas because it holds the storage that the readers use until the walk
  // ends.
  CollectionFolder folder;
  RChunkStorage* storage = nullptr;
  // Storing the collection may already throw, for instance when the storage is opened on a damaged
  // file. That code counts as the result, and no reader is made.
  if (const uint32_t code = ThrownCode([&] { storage = folder.Add(collection); })) return code;
  return ThrownCode([&] {
    if (which == EReader::kCategories) {
      RSearchGraphicCollectionCategories categories(storage);
      categories.Open();
      // The body is empty because stepping is the point: damage in a later record or name shows
      // only when the walk gets there.
      while (categories.NextItem()) {
      }
      return;
    }
    std::unique_ptr<RSearchCollection> reader;
    if (which == EReader::kKeyword) {
      reader = std::make_unique<RKeywordSearchCollection>(storage);
    } else {
      reader = ReaderFor(collection.kind, storage);
    }
    reader->Open();
    while (reader->NextItem()) {
    }
  });
}

// Takes a std::string so that NUL bytes survive, provided that the caller builds the string with
// an explicit length.
std::vector<uint8_t> Bytes(const std::string& text) { return std::vector<uint8_t>(text.begin(), text.end()); }

// Catches a count, size or offset from a damaged file that is used to read outside the
// data instead of refusing the file with the damaged-collection code.
TEST(RSearchCollectionTest, DamagedFilesAreRefused) {
  // The good collection that the rows start from: Albero is item 0 and Gatto, the one with a
  // keyword, is item 1. Their names with NULs take 7 + 6 = 13 bytes, which is why a name offset of
  // 14 lies past them, and a count of 3 asks for one record too many.
  const auto art = [] {
    Item item = NamedItem("Gatto", 1);
    item.keywords = {"felino"};
    Collection collection = MakeCollection(EKind::kArt, {NamedItem("Albero", 2), item});
    collection.categories["CTGR"].records = {{100, 1, "Animali"}};
    return collection;
  };
  // Each call starts from a fresh copy, so a row carries its own damage and no other. The kind is
  // set before `change` runs, so that the change has the last word.
  const auto with = [&](std::function<void(Collection&)> change, EKind kind = EKind::kArt) {
    Collection collection = art();
    collection.kind = kind;
    change(collection);
    return collection;
  };
  // The large numbers are there to upset size arithmetic as well as simple limits. For example,
  // 0x10000000 records of 20 bytes make 0x140000000, which does not fit 32 bits and would be cut
  // to 0x40000000. A negative size could likewise pass a check that looks only for sizes that are
  // too big.
  struct Case {
    const char* what;
    EReader reader;
    Collection collection;
  } cases[] = {
      {"no header", EReader::kGraphic, with([](Collection& c) { c.omittedChunks = {"CLHD"}; })},
      {"no content", EReader::kGraphic, with([](Collection& c) { c.omittedChunks = {"CONT"}; })},
      {"no names", EReader::kGraphic, with([](Collection& c) { c.omittedChunks = {"NAMS"}; })},
      {"no index", EReader::kGraphic, with([](Collection& c) { c.omittedChunks = {"INDX"}; })},
      {"no item table", EReader::kGraphic, with([](Collection& c) { c.omittedChunks = {"INAL"}; })},
      {"no keywords", EReader::kKeyword, with([](Collection& c) { c.omittedChunks = {"GKWC"}; })},
      {"no category table", EReader::kCategories, with([](Collection& c) { c.categories.clear(); })},
      {"a huge item count", EReader::kGraphic, with([](Collection& c) { c.tableHeads["INAL"].count = 0xFFFFFFFF; })},
      {"one record more than stored", EReader::kGraphic, with([](Collection& c) { c.tableHeads["INAL"].count = 3; })},
      {"a huge record size", EReader::kGraphic,
       with([](Collection& c) { c.tableHeads["INAL"].storedRecordSize = 0x7FFFFFFF; })},
      {"graphic records of 23 bytes", EReader::kGraphic,
       with([](Collection& c) { c.tableHeads["INAL"].recordSize = 23; })},
      {"a negative record size", EReader::kBackdrop,
       with([](Collection& c) { c.tableHeads["ITBK"].recordSize = -20; }, EKind::kBackdrop)},
      {"a huge count of stored records", EReader::kReadymade,
       with([](Collection& c) { c.tableHeads["IPRM"].count = 0x10000000; }, EKind::kReadymade)},
      {"a table head cut short", EReader::kGraphic,
       with([](Collection& c) { c.replacedChunks["INAL"] = Bytes("abc"); })},
      {"a name offset past the names", EReader::kGraphic, with([](Collection& c) { c.items[1].nameOffset = 14; })},
      {"a name without its NUL", EReader::kGraphic, with([](Collection& c) {
         c.keepOrder = true;
         // The length 12 keeps the NUL between the names and leaves out the one after Gatto: 6 + 1
         // + 5. Without a length the string would end at the first NUL, after Albero.
         c.replacedChunks["NAMS"] = Bytes(std::string("Albero\0Gatto", 12));
       })},
      {"a keyword offset past the keywords", EReader::kKeyword,
       with([](Collection& c) { c.items[0].keywordOffset = 0x7FFFFFF0; })},
      {"fewer than seven keywords", EReader::kKeyword,
       with([](Collection& c) { c.replacedChunks["GKWC"] = Bytes(std::string("\0\0\0\0a\0b\0", 8)); })},
      {"a huge category count", EReader::kCategories,
       with([](Collection& c) { c.categories["CTGR"].storedCount = 0x40000000; })},
      {"a category count one too many", EReader::kCategories,
       with([](Collection& c) { c.categories["CTGR"].storedCount = 2; })},
      {"a category name without its NUL", EReader::kCategories,
       with([](Collection& c) { c.replacedChunks["CTGR"] = Bytes(std::string("\1\0\0\0\x64\0\1\0Anim", 12)); })},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(WalkCode(c.reader, c.collection), kErrDamagedFile);
  }
  // The undamaged collection must pass with the same two readers; otherwise the refusals above
  // could come from the starting collection and not from the damage.
  EXPECT_EQ(WalkCode(EReader::kKeyword, art()), 0u);
  EXPECT_EQ(WalkCode(EReader::kCategories, art()), 0u);
}

// Catches a cut file that is read as far as it goes instead of being refused whole.
TEST(RSearchCollectionTest, CutFileIsRefused) {
  const std::vector<uint8_t> whole =
      collection_tool::WriteCollection(MakeCollection(EKind::kArt, {NamedItem("Gatto")}));
  CollectionFolder folder;
  // Covers a file short by a single byte, one cut in half, and two short beginnings. The fixed
  // lengths must not exceed the whole size, because the copy below takes that many bytes from it.
  for (size_t length : {whole.size() - 1, whole.size() / 2, size_t(60), size_t(10)}) {
    SCOPED_TRACE(length);
    const std::string path = folder.WriteRaw(std::vector<uint8_t>(whole.begin(), whole.begin() + length));
    // The refusal is expected from the storage's constructor, before any reader exists.
    EXPECT_EQ(ThrownCode([&] { RChunkStorage storage(RMBCString(path.c_str()), RChunkStorage::kOpenRead); }),
              kErrDamagedFile);
  }
}

}  // namespace

namespace {

// Walks every reader that applies to `storage`'s kind to its end.
void WalkAll(EKind kind, RChunkStorage* storage) {
  // Matches is called on every item, its result unused, because it may read data that stepping
  // alone does not touch.
  const auto walk = [](RSearchCollection& reader) {
    reader.Open();
    while (reader.NextItem()) reader.Matches();
  };
  auto reader = ReaderFor(kind, storage);
  // An exception here leaves WalkAll, so the readers below run only on damage that this one got
  // through.
  walk(*reader);
  if (kind == EKind::kArt) {
    RKeywordSearchCollection keywords(storage);
    RKeywordSearchCriteria criteria;
    // A keyword text that is not empty puts Matches into keyword mode, so the stored keywords are
    // compared and not just the names. The criteria stay alive until the walk has ended.
    criteria.keywordText = "gatto";
    keywords.SetCriteria(&criteria);
    walk(keywords);
  }
  if (kind == EKind::kReadymade) {
    RReadymadeKitSearchCollection kits(storage);
    walk(kits);
  }
  RSearchGraphicCollectionCategories categories(storage);
  categories.Open();
  while (categories.NextItem()) {
  }
}

// Catches any byte of a stored collection that, damaged, makes a reader go outside its
// data or fail other than with a code (run under AddressSanitizer as well).
TEST(RSearchCollectionTest, EveryDamagedByteFailsCleanly) {
  for (EKind kind : {EKind::kArt, EKind::kBackdrop, EKind::kBorder, EKind::kReadymade}) {
    // Keywords, kits and categories are filled in beside the items, so that the bytes damaged
    // below include counts, offsets and texts of several tables.
    Item first = NamedItem("Gatto", 1, 101);
    first.keywords = {"felino", "micio"};
    Collection collection = MakeCollection(kind, {first, NamedItem("Albero", 2, 201)});
    collection.kits = {{7, 1, "Busta"}};
    collection.categories["CTGR"].records = {{100, 1, "Animali"}, {101, 2, "Gatti"}};
    const std::vector<uint8_t> bytes = collection_tool::WriteCollection(collection);
    for (size_t at = 0; at < bytes.size(); ++at) {
      // 0xFF and 0x7F in the top byte of a 32-bit number make it negative or very large when read
      // as signed: a count of 2 becomes 0xFF000002 or 0x7F000002. They also overwrite the NUL that
      // ends a name, while 0x00 clears counts and ends texts early.
      for (uint8_t value : {uint8_t(0xFF), uint8_t(0x00), uint8_t(0x7F)}) {
        // A new copy for each try, so exactly one position differs from the good bytes. It is
        // declared ahead of the storage built on it and therefore outlives it.
        std::vector<uint8_t> damaged = bytes;
        damaged[at] = value;
        try {
          RChunkStorage storage(damaged.data(), static_cast<YStreamLength>(damaged.size()));
          // Ending without an exception is as good as a YException: a changed letter in a name, or
          // a byte that already had the value, leaves a collection that can be read.
          WalkAll(kind, &storage);
        } catch (YException) {
        } catch (...) {
          // Anything but a code is the fault this test looks for.
          ADD_FAILURE() << "byte " << at << " set to " << int(value) << " threw something else than a code";
        }
      }
    }
  }
}

}  // namespace
