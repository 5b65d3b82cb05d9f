// A label sheet made and printed as a user does it: a text block with the whole-address
// field on each label, an address list, a print to the "PDF" printer, and the words of
// the PDF (pdftotext -bbox) found at the labels' places.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <filesystem>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include "ApplicationFixture.h"
#include "CommandIds.h"
#include "RAddressMergeData.h"
#include "RAlert.h"
#include "RCalimorDocument.h"
#include "RCalimorMainframe.h"
#include "RCalimorView.h"
#include "RCharacter.h"
#include "RComponentView.h"
#include "RLabelNavigatorDialogBar.h"
#include "RLabelProject.h"
#include "RMergeChoiceButton.h"
#include "RMergeListDialog.h"
#include "RPanel.h"
#include "RPanelView.h"
#include "RProjectParams.h"
#include "RProjectTypeList.h"
#include "RSelectListFieldDialog.h"
#include "mfc/CFrameWnd.h"
#include "mfc/FrameIds.h"
#include "win/controls/control_messages.h"
#include "win/detail/headless.h"
#include "zyl_testing/netpbm.h"
#include "zyl_testing/shell_command.h"

namespace shell_test {
namespace {

using zyl_testing::HaveTool;

namespace fs = std::filesystem;

constexpr int32_t kThirtyLabels = 43;  // 3 x 10 on Letter
constexpr int kWholeAddressRow = 10;   // "<<Indirizzo completo>>"

struct Word {
  double left, top, right, bottom;
};

// Page number (from 1) to the words of that page, by text.
using PageWords = std::map<int, std::multimap<std::string, Word>>;

PageWords ReadWords(const std::string& pdf) {
  PageWords pages;
  const std::string html = zyl_testing::CommandOutput("pdftotext -bbox '" + pdf + "' -");
  static const std::regex token(R"re(<page |<word xMin="([0-9.]+)" yMin="([0-9.]+)" xMax="([0-9.]+)" yMax="([0-9.]+)">([^<]*)</word>)re");
  int page = 0;
  for (std::sregex_iterator it(html.begin(), html.end(), token), end; it != end; ++it) {
    if ((*it)[1].length() == 0) {
      ++page;
      continue;
    }
    pages[page].emplace((*it)[5].str(), Word{std::stod((*it)[1]), std::stod((*it)[2]), std::stod((*it)[3]),
                                             std::stod((*it)[4])});
  }
  return pages;
}

std::string Texts(const std::multimap<std::string, Word>& words) {
  std::string all;
  for (const auto& [text, word] : words) all += text + " ";
  return all.substr(0, 2000);
}

class LabelPrintTest : public ApplicationTest {
 protected:
  void SetUp() override {
    ApplicationTest::SetUp();
    documents = MakeDocumentsFolder();
    MakeProgramFolder();
    AddPlugins({"Quorline.so"});
    ASSERT_TRUE(Start("/Sign"));
  }


  // A label sheet with a new text block on every label: the whole-address field
  // typed through the insert-field command and its dialog, or else the label's name.
  RCalimorDocument* MakeSheet(bool addressFields) {
    const RProjectParams params(kThirtyLabels, 0, 0, GetProjectTypeList().FindByType(kThirtyLabels));
    RCalimorDocument* document = app->CreateProjectDocument(params, false);
    if (document == nullptr || View() == nullptr) return nullptr;
    if (addressFields) document->CreateMergeList(RMergeData::kAddressList);
    RProject& project = *document->GetProject();
    for (int32_t label = 0; label < project.GetPanelCount(); ++label) {
      project.SetCurrentPanel(label);
      RComponentView* text = StartTextBlock();
      if (text == nullptr) return nullptr;
      if (addressFields) {
        InsertWholeAddressField();
      } else {
        for (char c : LabelName(label)) text->OnXCharacter(RCharacter(static_cast<uint16_t>(c)), 0);
      }
      if (RComponentView* active = View()->GetActivePanelView()->GetActiveComponent()) active->DeactivateComponent();
    }
    project.SetCurrentPanel(0);
    return document;
  }

  // A new text block over the whole current label, as a user draws it out, being edited.
  RComponentView* StartTextBlock() {
    Command(kCmdInsertTextBlock);
    RComponentView* text = View()->GetActivePanelView()->GetSelection().GetSelectedView();
    if (text == nullptr) return nullptr;
    text->SetBoundingRect(RRealVectorRect(View()->GetActivePanelView()->GetUseableArea(false)));
    text->OnEditComponent(kKeyboard, RRealPoint(0, 0));
    return View()->GetActivePanelView()->GetActiveComponent() == text ? text : nullptr;
  }

  // The whole-address field typed into the edited text through the command and its dialog.
  void InsertWholeAddressField() {
    win::headless::QueueModalAnswer([](const win::detail::ModalRequest& request) -> INT_PTR {
      SendDlgItemMessageA(request.window, RSelectListFieldDialog::kListBoxId, LB_SETCURSEL, kWholeAddressRow, 0);
      win::headless::Click(GetDlgItem(request.window, IDOK), 5, 5);
      return 0;
    });
    Command(kCmdTextInsertMergeField);
  }

  static std::string LabelName(int32_t label) {
    char name[32];
    std::snprintf(name, sizeof name, "L%02d", label);
    return name;
  }

  static void ExpectInside(const Word& word, const RIntRect& rect, const std::string& what) {
    EXPECT_GE(word.left, rect.left / 20.0 - 1) << what;
    EXPECT_LE(word.right, rect.right / 20.0 + 1) << what;
    EXPECT_GE(word.top, rect.top / 20.0 - 1) << what;
    EXPECT_LE(word.bottom, rect.bottom / 20.0 + 1) << what;
  }

  static void AddEntries(RCalimorDocument& document, int count) {
    RMergeData& list = *document.GetMergeData(false);
    list.DeleteAllEntries();
    for (int i = 1; i <= count; ++i) {
      char last[32];
      std::snprintf(last, sizeof last, "Cognome%04d", i);
      list.InsertMergeEntry(new RAddressMergeEntry("Nome", last, "Via Roma", "Milano", "MI", "20100", "", "", ""));
    }
  }

  // The PDF's pages, or none when the print made no single file.
  PageWords PrintAndRead(RCalimorDocument& document) {
    const std::string pdf = Print(document);
    return pdf.empty() ? PageWords() : ReadWords(pdf);
  }

  // The one PDF the print wrote, or "" when it wrote no single file.
  std::string Print(RCalimorDocument& document) {
    for (const auto& entry : fs::directory_iterator(documents)) fs::remove(entry.path());
    document.OnCmdMsg(ID_FILE_PRINT_DIRECT, CN_COMMAND, nullptr, nullptr);
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(documents)) files.push_back(entry.path());
    if (files.size() != 1) {
      ADD_FAILURE() << files.size() << " files printed";
      return "";
    }
    return files.front().string();
  }

  std::string documents;
};

// Catches labels that print the field captions, labels stacked in a corner, an entry
// printed twice or left out, and sheets that do not go on where the last one ended:
// entry k lands on sheet (k - 1) / 30 + 1 at label (k - 1) % 30, inside its rectangle;
// a first sheet whose first labels are used starts at the first free one.
TEST_F(LabelPrintTest, EachEntryPrintsInsideItsLabel) {
  if (!HaveTool("pdftotext")) GTEST_SKIP() << "pdftotext is not installed";
  RCalimorDocument* document = MakeSheet(true);
  ASSERT_NE(document, nullptr);
  auto& project = dynamic_cast<RLabelProject&>(*document->GetProject());
  ASSERT_EQ(project.GetPanelCount(), 30);
  struct Case {
    int entries;
    int usedLabels;  // the first labels of the first sheet, already peeled off: not chosen
  };
  for (const Case& c : {Case{1, 0}, Case{29, 0}, Case{30, 0}, Case{31, 0}, Case{3000, 0}, Case{40, 4}}) {
    SCOPED_TRACE(testing::Message() << c.entries << " entries, " << c.usedLabels << " used");
    AddEntries(*document, c.entries);
    for (int32_t label = 0; label < 30; ++label)
      project.GetPanel(label)->GetItemInfoArray().GetAt(0)->fState = label < c.usedLabels ? RIInfo::kNotChosen : RIInfo::kChosen;
    const PageWords pages = PrintAndRead(*document);
    const int perFirstSheet = 30 - c.usedLabels;
    const int sheets = c.entries <= perFirstSheet ? 1 : 1 + (c.entries - perFirstSheet + 29) / 30;
    EXPECT_EQ(static_cast<int>(pages.size()), sheets);
    size_t captions = 0;
    for (const auto& [page, words] : pages)
      for (const auto& [text, word] : words) captions += text.find("&lt;&lt;") != std::string::npos ? 1 : 0;
    EXPECT_EQ(captions, 0u);
    for (int k = 1; k <= c.entries; ++k) {
      const int place = k - 1 < perFirstSheet ? c.usedLabels + k - 1 : (k - 1 - perFirstSheet) % 30;
      const int sheet = k - 1 < perFirstSheet ? 1 : 2 + (k - 1 - perFirstSheet) / 30;
      char last[32];
      std::snprintf(last, sizeof last, "Cognome%04d", k);
      const auto on = pages.find(sheet);
      ASSERT_NE(on, pages.end()) << "sheet " << sheet;
      ASSERT_EQ(on->second.count(last), 1u) << last << " on sheet " << sheet << " among: " << Texts(on->second);
      const Word word = on->second.find(last)->second;
      ExpectInside(word, project.GetLabelRect(place), last);
      if (k > 31 && k < c.entries - 31) k += 97;  // the middle of a long list by samples
    }
  }
}

// Catches a sheet without a list printing its labels on top of each other: each label's
// own text lands in its own rectangle, on one page.
TEST_F(LabelPrintTest, ASheetWithoutAListPrintsEachLabelAtItsPlace) {
  if (!HaveTool("pdftotext")) GTEST_SKIP() << "pdftotext is not installed";
  RCalimorDocument* document = MakeSheet(false);
  ASSERT_NE(document, nullptr);
  auto& project = dynamic_cast<RLabelProject&>(*document->GetProject());
  const PageWords pages = PrintAndRead(*document);
  ASSERT_EQ(pages.size(), 1u);
  const auto& words = pages.begin()->second;
  for (int32_t label = 0; label < project.GetPanelCount(); ++label) {
    const std::string name = LabelName(label);
    ASSERT_EQ(words.count(name), 1u) << name << " among: " << Texts(words);
    ExpectInside(words.find(name)->second, project.GetLabelRect(label), name);
  }
}

// Catches a list made in the program, and so kept in no file of its own, that the saved
// sheet does not bring back: the reopened sheet has every address in order with its
// choice, and prints the chosen ones only.
TEST_F(LabelPrintTest, ASavedSheetReopensTheListMadeInTheProgram) {
  if (!HaveTool("pdftotext")) GTEST_SKIP() << "pdftotext is not installed";
  RCalimorDocument* document = MakeSheet(true);
  ASSERT_NE(document, nullptr);
  AddEntries(*document, 40);
  ASSERT_TRUE(document->GetMergeData(false)->GetFileName().IsEmpty());
  document->GetMergeData(false)->GetEntry(1)->SetSelected(false);
  const std::string path = folder + "/etichette.zyl";
  ASSERT_TRUE(document->OnSaveDocument(path.c_str()));
  document->OnCloseDocument();

  auto* opened = dynamic_cast<RCalimorDocument*>(app->OpenFile(RMBCString(path.c_str())));
  ASSERT_NE(opened, nullptr);
  RMergeData* list = opened->GetMergeData(false);
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(list->GetMergeListCount(), 40);
  for (int32_t i = 0; i < 40; ++i) {
    char last[32];
    std::snprintf(last, sizeof last, "Cognome%04d", i + 1);
    SCOPED_TRACE(last);
    RMergeEntry* entry = list->GetEntry(i);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->GetField(2), last);  // the last name
    EXPECT_EQ(entry->IsSelected(), i != 1);
  }
  const PageWords pages = PrintAndRead(*opened);
  ASSERT_EQ(pages.size(), 2u);
  EXPECT_EQ(pages.at(1).count("Cognome0001"), 1u);
  EXPECT_EQ(pages.at(1).count("Cognome0002"), 0u);
  EXPECT_EQ(pages.at(1).count("Cognome0003"), 1u) << Texts(pages.at(1));
  EXPECT_EQ(pages.at(2).count("Cognome0040"), 1u) << Texts(pages.at(2));
}

// Catches the navigator's copy to all taking the characters of the text being edited
// for the label: the other labels got a plain text without the field, printing a lone
// comma each, and every address went to a sheet of its own. The road as a user walks
// it: the field typed on the first label, copied to all while still edited, three
// addresses, the sheet saved and reopened, and one printed sheet with an address on
// each of the first three labels and no mark anywhere else.
TEST_F(LabelPrintTest, ALabelCopiedToAllWhileEditedTakesOneAddressEach) {
  if (!HaveTool("pdftotext") || !HaveTool("pdftoppm")) GTEST_SKIP() << "poppler's tools are not installed";
  const RProjectParams params(kThirtyLabels, 0, 0, GetProjectTypeList().FindByType(kThirtyLabels));
  RCalimorDocument* document = app->CreateProjectDocument(params, false);
  ASSERT_NE(document, nullptr);
  document->CreateMergeList(RMergeData::kAddressList);
  RProject& project = *document->GetProject();
  ASSERT_NE(StartTextBlock(), nullptr);
  InsertWholeAddressField();
  ASSERT_NE(View()->GetActivePanelView()->GetActiveComponent(), nullptr);

  RAlert::SetPresenter([](const char*, const char*, UINT) { return IDYES; });
  auto& frame = dynamic_cast<RCalimorMainframe&>(*app->m_pMainWnd);
  CWnd* copyToAll = frame.GetLabelNavigatorDialogBar().GetDlgItem(1257);
  ASSERT_NE(copyToAll, nullptr);
  win::headless::Click(copyToAll->GetSafeHwnd(), 5, 5);
  win::headless::PumpMessages();
  for (int32_t label = 0; label < project.GetPanelCount(); ++label)
    EXPECT_TRUE(project.GetPanel(label)->HasMergeFields()) << label;

  RMergeData& list = *document->GetMergeData(false);
  list.DeleteAllEntries();
  const char* const lastNames[] = {"Bianchi", "Colombo", "Esposito"};
  list.InsertMergeEntry(new RAddressMergeEntry("Anna", lastNames[0], "Via Roma 12", "Milano", "MI", "20121", "", "", ""));
  list.InsertMergeEntry(new RAddressMergeEntry("Bruno", lastNames[1], "Corso Italia 7", "Torino", "TO", "10121", "", "", ""));
  list.InsertMergeEntry(new RAddressMergeEntry("Carla", lastNames[2], "Piazza Dante 3", "Napoli", "NA", "80135", "", "", ""));
  RCalimorDocument* opened = SavedAndReopened(document, folder + "/indirizzi.zyl");
  ASSERT_NE(opened, nullptr);
  auto& labels = dynamic_cast<RLabelProject&>(*opened->GetProject());

  const std::string pdf = Print(*opened);
  ASSERT_FALSE(pdf.empty());
  const PageWords pages = ReadWords(pdf);
  ASSERT_EQ(pages.size(), 1u);
  const auto& words = pages.begin()->second;
  for (int label = 0; label < 3; ++label) {
    ASSERT_EQ(words.count(lastNames[label]), 1u) << lastNames[label] << " among: " << Texts(words);
    ExpectInside(words.find(lastNames[label])->second, labels.GetLabelRect(label), lastNames[label]);
  }
  // Rastered at 20 dots per inch: every dark pixel lies on one of the three labels,
  // and each of them has some.
  constexpr int kDots = 20;
  const std::string raster = folder + "/foglio";
  ASSERT_EQ(std::system(("pdftoppm -gray -r " + std::to_string(kDots) + " -singlefile '" + pdf + "' '" + raster + "'").c_str()), 0);
  const zyl::testing::NetpbmPicture sheet = zyl::testing::ReadNetpbm(raster + ".pgm");
  ASSERT_FALSE(sheet.Empty());
  int inked[3] = {0, 0, 0};
  int elsewhere = 0;
  for (int y = 0; y < sheet.height; ++y)
    for (int x = 0; x < sheet.width; ++x) {
      if (!sheet.Dark(x, y, 200)) continue;
      const RIntPoint local(x * 1440 / kDots, y * 1440 / kDots);
      int on = -1;
      for (int label = 0; label < 3; ++label)
        if (labels.GetLabelRect(label).PointInRect(local)) on = label;
      ++(on < 0 ? elsewhere : inked[on]);
    }
  EXPECT_EQ(elsewhere, 0);
  for (int label = 0; label < 3; ++label) EXPECT_GT(inked[label], 0) << label;
}


// Answers the list editor and the file dialog it opens: `entries` typed in (nine
// fields each, Windows-1252) and added, the list saved as `listFile`, then OK.
void AnswerListEditor(std::vector<std::vector<std::string>> entries, std::string listFile) {
  win::headless::QueueModalAnswer([entries](const win::detail::ModalRequest& request) -> INT_PTR {
    HWND editor = request.window;
    for (const auto& fields : entries) {
      for (size_t i = 0; i < fields.size(); ++i)
        SetDlgItemTextA(editor, RMergeListDialog::kFirstFieldId + static_cast<int>(i), fields[i].c_str());
      win::headless::Click(GetDlgItem(editor, RMergeListDialog::kAddId), 5, 5);
      win::headless::PumpMessages();
    }
    win::headless::Click(GetDlgItem(editor, RMergeListDialog::kSaveAsId), 5, 5);
    win::headless::PumpMessages();
    win::headless::Click(GetDlgItem(editor, IDOK), 5, 5);
    return 0;
  });
  win::headless::QueueModalAnswer([listFile](const win::detail::ModalRequest& save) -> INT_PTR {
    SetDlgItemTextA(save.window, edt1, listFile.c_str());
    PostMessageA(save.window, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    return 0;
  });
}

std::string FileText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Catches a new label sheet that cannot get a list: the insert-field command on a sheet
// without one asks for the kind, opens the empty list in the editor, where three
// addresses with accents are typed and saved as an address list file; the saved
// sheet reopens with the list from that file, the print dialog's list button shows
// and changes the choice (the second entry left out), and the printed sheet holds the
// two chosen addresses, each on its label, and not the third.
TEST_F(LabelPrintTest, ANewSheetGetsItsListTypedInTheEditorAndPrintsTheChosenEntries) {
  if (!HaveTool("pdftotext")) GTEST_SKIP() << "pdftotext is not installed";
  const RProjectParams params(kThirtyLabels, 0, 0, GetProjectTypeList().FindByType(kThirtyLabels));
  RCalimorDocument* document = app->CreateProjectDocument(params, false);
  ASSERT_NE(document, nullptr);
  ASSERT_EQ(document->GetMergeData(false), nullptr);
  RProject& project = *document->GetProject();
  const std::string listFile = folder + "/amici.add";
  for (int32_t label = 0; label < project.GetPanelCount(); ++label) {
    project.SetCurrentPanel(label);
    ASSERT_NE(StartTextBlock(), nullptr);
    if (label == 0) {
      win::headless::QueueModalAnswer([](const win::detail::ModalRequest& request) -> INT_PTR {
        win::headless::Click(GetDlgItem(request.window, IDOK), 5, 5);  // "Elenco Indirizzi", as it starts
        return 0;
      });
      AnswerListEditor({{"Nicol\xF2", "Ferr\xE0", "Via Ges\xF9 3", "Citt\xE0 Alta", "BG", "24129", "Italia", "", ""},
                        {"Ren\xE9", "Sch\xE4" "fer", "Corso Po 9", "Torino", "TO", "10123", "", "", ""},
                        {"Zo\xEB", "Verd\xEC", "Piazza Unit\xE0 1", "Trieste", "TS", "34121", "", "", ""}},
                       listFile);
    }
    InsertWholeAddressField();
    if (RComponentView* active = View()->GetActivePanelView()->GetActiveComponent()) active->DeactivateComponent();
  }
  project.SetCurrentPanel(0);
  RMergeData* made = document->GetMergeData(false);
  ASSERT_NE(made, nullptr);
  ASSERT_EQ(made->GetMergeListCount(), 3);
  EXPECT_EQ(std::string(made->GetFileName()), listFile);
  // The file holds the three entries in the written layout, UTF-8 behind its mark.
  EXPECT_EQ(FileText(listFile),
            "\xEF\xBB\xBF" "Nicol\xC3\xB2\tFerr\xC3\xA0\tVia Ges\xC3\xB9 3\tCitt\xC3\xA0 Alta\tBG\t24129\tItalia\t\t\n"
            "Ren\xC3\xA9\tSch\xC3\xA4" "fer\tCorso Po 9\tTorino\tTO\t10123\t\t\t\n"
            "Zo\xC3\xAB\tVerd\xC3\xAC\tPiazza Unit\xC3\xA0 1\tTrieste\tTS\t34121\t\t\t\n");

  RCalimorDocument* opened = SavedAndReopened(document, folder + "/amici.zyl");
  ASSERT_NE(opened, nullptr);
  RMergeData* list = opened->GetMergeData(false);
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(list->GetMergeListCount(), 3);
  EXPECT_EQ(std::string(list->GetFileName()), listFile);

  std::string before, after;
  win::headless::QueueModalAnswer([&](const win::detail::ModalRequest& request) -> INT_PTR {
    HWND dialog = request.window;
    win::headless::PumpMessages();
    HWND button = GetDlgItem(dialog, RMergeChoiceButton::kId);
    char caption[128] = {};
    GetWindowTextA(button, caption, sizeof caption);
    before = caption;
    win::headless::QueueModalAnswer([](const win::detail::ModalRequest& editor) -> INT_PTR {
      HWND entries = GetDlgItem(editor.window, RMergeListDialog::kEntryListId);
      RECT row{};
      SendMessageA(entries, LB_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&row));
      win::headless::Click(entries, (row.left + row.right) / 2, (row.top + row.bottom) / 2);  // the second off
      win::headless::PumpMessages();
      win::headless::Click(GetDlgItem(editor.window, IDOK), 5, 5);
      return 0;
    });
    win::headless::Click(button, 5, 5);
    win::headless::PumpMessages();
    GetWindowTextA(button, caption, sizeof caption);
    after = caption;
    win::headless::AdvanceInputClock(2000);
    RECT print{};
    GetClientRect(GetDlgItem(dialog, IDOK), &print);
    win::headless::Click(GetDlgItem(dialog, IDOK), print.right / 2, print.bottom / 2);
    win::headless::PumpMessages();
    return IDCANCEL;
  });
  for (const auto& entry : fs::directory_iterator(documents)) fs::remove(entry.path());
  opened->OnCmdMsg(kCmdFilePrint, CN_COMMAND, nullptr, nullptr);
  EXPECT_EQ(before, "&Elenco (3 di 3)...");
  EXPECT_EQ(after, "&Elenco (2 di 3)...");
  EXPECT_FALSE(list->GetEntry(1)->IsSelected());

  std::vector<fs::path> files;
  for (const auto& entry : fs::directory_iterator(documents)) files.push_back(entry.path());
  ASSERT_EQ(files.size(), 1u);
  const PageWords pages = ReadWords(files.front().string());
  ASSERT_EQ(pages.size(), 1u);
  const auto& words = pages.begin()->second;
  auto& labels = dynamic_cast<RLabelProject&>(*opened->GetProject());
  const std::pair<const char*, int> chosen[] = {{"Ferr\xC3\xA0", 0}, {"Verd\xC3\xAC", 1}};
  for (const auto& [name, label] : chosen) {
    ASSERT_EQ(words.count(name), 1u) << name << " among: " << Texts(words);
    ExpectInside(words.find(name)->second, labels.GetLabelRect(label), name);
  }
  EXPECT_EQ(words.count("Sch\xC3\xA4" "fer"), 0u) << Texts(words);
  EXPECT_EQ(words.count("Nicol\xC3\xB2"), 1u) << Texts(words);
}

// Catches a list file gone when its sheet reopens that loses the sheet or says
// nothing: the sheet opens with the system's message naming the file, an empty list
// that keeps the file's name, and every label as it was.
TEST_F(LabelPrintTest, ASheetWhoseListFileIsGoneOpensWithAMessage) {
  RCalimorDocument* document = MakeSheet(true);
  ASSERT_NE(document, nullptr);
  AddEntries(*document, 3);
  const std::string listFile = folder + "/sparito.add";
  document->GetMergeData(false)->SaveFile(RMBCString(listFile.c_str()));
  const std::string path = folder + "/sparito.zyl";
  ASSERT_TRUE(document->OnSaveDocument(path.c_str()));
  document->OnCloseDocument();
  fs::remove(listFile);

  Alerts().clear();
  auto* opened = dynamic_cast<RCalimorDocument*>(app->OpenFile(RMBCString(path.c_str())));
  ASSERT_NE(opened, nullptr);
  ASSERT_EQ(Alerts().size(), 1u);
  EXPECT_NE(Alerts()[0].find("sparito.add"), std::string::npos) << Alerts()[0];
  RMergeData* list = opened->GetMergeData(false);
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->GetMergeListCount(), 0);
  EXPECT_EQ(std::string(list->GetFileName()), listFile);
  for (int32_t label = 0; label < opened->GetProject()->GetPanelCount(); ++label)
    EXPECT_TRUE(opened->GetProject()->GetPanel(label)->HasMergeFields()) << label;
}

}  // namespace
}  // namespace shell_test
