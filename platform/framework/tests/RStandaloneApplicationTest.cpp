// The standalone application: documents made, saved, closed and opened through the
// frame and its commands, undo through the menu, the zoom steps of the view.
#include <fstream>

#include "mfc/CRecentFileList.h"
#include "mfc/Exceptions.h"
#include <iterator>

#include "CommandIds.h"
#include "RDragDrop.h"
#include "StandaloneFixture.h"
#include "win/detail/safe_save.h"

namespace standalone_test {
namespace {

std::string ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Catches a new document whose frame or view is made only after the call returns.
TEST_F(StandaloneTest, ANewDocumentHasItsFrameAndViewWhenMade) {
  RStandaloneDocument* document = app->CreateNewDocument(0, 0, RMBCString());
  ASSERT_NE(document, nullptr);
  RTestView* view = ViewOf(document);
  ASSERT_NE(view, nullptr);
  EXPECT_NE(view->GetViewWindow(), nullptr);
  EXPECT_EQ(view->GetRDocument(), document);
  EXPECT_EQ(view->GetDocument(), document);
  EXPECT_TRUE(view->IsReady());
  EXPECT_EQ(framework::FindDropTargetView(view->GetViewWindow()), static_cast<RView*>(view));
  EXPECT_FALSE(document->IsModified());
  EXPECT_EQ(dynamic_cast<RMainframe*>(app->m_pMainWnd)->GetActiveStandaloneDocument(), document);
  const RMBCString path = RStandaloneApplication::GetApplicationPath();
  EXPECT_EQ(path.GetBuffer()[strlen(path.GetBuffer()) - 1], '/');
}

// Catches a save that loses components, a close that does not ask about changes, or
// an open that does not bring the components back.
TEST_F(StandaloneTest, SavedDocumentClosesAfterTheQuestionAndOpensAgain) {
  RStandaloneDocument* document = NewDocument();
  ASSERT_NE(document, nullptr);
  AddBox(document, 7);
  EXPECT_TRUE(document->IsModified());
  const std::string path = temporary.File("disegno.dis");
  ASSERT_TRUE(document->DoSave(path.c_str()));
  EXPECT_FALSE(document->IsModified());
  EXPECT_TRUE(std::filesystem::exists(path));

  AddBox(document, 9);
  AnswerMessageBox(IDNO);
  Command(kCmdFileClose);
  ASSERT_EQ(messageBoxTexts.size(), 1u);
  EXPECT_EQ(app->GetOpenDocumentCount(), 0);

  RStandaloneDocument* opened = app->OpenFile(path.c_str());
  ASSERT_NE(opened, nullptr);
  EXPECT_EQ(Values(opened), std::vector<uint32_t>{7});
  EXPECT_FALSE(opened->IsModified());
  EXPECT_NE(ViewOf(opened), nullptr);
  ASSERT_NE(app->m_pRecentFileList, nullptr);
  EXPECT_EQ((*app->m_pRecentFileList)[0], path.c_str());
}

// The answers to the close question: cancel keeps the document and its changes.
TEST_F(StandaloneTest, CancelAtTheCloseQuestionKeepsTheDocument) {
  RStandaloneDocument* document = NewDocument();
  AddBox(document, 3);
  AnswerMessageBox(IDCANCEL);
  Command(kCmdFileClose);
  EXPECT_EQ(app->GetOpenDocumentCount(), 1);
  EXPECT_TRUE(document->IsModified());
  EXPECT_EQ(Values(document), std::vector<uint32_t>{3});
}

// Catches undo and redo that bypass the history or show no text in the menu.
TEST_F(StandaloneTest, UndoAndRedoThroughTheMenuWithTheirTexts) {
  RStandaloneDocument* document = NewDocument();
  EXPECT_FALSE(Update(kCmdEditUndo).enabled);
  AddBox(document, 5);
  RRecordingCmdUI undo = Update(kCmdEditUndo);
  EXPECT_TRUE(undo.enabled);
  EXPECT_EQ(undo.text, "&Annulla nuovo oggetto");
  EXPECT_FALSE(Update(kCmdEditRedo).enabled);

  Command(kCmdEditUndo);
  EXPECT_TRUE(Values(document).empty());
  EXPECT_FALSE(document->IsModified());
  RRecordingCmdUI redo = Update(kCmdEditRedo);
  EXPECT_TRUE(redo.enabled);
  EXPECT_EQ(redo.text, "&Ripeti nuovo oggetto");

  Command(kCmdEditRedo);
  EXPECT_EQ(Values(document), std::vector<uint32_t>{5});
  EXPECT_TRUE(document->IsModified());
}

// Walks the zoom table up and down: each step is the next entry, the ends disable
// the command, a table command checks its own entry.
TEST_F(StandaloneTest, ZoomCommandsWalkTheTable) {
  RStandaloneDocument* document = NewDocument();
  RTestView* view = ViewOf(document);
  ASSERT_NE(view, nullptr);
  // The view opens fitted; the walk starts from actual size.
  Command(kCmdViewZoomActualSize);
  EXPECT_FLOAT_EQ(view->GetZoomLevel(), 1.0f);
  for (float expected : {1.5f, 2.0f, 4.0f}) {
    EXPECT_TRUE(Update(kCmdViewZoomIn).enabled);
    Command(kCmdViewZoomIn);
    EXPECT_FLOAT_EQ(view->GetZoomLevel(), expected);
  }
  EXPECT_FALSE(Update(kCmdViewZoomIn).enabled);
  EXPECT_EQ(Update(kCmdViewZoom400).checked, 1);
  EXPECT_EQ(Update(kCmdViewZoom200).checked, 0);
  for (float expected : {2.0f, 1.5f, 1.0f, 0.5f, 0.25f}) {
    Command(kCmdViewZoomOut);
    EXPECT_FLOAT_EQ(view->GetZoomLevel(), expected);
  }
  EXPECT_FALSE(Update(kCmdViewZoomOut).enabled);
  Command(kCmdViewZoom150);
  EXPECT_FLOAT_EQ(view->GetZoomLevel(), 1.5f);
  EXPECT_EQ(Update(kCmdViewZoom150).checked, 1);
}

// Catches scroll bars that ignore the zoom, and a viewable area that ignores both.
TEST_F(StandaloneTest, ZoomSetsScrollBarsAndTheViewableArea) {
  RTestView* view = ViewOf(NewDocument());
  Command(kCmdViewZoom25);
  int32_t minimum = 0, maximum = 0, position = 0;
  view->GetHorizontalScrollBar()->GetValues(minimum, maximum, position);
  EXPECT_EQ(minimum, maximum);
  Command(kCmdViewZoom400);
  view->GetHorizontalScrollBar()->GetValues(minimum, maximum, position);
  EXPECT_LT(minimum, maximum);
  const RRealRect before = view->GetViewableArea();
  static_cast<RWindowView*>(view)->OnHScroll(SB_PAGERIGHT, 0);
  const RRealRect after = view->GetViewableArea();
  EXPECT_GT(after.left, before.left);
  EXPECT_NEAR(after.right - after.left, before.right - before.left, 1.0f);
  Command(kCmdViewFitPageToWindow);
  const RRealRect fitted = view->GetViewableArea();
  EXPECT_TRUE(fitted.right - fitted.left >= 8 * 1440.0f - 1 || fitted.bottom - fitted.top >= 6 * 1440.0f - 1);
}

// Catches a save that fails half-way and leaves a damaged or emptied file, or marks
// the document as saved.
TEST_F(StandaloneTest, AFailedSaveKeepsTheOldFileAndTheChanges) {
  RStandaloneDocument* document = NewDocument();
  AddBox(document, 1);
  const std::string path = temporary.File("vecchio.dis");
  ASSERT_TRUE(document->DoSave(path.c_str()));
  const std::string saved = ReadBytes(path);
  AddBox(document, 2);
  // The write, the flush of the file and the rename each fail in turn.
  for (int step : {1, 2, 3}) {
    SCOPED_TRACE(step);
    Alerts().clear();
    win::detail::FailNthSaveStep(step, EIO);
    EXPECT_FALSE(document->OnSaveDocument(path.c_str()));
    win::detail::FailNthSaveStep(0, 0);
    EXPECT_EQ(ReadBytes(path), saved);
    EXPECT_TRUE(document->IsModified());
    EXPECT_EQ(Alerts().size(), 1u);
    std::vector<std::string> leftovers;
    for (const auto& entry : std::filesystem::directory_iterator(temporary.Path())) {
      if (entry.is_regular_file()) leftovers.push_back(entry.path().filename().string());
    }
    EXPECT_EQ(leftovers, std::vector<std::string>{"vecchio.dis"});
  }
  ASSERT_TRUE(document->OnSaveDocument(path.c_str()));
  EXPECT_NE(ReadBytes(path), saved);
}

// Catches a file of another kind read as a document, or read without a message.
TEST_F(StandaloneTest, AFileThatIsNoDocumentIsRefusedWithAMessage) {
  const std::string path = temporary.File("estraneo.dis");
  std::ofstream(path, std::ios::binary) << "non è un disegno";
  EXPECT_EQ(app->OpenFile(path.c_str()), nullptr);
  EXPECT_EQ(app->GetOpenDocumentCount(), 0);
  EXPECT_FALSE(Alerts().empty());
}

}  // namespace
}  // namespace standalone_test

namespace standalone_test {
namespace {

// A view whose clicks fail with a code, and whose keys fail with an MFC exception.
class RFailingView : public RTestView {
  DECLARE_DYNCREATE(RFailingView)

 public:
  void OnXLButtonDown(const RRealPoint&, YModifierKey) override { throw YException(kErrDamagedFile); }
  void OnXKeyDown(uint32_t, YModifierKey) override { AfxThrowNotSupportedException(); }
};
IMPLEMENT_DYNCREATE(RFailingView, RTestView)

class RFailingApplication : public RTestApplication {
 public:
  using RTestApplication::RTestApplication;
  RStandaloneDocument* MakeFailingDocument() {
    RegisterDocument(210, RUNTIME_CLASS(RStandaloneDocument), RUNTIME_CLASS(RMdiChildFrame),
                     RUNTIME_CLASS(RFailingView));
    return CreateNewDocument(1, 0, RMBCString());
  }
};

// Catches a failure inside a window message that reaches the message loop, or is not
// shown with the framework's message.
TEST_F(StandaloneTest, FailuresInsideMessagesAreShownAndStopThere) {
  TearDown();
  const std::string folder = temporary.Path() + "/Components";
  auto failing = std::make_unique<RFailingApplication>(folder);
  RFailingApplication* own = failing.get();
  app = std::move(failing);
  RAlert::SetPresenter([](const char* text, const char*, UINT) {
    Alerts().push_back(text);
    return IDOK;
  });
  ASSERT_TRUE(app->InitInstance());
  RStandaloneDocument* document = own->MakeFailingDocument();
  ASSERT_NE(document, nullptr);
  HWND window = ViewOf(document)->GetViewWindow();
  win::headless::Click(window, 10, 10);
  win::headless::PumpMessages();
  ASSERT_EQ(Alerts().size(), 1u);
  EXPECT_EQ(Alerts()[0], GetExceptionMessage(kErrDamagedFile).GetBuffer());
  ::SetFocus(window);
  win::headless::Key('A');
  win::headless::PumpMessages();
  ASSERT_EQ(Alerts().size(), 2u);
  EXPECT_EQ(Alerts()[1], GetExceptionMessage(kErrUnknownException).GetBuffer());
  EXPECT_TRUE(::IsWindow(window));
}

// Catches a start that leaves the framework's font list empty until the fonts
// change: every face box filled from it (the character dialog's) shows nothing.
TEST_F(StandaloneTest, AStartedApplicationKnowsTheInstalledFonts) {
  RApplicationGlobals* globals = RApplication::GetApplicationGlobals();
  ASSERT_NE(globals, nullptr);
  EXPECT_GT(globals->m_FontCount, 0u);
  EXPECT_NE(globals->m_FontList.GetStdString().find("DejaVu Sans"), std::string::npos);
}

// Catches a start-up that goes on after the program's Initialize refused.
TEST(RStandaloneApplicationStartTest, AFalseInitializeEndsTheStart) {
  class RRefusingApplication : public RStandaloneApplication {
   public:
    bool Initialize(RApplicationGlobals*) override { return false; }
  } refusing;
  EXPECT_FALSE(refusing.InitInstance());
  EXPECT_EQ(refusing.GetFileFormats().GetCount(), 0);
}

}  // namespace
}  // namespace standalone_test

namespace standalone_test {
namespace {

// Records what the window side passes on.
class RRecordingView : public RTestView {
  DECLARE_DYNCREATE(RRecordingView)

 public:
  void OnXMouseMessage(EMouseMessage kind, const RRealPoint& point, YModifierKey modifiers) override {
    if (kind == kMouseMove || kind == kMouseAfterPaint) return;
    seen.push_back("mouse " + std::to_string(kind) + " " + std::to_string(static_cast<int>(point.x)) + "," +
                   std::to_string(static_cast<int>(point.y)) + (modifiers & kModifierShift ? " shift" : ""));
    RTestView::OnXMouseMessage(kind, point, modifiers);
  }
  void OnXCharacter(const RCharacter& character, YModifierKey) override {
    seen.push_back("char " + std::to_string(static_cast<uint16_t>(character)));
  }
  void OnXKeyDown(uint32_t key, YModifierKey) override {
    // Typed text comes as VK_PACKET key presses too.
    if (key != VK_SHIFT && key != VK_PACKET) seen.push_back("key " + std::to_string(key));
  }
  bool IsMouseCaptured() const override { return captured; }
  std::vector<std::string> seen;
  bool captured = false;
};
IMPLEMENT_DYNCREATE(RRecordingView, RTestView)

class RRecordingApplication : public RTestApplication {
 public:
  using RTestApplication::RTestApplication;
  RStandaloneDocument* MakeRecordingDocument() {
    RegisterDocument(210, RUNTIME_CLASS(RStandaloneDocument), RUNTIME_CLASS(RMdiChildFrame),
                     RUNTIME_CLASS(RRecordingView));
    return CreateNewDocument(1, 0, RMBCString());
  }
};

// The message table: each button message as its kind with the client point and the
// key flags, right button messages dropped while the view holds the mouse, characters
// and keys passed on.
TEST_F(StandaloneTest, WindowMessagesReachTheViewAsTheirKinds) {
  TearDown();
  auto recording = std::make_unique<RRecordingApplication>(temporary.Path() + "/Components");
  RRecordingApplication* own = recording.get();
  app = std::move(recording);
  ASSERT_TRUE(app->InitInstance());
  auto* view = dynamic_cast<RRecordingView*>(ViewOf(own->MakeRecordingDocument()));
  ASSERT_NE(view, nullptr);
  HWND window = view->GetViewWindow();
  using win::headless::Button;
  win::headless::Click(window, 10, 20);
  win::headless::Click(window, 30, 40, Button::Middle);
  win::headless::KeyDown(VK_SHIFT);
  win::headless::MouseDown(window, 50, 60, Button::Right);
  win::headless::KeyUp(VK_SHIFT);
  win::headless::PumpMessages();
  view->captured = true;
  win::headless::MouseUp(window, 50, 60, Button::Right);
  // Late enough not to make a double click, which passes even while captured.
  win::headless::AdvanceInputClock(5000);
  win::headless::MouseDown(window, 50, 60, Button::Right);
  win::headless::PumpMessages();
  view->captured = false;
  ::SetFocus(window);
  win::headless::Key(VK_F2);
  win::headless::TypeText("\xE8");
  win::headless::PumpMessages();
  EXPECT_EQ(view->seen, (std::vector<std::string>{"mouse 0 10,20", "mouse 2 10,20", "mouse 3 30,40", "mouse 5 30,40",
                                                  "mouse 6 50,60 shift", "key " + std::to_string(VK_F2), "char 232"}));
}

}  // namespace
}  // namespace standalone_test
