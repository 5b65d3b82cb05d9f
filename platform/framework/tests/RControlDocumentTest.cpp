// A control document inside a dialog: its view takes over the control, draws the
// components, takes clicks, and undoes through the document's own history.
#include "CommandIds.h"
#include "RControlDocument.h"
#include "RControlView.h"
#include "StandaloneFixture.h"
#include "mfc/CDialog.h"

namespace standalone_test {
namespace {

class RControlDocumentTest : public StandaloneTest {
 protected:
  void SetUp() override {
    StandaloneTest::SetUp();
    dialog = std::make_unique<CDialog>();
    ASSERT_TRUE(dialog->Create(300u, app->m_pMainWnd));
    dialog->ShowWindow(SW_SHOW);
    document = std::make_unique<RControlDocument>();
    view = document->CreateControlView(dialog.get(), 1000);
    ASSERT_NE(view, nullptr);
    document->AddRView(view);
  }
  void TearDown() override {
    document.reset();
    if (dialog->GetSafeHwnd() != nullptr) dialog->DestroyWindow();
    dialog.reset();
    StandaloneTest::TearDown();
  }

  RComponentDocument* AddControlBox(uint32_t value, const RRealRect& rect) {
    RComponentDocument* box = app->GetComponentManager().CreateNewComponent(
        "TestBox", document.get(), view, MakeDefaultComponentAttributes("TestBox"), RRealVectorRect(rect), false);
    dynamic_cast<ITestBoxData*>(box)->SetValue(value);
    EXPECT_TRUE(
        document->SendAction(new RNewComponentAction(box, document.get(), &view->GetSelection(), kUndoNewComponentStringId)));
    return box;
  }

  std::unique_ptr<CDialog> dialog;
  std::unique_ptr<RControlDocument> document;
  RControlView* view = nullptr;
};

// Catches a control document that shares the open document's history, or whose undo
// does not come through the control's commands.
TEST_F(RControlDocumentTest, UndoesThroughItsOwnHistory) {
  RStandaloneDocument* open = NewDocument();
  AddControlBox(4, RRealRect(0, 0, 720, 720));
  EXPECT_EQ(document->GetUndoManager().CountUndoableActions(), 1);
  EXPECT_EQ(open->GetUndoManager().CountUndoableActions(), 0);
  RRecordingCmdUI ui(kCmdEditUndo);
  view->OnCmdMsg(kCmdEditUndo, CN_UPDATE_COMMAND_UI, &ui, nullptr);
  EXPECT_EQ(ui.text, "&Annulla nuovo oggetto");
  view->OnCmdMsg(kCmdEditUndo, CN_COMMAND, nullptr, nullptr);
  EXPECT_TRUE(Values(document.get()).empty());
  EXPECT_EQ(Values(open), std::vector<uint32_t>{});

  AddControlBox(6, RRealRect(0, 0, 720, 720));
  document->UndoLast();
  EXPECT_TRUE(Values(document.get()).empty());
  EXPECT_FALSE(document->GetUndoManager().CanRedo());
}

// Catches a view that does not draw into its control, or clicks that miss the
// component under them.
TEST_F(RControlDocumentTest, DrawsItsComponentsAndTakesClicks) {
  AddControlBox(8, RRealRect(360, 360, 1080, 1080));
  view->GetSelection().UnselectAll();
  win::headless::PumpMessages();
  const std::string png = temporary.File("controllo.png");
  EXPECT_TRUE(win::headless::SavePng(dialog->GetSafeHwnd(), png.c_str(), true));
  if (const char* keep = getenv("ZYL_KEEP_PNG")) std::filesystem::copy_file(png, std::string(keep) + "/controllo.png",
                                                                            std::filesystem::copy_options::overwrite_existing);
  EXPECT_EQ(win::headless::GetPixel(view->GetSafeHwnd(), 48, 48) & 0xFFFFFF, 0x0000FFu);
  EXPECT_EQ(win::headless::GetPixel(view->GetSafeHwnd(), 120, 120) & 0xFFFFFF, 0xFFFFFFu);
  // The box covers a quarter to three quarters of an inch: at 96 dpi, pixels 24 to 72.
  win::headless::Click(view->GetSafeHwnd(), 48, 48);
  win::headless::PumpMessages();
  EXPECT_EQ(view->GetSelection().Count(), 1);
  win::headless::Click(view->GetSafeHwnd(), 120, 120);
  win::headless::PumpMessages();
  EXPECT_EQ(view->GetSelection().Count(), 0);
}

}  // namespace
}  // namespace standalone_test
