#include "RFontComboBox.h"

#include <gtest/gtest.h>

#include <string>

#include "CommandIds.h"
#include "RApplication.h"
#include "RApplicationGlobals.h"
#include "RFontSampleStrip.h"
#include "canvas.h"
#include "host_window.h"
#include "mfc/Geometry.h"
#include "stub_view.h"

namespace {

using win::headless::PumpMessagesUntil;

class RFontComboBoxTest : public ::testing::Test {
 protected:
  void SetUp() override {
    win::headless::ClearModalAnswers();
    previous = RApplication::m_gsApplicationGlobals;
    RApplication::m_gsApplicationGlobals = &globals;
    globals.BuildFontList();
    ASSERT_GT(globals.m_FontCount, 1u);
  }
  void TearDown() override { RApplication::m_gsApplicationGlobals = previous; }

  std::unique_ptr<RFontComboBox> MakeCombo(bool ownsCache = true) {
    auto combo = std::make_unique<RFontComboBox>(ownsCache);
    EXPECT_TRUE(combo->Create(WS_CHILD | WS_VISIBLE | CBS_DROPDOWN | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS,
                              CRect(0, 0, 200, 300), &host, kCmdBarFontName));
    EXPECT_TRUE(combo->Initialize());
    return combo;
  }
  static void WaitForSamples() {
    RFontSampleStrip& strip = RFontSampleStrip::Get();
    PumpMessagesUntil([&] { return !strip.IsWorkerRunning(); });
  }
  // Ink pixels of a copied sample row.
  static int InkOfRow(int row, std::vector<COLORREF>* pixels = nullptr) {
    RFontSampleStrip& strip = RFontSampleStrip::Get();
    Canvas canvas(strip.GetSampleWidth(), strip.GetItemHeight(), RGB(255, 255, 255));
    if (!strip.CopyRow(canvas.dc(), 0, 0, row)) return -1;
    int ink = 0;
    for (int y = 0; y < strip.GetItemHeight(); ++y)
      for (int x = 0; x < strip.GetSampleWidth(); ++x) {
        const COLORREF c = canvas.At(x, y);
        ink += c == RGB(0, 0, 0);
        if (pixels) pixels->push_back(c);
      }
    return ink;
  }

  RApplicationGlobals globals;
  RApplicationGlobals* previous = nullptr;
  HostWindow host{400, 400};
  StubView view;
};

// Catches a worker that leaves rows blank or draws every font alike.
TEST_F(RFontComboBoxTest, WorkerDrawsEveryFontIntoTheStrip) {
  auto combo = MakeCombo();
  WaitForSamples();
  RFontSampleStrip& strip = RFontSampleStrip::Get();
  ASSERT_EQ(strip.GetFinishedCount(), globals.m_FontCount);
  ASSERT_EQ(static_cast<uint32_t>(combo->GetCount()), globals.m_FontCount);
  const int dejavu = combo->FindStringExact(-1, "DejaVu Sans");
  const int liberation = combo->FindStringExact(-1, "Liberation Serif");
  ASSERT_NE(dejavu, CB_ERR);
  ASSERT_NE(liberation, CB_ERR);
  std::vector<COLORREF> a, b;
  EXPECT_GT(InkOfRow(dejavu, &a), 20);
  EXPECT_GT(InkOfRow(liberation, &b), 20);
  EXPECT_NE(a, b);
  EXPECT_EQ(InkOfRow(static_cast<int>(globals.m_FontCount)), -1);  // past the strip

  // The items as the list draws them, the second one selected, on a sheet to look at.
  HostWindow sheet(strip.GetSampleWidth(), strip.GetItemHeight() * 12);
  HDC dc = ::GetDC(sheet.m_hWnd);
  for (int row = 0; row < 12 && row < combo->GetCount(); ++row) {
    DRAWITEMSTRUCT item{};
    item.CtlType = ODT_COMBOBOX;
    item.itemID = static_cast<UINT>(row);
    item.itemAction = ODA_DRAWENTIRE;
    item.itemState = row == 1 ? ODS_SELECTED : 0;
    item.hDC = dc;
    item.rcItem = CRect(0, row * strip.GetItemHeight(), strip.GetSampleWidth(), (row + 1) * strip.GetItemHeight());
    combo->DrawItem(&item);
  }
  ::ReleaseDC(sheet.m_hWnd, dc);
  EXPECT_EQ(PixelAt(sheet.m_hWnd, strip.GetSampleWidth() - 1, strip.GetItemHeight() + 1), ::GetSysColor(COLOR_HIGHLIGHT));
  EXPECT_TRUE(SaveLook(sheet.m_hWnd, "font_combo_list.png"));
}

// Catches a case-sensitive lookup, or a name not in the list applied without a word.
TEST_F(RFontComboBoxTest, TypedNamesAreLookedUpIgnoringCase) {
  auto combo = MakeCombo();
  combo->SetView(&view);
  combo->SetWindowText("dejavu sans");
  combo->ApplyValue(1);
  ASSERT_EQ(view.appliedNames.size(), 1u);
  EXPECT_EQ(view.appliedNames[0], "dejavu sans");
  EXPECT_TRUE(win::headless::ModalRequests().empty());

  combo->SetWindowText("Nessun Carattere");
  combo->ApplyValue(1);
  EXPECT_EQ(view.appliedNames.size(), 1u);
  const auto seen = win::headless::ModalRequests();
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].text,
            "Il carattere 'Nessun Carattere' non \xE8 disponibile sul sistema. Seleziona un carattere dall'elenco dei "
            "caratteri disponibili.");
  WaitForSamples();
}

// Catches a refresh that frees or resizes the strip under a running worker, or two
// workers drawing at once (run under the address sanitizer by the test script).
TEST_F(RFontComboBoxTest, RefreshWhileTheWorkerRunsRestartsFromRowZero) {
  auto combo = MakeCombo();
  for (int i = 0; i < 3; ++i) combo->RefreshFontList();
  auto second = MakeCombo(false);
  RFontComboBox::SetSecondFontCombo(second.get());
  combo->RefreshFontList();
  second.reset();  // its destructor clears the registration
  EXPECT_EQ(RFontComboBox::GetSecondFontCombo(), nullptr);
  WaitForSamples();
  RFontSampleStrip& strip = RFontSampleStrip::Get();
  EXPECT_EQ(strip.GetFinishedCount(), globals.m_FontCount);
  EXPECT_GT(InkOfRow(0), 0);
  combo.reset();  // the owner deletes the strip
  EXPECT_FALSE(strip.HasStrip());
  EXPECT_EQ(strip.GetFinishedCount(), 0u);
}

// Catches a combo destroyed while its worker still draws.
TEST_F(RFontComboBoxTest, DestroyingTheOwnerStopsItsWorker) {
  auto combo = MakeCombo();
  combo.reset();
  EXPECT_FALSE(RFontSampleStrip::Get().IsWorkerRunning());
  EXPECT_FALSE(RFontSampleStrip::Get().HasStrip());
}

}  // namespace
