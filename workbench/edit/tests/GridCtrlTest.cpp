// The typed grid's insertion order and its answer without memory; the preset grid's
// loading, emptying and selection frame.
#include <memory>
#include <new>
#include <vector>

#include "EditTestFixture.h"
#include "RGridCtrl.h"
#include "RPresetGridCtrl.h"
#include "win/detail/headless.h"

namespace edit_test {
namespace {

constexpr UINT kGridId = 1005;

// A value whose copy runs out of memory while `exhausted` is set.
struct Exhausting {
  static inline bool exhausted = false;
  unsigned value = 0;
  Exhausting() {
    if (exhausted) throw std::bad_alloc();
  }
  explicit Exhausting(unsigned v) : value(v) {}
  Exhausting(const Exhausting& other) : value(other.value) {
    if (exhausted) throw std::bad_alloc();
  }
  Exhausting& operator=(const Exhausting&) = default;
  explicit operator uintptr_t() const { return value; }
};

class GridCtrlTest : public EditTest {
 protected:
  void SetUp() override {
    EditTest::SetUp();
    MakeHost(10, 10);
  }
  // A new grid over a list box of the style on the host, kept to the end of the test.
  template <class Grid, class... Arguments>
  Grid& Attach(DWORD style, int width, int height, Arguments... arguments) {
    auto grid = std::make_unique<Grid>(arguments...);
    HWND box = CreateWindowExA(0, "LISTBOX", "", WS_CHILD | WS_VISIBLE | LBS_OWNERDRAWFIXED | LBS_NOTIFY | style, 10,
                               30, width, height, m_Host, reinterpret_cast<HMENU>(static_cast<uintptr_t>(kGridId)),
                               nullptr, nullptr);
    EXPECT_NE(box, nullptr);
    EXPECT_TRUE(grid->SubclassWindow(box));
    m_Grids.push_back(std::move(grid));
    return static_cast<Grid&>(*m_Grids.back());
  }
  void TearDown() override {
    for (auto& grid : m_Grids) DestroyWindow(grid->UnsubclassWindow());
    m_Grids.clear();
    Exhausting::exhausted = false;
    EditTest::TearDown();
  }
  std::vector<std::unique_ptr<CWnd>> m_Grids;
};

// Catches a sorted insert that lands before equal items, signs the comparison, or
// sorts while the bit is clear.
TEST_F(GridCtrlTest, AddItemFollowsTheSortBit) {
  const struct {
    bool sorted;
    unsigned value;
    int index;
  } cases[] = {
      {true, 5, 3}, {true, 0, 0}, {true, 10, 4}, {true, 0x80000000u, 4}, {false, 0, 4}, {false, 5, 4},
  };
  for (const auto& c : cases) {
    auto& grid = Attach<RGridCtrl<unsigned int>>(c.sorted ? LBS_SORT : 0, 200, 80, 11);
    for (unsigned v : {1u, 5u, 5u, 9u}) grid.AddItem(v);
    EXPECT_EQ(grid.AddItem(c.value), c.index) << c.sorted << " " << c.value;
    EXPECT_EQ(grid.GetCount(), 5);
    EXPECT_EQ(grid.GetItem(c.index), c.value);
    grid.SetCurSel(4);
    EXPECT_EQ(grid.GetCurSel(), 4) << "the grid base does not count the new item";
  }
}

// Catches an out-of-memory insert or resize that is reported as done or leaves a
// half-made item behind.
TEST_F(GridCtrlTest, WithoutMemoryNothingIsStored) {
  auto& grid = Attach<RGridCtrl<Exhausting>>(0, 200, 80, 0);
  EXPECT_EQ(grid.InitStorage(2, 0), 2);
  Exhausting::exhausted = true;
  EXPECT_EQ(grid.AddItem(Exhausting(7)), -2);
  EXPECT_EQ(grid.InitStorage(5, 0), -2);
  Exhausting::exhausted = false;
  EXPECT_EQ(grid.GetCount(), 2);
}

// Catches a preset range that goes on past a missing bitmap, or answers true for it.
TEST_F(GridCtrlTest, PresetsStopAtTheFirstMissingBitmap) {
  auto& grid = Attach<RPresetGridCtrl>(LBS_SORT, 200, 80);
  EXPECT_FALSE(grid.LoadPresets(14266, 14268));
  EXPECT_EQ(grid.GetCount(), 2);
  EXPECT_EQ(grid.GetStyle() & LBS_SORT, 0u);
  EXPECT_TRUE(grid.LoadPresets(14300, 14300));
  EXPECT_EQ(grid.GetCount(), 3);
  grid.RemoveAll();
  EXPECT_EQ(grid.GetCount(), 0);
  EXPECT_EQ(grid.GetItem(0), nullptr);
}

// Catches a selection frame drawn in the wrong place or colour, or left behind when
// the selection moves on.
TEST_F(GridCtrlTest, PresetSelectionFrameFollowsTheSelection) {
  auto& grid = Attach<RPresetGridCtrl>(0, 200, 80);
  grid.SizeCellsToClient(2, 1);
  ASSERT_TRUE(grid.LoadPresets(14200, 14201));
  const COLORREF highlight = ::GetSysColor(COLOR_HIGHLIGHT);
  const uint32_t highlightPixel = (GetRValue(highlight) << 16) | (GetGValue(highlight) << 8) | GetBValue(highlight);
  // 64 x 32 pictures centred in 100 x 80 cells: the frame's left edge runs at x 16.
  const auto pixel = [&](int x, int y) { return win::headless::GetPixel(grid.GetSafeHwnd(), x, y) & 0xFFFFFF; };
  grid.SetCurSel(0);
  win::headless::PumpMessages();
  KeepPicture(m_Host, "preset-grid.png");
  EXPECT_EQ(pixel(16, 40), highlightPixel);
  EXPECT_EQ(pixel(116, 40), 0xFFFFFFu);
  grid.SetCurSel(1);
  win::headless::PumpMessages();
  EXPECT_EQ(pixel(16, 40), 0xFFFFFFu);
  EXPECT_EQ(pixel(116, 40), highlightPixel);
}

}  // namespace
}  // namespace edit_test
