// The ready-made headlines' grid over the resource library and the headline plug-in:
// what it lists for each kind of headline, how it names and selects, and what
// applying a ready-made gives the headline and its view.
#include <memory>
#include <vector>

#include "EditTestFixture.h"
#include "FrameworkErrors.h"
#include "InterfaceIds.h"
#include "RBufferStream.h"
#include "RComponentAttributes.h"
#include "RComponentDocument.h"
#include "RDocument.h"
#include "RHeadlineInterface.h"
#include "RHeadlineReadyMades.h"
#include "RPaneView.h"
#include "RStorage.h"
#include "ReadyMadeResource.h"
#include "mfc/ModuleState.h"
#include "win/detail/headless.h"
#include "win/module.h"
#include "win/resource.h"

namespace edit_test {
namespace {

using Bytes = std::vector<uint8_t>;
constexpr size_t kEffectsSize = 23 + 15;

class Page : public RPaneView {
 public:
  explicit Page(RDocument* document) : RPaneView(document, nullptr) {}
  RRealSize GetSize() const override { return RRealSize(8 * 1440, 10 * 1440); }
};

class ReadyMadesTest : public EditTest {
 protected:
  void SetUp() override {
    EditTest::SetUp();
    m_Resources = LoadLibraryA((std::string(TEST_APP_DIR) + "/Resource.so").c_str());
    ASSERT_NE(m_Resources, nullptr);
    m_PreviousResources = AfxGetResourceHandle();
    AfxSetResourceHandle(m_Resources);
    MakeHost(10, 10);
  }
  void TearDown() override {
    for (auto& grid : m_Grids) DestroyWindow(grid->UnsubclassWindow());
    m_Grids.clear();
    m_pPage.reset();
    m_pSheet.reset();
    AfxSetResourceHandle(m_PreviousResources);
    FreeLibrary(m_Resources);
    EditTest::TearDown();
  }
  RHeadlineReadyMades& Grid() {
    m_Grids.push_back(std::make_unique<RHeadlineReadyMades>());
    HWND box = CreateWindowExA(0, "LISTBOX", "", WS_CHILD | WS_VISIBLE | LBS_OWNERDRAWFIXED | LBS_SORT, 10, 10, 120,
                               240, m_Host, nullptr, nullptr, nullptr);
    EXPECT_TRUE(m_Grids.back()->SubclassWindow(box));
    return *m_Grids.back();
  }
  // A new headline made by the plug-in (in place of the one before), its view.
  RComponentView* Headline() {
    m_pPage.reset();
    m_pSheet = std::make_unique<RDocument>();
    m_pPage = std::make_unique<Page>(m_pSheet.get());
    RComponentDocument* headline = m_Manager.CreateNewComponent(
        "Headline", m_pSheet.get(), m_pPage.get(), MakeDefaultComponentAttributes("Headline"),
        RRealVectorRect(RRealRect(720, 720, 7920, 3600)), false);
    if (headline == nullptr) return nullptr;
    m_pSheet->AddComponent(headline);
    return static_cast<RComponentView*>(headline->GetActiveView());
  }
  static std::unique_ptr<RHeadlineInterface> InterfaceOf(RComponentView& view) {
    return std::unique_ptr<RHeadlineInterface>(
        dynamic_cast<RHeadlineInterface*>(view.GetInterface(kHeadlineInterfaceId)));
  }
  // The headline's record in its stored form.
  static Bytes RecordOf(RComponentView& view) {
    std::unique_ptr<RComponentDataHolder> holder(InterfaceOf(view)->CreateDataHolder());
    RBufferStream stream;
    {
      RStorage storage(&stream);
      dynamic_cast<RHeadlineHolder&>(*holder).Write(storage);
    }
    return Bytes(stream.GetBuffer(), stream.GetBuffer() + stream.GetSize());
  }
  template <class Settings>
  static Bytes Stored(const Settings& settings) {
    RBufferStream stream;
    {
      RStorage storage(&stream);
      settings.Write(storage);
    }
    return Bytes(stream.GetBuffer(), stream.GetBuffer() + stream.GetSize());
  }
  Bytes ResourceOf(uint16_t id, const char* type) const {
    HRSRC found = FindResourceA(m_Resources, MAKEINTRESOURCEA(id), type);
    if (found == nullptr) return {};
    const auto* data = static_cast<const uint8_t*>(LockResource(LoadResource(m_Resources, found)));
    return Bytes(data, data + SizeofResource(m_Resources, found));
  }

  HMODULE m_Resources = nullptr;
  HINSTANCE m_PreviousResources = nullptr;
  std::vector<std::unique_ptr<RHeadlineReadyMades>> m_Grids;
  std::unique_ptr<RDocument> m_pSheet;
  std::unique_ptr<Page> m_pPage;
};

// Catches a list that mixes the kinds, loses the id order, or counts the first
// vertical index wrongly for a vertical-only headline.
TEST_F(ReadyMadesTest, ListsTheKindsAHeadlineTakes) {
  const struct {
    bool horizontal, vertical;
    int count, firstVertical;
    unsigned first, last;
  } cases[] = {
      {true, false, 68, 68, 14200, 14267},
      {false, true, 24, 0, 14300, 14323},
      {true, true, 92, 68, 14200, 14323},
  };
  for (const auto& c : cases) {
    RHeadlineReadyMades& grid = Grid();
    EXPECT_EQ(grid.GetFirstVerticalIndex(), -1);
    grid.FillReadyMades(c.horizontal, c.vertical);
    EXPECT_EQ(grid.GetCount(), c.count) << c.horizontal << c.vertical;
    EXPECT_EQ(grid.GetFirstVerticalIndex(), c.firstVertical);
    EXPECT_EQ(grid.GetItem(0), c.first);
    EXPECT_EQ(grid.GetItem(c.count - 1), c.last);
    EXPECT_EQ(grid.GetStyle() & LBS_SORT, 0u);
  }
}

// Catches a selection by name that takes the last of two equal names, folds case, or
// clears the selection when nothing matches; and a name read from the wrong type.
TEST_F(ReadyMadesTest, NamesAndSelectsByTheStoredName) {
  RHeadlineReadyMades& grid = Grid();
  grid.FillReadyMades(true, true);
  grid.AddItem(14299);
  const struct {
    int index;
    const char* name;
  } names[] = {{0, "HeadH00"}, {39, "HeadH40"}, {40, "HeadH40"}, {41, "HeadH41"}, {64, "headH64"},
               {67, "HeadH67"}, {68, "HeadV00"}, {91, "HeadV23"},   {92, ""},         {93, ""}};
  for (const auto& n : names) EXPECT_EQ(grid.GetReadyMadeName(n.index), n.name) << n.index;

  grid.SelectReadyMade("HeadH40");
  EXPECT_EQ(grid.GetCurSel(), 39);
  EXPECT_EQ(grid.GetItem(grid.GetCurSel()), 14239u);
  grid.SelectReadyMade("HeadH64");
  EXPECT_EQ(grid.GetCurSel(), 39);
  grid.SelectReadyMade("headH64");
  EXPECT_EQ(grid.GetCurSel(), 64);
}

// Catches a record, shadow or glow that does not arrive whole: every ready-made
// applied to a new headline reads back as stored, off settings included.
TEST_F(ReadyMadesTest, EveryReadyMadeAppliesAsStored) {
  RHeadlineReadyMades& grid = Grid();
  grid.FillReadyMades(true, true);
  for (int index = 0; index < grid.GetCount(); ++index) {
    RComponentView* view = Headline();
    ASSERT_NE(view, nullptr);
    std::unique_ptr<RHeadlineInterface> headline = InterfaceOf(*view);
    ASSERT_NE(headline, nullptr);
    const Bytes stored = ResourceOf(static_cast<uint16_t>(grid.GetItem(index)),
                                    index < grid.GetFirstVerticalIndex() ? "HEADLINE" : "VERT_HEADLINE");
    const size_t nameEnd = grid.GetReadyMadeName(index).GetStringLength() + 1;
    ASSERT_GT(stored.size(), nameEnd + kEffectsSize) << index;
    grid.ApplyReadyMade(index, headline.get(), view);
    EXPECT_EQ(RecordOf(*view), Bytes(stored.begin() + nameEnd, stored.end() - kEffectsSize)) << index;
    EXPECT_EQ(Stored(view->GetShadowSettings()), Bytes(stored.end() - kEffectsSize, stored.end() - 15)) << index;
    EXPECT_EQ(Stored(view->GetGlowSettings()), Bytes(stored.end() - 15, stored.end())) << index;
    EXPECT_EQ(InterfaceOf(*view)->GetOrientation() >= 4, index >= grid.GetFirstVerticalIndex()) << index;
  }
}

// Catches a missing or damaged ready-made that changes the headline or its view: a
// missing one does nothing, one cut short anywhere throws before anything is applied.
TEST_F(ReadyMadesTest, MissingOrDamagedReadyMadesApplyNothing) {
  RHeadlineReadyMades& grid = Grid();
  grid.FillReadyMades(true, false);
  grid.AddItem(14299);
  RComponentView* view = Headline();
  ASSERT_NE(view, nullptr);
  std::unique_ptr<RHeadlineInterface> headline = InterfaceOf(*view);
  const Bytes before = RecordOf(*view);
  grid.ApplyReadyMade(68, headline.get(), view);
  EXPECT_EQ(RecordOf(*view), before);

  const Bytes stored = ResourceOf(14204, "HEADLINE");
  const size_t cuts[] = {3, 8, 9, stored.size() / 2, stored.size() - kEffectsSize, stored.size() - 1};
  for (size_t cut : cuts) {
    try {
      readymade_resource::Apply(stored.data(), cut, *headline, *view);
      ADD_FAILURE() << "a ready-made cut to " << cut << " bytes was applied";
    } catch (YException error) {
      EXPECT_EQ(error, kErrEndOfData);
    }
    EXPECT_EQ(RecordOf(*view), before) << cut;
    EXPECT_FALSE(view->HasShadow()) << cut;
    EXPECT_EQ(Stored(view->GetGlowSettings()), Stored(RSoftGlowSettings())) << cut;
  }
  // A stored name that runs to the end of the resource is read no further.
  const uint8_t unterminated[] = {'H', 'e', 'a', 'd'};
  EXPECT_EQ(readymade_resource::NameOf(unterminated, sizeof(unterminated), 14204), "Head");
  EXPECT_EQ(readymade_resource::NameOf(unterminated + 2, 0, 7), "HEADLINE_READYMADE007");
}

// Catches a cell whose picture is not drawn, framed or centred, or whose focus is
// not shown.
TEST_F(ReadyMadesTest, CellsShowTheirPicturesInASunkenFrame) {
  RHeadlineReadyMades& grid = Grid();
  grid.SizeCellsToClient(1, 4);
  grid.FillReadyMades(true, false);
  grid.SetCurSel(-1);
  win::headless::PumpMessages();
  KeepPicture(m_Host, "readymades.png");
  // 120 x 60 cells, 64 x 32 pictures: the frame runs from (27, 13) to (91, 45).
  const auto pixel = [&](int x, int y) { return win::headless::GetPixel(grid.GetSafeHwnd(), x, y) & 0xFFFFFF; };
  const auto colour = [](int index) {
    const COLORREF c = ::GetSysColor(index);
    return static_cast<uint32_t>((GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c));
  };
  const CSize cell = grid.GetCellSize();
  ASSERT_EQ(cell, CSize(120, 60));
  EXPECT_EQ(pixel(27, 30), colour(COLOR_BTNSHADOW));
  EXPECT_EQ(pixel(91, 30), colour(COLOR_BTNHIGHLIGHT));
  int drawn = 0;
  for (int x = 28; x < 91; ++x) drawn += pixel(x, 29) != colour(COLOR_WINDOW);
  EXPECT_GT(drawn, 5) << "no picture in the first cell";

  // With the focus, its rectangle runs 2 inside the frame, over the picture.
  std::vector<uint32_t> unfocused;
  for (int y = 15; y < 44; ++y) unfocused.push_back(pixel(29, y));
  ::SetFocus(grid.GetSafeHwnd());
  grid.Invalidate();
  win::headless::PumpMessages();
  int changed = 0;
  for (int y = 15; y < 44; ++y) changed += pixel(29, y) != unfocused[static_cast<size_t>(y - 15)];
  EXPECT_GT(changed, 5) << "no focus rectangle";
  EXPECT_EQ(pixel(27, 30), colour(COLOR_BTNSHADOW));
}

}  // namespace
}  // namespace edit_test
