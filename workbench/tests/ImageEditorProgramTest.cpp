// The image editor as the user meets it in a greeting card: a picture on the card,
// the crop command opens the editor, a heart is cut out and the picture turned, OK
// puts the edited picture in the old one's place as one undoable step; saved and
// opened again it keeps its pixels and its outline, and the program prints it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>

#include "CommandIds.h"
#include "HeadlessProgramTest.h"
#include "InterfaceIds.h"
#include "RApplication.h"
#include "RApplicationGlobals.h"
#include "RBitmapImage.h"
#include "RCalimorApplication.h"
#include "RCalimorDocument.h"
#include "RComponentAttributes.h"
#include "RComponentDocument.h"
#include "RComponentManager.h"
#include "RComponentView.h"
#include "REditImageInterface.h"
#include "RImageInterface.h"
#include "RPanelView.h"
#include "RProjectParams.h"
#include "RProjectTypeList.h"
#include "RTabbedEditCrop.h"
#include "RTabbedEditImage.h"
#include "mfc/CCmdUI.h"
#include "mfc/CFrameWnd.h"
#include "mfc/CView.h"
#include "win/detail/headless.h"
#include "zyl_testing/dialog_driving.h"
#include "zyl_testing/netpbm.h"
#include "zyl_testing/program_run.h"
#include "zyl_testing/recording_cmd_ui.h"
#include "zyl_testing/shell_command.h"

namespace {

namespace fs = std::filesystem;
namespace headless = win::headless;
using win::detail::ModalKind;
using win::detail::ModalRequest;
using zyl::testing::Click;

constexpr int32_t kSideFoldCard = 7;
// The sides are unequal so that a quarter turn shows in the size: the 301 by 203 source must come
// back as 203 by 301.
constexpr int32_t kWidth = 301, kHeight = 203;

// Gives each place its own shade, so that a turn can be told from the corner colours. Over the
// source's range nothing wraps in the 8-bit channels: red runs from 40 to 190 (x = 300), green
// from 20 to 222 (y = 202), blue stays 200.
RSolidColor SourceColor(int32_t x, int32_t y) { return RSolidColor(uint8_t(40 + x / 2), uint8_t(20 + y), 200); }

// The caller owns the result. It is null when the component is null, has no active component view,
// or gives no interface of the wanted type.
template <class Interface>
std::unique_ptr<Interface> InterfaceOf(RComponentDocument* component, uint32_t id) {
  auto* view = component != nullptr ? dynamic_cast<RComponentView*>(component->GetActiveView()) : nullptr;
  std::unique_ptr<RInterface> found(view != nullptr ? view->GetInterface(id) : nullptr);
  auto* wanted = dynamic_cast<Interface*>(found.get());
  // Ownership moves on only after the cast succeeded; an interface of another type stays in
  // `found` and is deleted there.
  if (wanted != nullptr) found.release();
  return std::unique_ptr<Interface>(wanted);
}

RComponentDocument* FindPicture(RDocument& document) {
  for (int32_t i = 0; i < document.GetNumComponents(); ++i)
    if (document.GetComponentByIndex(i)->GetComponentType() == "Image") return document.GetComponentByIndex(i);
  return nullptr;
}

// The pointer is borrowed, not the caller's to delete, and must not be used once the document is
// closed. Null when there is no interface or the image is not a bitmap.
const RBitmapImage* Shown(RComponentDocument* component) {
  auto image = InterfaceOf<RImageInterface>(component, kImageInterfaceId);
  return image != nullptr ? dynamic_cast<const RBitmapImage*>(image->GetImage()) : nullptr;
}

// The mean difference of two pictures of one size, per channel (a project stores a
// true-colour picture as a JPEG).
double MeanDifference(const RBitmapImage& a, const RBitmapImage& b) {
  // The loops run over the size of `a`, so the caller checks first that `b` has the same size. A 2
  // by 1 picture whose channel differences add up to 12 gives 12 / (3 * 2) = 2.0.
  double sum = 0;
  for (int32_t y = 0; y < a.GetHeightInPixels(); ++y)
    for (int32_t x = 0; x < a.GetWidthInPixels(); ++x) {
      const RSolidColor p = a.GetPixelColor(x, y), q = b.GetPixelColor(x, y);
      sum += std::abs(p.GetRed() - q.GetRed()) + std::abs(p.GetGreen() - q.GetGreen()) +
             std::abs(p.GetBlue() - q.GetBlue());
    }
  return sum / (3.0 * a.GetWidthInPixels() * a.GetHeightInPixels());
}

using zyl::testing::RecordingCmdUI;

class ImageEditorProgramTest : public StartedProgramTest {
 protected:
  void SetUp() override {
    // The base starts the program first; the folder made after it receives the editor's snapshot.
    StartedProgramTest::SetUp();
    fs::create_directories(IMAGE_EDITOR_TEST_OUTPUT);
  }
};

// Catches a crop command that opens nothing or changes nothing, an edit that is more
// than one undo step or leaves the new picture unselectable, a picture that loses its
// turn or outline in the file, and a print without it.
TEST_F(ImageEditorProgramTest, CroppedTurnedSavedAndPrinted) {
  const RProjectParams params(kSideFoldCard, 0, 0, GetProjectTypeList().FindByType(kSideFoldCard));
  RCalimorDocument* document = m_Application.CreateProjectDocument(params, false);
  ASSERT_NE(document, nullptr);
  RPanelView* panel = document->GetActivePanelView();
  ASSERT_NE(panel, nullptr);
  RBitmapImage source;
  source.Initialize(kWidth, kHeight, 24);
  for (int32_t y = 0; y < kHeight; ++y)
    for (int32_t x = 0; x < kWidth; ++x) source.SetPixelColor(x, y, SourceColor(x, y));
  RComponentManager* manager = RApplication::GetApplicationGlobals()->m_pComponentManager;
  // The rectangle takes the picture's own logical size, so the component starts out unstretched.
  const RRealSize size = source.GetSizeInLogicalUnits();
  RComponentDocument* picture = manager->CreateNewComponent(
      "Image", document, panel, RComponentAttributes::GetDefaultComponentAttributes("Image"),
      RRealVectorRect(RRealRect(1000, 1000, 1000 + size.width, 1000 + size.height)), false);
  ASSERT_NE(picture, nullptr);
  InterfaceOf<RImageInterface>(picture, kImageInterfaceId)->SetImage(source, false, false);
  document->AddComponent(picture);
  auto* pictureView = dynamic_cast<RComponentView*>(picture->GetActiveView());
  // Walks from the main window to the active child frame and its view, where command updates are
  // sent. A missing link leaves null for the assertion below instead of being dereferenced.
  auto* frame = dynamic_cast<CFrameWnd*>(m_Application.m_pMainWnd);
  CFrameWnd* child = frame != nullptr ? frame->GetActiveFrame() : nullptr;
  CView* mainView = child != nullptr ? child->GetActiveView() : nullptr;
  ASSERT_NE(mainView, nullptr);
  // Asks the view for the command's state as a menu update would, with a fresh recorder each time
  // so no earlier answer remains. FALSE tells MFC not to disable a command merely for having no
  // handler.
  auto enabled = [&](UINT command) {
    RecordingCmdUI ui(command);
    ui.DoUpdate(mainView, FALSE);
    return ui.enabled;
  };
  // The same three commands are asked before and after selecting the picture, so the selection
  // alone has to account for the change.
  for (UINT command : {kCmdImageEffects, kCmdCropImage, kCmdArtisticEffect}) EXPECT_EQ(enabled(command), 0) << command;
  panel->GetSelection().Select(pictureView);
  for (UINT command : {kCmdImageEffects, kCmdCropImage, kCmdArtisticEffect}) EXPECT_EQ(enabled(command), 1) << command;
  // Kept by value before the edit, because the component and its view are replaced by it;
  // afterwards `picture` serves only for a pointer comparison.
  const RRealPoint centre = pictureView->GetBoundingRect().GetCenterPoint();

  bool edited = false;
  // Runs inside the crop command's SendMessage, while the dialog is up. Message boxes get OK, and
  // a dialog other than the editor is cancelled, which leaves `edited` false and fails the test
  // instead of hanging it.
  headless::SetModalHandler([&](const ModalRequest& request) -> INT_PTR {
    if (request.kind != ModalKind::Dialog) return IDOK;
    headless::PumpMessages();
    auto* editor = dynamic_cast<RTabbedEditImage*>(CWnd::FromHandlePermanent(request.window));
    if (editor == nullptr) return IDCANCEL;
    edited = true;
    // The crop controls belong to the page's window, whereas OK below goes to the dialog itself.
    HWND page = editor->GetCropPage().GetSafeHwnd();
    Click(page, 14117);
    Click(page, RTabbedEditCrop::kCropIt);
    Click(page, RTabbedEditCrop::kRotate);
    headless::PumpMessages();
    headless::SavePng(request.window, (std::string(IMAGE_EDITOR_TEST_OUTPUT) + "/cropped-turned.png").c_str(), true);
    Click(request.window, IDOK);
    return 0;
  });
  // Counted after the picture was added and selected, so that the difference is the edit alone.
  const int32_t steps = document->GetUndoManager().CountUndoableActions();
  m_Application.m_pMainWnd->SendMessage(WM_COMMAND, MAKEWPARAM(kCmdCropImage, 0), 0);
  headless::PumpMessages();
  // The handler holds references to locals of this test, so it is removed as soon as the command
  // is done.
  headless::SetModalHandler(nullptr);
  ASSERT_TRUE(edited);
  EXPECT_EQ(document->GetUndoManager().CountUndoableActions(), steps + 1);
  RComponentDocument* replaced = FindPicture(*document);
  ASSERT_NE(replaced, nullptr);
  ASSERT_NE(replaced, picture);
  EXPECT_TRUE(replaced->GetComponentAttributes().IsSelectable());
  auto* replacedView = dynamic_cast<RComponentView*>(replaced->GetActiveView());
  ASSERT_NE(replacedView, nullptr);
  EXPECT_EQ(replacedView->GetParentView(), panel);
  // A quarter turn swaps width and height and so moves the corners; the centre is what has to
  // stay, within one logical unit.
  EXPECT_NEAR(replacedView->GetBoundingRect().GetCenterPoint().x, centre.x, 1.0f);
  EXPECT_NEAR(replacedView->GetBoundingRect().GetCenterPoint().y, centre.y, 1.0f);
  // The stored picture is the source turned a quarter clockwise, with the heart's outline.
  auto editable = InterfaceOf<RImageInterface>(replaced, kImageInterfaceId)->GetEditableImage();
  // `turned` points into `editable`, which has to stay alive as long as it is used.
  auto* turned = dynamic_cast<RBitmapImage*>(editable.get());
  ASSERT_NE(turned, nullptr);
  ASSERT_EQ(turned->GetWidthInPixels(), kHeight);
  ASSERT_EQ(turned->GetHeightInPixels(), kWidth);
  // Clockwise, source (x, y) lands on (202 - y, x): (0, 0) goes to (202, 0) and (300, 202) to (0,
  // 300). A turn the other way would swap these two corners and fail both checks.
  EXPECT_EQ(turned->GetPixelColor(kHeight - 1, 0), source.GetPixelColor(0, 0));
  EXPECT_EQ(turned->GetPixelColor(0, kWidth - 1), source.GetPixelColor(kWidth - 1, kHeight - 1));
  RPath outline;
  ASSERT_TRUE(InterfaceOf<REditImageInterface>(replaced, kEditImageInterfaceId)->GetClippingPath(outline));
  // Copied now, since the component behind the pointer goes away when the document closes.
  const RBitmapImage shownBefore(*Shown(replaced));

  const std::string path = m_Folder + "/Ritaglio.zyl";
  ASSERT_TRUE(document->OnSaveDocument(path.c_str()));
  document->OnCloseDocument();
  document = dynamic_cast<RCalimorDocument*>(m_Application.OpenDocumentFile(path.c_str()));
  ASSERT_NE(document, nullptr);
  RComponentDocument* reopened = FindPicture(*document);
  ASSERT_NE(reopened, nullptr);
  ASSERT_NE(Shown(reopened), nullptr);
  ASSERT_EQ(Shown(reopened)->GetWidthInPixels(), shownBefore.GetWidthInPixels());
  ASSERT_EQ(Shown(reopened)->GetHeightInPixels(), shownBefore.GetHeightInPixels());
  // Allows for JPEG loss: the average may be off by less than 4 of 255 levels per channel.
  EXPECT_LT(MeanDifference(*Shown(reopened), shownBefore), 4.0);
  RPath readBack;
  ASSERT_TRUE(InterfaceOf<REditImageInterface>(reopened, kEditImageInterfaceId)->GetClippingPath(readBack));
  // Compares the sequence of path operators, not the coordinates of the points.
  EXPECT_EQ(readBack.GetOperators(), outline.GetOperators());
  document->OnCloseDocument();

  const std::string documents = m_Folder + "/Documenti";
  fs::create_directories(documents);
  const char* options = std::getenv("ASAN_OPTIONS");
  // Keeps the caller's sanitizer options and appends the leak switch last, where it overrides an
  // earlier setting: "a=1" becomes "ASAN_OPTIONS=a=1:detect_leaks=0".
  const std::string leaks = std::string("ASAN_OPTIONS=") + (options != nullptr ? std::string(options) + ":" : "") +
                            "detect_leaks=0";
  // Printing runs in a separate process, which knows the picture only from the saved file.
  ASSERT_EQ(zyl_testing::RunProgram({PROGRAM_PATH, "/p", path},
                                    {"DISPLAY=", "WAYLAND_DISPLAY=", "ZYL_DISPLAY=headless", "ZYL_USER_DATA=" + m_Folder,
                                     "XDG_DOCUMENTS_DIR=" + documents, leaks}),
            0);
  std::string pdf;
  for (const auto& entry : fs::directory_iterator(documents)) pdf = entry.path().string();
  ASSERT_FALSE(pdf.empty());
  const std::string page = m_Folder + "/page";
  // Renders just the first page at 30 dpi. pdftoppm adds a page number to the name, so the result
  // is looked up by its extension; a failed run shows as no file found.
  zyl_testing::RunCommand("pdftoppm -r 30 -f 1 -l 1 '" + pdf + "' '" + page + "' 2>/dev/null");
  std::string ppm;
  for (const auto& entry : fs::directory_iterator(m_Folder))
    if (entry.path().extension() == ".ppm") ppm = entry.path().string();
  ASSERT_FALSE(ppm.empty());
  // The picture's blue (200) with its red and green of the source's range.
  EXPECT_GT(zyl::testing::CountPixels(zyl::testing::ReadNetpbm(ppm),
                                      [](const uint8_t* p) { return p[2] > 170 && p[0] < 200 && p[1] < 230 && p[2] - p[0] > 20; }),
            20);
}

}  // namespace
