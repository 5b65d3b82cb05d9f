// Print preferences: initial values of each kind, the 'PREX' stored form, and the
// print dialog run through the factory seam.
#include "RPrintPrefs.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <typeinfo>

#include "RAddressMergeData.h"
#include "RAlert.h"
#include "RChunkStorage.h"
#include "RPrintDialogInterface.h"
#include "RPrintManager.h"
#include "RPrintPrefsKinds.h"
#include "StubProject.h"
#include "win/constants.h"
#include "zyl_testing/temporary_folder.h"

namespace {

constexpr YChunkTag kPrex = MakeChunkTag("PREX");

// A dialog that answers `result` and stores `feed` as the feed position.
class FakeDialog : public RPrintDialogInterface {
 public:
  FakeDialog(INT_PTR result, int32_t feed, bool envelope, bool throws)
      : fResult(result), fFeed(feed), fEnvelope(envelope), fThrows(throws) {}
  INT_PTR DoModal() override {
    if (fThrows) throw YException(kErrResourceNotFound);
    return fResult;
  }
  void EndDialog(int) override {}
  void StorePrintPrefs(RPrintPrefs& prefs) override {
    prefs.m_FeedPosition = fFeed;
    prefs.m_Copies = 3;
  }
  bool KeepsFeedPositionWhenCancelled() const override { return fEnvelope; }

 private:
  INT_PTR fResult;
  int32_t fFeed;
  bool fEnvelope;
  bool fThrows;
};

class RPrintPrefsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RAlert::SetPresenter([](const char* text, const char*, UINT) {
      Alerts().push_back(text);
      return IDOK;
    });
    Alerts().clear();
  }
  void TearDown() override {
    SetPrintDialogFactory(nullptr);
    RAlert::SetPresenter(nullptr);
  }
  static std::vector<std::string>& Alerts() {
    static std::vector<std::string> alerts;
    return alerts;
  }

  // Bytes of a 'PREX' chunk written at `version` from `prefs`, read back into `into`.
  static void RoundTrip(const RPrintPrefs& prefs, RPrintPrefs& into, int32_t projectType = 0) {
    RChunkStorage storage;
    WritePrintPrefsChunk(storage, prefs);
    storage.SelectRootChunk();
    ReadPrintPrefsChunk(storage, into, projectType);
  }

  // A chunk holding `bytes` at data version `version`, read into `into`.
  static void ReadBytes(const std::vector<uint8_t>& bytes, YChunkVersion version, RPrintPrefs& into) {
    RChunkStorage storage;
    storage.AddChunk(kPrex);
    storage.SetCurrentChunkCurrentDataVersion(version);
    storage.Write(static_cast<YStreamLength>(bytes.size()), bytes.data());
    storage.SelectRootChunk();
    ReadPrintPrefsChunk(storage, into, 0);
  }

  static std::vector<uint8_t> Stored(const RPrintPrefs& prefs) {
    RChunkStorage storage;
    WritePrintPrefsChunk(storage, prefs);
    storage.SelectRootChunk();
    storage.Start(kPrex);
    std::vector<uint8_t> bytes(storage.GetCurrentChunkSize());
    storage.SeekAbsolute(0);
    storage.Read(static_cast<YStreamLength>(bytes.size()), bytes.data());
    return bytes;
  }

  static void Put32(std::vector<uint8_t>& bytes, size_t offset, int32_t value) {
    for (int i = 0; i < 4; ++i) bytes[offset + i] = static_cast<uint8_t>(static_cast<uint32_t>(value) >> (8 * i));
  }
};

// Catches a kind with the wrong initial values or without its own destructor path.
TEST_F(RPrintPrefsTest, FreshPreferencesOfEveryKind) {
  std::vector<std::unique_ptr<RPrintPrefs>> kinds;
  kinds.emplace_back(new RLabelPrintPrefs);
  kinds.emplace_back(new RTestPagePrefs);
  kinds.emplace_back(new RSignPrintPrefs);
  kinds.emplace_back(new RCertificatePrintPrefs);
  kinds.emplace_back(new RCalendarPrintPrefs);
  kinds.emplace_back(new RLetterheadPrintPrefs);
  kinds.emplace_back(new RHalfPageCardPrintPrefs);
  kinds.emplace_back(new RBusinessCardPrintPrefs);
  kinds.emplace_back(new RPostCardPrintPrefs);
  kinds.emplace_back(new RPhotoPrintPrefs);
  kinds.emplace_back(new REnvelopePrintPrefs);
  kinds.emplace_back(new RStatementPrintPrefs);
  kinds.emplace_back(new RBannerPrintPrefs);
  for (const auto& prefs : kinds) {
    const bool banner = dynamic_cast<RBannerPrintPrefs*>(prefs.get()) != nullptr;
    EXPECT_EQ(prefs->m_TileCount, 1);
    EXPECT_EQ(prefs->m_Copies, 1);
    EXPECT_EQ(prefs->m_FeedPosition, 2);
    EXPECT_TRUE(prefs->m_fFeedVariant);
    EXPECT_EQ(prefs->m_fBannerFlag, banner);
    EXPECT_EQ(prefs->m_Side + prefs->m_PosterSizeIndex + prefs->m_BannerSize + prefs->m_MergeKind, 0);
    EXPECT_EQ(prefs->m_pPrinter, RPrintManager::GetPrintManager().GetDefaultPrinter());
  }
}

// Catches a field stored at the wrong place or lost, and a selection applied to the
// wrong entries.
TEST_F(RPrintPrefsTest, StoredFormRoundTripsWithTheListAndItsSelection) {
  zyl::testing::TemporaryFolder folder;
  const std::string path = folder.File("elenco.add");
  RAddressMergeData list;
  for (const char* name : {"Anna", "Bruno", "Carla"}) {
    list.InsertMergeEntry(new RAddressMergeEntry(name, "Rossi", "", "", "", "", "", "", ""));
  }
  list.SaveFile(path.c_str());
  list.GetEntry(1)->SetSelected(false);

  RPrintPrefs prefs;
  prefs.m_TileCount = 9;
  prefs.m_Side = 1;
  prefs.m_Reserved1 = -5;
  prefs.m_Copies = 4;
  prefs.m_CurrentPanelIndex = 2;
  prefs.m_PosterSizeIndex = 2;
  prefs.m_PostcardLayout = 2;
  prefs.m_FeedPosition = 27;
  prefs.m_BannerSize = 1;
  prefs.m_MergeKind = 1;
  prefs.m_fCropMarks = prefs.m_fMirrorImage = prefs.m_fVerticalBanner = prefs.m_fColoringBook = true;
  prefs.m_fFeedVariant = false;
  prefs.m_pMergeData = &list;

  const std::vector<uint8_t> bytes = Stored(prefs);
  ASSERT_EQ(bytes.size(), 51u + 4 + path.size() + 4 + 3);
  EXPECT_EQ(bytes[0], 9);
  EXPECT_EQ(bytes[12], 4);
  EXPECT_EQ(bytes[32], 27);
  EXPECT_EQ(bytes[46], 0);  // feed variant
  EXPECT_EQ(bytes[50], 1);  // a list is attached
  EXPECT_EQ(std::vector<uint8_t>(bytes.end() - 3, bytes.end()), (std::vector<uint8_t>{1, 0, 1}));

  RAddressMergeData readList;
  RPrintPrefs read;
  read.m_pMergeData = &readList;
  RoundTrip(prefs, read);
  EXPECT_EQ(read.m_TileCount, 9);
  EXPECT_EQ(read.m_Side, 1);
  EXPECT_EQ(read.m_Reserved1, -5);
  EXPECT_EQ(read.m_Copies, 4);
  EXPECT_EQ(read.m_CurrentPanelIndex, 2);
  EXPECT_EQ(read.m_PosterSizeIndex, 2);
  EXPECT_EQ(read.m_PostcardLayout, 2);
  EXPECT_EQ(read.m_FeedPosition, 27);
  EXPECT_EQ(read.m_BannerSize, 1);
  EXPECT_EQ(read.m_MergeKind, 1);
  EXPECT_TRUE(read.m_fCropMarks && read.m_fMirrorImage && read.m_fVerticalBanner && read.m_fColoringBook);
  EXPECT_FALSE(read.m_fFeedVariant);
  EXPECT_EQ(read.m_pMergeData, &readList);
  EXPECT_EQ(readList.GetFileName(), path.c_str());
  ASSERT_EQ(readList.GetMergeListCount(), 3);
  EXPECT_TRUE(readList.GetEntry(0)->IsSelected());
  EXPECT_FALSE(readList.GetEntry(1)->IsSelected());
  EXPECT_TRUE(readList.GetEntry(2)->IsSelected());

  // A stored selection longer than the list marks only the entries there are.
  RAddressMergeData shorter;
  shorter.InsertMergeEntry(new RAddressMergeEntry("Sola", "", "", "", "", "", "", "", ""));
  std::vector<uint8_t> longer(bytes.begin(), bytes.begin() + 51);
  longer.insert(longer.end(), {0, 0, 0, 0, 5, 0, 0, 0, 0, 1, 1, 1, 1});
  RPrintPrefs selection;
  selection.m_pMergeData = &shorter;
  ReadBytes(longer, 12, selection);
  EXPECT_FALSE(shorter.GetEntry(0)->IsSelected());
  EXPECT_EQ(selection.m_Copies, 4);
}

// Catches a list of no file of its own that the preferences lose: its entries follow
// the selection, in its file's form, and come back with their choice; a cut-off list
// leaves the list as it was.
TEST_F(RPrintPrefsTest, AListOfNoFileIsKeptAfterTheSelection) {
  RAddressMergeData list;
  for (const char* name : {"Anna", "Bruno"}) {
    list.InsertMergeEntry(new RAddressMergeEntry(name, "Rossi", "Via Po 1", "", "", "", "", "", ""));
  }
  list.GetEntry(0)->SetSelected(false);
  RPrintPrefs prefs;
  prefs.m_pMergeData = &list;
  const std::vector<uint8_t> bytes = Stored(prefs);
  const std::string text = list.GetListText();
  ASSERT_EQ(bytes.size(), 51u + 4 + 4 + 2 + 4 + text.size());
  EXPECT_EQ(std::string(bytes.end() - static_cast<std::ptrdiff_t>(text.size()), bytes.end()), text);

  RAddressMergeData readList;
  RPrintPrefs read;
  read.m_pMergeData = &readList;
  RoundTrip(prefs, read);
  ASSERT_EQ(readList.GetMergeListCount(), 2);
  EXPECT_EQ(readList.GetEntry(1)->GetField(1), "Bruno");
  EXPECT_EQ(readList.GetEntry(1)->GetField(3), "Via Po 1");
  EXPECT_FALSE(readList.GetEntry(0)->IsSelected());
  EXPECT_TRUE(readList.GetEntry(1)->IsSelected());
  EXPECT_TRUE(readList.GetFileName().IsEmpty());

  RAddressMergeData kept;
  kept.InsertMergeEntry(new RAddressMergeEntry("Sola", "", "", "", "", "", "", "", ""));
  RPrintPrefs cut;
  cut.m_pMergeData = &kept;
  ReadBytes(std::vector<uint8_t>(bytes.begin(), bytes.end() - 1), 12, cut);
  ASSERT_EQ(kept.GetMergeListCount(), 1);
  EXPECT_EQ(kept.GetEntry(0)->GetField(1), "Sola");
}

// Catches damaged values taken as they stand (zero tiles, a billion copies, side 7)
// and a merge part that runs past the chunk or has no list to go to.
TEST_F(RPrintPrefsTest, ReadingChecksRangesAndSkipsAMergePartItCannotUse) {
  RPrintPrefs source;
  source.m_Copies = 2;
  const std::vector<uint8_t> good = Stored(source);
  const struct {
    size_t offset;
    int32_t value;
    int32_t RPrintPrefs::*field;
    int32_t expected;
  } cases[] = {
      {0, 0, &RPrintPrefs::m_TileCount, 1},         {0, 5, &RPrintPrefs::m_TileCount, 1},
      {0, 121, &RPrintPrefs::m_TileCount, 1},       {0, 100, &RPrintPrefs::m_TileCount, 100},
      {4, 7, &RPrintPrefs::m_Side, 0},              {12, 0, &RPrintPrefs::m_Copies, 1},
      {12, 1000000000, &RPrintPrefs::m_Copies, 1},  {12, -3, &RPrintPrefs::m_Copies, 1},
      {16, -1, &RPrintPrefs::m_CurrentPanelIndex, 0}, {20, 10, &RPrintPrefs::m_PosterSizeIndex, 0},
      {28, 3, &RPrintPrefs::m_PostcardLayout, 0},   {32, 28, &RPrintPrefs::m_FeedPosition, 2},
      {32, -1, &RPrintPrefs::m_FeedPosition, 2},    {36, 2, &RPrintPrefs::m_BannerSize, 0},
      {40, 3, &RPrintPrefs::m_MergeKind, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.offset);
    std::vector<uint8_t> bytes = good;
    Put32(bytes, c.offset, c.value);
    RPrintPrefs read;
    ReadBytes(bytes, 12, read);
    EXPECT_EQ(read.*c.field, c.expected);
    EXPECT_EQ(read.m_Copies, c.offset == 12 ? 1 : 2);
  }

  // A merge part naming a list while none is attached, and one whose name length runs
  // past the chunk: the settings before it still count, nothing else is touched.
  std::vector<uint8_t> withList(good.begin(), good.begin() + 50);
  withList.insert(withList.end(), {1, 3, 0, 0, 0, 'a', '.', 'x', 0, 0, 0, 0});
  RPrintPrefs noList;
  ReadBytes(withList, 12, noList);
  EXPECT_EQ(noList.m_Copies, 2);
  EXPECT_EQ(noList.m_pMergeData, nullptr);

  RAddressMergeData list;
  list.InsertMergeEntry(new RAddressMergeEntry("Anna", "", "", "", "", "", "", "", ""));
  std::vector<uint8_t> cut(good.begin(), good.begin() + 50);
  cut.insert(cut.end(), {1, 0xFF, 0xFF, 0xFF, 0x7F});
  RPrintPrefs damaged;
  damaged.m_pMergeData = &list;
  ReadBytes(cut, 12, damaged);
  EXPECT_EQ(damaged.m_Copies, 2);
  EXPECT_TRUE(list.GetEntry(0)->IsSelected());

  // Before data version 12 there is no merge part: the bytes after the banner flag
  // are not looked at.
  list.GetEntry(0)->SetSelected(true);
  std::vector<uint8_t> old(good.begin(), good.begin() + 50);
  old.insert(old.end(), {1, 0, 0, 0, 0, 1, 0, 0, 0, 0});
  RPrintPrefs version11;
  version11.m_pMergeData = &list;
  ReadBytes(old, 11, version11);
  EXPECT_EQ(version11.m_Copies, 2);
  EXPECT_TRUE(list.GetEntry(0)->IsSelected());

  // A chunk cut inside its first 50 bytes leaves the preferences as they were.
  RPrintPrefs kept;
  kept.m_Copies = 7;
  ReadBytes(std::vector<uint8_t>(good.begin(), good.begin() + 20), 12, kept);
  EXPECT_EQ(kept.m_Copies, 7);
}

TEST_F(RPrintPrefsTest, ReadingKeepsOwnPointersAndTheEnvelopeTemplateFeeds6) {
  RPrintPrefs source;
  source.m_FeedPosition = 11;
  RPrintPrefs read;
  RPrinter other;
  read.m_pPrinter = &other;
  RoundTrip(source, read, 27);
  EXPECT_EQ(read.m_FeedPosition, 6);
  EXPECT_EQ(read.m_pPrinter, &other);
  RoundTrip(source, read, 26);
  EXPECT_EQ(read.m_FeedPosition, 11);

  RChunkStorage none;
  read.m_Copies = 5;
  ReadPrintPrefsChunk(none, read, 0);
  EXPECT_EQ(read.m_Copies, 5);
}

// Catches a cancelled dialog that changes settings (other than the envelope's feed
// position), and a throwing dialog that is not reported or leaves its pointer behind.
TEST_F(RPrintPrefsTest, DialogRunsThroughTheFactory) {
  const struct {
    const char* name;
    INT_PTR answer;
    bool envelope;
    bool throws;
    bool print;
    int32_t feed;
    int32_t copies;
    size_t alerts;
  } cases[] = {
      {"OK stores", IDOK, false, false, true, 9, 3, 0},
      {"cancel changes nothing", IDCANCEL, false, false, false, 2, 1, 0},
      {"envelope cancel keeps the feed position", IDCANCEL, true, false, false, 9, 1, 0},
      {"a throw is reported once", IDOK, false, true, false, 2, 1, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Alerts().clear();
    UINT asked = 0;
    SetPrintDialogFactory([&](UINT templateId, RPrintPrefs&) -> RPrintDialogInterface* {
      asked = templateId;
      return new FakeDialog(c.answer, 9, c.envelope, c.throws);
    });
    StubProject project(1, {});
    REnvelopePrintPrefs prefs;
    prefs.AttachProject(&project);
    EXPECT_EQ(prefs.RunPrintDialog(), c.print);
    EXPECT_EQ(asked, 1517u);
    EXPECT_EQ(prefs.m_FeedPosition, c.feed);
    EXPECT_EQ(prefs.m_Copies, c.copies);
    EXPECT_EQ(prefs.m_pDialog, nullptr);
    EXPECT_EQ(project.Panel(0).fItemCountSet, 1);
    EXPECT_EQ(Alerts().size(), c.alerts);
  }
}

// Catches print-at-once printing with preferences that never saw the project (no
// printer of the document, no merge list), and label sheets printed without asking.
TEST_F(RPrintPrefsTest, PrintAtOnceAttachesTheProjectAndLabelsStillAsk) {
  int dialogs = 0;
  SetPrintDialogFactory([&](UINT, RPrintPrefs&) -> RPrintDialogInterface* {
    ++dialogs;
    return new FakeDialog(IDOK, 2, false, false);
  });
  RPrinter documentPrinter;
  RAddressMergeData list;
  StubProject project(2, {});
  project.fPrinter = &documentPrinter;
  project.fMergeData = &list;
  project.Panel(1).fMergeFields = true;

  RSignPrintPrefs sign;
  sign.m_Copies = 6;
  EXPECT_TRUE(sign.PrepareForPrinting(&project, true, 0));
  EXPECT_EQ(dialogs, 0);
  EXPECT_EQ(sign.m_pProject, &project);
  EXPECT_EQ(sign.m_pPrinter, &documentPrinter);
  EXPECT_EQ(sign.m_pMergeData, &list);
  EXPECT_EQ(sign.m_MergeKind, 1);
  EXPECT_EQ(sign.m_Copies, 1);

  RLabelPrintPrefs labels;
  EXPECT_TRUE(labels.PrepareForPrinting(&project, true, 6));
  EXPECT_EQ(dialogs, 1);

  RTestPagePrefs testPage;
  EXPECT_TRUE(testPage.PrepareForPrinting(&project, false, 13));
  EXPECT_EQ(dialogs, 1);

  RPrintPrefs base;  // no dialog of its own: nothing to confirm
  EXPECT_FALSE(base.PrepareForPrinting(&project, false, 0));
}

}  // namespace

namespace {

// Catches a category given the wrong kind, or a greeting card type outside both lists
// given preferences at all.
TEST(RPrintPrefsFactoryTest, KindsByCategoryAndType) {
  const struct {
    int32_t category, type;
    const char* kind;  // null: no preferences
  } cases[] = {
      {0, 0, "RSignPrintPrefs"},         {14, 0, "RSignPrintPrefs"},         {4, 9, "RHalfPageCardPrintPrefs"},
      {12, 137, "RHalfPageCardPrintPrefs"}, {1, 1, "RCertificatePrintPrefs"}, {4, 142, "RCertificatePrintPrefs"},
      {4, 2, nullptr},                   {9, 0, "RLetterheadPrintPrefs"},    {3, 0, "RCalendarPrintPrefs"},
      {5, 26, "REnvelopePrintPrefs"},    {16, 0, "RLabelPrintPrefs"},        {8, 0, "RBusinessCardPrintPrefs"},
      {10, 0, "RPostCardPrintPrefs"},    {11, 0, "RBannerPrintPrefs"},       {13, 0, "RTestPagePrefs"},
      {15, 0, "RPhotoPrintPrefs"},       {17, 0, "RStatementPrintPrefs"},    {18, 0, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.category) + "/" + std::to_string(c.type));
    std::unique_ptr<RPrintPrefs> prefs(CreatePrintPrefsFor(c.category, c.type));
    if (c.kind == nullptr) {
      EXPECT_EQ(prefs, nullptr);
      continue;
    }
    ASSERT_NE(prefs, nullptr);
    const RPrintPrefs& made = *prefs;
    const std::string name = typeid(made).name();
    EXPECT_NE(name.find(c.kind), std::string::npos) << name;
    EXPECT_EQ(prefs->m_FeedPosition, 2);
  }
  std::unique_ptr<RPrintPrefs> envelope(CreatePrintPrefsFor(5, 27));
  EXPECT_EQ(envelope->m_FeedPosition, 6);

  RegisterPrintPrefsKinds();
  std::unique_ptr<RProjectPrintPrefs> made(RProjectPrintPrefs::Create(11, 0));
  EXPECT_NE(dynamic_cast<RBannerPrintPrefs*>(made.get()), nullptr);
  RProjectPrintPrefs::SetFactory(nullptr);

  // Settings copied through the project model's view of them.
  RSignPrintPrefs from, to;
  from.m_Copies = 8;
  RPrinter own;
  to.m_pPrinter = &own;
  static_cast<RProjectPrintPrefs&>(to).CopySettingsFrom(from);
  EXPECT_EQ(to.m_Copies, 8);
  EXPECT_EQ(to.m_pPrinter, &own);
}

}  // namespace
