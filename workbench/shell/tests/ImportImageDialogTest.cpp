// The import picture dialog on the program's document and the resource library: what
// it starts with, the previews and buttons as files are selected, an edit kept, failed
// loads told by their own messages, help, where it is placed, the palette written, and
// the special edge command that takes its picture, undone and redone.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "ApplicationFixture.h"
#include "CommandIds.h"
#include "ComponentInterfaces.h"
#include "ErrorCodes.h"
#include "InterfaceIds.h"
#include "RBitmapImage.h"
#include "RCalimorDocument.h"
#include "RCalimorView.h"
#include "RComponentAttributes.h"
#include "RComponentDocument.h"
#include "RComponentManager.h"
#include "RComponentView.h"
#include "RImageInterface.h"
#include "RImageLibrary.h"
#include "RImportImageDialog.h"
#include "RPanelView.h"
#include "RTabbedEditCrop.h"
#include "mfc/CWnd.h"
#include "win/commctrl/file_dialog.h"
#include "win/detail/headless.h"
#include "zyl_testing/dialog_driving.h"

namespace shell_test {
namespace {

namespace fs = std::filesystem;
namespace headless = win::headless;
using win::detail::ModalKind;
using win::detail::ModalRequest;

constexpr int kRedWidth = 60, kRedHeight = 40;

// Reaches the dialog's state, and can make its full loads fail with a chosen code.
class TestDialog : public RImportImageDialog {
 public:
  using RImportImageDialog::RImportImageDialog;
  RComponentDocument* Picture() const { return m_pPictureComponent.get(); }
  RImageInterface* Image() const { return m_pImageInterface.get(); }
  const RBitmapImage& DefaultPicture() const { return m_DefaultPicture; }
  CSize Shown() const { return m_Preview.GetImageRect().Size(); }
  uint32_t failLoadsWith = 0;

 protected:
  void CreatePictureComponent() override {
    RImportImageDialog::CreatePictureComponent();
    if (failLoadsWith != 0 && m_pImageInterface != nullptr)
      m_pImageInterface = std::make_unique<FailingLoads>(std::move(m_pImageInterface), failLoadsWith);
  }

 private:
  // The component's own interface, except that a whole file never loads.
  class FailingLoads : public RImageInterface {
   public:
    FailingLoads(std::unique_ptr<RImageInterface> inner, uint32_t code) : m_Inner(std::move(inner)), m_Code(code) {}
    std::unique_ptr<RImage> GetEditableImage() override { return m_Inner->GetEditableImage(); }
    RImage* GetImage() override { return m_Inner->GetImage(); }
    void SetImage(const RImage& image, bool resize, bool keepPath) override {
      m_Inner->SetImage(image, resize, keepPath);
    }
    bool ExportImage(const RMBCString& path, EImageFormat format) override {
      return m_Inner->ExportImage(path, format);
    }
    bool LoadImageFile(const RMBCString&, uint32_t& errorCode) override {
      errorCode = m_Code;
      return false;
    }
    bool SetImageReference(RArchive& archive, uint32_t length, uint32_t& errorCode, const RMBCString* path) override {
      return m_Inner->SetImageReference(archive, length, errorCode, path);
    }
    bool ReplaceImageFile(const RMBCString& path, const RIntSize& size, uint32_t unused) override {
      return m_Inner->ReplaceImageFile(path, size, unused);
    }
    bool IsPreviewImage() override { return m_Inner->IsPreviewImage(); }
    RMBCString GetImagePath() override { return m_Inner->GetImagePath(); }
    bool IsBitmapImage() override { return m_Inner->IsBitmapImage(); }
    bool ConvertToBitmap() override { return m_Inner->ConvertToBitmap(); }

   private:
    std::unique_ptr<RImageInterface> m_Inner;
    uint32_t m_Code;
  };
};

// Records the help the dialog asks for.
class HelpRecordingApplication : public RCalimorApplication {
 public:
  void WinHelp(DWORD_PTR data, UINT command) override { asked.emplace_back(data, command); }
  std::vector<std::pair<DWORD_PTR, UINT>> asked;
};

std::string Text(HWND dialog, int id) {
  char text[1024] = {};
  ::GetDlgItemTextA(dialog, id, text, sizeof text);
  return text;
}

// The open dialog's child part: the window that holds the preview switch.
HWND HookOf(HWND dialog) {
  for (HWND child = ::GetWindow(dialog, GW_CHILD); child != nullptr; child = ::GetWindow(child, GW_HWNDNEXT))
    if (::GetDlgItem(child, RImportImageDialog::kPreviewSwitchId) != nullptr) return child;
  return nullptr;
}

// The image editor's crop page: the window below the editor that holds its turn button.
HWND PageOf(HWND window) {
  for (HWND child = ::GetWindow(window, GW_CHILD); child != nullptr; child = ::GetWindow(child, GW_HWNDNEXT)) {
    if (::GetDlgItem(child, RTabbedEditCrop::kRotate) != nullptr) return child;
    if (HWND below = PageOf(child)) return below;
  }
  return nullptr;
}

bool Enabled(HWND hook, int id) { return ::IsWindowEnabled(::GetDlgItem(hook, id)) != FALSE; }

class ImportImageDialogTest : public ApplicationTest {
 protected:
  void SetUp() override {
    ApplicationTest::SetUp();
    pictures = folder + "/Immagini";
    fs::create_directory(pictures);
    setenv("XDG_PICTURES_DIR", pictures.c_str(), 1);
    RBitmapImage red;
    red.Initialize(kRedWidth, kRedHeight, 24);
    for (int y = 0; y < kRedHeight; ++y)
      for (int x = 0; x < kRedWidth; ++x) red.SetPixelColor(x, y, RSolidColor(230, 0, 0));
    RBitmapImage blue;
    blue.Initialize(30, 90, 24);
    for (int y = 0; y < 90; ++y)
      for (int x = 0; x < 30; ++x) blue.SetPixelColor(x, y, RSolidColor(0, 0, 230));
    ASSERT_TRUE(RImageLibrary::ExportImage(red, (pictures + "/rosso.bmp").c_str(), kImageFormatBMP));
    ASSERT_TRUE(RImageLibrary::ExportImage(blue, (pictures + "/blu.gif").c_str(), kImageFormatGIF));
    std::ofstream(pictures + "/finto.bmp") << "not a picture at all";
    std::ofstream(pictures + "/disegno.wmf") << std::string("\xD7\xCD\xC6\x9A", 4) << std::string(40, '\0');
  }
  void TearDown() override {
    headless::SetModalHandler(nullptr);
    unsetenv("XDG_PICTURES_DIR");
    ApplicationTest::TearDown();
  }
  std::unique_ptr<RCalimorApplication> MakeApplication() override {
    auto made = std::make_unique<HelpRecordingApplication>();
    help = made.get();
    return made;
  }
  void StartWith(std::vector<const char*> plugins = {"Pictorve.so"}) {
    MakeProgramFolder();
    AddPlugins(plugins);
    ASSERT_TRUE(Start("/Sign"));
    Alerts().clear();
    ASSERT_NE(View(), nullptr);
  }
  RCalimorDocument* Document() { return View()->GetCalimorDocument(); }

  // Runs `dialog` (on `owner`, or none) with `act` on the open dialog and its child
  // part; dialogs it opens in turn go to `nested`. The dialog is cancelled unless `act`
  // ended it.
  std::unique_ptr<RComponentDocument> Run(TestDialog& dialog, const std::function<void(HWND, HWND)>& act,
                                          const std::function<void(HWND)>& nested = nullptr, CWnd* owner = nullptr) {
    HWND importing = nullptr;
    headless::SetModalHandler([&](const ModalRequest& request) -> INT_PTR {
      if (request.kind != ModalKind::Dialog) return IDOK;
      headless::PumpMessages();
      if (importing != nullptr) {
        if (nested) nested(request.window);
        if (::IsWindow(request.window) && ::IsWindowVisible(request.window)) ::EndDialog(request.window, IDCANCEL);
        return 0;
      }
      importing = request.window;
      HWND hook = HookOf(request.window);
      EXPECT_NE(hook, nullptr);
      if (hook != nullptr) act(request.window, hook);
      headless::PumpMessages();
      if (::IsWindow(request.window) && ::IsWindowVisible(request.window))
        ::SendMessageA(request.window, WM_COMMAND, IDCANCEL, 0);
      return 0;
    });
    std::unique_ptr<RComponentDocument> made(dialog.DoModal(owner));
    headless::SetModalHandler(nullptr);
    EXPECT_NE(importing, nullptr) << "the open dialog never ran";
    return made;
  }
  // A click on the list row of `name`, as the user selects a file.
  static void Select(HWND dialog, const char* name) {
    HWND list = ::GetDlgItem(dialog, lst1);
    const LRESULT row =
        ::SendMessageA(list, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(name));
    ASSERT_GE(row, 0) << name;
    ::SendMessageA(list, LB_SETCURSEL, static_cast<WPARAM>(row), 0);
    ::SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(lst1, LBN_SELCHANGE), reinterpret_cast<LPARAM>(list));
    headless::PumpMessages();
  }
  static void Toggle(HWND hook, int id) {
    ::SendMessageA(::GetDlgItem(hook, id), BM_CLICK, 0, 0);
    headless::PumpMessages();
  }
  static void Accept(HWND dialog) {
    ::SendMessageA(dialog, WM_COMMAND, IDOK, 0);
    headless::PumpMessages();
  }
  // The colour in the middle of the preview.
  static uint32_t PreviewMiddle(HWND hook) {
    HWND preview = ::GetDlgItem(hook, RImportImageDialog::kPreviewId);
    RECT client{};
    ::GetClientRect(preview, &client);
    return headless::GetPixel(preview, client.right / 2, client.bottom / 2) & 0xFFFFFF;
  }
  static void KeepPicture(HWND window, const std::string& name) {
    if (const char* keep = std::getenv("SHELL_TEST_PNG_DIR"))
      headless::SavePng(window, (std::string(keep) + "/" + name + ".png").c_str(), true);
  }

  std::string pictures;
  HelpRecordingApplication* help = nullptr;
};

// Catches a dialog that opens without its title, its child part or the pictures folder,
// with the preview off, with buttons usable before a file is chosen, or with anything
// but the default picture in the preview; and a picture's stored path that the name
// field takes in part or past its end.
TEST_F(ImportImageDialogTest, StartsWithPreviewOnButtonsOffAndTheDefaultPicture) {
  StartWith();
  TestDialog dialog(Document(), nullptr);
  ASSERT_TRUE(dialog.DefaultPicture().IsInitialized());
  std::string title, name, folderShown;
  bool previewOn = false, editOn = true, paletteOn = true;
  CSize shown;
  Run(dialog, [&](HWND window, HWND hook) {
    char text[256] = {};
    ::GetWindowTextA(window, text, sizeof text);
    title = text;
    name = Text(window, edt1);
    char path[MAX_PATH] = {};
    ::SendMessageA(window, CDM_GETFOLDERPATH, sizeof path, reinterpret_cast<LPARAM>(path));
    folderShown = path;
    previewOn = ::IsDlgButtonChecked(hook, RImportImageDialog::kPreviewSwitchId) == BST_CHECKED;
    editOn = Enabled(hook, RImportImageDialog::kEditId);
    paletteOn = Enabled(hook, RImportImageDialog::kPaletteId);
    shown = dialog.Shown();
    KeepPicture(window, "import_image_dialog_start");
  });
  EXPECT_EQ(title, "Importa immagine");
  EXPECT_EQ(name, "");
  EXPECT_EQ(folderShown, pictures);
  EXPECT_TRUE(previewOn);
  EXPECT_FALSE(editOn);
  EXPECT_FALSE(paletteOn);
  EXPECT_EQ(shown, CSize(dialog.DefaultPicture().GetWidthInPixels(), dialog.DefaultPicture().GetHeightInPixels()));

  // The folder the user last browsed for pictures comes first.
  ASSERT_TRUE(app->WriteProfileString("Preferences", "ImagePath", (folder + "/").c_str()));
  TestDialog remembering(Document(), nullptr);
  Run(remembering, [&](HWND window, HWND) {
    char path[MAX_PATH] = {};
    ::SendMessageA(window, CDM_GETFOLDERPATH, sizeof path, reinterpret_cast<LPARAM>(path));
    folderShown = path;
  });
  app->WriteProfileString("Preferences", "ImagePath", "");
  EXPECT_EQ(folderShown, folder);

  // A picture whose file is being replaced: its stored path, unless it would not fit.
  std::string deep = pictures;
  while (deep.size() < 300) deep += "/" + std::string(60, 'c');
  fs::create_directories(deep);
  fs::copy_file(pictures + "/rosso.bmp", deep + "/rosso.bmp");
  for (const std::string& stored : {pictures + "/rosso.bmp", deep + "/rosso.bmp"}) {
    std::unique_ptr<RComponentDocument> replaced(app->GetComponentManager().CreateNewComponent(
        "Image", nullptr, nullptr, MakeDefaultComponentAttributes("Image"), RRealVectorRect(RRealRect(0, 0, 1, 1)),
        false));
    ASSERT_NE(replaced, nullptr);
    std::unique_ptr<RImageInterface> image = ImageInterfaceOf(replaced.get());
    ASSERT_NE(image, nullptr);
    uint32_t code = 0;
    ASSERT_TRUE(image->LoadImageFile(stored.c_str(), code));
    TestDialog replacing(Document(), replaced.get());
    std::string field, opened;
    Run(replacing, [&](HWND window, HWND) {
      field = Text(window, edt1);
      char path[MAX_PATH * 2] = {};
      ::SendMessageA(window, CDM_GETFOLDERPATH, sizeof path, reinterpret_cast<LPARAM>(path));
      opened = path;
    });
    // Both open in the pictures folder: the file's own, or the default one.
    EXPECT_EQ(field, stored.size() < MAX_PATH ? "rosso.bmp" : "") << stored.size();
    EXPECT_EQ(opened, pictures) << stored.size();
  }
}

// Catches buttons that stay usable on a file the library cannot read (also right after a
// readable one), a failed preview told as lack of memory instead of its own message, and
// a failed preview that keeps the last picture on show.
TEST_F(ImportImageDialogTest, UnsupportedFilesTurnTheButtonsOffAndTellWhy) {
  StartWith();
  // Alerts come in Windows-1252.
  const struct {
    const char* file;
    bool supported;
    const char* alert;  // empty: none
  } steps[] = {
      {"rosso.bmp", true, ""},
      {"finto.bmp", false, "L'immagine \xE8 in un formato non supportato."},
      {"blu.gif", true, ""},
      {"disegno.wmf", false, "L'immagine \xE8 in un formato non supportato."},
  };
  TestDialog dialog(Document(), nullptr);
  Run(dialog, [&](HWND window, HWND hook) {
    for (const auto& step : steps) {
      SCOPED_TRACE(step.file);
      Alerts().clear();
      Select(window, step.file);
      EXPECT_EQ(Enabled(hook, RImportImageDialog::kEditId), step.supported);
      EXPECT_EQ(Enabled(hook, RImportImageDialog::kPaletteId), step.supported);
      EXPECT_EQ(Alerts(), step.alert[0] ? std::vector<std::string>{step.alert} : std::vector<std::string>{});
      if (!step.supported)
        EXPECT_EQ(dialog.Shown(), CSize(dialog.DefaultPicture().GetWidthInPixels(),
                                        dialog.DefaultPicture().GetHeightInPixels()));
    }
    EXPECT_TRUE(::IsWindowVisible(window)) << "a failed preview closes nothing";
  });
}

// Catches a switch that does not bring the default picture at once, a switch turned on
// again that shows nothing, loads the whole file or, with no file chosen, tells of a
// missing one, and a selection with the preview off that loads a preview anyway.
TEST_F(ImportImageDialogTest, PreviewToggledShowsTheDefaultThenThePictureAgain) {
  StartWith();
  TestDialog dialog(Document(), nullptr);
  Run(dialog, [&](HWND window, HWND hook) {
    // Before any file is chosen there is nothing to load, and nothing to tell.
    Toggle(hook, RImportImageDialog::kPreviewSwitchId);
    Toggle(hook, RImportImageDialog::kPreviewSwitchId);
    EXPECT_EQ(Alerts(), std::vector<std::string>{});
    Select(window, "rosso.bmp");
    EXPECT_EQ(dialog.Shown(), CSize(kRedWidth, kRedHeight));
    EXPECT_EQ(PreviewMiddle(hook), 0xE60000u);
    KeepPicture(window, "import_image_dialog");
    Toggle(hook, RImportImageDialog::kPreviewSwitchId);
    EXPECT_NE(PreviewMiddle(hook), 0xE60000u);
    EXPECT_NE(dialog.Shown(), CSize(kRedWidth, kRedHeight));
    // Off: a selection loads nothing.
    Select(window, "blu.gif");
    EXPECT_NE(PreviewMiddle(hook), 0x0000E6u);
    ASSERT_NE(dialog.Image(), nullptr);
    EXPECT_EQ(dialog.Image()->GetImagePath(), RMBCString((pictures + "/rosso.bmp").c_str()));
    Toggle(hook, RImportImageDialog::kPreviewSwitchId);
    EXPECT_EQ(PreviewMiddle(hook), 0x0000E6u);
    EXPECT_TRUE(dialog.Image()->IsPreviewImage());
  });
}

// Catches an edit that is lost when another file is selected with the preview off, a
// picture loaded again over the edit at OK, and an edited component that is not the
// one handed back, or lacks the old one's attributes or its place under the document.
TEST_F(ImportImageDialogTest, AnEditIsKeptAndHandedBack) {
  StartWith();
  TestDialog dialog(Document(), nullptr);
  RComponentDocument* before = nullptr;
  RComponentAttributes attributes;
  bool editorRan = false;
  std::unique_ptr<RComponentDocument> made = Run(
      dialog,
      [&](HWND window, HWND hook) {
        Select(window, "rosso.bmp");
        before = dialog.Picture();
        ASSERT_NE(before, nullptr);
        attributes = before->GetComponentAttributes();
        zyl::testing::Click(hook, RImportImageDialog::kEditId);
        EXPECT_NE(dialog.Picture(), before) << "the editor's component replaces it";
        Toggle(hook, RImportImageDialog::kPreviewSwitchId);
        Select(window, "blu.gif");
        Accept(window);
      },
      [&](HWND editor) {
        editorRan = true;
        HWND page = PageOf(editor);
        ASSERT_NE(page, nullptr);
        zyl::testing::Click(page, RTabbedEditCrop::kRotate);
        zyl::testing::Click(editor, IDOK);
      });
  EXPECT_TRUE(editorRan);
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(dialog.Picture(), nullptr);
  RBitmapImage* picture = ComponentBitmap(made.get());
  ASSERT_NE(picture, nullptr);
  EXPECT_EQ(picture->GetWidthInPixels(), kRedHeight) << "turned by the edit";
  EXPECT_EQ(picture->GetHeightInPixels(), kRedWidth);
  EXPECT_EQ(picture->GetPixelColor(5, 5), RSolidColor(230, 0, 0));
  EXPECT_EQ(made->GetComponentAttributes(), attributes);
  EXPECT_EQ(made->GetParentDocument(), static_cast<RDocument*>(Document()));
}

// Catches a full load failure at OK told by the wrong message, told for 61465, or
// handed back as a component; the open dialog closes in every case.
TEST_F(ImportImageDialogTest, AFailedLoadAtOKIsToldByItsCodeOrNotAtAll) {
  StartWith();
  const struct {
    uint32_t code;
    const char* alert;
  } cases[] = {
      {kErrSilentFailure, ""},
      {kErrUnsupportedFormat, "L'immagine \xE8 in un formato non supportato."},
      {kErrDiskFull, "Impossibile completare: disco pieno."},
      {kErrMemory, "Memoria insufficiente per caricare l'immagine."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code);
    TestDialog dialog(Document(), nullptr);
    dialog.failLoadsWith = c.code;
    bool closed = false;
    std::unique_ptr<RComponentDocument> made = Run(dialog, [&](HWND window, HWND) {
      Select(window, "rosso.bmp");
      Alerts().clear();
      Accept(window);
      closed = !::IsWindowVisible(window);
    });
    EXPECT_TRUE(closed);
    EXPECT_EQ(made, nullptr);
    EXPECT_EQ(Alerts(), c.alert[0] ? std::vector<std::string>{c.alert} : std::vector<std::string>{});
  }
}

// Catches a help button that asks for another page or for no help at all.
TEST_F(ImportImageDialogTest, HelpAsksTheApplicationForItsPage) {
  StartWith();
  TestDialog dialog(Document(), nullptr);
  Run(dialog, [&](HWND window, HWND) { zyl::testing::Click(window, pshHelp); });
  ASSERT_NE(help, nullptr);
  EXPECT_EQ(help->asked, (std::vector<std::pair<DWORD_PTR, UINT>>{{144172, 1}}));
}

// Catches a dialog centred before it grew to hold its child part (off by half its
// growth), one left sticking out of the desktop, and one inside it moved off the place
// centring over its owner gave it.
TEST_F(ImportImageDialogTest, CentredOverItsOwnerUnlessThatSticksOut) {
  StartWith();
  const struct {
    const char* name;
    RECT owner;  // empty: none
    POINT centre;
  } cases[] = {
      {"owner off the middle", {100, 120, 900, 720}, {500, 420}},
      {"no owner", {}, {512, 384}},
      {"owner at the bottom right, so the desktop's middle", {600, 450, 1024, 768}, {512, 384}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    HWND owner = nullptr;
    if (c.owner.right > 0)
      owner = ::CreateWindowExA(0, "Static", "", WS_POPUP | WS_VISIBLE, c.owner.left, c.owner.top,
                                c.owner.right - c.owner.left, c.owner.bottom - c.owner.top, nullptr, nullptr,
                                nullptr, nullptr);
    TestDialog dialog(Document(), nullptr);
    RECT placed{}, hook{};
    Run(
        dialog,
        [&](HWND window, HWND child) {
          ::GetWindowRect(window, &placed);
          ::GetWindowRect(child, &hook);
        },
        nullptr, CWnd::FromHandle(owner));
    if (owner != nullptr) ::DestroyWindow(owner);
    EXPECT_GT(hook.right - hook.left, 430) << "the child part makes it grow";
    EXPECT_GE(placed.left, 0);
    EXPECT_GE(placed.top, 0);
    EXPECT_LE(placed.right, 1024);
    EXPECT_LE(placed.bottom, 768);
    EXPECT_NEAR((placed.left + placed.right) / 2, c.centre.x, 1);
    EXPECT_NEAR((placed.top + placed.bottom) / 2, c.centre.y, 1);
  }
}

// Catches a palette written from the preview instead of the whole picture, or not at
// all: 256 entries of blue, green, red and 0, the GIF's own blue among them.
TEST_F(ImportImageDialogTest, ThePaletteIsWrittenWhereTheUserSays) {
  StartWith();
  const std::string written = folder + "/blu.pltt";
  TestDialog dialog(Document(), nullptr);
  Run(
      dialog,
      [&](HWND window, HWND hook) {
        Select(window, "blu.gif");
        zyl::testing::Click(hook, RImportImageDialog::kPaletteId);
        EXPECT_FALSE(dialog.Image()->IsPreviewImage());
      },
      [&](HWND save) {
        ::SetDlgItemTextA(save, edt1, written.c_str());
        Accept(save);
      });
  std::ifstream file(written, std::ios::binary);
  const std::string bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
  ASSERT_EQ(bytes.size(), 1024u);
  bool blue = false;
  for (size_t i = 0; i < bytes.size(); i += 4)
    blue = blue || (uint8_t(bytes[i]) == 230 && uint8_t(bytes[i + 1]) == 0 && uint8_t(bytes[i + 2]) == 0);
  EXPECT_TRUE(blue);
}

// Catches a handler that needs the picture component: without the picture plug-in the
// failure is told once, and selecting, previewing, editing, the palette and OK do
// nothing harmful and hand back nothing.
TEST_F(ImportImageDialogTest, WithoutAPictureComponentNothingBreaks) {
  StartWith({});
  TestDialog dialog(Document(), nullptr);
  std::vector<std::string> atStart;
  std::unique_ptr<RComponentDocument> made = Run(dialog, [&](HWND window, HWND hook) {
    atStart = Alerts();
    Select(window, "rosso.bmp");
    Toggle(hook, RImportImageDialog::kPreviewSwitchId);
    Toggle(hook, RImportImageDialog::kPreviewSwitchId);
    zyl::testing::Click(hook, RImportImageDialog::kEditId);
    zyl::testing::Click(hook, RImportImageDialog::kPaletteId);
    Accept(window);
  });
  EXPECT_EQ(atStart, std::vector<std::string>{"Impossibile importare immagine."});
  EXPECT_EQ(made, nullptr);
}

class SpecialEdgeCommandTest : public ImportImageDialogTest {
 protected:
  RComponentView* AddPicture() {
    const RRealVectorRect bounds(RRealRect(0, 0, 1440, 1440));
    RComponentDocument* component = app->GetComponentManager().CreateNewComponent(
        "Image", nullptr, nullptr, MakeDefaultComponentAttributes("Image"), bounds, false);
    EXPECT_NE(component, nullptr);
    if (component == nullptr) return nullptr;
    Document()->InsertComponentAtInsertionPoint(component, false);
    return dynamic_cast<RComponentView*>(component->GetActiveView());
  }
  // The command with `act` on the import dialog it opens; whether one opened.
  bool SpecialEdge(const std::function<void(HWND)>& act) {
    bool opened = false;
    headless::SetModalHandler([&](const ModalRequest& request) -> INT_PTR {
      if (request.kind != ModalKind::Dialog) return IDOK;
      opened = true;
      headless::PumpMessages();
      act(request.window);
      if (::IsWindow(request.window) && ::IsWindowVisible(request.window))
        ::SendMessageA(request.window, WM_COMMAND, IDCANCEL, 0);
      return 0;
    });
    Command(kCmdSpecialEdge);
    headless::SetModalHandler(nullptr);
    return opened;
  }
};

// Catches a command that opens nothing without a selection, sends something on
// Cancel, applies a mask that is not the chosen picture's, leaks the imported picture,
// or that undo and redo do not take away and bring back.
TEST_F(SpecialEdgeCommandTest, TheChosenPictureBecomesTheEdgeMaskUndoably) {
  StartWith();
  RComponentView* picture = AddPicture();
  ASSERT_NE(picture, nullptr);
  RPanelView* panel = View()->GetActivePanelView();
  panel->GetSelection().UnselectAll(false);
  EXPECT_FALSE(SpecialEdge([](HWND) {})) << "nothing selected";
  panel->GetSelection().Select(picture, false);
  EXPECT_TRUE(SpecialEdge([](HWND) {}));
  EXPECT_EQ(picture->GetSpecialEdgeSettings().fMask, nullptr) << "cancelled";

  EXPECT_TRUE(SpecialEdge([&](HWND window) {
    Select(window, "rosso.bmp");
    Accept(window);
  }));
  const RBitmapImage* mask = picture->GetSpecialEdgeSettings().fMask;
  ASSERT_NE(mask, nullptr);
  EXPECT_EQ(mask->GetWidthInPixels(), kRedWidth);
  EXPECT_EQ(mask->GetHeightInPixels(), kRedHeight);
  EXPECT_EQ(picture->GetSpecialEdgeSettings().fMaskItemValue, 1u);

  Command(kCmdEditUndo);
  EXPECT_EQ(picture->GetSpecialEdgeSettings().fMask, nullptr);
  Command(kCmdEditRedo);
  ASSERT_NE(picture->GetSpecialEdgeSettings().fMask, nullptr);
  EXPECT_EQ(picture->GetSpecialEdgeSettings().fMask->GetWidthInPixels(), kRedWidth);
}

}  // namespace
}  // namespace shell_test
