// The picture plug-in as the component manager sees it.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <unistd.h>

#include "ImageTestFixture.h"
#include "RApplication.h"
#include "RApplicationGlobals.h"
#include "RComponentApplication.h"
#include "RComponentManager.h"
#include "RComponentTransfer.h"
#include "RImageInterface.h"
#include "RMemoryDataTransfer.h"
#include "TestPictures.h"
#include "FrameworkErrors.h"
#include "CommandIds.h"
#include "RDocument.h"
#include "RPaneView.h"
#include "win/clipboard.h"
#include "win/system/memory.h"
#include "win/image_codecs.h"

namespace {

// In the order AppendComponentTypes must give them, since the first test compares index by index.
const char* const kImageTypes[] = {"Image",       "Zyl Photo",   "Photo Frame",  "Navigation Button Sets", "IconButtons",
                                   "Bullet",      "Page Divider", "Animation",   "Backgrounds"};

// Loads the real plug-in through a component manager, so the tests reach it by type name as a host
// program does. The folder name carries the process id, which keeps test processes running side by
// side apart.
class ImageApplicationTest : public ImageTest {
 protected:
  void SetUp() override {
    ImageTest::SetUp();
    m_Globals.m_pComponentManager = &m_Manager;
    // The picture plug-in alone: no other plug-in takes the clipboard formats first.
    m_Folder = std::filesystem::path(testing::TempDir()) / ("image-plugins-" + std::to_string(::getpid()));
    std::filesystem::create_directories(m_Folder);
    // Creating the link throws if it already exists, so the next test in this process relies on
    // TearDown having removed the folder.
    std::filesystem::create_symlink(IMAGE_PLUGIN, m_Folder / "Pictorve.so");
    // Exactly one server: the folder holds nothing but the link.
    ASSERT_EQ(m_Manager.LoadComponentServers(m_Folder.string().c_str(), RComponentManager::kInitializeServers), 1u);
    m_pApplication = m_Manager.GetComponentServer("Image");
    ASSERT_NE(m_pApplication, nullptr);
  }
  void TearDown() override {
    // The servers go while the manager and the globals still exist; the static pointer is cleared
    // next, so that it cannot outlast this fixture's globals.
    m_Manager.UnloadComponentServers();
    RApplication::m_gsApplicationGlobals = nullptr;
    std::filesystem::remove_all(m_Folder);
    ImageTest::TearDown();
  }

  std::filesystem::path m_Folder;
  RApplicationGlobals m_Globals;
  // Declared after m_Globals, whose address it takes, and therefore destroyed before it.
  RComponentManager m_Manager{&m_Globals};
  RComponentApplication* m_pApplication = nullptr;
};

TEST_F(ImageApplicationTest, ServesItsNineTypesAndTakesClipboardPictures) {
  RArray<RMBCString> types;
  // An entry already in the array shows that the types are appended: 1 + 9 = 10, with the first
  // picture type at index 1.
  types.InsertAtEnd("Text");
  m_pApplication->AppendComponentTypes(types);
  ASSERT_EQ(types.Count(), 10);
  for (int i = 0; i < 9; ++i) EXPECT_EQ(types[i + 1], kImageTypes[i]);
  EXPECT_EQ(m_pApplication->GetRCommandMap(), nullptr);

  const struct {
    YDataFormat format;
    bool taken;
  } kFormats[] = {{CF_METAFILEPICT, true}, {CF_DIB, true}, {CF_ENHMETAFILE, true}, {CF_TEXT, false}, {CF_BITMAP, false}};
  for (const auto& row : kFormats) {
    // A preset value shows that a refused format leaves the type name alone.
    RMBCString type = "unchanged";
    EXPECT_EQ(m_pApplication->CanPasteDataFormat(row.format, type), row.taken) << row.format;
    EXPECT_EQ(type, row.taken ? "Image" : "unchanged") << row.format;
  }
}

TEST_F(ImageApplicationTest, EveryTypeGetsAPictureComponentWithBothInterfaces) {
  for (const char* type : kImageTypes) {
    SCOPED_TRACE(type);
    std::unique_ptr<RComponentDocument> component(m_Manager.CreateNewComponent(
        type, nullptr, nullptr, MakeDefaultComponentAttributes(type), RRealVectorRect(0, 0, 1440, 1440), false));
    ASSERT_NE(component, nullptr);
    EXPECT_EQ(component->GetComponentType(), type);
    auto* view = dynamic_cast<RComponentView*>(component->GetActiveView());
    ASSERT_NE(view, nullptr);
    // GetInterface hands over an object that the caller must delete, hence the unique_ptr.
    std::unique_ptr<RInterface> image(view->GetInterface(kImageInterfaceId));
    EXPECT_NE(dynamic_cast<RImageInterface*>(image.get()), nullptr);
  }
  // Asked directly, the server also makes a document for a type name outside its list.
  std::unique_ptr<RComponentDocument> unknown(m_pApplication->CreateNewDocument(RComponentAttributes(), "Anything", 0));
  EXPECT_NE(unknown, nullptr);
}

TEST_F(ImageApplicationTest, AClipboardBitmapBecomesAnImageOfItsSize) {
  const RBitmapImage bitmap =
      testing_pictures::MakeBitmap(48, 32, 24, [](int32_t x, int32_t) { return RSolidColor(uint8_t(x * 5), 20, 200); });
  const win::image::Dib dib = bitmap.ToDib();
  RMemoryDataTransfer clipboard;
  // Text comes first on the clipboard, so the paste has to pass over it to reach the bitmap. The
  // length 5 counts the terminating zero.
  clipboard.SetData(CF_TEXT, "nome", 5);
  clipboard.SetData(CF_DIB, dib.Packed().data(), YDataLength(dib.Packed().size()));
  std::unique_ptr<RComponentDocument> pasted =
      framework::PasteForeignData(clipboard, nullptr, nullptr, RRealRect(0, 0, 2880, 2880));
  ASSERT_NE(pasted, nullptr);
  EXPECT_EQ(pasted->GetComponentType(), "Image");
  auto* view = dynamic_cast<RComponentView*>(pasted->GetActiveView());
  ASSERT_NE(view, nullptr);
  // At 1440 units and 96 pixels to the inch a pixel is 15 units, so 48 x 32 pixels give 720 x 480.
  // The 2880-unit rectangle handed to the paste does not stretch the picture.
  EXPECT_NEAR(view->GetSize().width, 48 * 15.0f, 0.01f);
  EXPECT_NEAR(view->GetSize().height, 32 * 15.0f, 0.01f);

  RMemoryDataTransfer text;
  text.SetData(CF_TEXT, "nome", 5);
  // No format that is taken gives null, while a format that is taken but whose bytes are unusable
  // throws, as the metafile below shows.
  EXPECT_EQ(framework::PasteForeignData(text, nullptr, nullptr, RRealRect(0, 0, 2880, 2880)), nullptr);

  RMemoryDataTransfer metafile;
  const uint8_t bytes[16] = {1, 0, 9, 0};
  metafile.SetData(CF_ENHMETAFILE, bytes, sizeof bytes);
  EXPECT_THROW(framework::PasteForeignData(metafile, nullptr, nullptr, RRealRect(0, 0, 2880, 2880)), YException);
}

// A page of 4 x 4 inches.
class RTestPage : public RPaneView {
 public:
  explicit RTestPage(RDocument* document) : RPaneView(document, nullptr) {}
  RRealSize GetSize() const override { return RRealSize(5760, 5760); }
};

// Catches a paste of another program's picture that makes no component, one that is
// not one undoable step, or a picture of another size than the one pasted.
TEST_F(ImageApplicationTest, ThePagesPasteMakesAnImageOfAClipboardBitmap) {
  const RBitmapImage bitmap =
      testing_pictures::MakeBitmap(48, 32, 24, [](int32_t, int32_t y) { return RSolidColor(10, uint8_t(y * 7), 90); });
  const win::image::Dib dib = bitmap.ToDib();
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, dib.Packed().size());
  std::memcpy(GlobalLock(block), dib.Packed().data(), dib.Packed().size());
  GlobalUnlock(block);
  ASSERT_TRUE(OpenClipboard(nullptr));
  EmptyClipboard();
  // From here the clipboard owns the block, so the test does not free it.
  SetClipboardData(CF_DIB, block);
  CloseClipboard();

  RDocument document;
  {
    RTestPage page(&document);
    ASSERT_TRUE(page.GetRCommandMap()->HandleCommand(kCmdEditPaste, &page, true));
    ASSERT_EQ(document.GetNumComponents(), 1);
    RComponentDocument* image = document.GetComponentByIndex(0);
    EXPECT_EQ(image->GetComponentType(), "Image");
    auto* view = dynamic_cast<RComponentView*>(image->GetActiveView());
    ASSERT_NE(view, nullptr);
    EXPECT_NEAR(view->GetSize().width, 48 * 15.0f, 0.01f);
    EXPECT_NEAR(view->GetSize().height, 32 * 15.0f, 0.01f);
    // The picture lands in the middle of the page: 5760 / 2 = 2880.
    EXPECT_NEAR(view->GetBoundingRect().GetCenterPoint().x, 2880, 0.5f);
    EXPECT_TRUE(page.GetSelection().IsSelected(view));
    ASSERT_TRUE(document.GetUndoManager().CanUndo());
    document.GetUndoManager().UndoAction();
    EXPECT_EQ(document.GetNumComponents(), 0);
    // One undo removed the component and left nothing more to undo, so the paste was a single
    // step.
    EXPECT_FALSE(document.GetUndoManager().CanUndo());
    // Emptied while the page is still alive, since the undone paste had selected its view.
    page.GetSelection().UnselectAll(false);
  }
  document.GetUndoManager().FreeAllActions();
  // The clipboard outlives the test, so the bitmap is taken off it before another test can paste
  // it.
  ASSERT_TRUE(OpenClipboard(nullptr));
  EmptyClipboard();
  CloseClipboard();
}

}  // namespace
