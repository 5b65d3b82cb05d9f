// The headline dialog as the user meets it in a greeting card: the insert-headline
// command opens it, the typed lines wait for the text timer, a ready-made is chosen,
// OK inserts the headline; saved and opened again, editing it opens the dialog on it
// with that ready-made selected, where a face colour is chosen in the colour dialog
// and OK puts the new headline in its place; once more Cancel changes nothing; the
// program prints it to the "PDF" printer in its colour.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "CommandIds.h"
#include "HeadlessProgramTest.h"
#include "InterfaceIds.h"
#include "RAlert.h"
#include "RCalimorApplication.h"
#include "RCalimorDocument.h"
#include "RComponentDocument.h"
#include "RComponentView.h"
#include "RHeadlineDlg.h"
#include "RHeadlineInterface.h"
#include "RPanelView.h"
#include "RProjectParams.h"
#include "RProjectTypeList.h"
#include "RUIContextData.h"
#include "mfc/CFrameWnd.h"
#include "win/detail/headless.h"
#include "win/module.h"
#include "zyl_testing/program_run.h"
#include "zyl_testing/netpbm.h"
#include "zyl_testing/shell_command.h"
#include "zyl_testing/dialog_driving.h"

namespace {

namespace fs = std::filesystem;
namespace headless = win::headless;
using win::detail::ModalKind;
using win::detail::ModalRequest;
using zyl::testing::Click;

constexpr int32_t kSideFoldCard = 7;
constexpr UINT kRedArea = 2002;
constexpr int kReadyMade = 5;

RComponentDocument* FindHeadline(RDocument& document) {
  for (int32_t i = 0; i < document.GetNumComponents(); ++i) {
    RComponentDocument* component = document.GetComponentByIndex(i);
    if (component->GetComponentType() == "Headline") return component;
  }
  return nullptr;
}

std::unique_ptr<RHeadlineInterface> HeadlineOf(RComponentDocument* component) {
  auto* view = component != nullptr ? dynamic_cast<RComponentView*>(component->GetActiveView()) : nullptr;
  if (view == nullptr) return nullptr;
  std::unique_ptr<RInterface> found(view->GetInterface(kHeadlineInterfaceId));
  return std::unique_ptr<RHeadlineInterface>(dynamic_cast<RHeadlineInterface*>(found.release()));
}

// Pixels of a binary PPM that are clearly red.
int64_t RedIn(const std::string& ppm) {
  return zyl::testing::CountPixels(zyl::testing::ReadNetpbm(ppm),
                                   [](const uint8_t* p) { return p[0] > 180 && p[1] < 90 && p[2] < 90; });
}

class HeadlineDialogProgramTest : public StartedProgramTest {
 protected:
  void SetUp() override {
    StartedProgramTest::SetUp();
    fs::create_directories(HEADLINE_TEST_OUTPUT);
  }

  // Runs `act` on the headline dialog once it is up and answers the colour dialog with
  // red; a headline dialog `act` leaves open is cancelled.
  void OnHeadlineDialog(const std::function<void(HWND, RHeadlineDlg&)>& act) {
    headless::SetModalHandler([act](const ModalRequest& request) -> INT_PTR {
      if (request.kind != ModalKind::Dialog) return IDOK;
      headless::PumpMessages();
      if (::GetDlgItem(request.window, kRedArea) != nullptr) {
        ::SendMessageA(request.window, WM_COMMAND, MAKEWPARAM(kRedArea, BN_CLICKED), 0);
        ::PostMessageA(request.window, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
        return 0;
      }
      auto* dialog = dynamic_cast<RHeadlineDlg*>(CWnd::FromHandlePermanent(request.window));
      if (dialog == nullptr) return IDCANCEL;
      act(request.window, *dialog);
      if (::IsWindow(request.window) && ::IsWindowVisible(request.window)) Click(request.window, IDCANCEL);
      return 0;
    });
  }

  int32_t UndoSteps(RCalimorDocument& document) { return document.GetUndoManager().CountUndoableActions(); }
};

// Catches a command that inserts nothing or something other than what the dialog
// showed, typed text lost before the timer, a colour that does not reach the headline,
// a headline that loses its text, colour or record in the file, an edit that does not
// open the dialog on the stored headline or changes it on Cancel, and a print without
// the headline's red letters.
TEST_F(HeadlineDialogProgramTest, InsertedSavedEditedAndPrinted) {
  const RProjectParams params(kSideFoldCard, 0, 0, GetProjectTypeList().FindByType(kSideFoldCard));
  RCalimorDocument* document = m_Application.CreateProjectDocument(params, false);
  ASSERT_NE(document, nullptr);
  bool shown = false;
  RMBCString readyMadeName;
  OnHeadlineDialog([&](HWND window, RHeadlineDlg& dialog) {
    shown = true;
    HWND text = ::GetDlgItem(window, RHeadlineDlg::kText);
    ::SetFocus(text);
    ::SendMessageA(text, EM_SETSEL, 0, -1);
    headless::TypeText("Tanti");
    headless::PumpMessages();
    ::SendMessageA(text, WM_CHAR, '\r', 1);
    headless::TypeText("Auguri");
    headless::PumpMessages();
    EXPECT_NE(dialog.GetTextTimer(), 0u);
    ::SendMessageA(window, WM_TIMER, RHeadlineDlg::kTextTimer, 0);
    EXPECT_EQ(dialog.GetPreviewInterface()->GetHeadlineText(), RMBCString("Tanti\r\nAuguri"));
    // A ready-made: the design changes, the typed lines stay.
    dialog.GetReadyMades().SetCurSel(kReadyMade);
    ::SendMessageA(window, WM_COMMAND, MAKEWPARAM(RHeadlineDlg::kReadyMades, LBN_SELCHANGE),
                   reinterpret_cast<LPARAM>(::GetDlgItem(window, RHeadlineDlg::kReadyMades)));
    EXPECT_EQ(dialog.GetPreviewInterface()->GetHeadlineText(), RMBCString("Tanti\r\nAuguri"));
    readyMadeName = dialog.GetReadyMades().GetReadyMadeName(kReadyMade);
    headless::PumpMessages();
    headless::SavePng(window, (std::string(HEADLINE_TEST_OUTPUT) + "/headline-dialog.png").c_str(), true);
    Click(window, IDOK);
  });
  int32_t steps = UndoSteps(*document);
  m_Application.m_pMainWnd->SendMessage(WM_COMMAND, MAKEWPARAM(kCmdHeadlineDialog, 0), 0);
  headless::PumpMessages();
  ASSERT_TRUE(shown);
  EXPECT_EQ(UndoSteps(*document), steps + 1);
  RComponentDocument* inserted = FindHeadline(*document);
  ASSERT_NE(inserted, nullptr);
  EXPECT_EQ(HeadlineOf(inserted)->GetHeadlineText(), RMBCString("Tanti\r\nAuguri"));

  const std::string path = m_Folder + "/Auguri.zyl";
  ASSERT_TRUE(document->OnSaveDocument(path.c_str()));
  document->OnCloseDocument();
  document = dynamic_cast<RCalimorDocument*>(m_Application.OpenDocumentFile(path.c_str()));
  ASSERT_NE(document, nullptr);
  RComponentDocument* reopened = FindHeadline(*document);
  ASSERT_NE(reopened, nullptr);
  RHeadlineDlg::RHeadlineContextData stored;
  reopened->GetUIContextData().Rewind();
  stored.Read(reopened->GetUIContextData());
  EXPECT_EQ(stored.fReadyMadeName, readyMadeName);
  EXPECT_FALSE(readyMadeName.IsEmpty());
  EXPECT_EQ(HeadlineOf(reopened)->GetHeadlineText(), RMBCString("Tanti\r\nAuguri"));

  // Edited again: the face colour chosen, OK puts a new headline in its place.
  bool recoloured = false;
  OnHeadlineDialog([&](HWND window, RHeadlineDlg& dialog) {
    recoloured = true;
    char typed[64] = {};
    ::GetDlgItemTextA(window, RHeadlineDlg::kText, typed, sizeof typed);
    EXPECT_STREQ(typed, "Tanti\r\nAuguri");
    EXPECT_EQ(dialog.GetReadyMades().GetCurSel(), kReadyMade);
    Click(window, RHeadlineDlg::kFaceButton);
    EXPECT_EQ(dialog.GetReadyMades().GetCurSel(), -1);
    EXPECT_EQ(dialog.GetPreviewInterface()->GetFillColor(), RColor(RSolidColor(255, 0, 0)));
    Click(window, IDOK);
  });
  RPanelView* panel = document->GetActivePanelView();
  ASSERT_NE(panel, nullptr);
  auto doubleClick = [&](RComponentDocument* headline) {
    auto* view = dynamic_cast<RComponentView*>(headline->GetActiveView());
    ASSERT_NE(view, nullptr);
    panel->OnXLButtonDoubleClick(view->GetBoundingRect().GetCenterPoint(), 0);
    headless::PumpMessages();
  };
  steps = UndoSteps(*document);
  const RRealRect place = dynamic_cast<RComponentView*>(reopened->GetActiveView())->GetBoundingRect().GetBoundingRect();
  doubleClick(reopened);
  ASSERT_TRUE(recoloured);
  RComponentDocument* replaced = FindHeadline(*document);
  ASSERT_NE(replaced, nullptr);
  EXPECT_NE(replaced, reopened);
  EXPECT_EQ(dynamic_cast<RComponentView*>(replaced->GetActiveView())->GetBoundingRect().GetBoundingRect(), place);
  EXPECT_GE(UndoSteps(*document), steps + 1);
  auto headline = HeadlineOf(replaced);
  EXPECT_EQ(headline->GetHeadlineText(), RMBCString("Tanti\r\nAuguri"));
  EXPECT_EQ(headline->GetFillColor(), RColor(RSolidColor(255, 0, 0)));
  headline.reset();

  // Once more, cancelled after a change: nothing changes.
  bool cancelled = false;
  OnHeadlineDialog([&](HWND window, RHeadlineDlg& dialog) {
    cancelled = true;
    ::SetDlgItemTextA(window, RHeadlineDlg::kText, "Altro");
    ::SendMessageA(window, WM_TIMER, RHeadlineDlg::kTextTimer, 0);
    EXPECT_EQ(dialog.GetPreviewInterface()->GetHeadlineText(), RMBCString("Altro"));
    Click(window, IDCANCEL);
  });
  steps = UndoSteps(*document);
  doubleClick(replaced);
  EXPECT_TRUE(cancelled);
  EXPECT_EQ(FindHeadline(*document), replaced);
  EXPECT_EQ(HeadlineOf(replaced)->GetHeadlineText(), RMBCString("Tanti\r\nAuguri"));
  EXPECT_LE(UndoSteps(*document), steps + 1);  // at most the headline's selection
  ASSERT_TRUE(document->OnSaveDocument(path.c_str()));
  document->OnCloseDocument();

  const std::string pdf = PrintWithProgram(PROGRAM_PATH, path);
  ASSERT_FALSE(pdf.empty());
  const std::string page = m_Folder + "/page";
  zyl_testing::RunCommand("pdftoppm -r 30 -f 1 -l 1 '" + pdf + "' '" + page + "' 2>/dev/null");
  std::string ppm;
  for (const auto& entry : fs::directory_iterator(m_Folder))
    if (entry.path().extension() == ".ppm") ppm = entry.path().string();
  ASSERT_FALSE(ppm.empty());
  EXPECT_GT(RedIn(ppm), 20);
}

}  // namespace
