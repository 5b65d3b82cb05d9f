// Ready-mades chosen on the picker's customize page become the application's documents:
// read from the collection, on the chosen paper, under the default or the kit member's
// title; one that cannot be read leaves no document.
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "ApplicationFixture.h"
#include "RBuffer.h"
#include "RCalimorDocument.h"
#include "RChunkStorage.h"
#include "RCollectionManager.h"
#include "RProject.h"
#include "RProjectPickerDlg.h"
#include "RProjectTypeList.h"
#include "RReadyMadeDocumentOpener.h"
#include "RZyl5FileFormat.h"
#include "collection_writer.h"
#include "mfc/CDocTemplate.h"
#include "win/detail/headless.h"
#include "win/window.h"

namespace shell_test {
namespace {

namespace fs = std::filesystem;
namespace headless = win::headless;

constexpr int kReadyMadeOption = 1045, kThemeGrid = 1098, kKitBox = 1148;
constexpr int kGreetingCards = 1010, kCalendars = 1018;
// A grid cell to click: its index in a grid 2 columns and `rows` rows wide.
struct Cell {
  int index;
  int rows;
};
struct Action {
  int control;
  Cell cell{-1, 0};
};

std::string TypeName(EProjType type) { return static_cast<const char*>(GetProjectTypeList().FindByType(type).fDisplayName); }

class ReadyMadeOpenerTest : public ApplicationTest {
 protected:
  void SetUp() override {
    ApplicationTest::SetUp();
    MakeProgramFolder();
    ASSERT_TRUE(Start("/Sign"));
  }
  void TearDown() override {
    headless::SetModalHandler(nullptr);
    RCollectionManager::TheCollectionManager().SetCollectionRoots({});
    ApplicationTest::TearDown();
  }

  std::vector<RCalimorDocument*> Documents() {
    std::vector<RCalimorDocument*> documents;
    POSITION templates = app->GetFirstDocTemplatePosition();
    while (templates != nullptr) {
      CDocTemplate* docTemplate = app->GetNextDocTemplate(templates);
      POSITION position = docTemplate->GetFirstDocPosition();
      while (position != nullptr) documents.push_back(dynamic_cast<RCalimorDocument*>(docTemplate->GetNextDoc(position)));
    }
    return documents;
  }

  // The stored form of a new project of `type` on Letter paper, as a collection keeps it.
  std::vector<uint8_t> StoredProject(EProjType type) {
    RProjectParams params;
    params.fProjectType = type;
    params.fProjInfo = GetProjectTypeList().FindByType(type);
    RCalimorDocument* document = app->CreateProjectDocument(params, false);
    EXPECT_NE(document, nullptr);
    if (document == nullptr) return {};
    RChunkStorage storage;
    RZyl5FileFormat(document).WriteData(storage, kWriteReadyMade);
    storage.SelectRootChunk();
    RBuffer image = storage.GetCurrentChunkBuffer();
    document->OnCloseDocument();
    return std::vector<uint8_t>(image.GetBuffer(), image.GetBuffer() + image.GetBufferSize());
  }

  // A ready-made collection: a greeting card of the birthday theme in a kit with an
  // envelope, and a monthly calendar; `readable` false stores the card without its project.
  void WriteCollection(bool readable) {
    const fs::path root = fs::path(folder) / "Root";
    fs::create_directories(root / "Collections" / "ReadyMades");
    collection_tool::Collection collection;
    collection.kind = collection_tool::EKind::kReadymade;
    collection.id = 4001;
    collection.date = "01152001";
    const struct {
      const char* name;
      uint16_t type, theme;
      int16_t kit;
    } items[] = {{"Auguri", 11, 1, 5}, {"Busta", 23, 1, 5}, {"Calendario", 4, 1, 0}};
    for (const auto& r : items) {
      collection_tool::Item item;
      item.name = r.name;
      item.id = item.projectType = r.type;
      item.theme = r.theme;
      item.kitId = r.kit;
      item.thumbnail = collection_tool::MakeThumbnail(200, 200, 200);
      if (readable || r.type != 11) item.project = StoredProject(r.type);
      collection.items.push_back(item);
    }
    collection.kits = {{5, 11, "Auguri"}, {5, 23, "Busta"}};
    ASSERT_TRUE(collection_tool::WriteCollectionFile(collection, (root / "Collections/ReadyMades/prova.col").string()));
    RCollectionManager::TheCollectionManager().SetCollectionRoots({RMBCString(root.string().c_str())});
  }

  static void Do(HWND page, const Action& action) {
    HWND control = ::GetDlgItem(page, action.control);
    ASSERT_NE(control, nullptr) << "control " << action.control;
    RECT r{};
    ::GetClientRect(control, &r);
    if (action.cell.rows > 0) {
      const int width = r.right / 2, height = r.bottom / action.cell.rows;
      headless::Click(control, (action.cell.index % 2) * width + width / 2, (action.cell.index / 2) * height + height / 2);
    } else {
      headless::Click(control, r.right / 2, r.bottom / 2);
    }
    headless::PumpMessages();
  }

  // Runs a picker with the application's opener through `actions`; the dialog's result.
  INT_PTR RunPicker(uint32_t region, const std::vector<Action>& actions) {
    RProjectPickerDlg picker(app->m_pMainWnd, 1);
    picker.SetPaperRegion(region);
    picker.SetLabelFolders({});
    const std::unique_ptr<RReadyMadeOpener> opener = InstallReadyMadeOpener(picker);
    headless::SetModalHandler([&](const win::detail::ModalRequest& request) -> INT_PTR {
      if (request.kind != win::detail::ModalKind::Dialog) return IDOK;
      headless::PumpMessages();
      for (const Action& action : actions) {
        if (picker.IsClosed()) break;
        Do(picker.GetShownPage()->m_hWnd, action);
      }
      return picker.IsClosed() ? 0 : IDCANCEL;
    });
    const INT_PTR result = picker.DoModal();
    headless::SetModalHandler(nullptr);
    return result;
  }
};

// Catches a ready-made that opens no document, keeps its stored paper or type, or is
// titled other than the program titles new projects; and kit members that do not each
// become a document under their type's name.
TEST_F(ReadyMadeOpenerTest, ChosenReadyMadesBecomeDocuments) {
  struct Case {
    const char* what;
    uint32_t region;
    std::vector<Action> actions;
    std::vector<EProjType> types;
    std::vector<int32_t> paperSizes;
    bool kitTitles;
  };
  const std::vector<Action> toCards = {{kGreetingCards}, {kReadyMadeOption}, {IDOK}, {kThemeGrid, {1, 3}}, {IDOK}};
  auto with = [&](std::vector<Action> tail) {
    std::vector<Action> all = toCards;
    all.insert(all.end(), tail.begin(), tail.end());
    return all;
  };
  const Case cases[] = {
      {"greeting card on A4", 2, with({{IDOK}}), {11}, {2}, false},
      // Envelopes have no A4 size: the envelope keeps its own.
      {"greeting card with its kit", 2, with({{kKitBox}, {IDOK}}), {11, 23}, {2, 0}, true},
      {"monthly calendar on A4", 0, {{kCalendars}, {kReadyMadeOption}, {IDOK}, {IDOK}, {IDOK}}, {4}, {2}, false},
  };
  WriteCollection(true);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const size_t before = Documents().size();
    EXPECT_EQ(RunPicker(c.region, c.actions), IDCANCEL);
    const auto documents = Documents();
    ASSERT_EQ(documents.size(), before + c.types.size());
    for (size_t i = 0; i < c.types.size(); ++i) {
      RCalimorDocument* document = documents[before + i];
      ASSERT_NE(document, nullptr);
      ASSERT_NE(document->GetProject(), nullptr);
      EXPECT_EQ(document->GetProject()->GetProjectType(), c.types[i]);
      EXPECT_EQ(document->GetProject()->GetPaperSize(), c.paperSizes[i]);
      const std::string title = static_cast<LPCSTR>(document->GetTitle());
      const std::string name = TypeName(c.types[i]);
      if (c.kitTitles)
        EXPECT_EQ(title, name);
      else
        EXPECT_EQ(title.rfind(name + " ", 0), 0u) << title;
    }
    EXPECT_TRUE(Alerts().empty());
  }
}

// Catches a damaged ready-made that leaves an empty document behind, is not reported,
// or keeps the picker open.
TEST_F(ReadyMadeOpenerTest, UnreadableReadyMadeLeavesNoDocument) {
  WriteCollection(false);
  const size_t before = Documents().size();
  EXPECT_EQ(RunPicker(2, {{kGreetingCards}, {kReadyMadeOption}, {IDOK}, {kThemeGrid, {1, 3}}, {IDOK}, {IDOK}}), IDCANCEL);
  EXPECT_EQ(Documents().size(), before);
  EXPECT_EQ(Alerts().size(), 1u);
}

}  // namespace
}  // namespace shell_test
