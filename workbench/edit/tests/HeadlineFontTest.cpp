// The headline dialog's font panel over a headline of the headline plug-in: which
// justifications it offers, what it writes back and when it tells its parent.
#include <memory>

#include "EditTestFixture.h"
#include "InterfaceIds.h"
#include "RComponentAttributes.h"
#include "RComponentDocument.h"
#include "RFontComboBox.h"
#include "RHeadlineFont.h"
#include "RHeadlineInterface.h"
#include "RHeadlinePreviewDocument.h"
#include "win/detail/headless.h"

namespace edit_test {
namespace {

using win::headless::PumpMessages;

int gFontChanges = 0;

LRESULT CALLBACK CountingHost(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == RHeadlineFont::kFontChangedMessage && wParam == RHeadlineFont::kTemplateId) ++gFontChanges;
  return ::DefWindowProcA(window, message, wParam, lParam);
}

class HeadlineFontTest : public EditTest {
 protected:
  void SetUp() override {
    EditTest::SetUp();
    UseResourceLibrary();
    MakeHost(300, 100);
    ::SetWindowLongPtrA(m_Host, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&CountingHost));
    gFontChanges = 0;
    m_pHeadlineDocument = std::make_unique<RHeadlinePreviewDocument>();
    RControlView* view = m_pHeadlineDocument->CreateControlView(CWnd::FromHandle(m_Host), kControlId);
    ASSERT_NE(view, nullptr);
    m_pHeadlineDocument->AddRView(view);
    RComponentDocument* headline =
        m_Manager.CreateNewComponent("Headline", m_pHeadlineDocument.get(), view, MakeDefaultComponentAttributes("Headline"),
                                     RRealVectorRect(RRealRect(0, 0, 1440, 500)), false);
    ASSERT_NE(headline, nullptr);
    m_pHeadlineDocument->AddComponent(headline);
    std::unique_ptr<RInterface> found(
        dynamic_cast<RComponentView*>(headline->GetActiveView())->GetInterface(kHeadlineInterfaceId));
    m_pHeadline.reset(dynamic_cast<RHeadlineInterface*>(found.release()));
    ASSERT_NE(m_pHeadline, nullptr);
    m_Globals.BuildFontList();
    ASSERT_TRUE(m_Panel.CreateChild(CWnd::FromHandle(m_Host)));
    ::SetWindowPos(m_Panel.GetSafeHwnd(), HWND_TOP, 0, 200, 0, 0, SWP_NOSIZE | SWP_SHOWWINDOW);
    PumpMessages();
  }
  void TearDown() override {
    if (m_Panel.GetSafeHwnd() != nullptr) m_Panel.DestroyWindow();
    m_pHeadline.reset();
    m_pHeadlineDocument.reset();
    EditTest::TearDown();
  }
  bool Enabled(UINT id) { return ::IsWindowEnabled(::GetDlgItem(m_Panel.GetSafeHwnd(), id)) != FALSE; }
  void Click(UINT id) {
    win::headless::Click(::GetDlgItem(m_Panel.GetSafeHwnd(), id), 5, 5);
    PumpMessages();
  }

  std::unique_ptr<RHeadlinePreviewDocument> m_pHeadlineDocument;
  std::unique_ptr<RHeadlineInterface> m_pHeadline;
  RHeadlineFont m_Panel;
};

// Catches an enable rule that lets a vertical or follow-path headline be justified at
// the sides, or that takes centring away from a horizontal follow path.
TEST_F(HeadlineFontTest, JustificationButtonsFollowOrientationAndShapeType) {
  struct Case {
    int32_t orientation, shapeType;
    bool centre, sides;
  };
  const Case cases[] = {{0, 0, true, true}, {3, 2, true, true}, {0, 1, true, false},
                        {4, 0, false, false}, {7, 1, false, false}};
  for (const Case& c : cases) {
    m_pHeadline->SetOrientation(c.orientation);
    m_pHeadline->SetShapeType(c.shapeType);
    m_Panel.ShowHeadlineFont(*m_pHeadline);
    EXPECT_EQ(Enabled(RHeadlineFont::kCentre), c.centre) << c.orientation << "/" << c.shapeType;
    for (UINT id : {RHeadlineFont::kLeft, RHeadlineFont::kRight, RHeadlineFont::kJustified})
      EXPECT_EQ(Enabled(id), c.sides) << c.orientation << "/" << c.shapeType << " button " << id;
  }
}

// Catches a store that drops the underline bit or writes a justification nobody chose,
// a click that does not tell the parent, and a re-chosen font that tells it again.
TEST_F(HeadlineFontTest, StoresStyleAndTellsTheParentOfChanges) {
  const int32_t justification = m_pHeadline->GetJustification();
  m_pHeadline->SetFontStyle(1 | 4);
  m_Panel.ShowHeadlineFont(*m_pHeadline);

  Click(RHeadlineFont::kItalic);
  EXPECT_EQ(gFontChanges, 1);
  m_Panel.ApplyHeadlineFont(*m_pHeadline);
  EXPECT_EQ(m_pHeadline->GetFontStyle(), 1 | 2 | 4);
  EXPECT_EQ(m_pHeadline->GetJustification(), justification);

  const int32_t other = justification == 2 ? 3 : 2;
  Click(RHeadlineFont::kLeft + other);
  EXPECT_EQ(gFontChanges, 2);
  Click(RHeadlineFont::kLeft + other);  // the same again: nothing to tell
  EXPECT_EQ(gFontChanges, 2);
  m_Panel.ApplyHeadlineFont(*m_pHeadline);
  EXPECT_EQ(m_pHeadline->GetJustification(), other);

  CComboBox* combo = static_cast<CComboBox*>(m_Panel.GetDlgItem(RHeadlineFont::kFontCombo));
  ASSERT_GE(combo->GetCount(), 2);
  const int current = combo->FindStringExact(-1, m_Panel.GetFontName());
  const int otherFont = current == 0 ? 1 : 0;
  const int before = gFontChanges;
  for (int choice : {otherFont, otherFont}) {
    combo->SetCurSel(choice);
    ::SendMessageA(m_Panel.GetSafeHwnd(), WM_COMMAND, MAKEWPARAM(RHeadlineFont::kFontCombo, CBN_SELCHANGE),
                   reinterpret_cast<LPARAM>(combo->GetSafeHwnd()));
  }
  EXPECT_EQ(gFontChanges, before + 1);
  EXPECT_EQ(RFontComboBox::GetSecondFontCombo(), static_cast<RFontComboBox*>(combo));
  m_Panel.DestroyWindow();
  EXPECT_EQ(RFontComboBox::GetSecondFontCombo(), nullptr);
}

// Catches a store without any justification chosen that writes -1 or 0 into the
// headline.
TEST_F(HeadlineFontTest, StoreWithoutJustificationKeepsTheHeadlines) {
  m_pHeadline->SetJustification(3);
  m_Panel.ApplyHeadlineFont(*m_pHeadline);
  EXPECT_EQ(m_pHeadline->GetJustification(), 3);
  EXPECT_EQ(m_Panel.GetJustification(), -1);
}

}  // namespace
}  // namespace edit_test
