// Makes the label project the label print benchmark prints: a sheet of 3 x 10 labels
// on Letter, each with a text block holding the whole-address field (inserted through
// the insert-field command and its dialog, as a user does), and an address list of the
// given number of entries; saved as a project file and the list's own file beside it. The same addresses go to a CSV file
// for the label program it is measured against. Runs with the headless display.
//
// Usage: label_sheet_maker <application folder> <project file> <csv file> <entries>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "CommandIds.h"
#include "RAddressMergeData.h"
#include "RAlert.h"
#include "RCalimorApplication.h"
#include "RCalimorDocument.h"
#include "RCalimorView.h"
#include "RComponentView.h"
#include "RPanel.h"
#include "RPanelView.h"
#include "RProject.h"
#include "RProjectParams.h"
#include "RProjectTypeList.h"
#include "RSelectListFieldDialog.h"
#include "mfc/CFrameWnd.h"
#include "win/codepage.h"
#include "win/controls/control_messages.h"
#include "win/detail/headless.h"
#include "win/module.h"

namespace {

constexpr int32_t kThirtyLabels = 43;  // 3 x 10 on Letter
constexpr int kWholeAddressRow = 10;   // "<<Indirizzo completo>>"

int ShowOnTerminal(const char* text, const char*, UINT) {
  std::fprintf(stderr, "%s\n", win::Utf8FromAnsi(text).c_str());
  return IDOK;
}

RCalimorView* ActiveView(RCalimorApplication& application) {
  auto* frame = dynamic_cast<CFrameWnd*>(application.m_pMainWnd);
  CFrameWnd* child = frame != nullptr ? frame->GetActiveFrame() : nullptr;
  return child != nullptr ? dynamic_cast<RCalimorView*>(child->GetActiveView()) : nullptr;
}

void Command(RCalimorApplication& application, UINT id) {
  application.m_pMainWnd->SendMessage(WM_COMMAND, id);
  win::headless::PumpMessages();
}

struct Address {
  std::string first, last, street, city, province, zip;
};

Address NthAddress(int n) {
  char last[32];
  std::snprintf(last, sizeof last, "Cognome%04d", n);
  return {"Nome", last, "Via Roma " + std::to_string(n % 200 + 1), "Milano", "MI", "20100"};
}

bool MakeSheet(RCalimorApplication& application, const char* path, int entries) {
  const RProjectParams params(kThirtyLabels, 0, 0, GetProjectTypeList().FindByType(kThirtyLabels));
  RCalimorDocument* document = application.CreateProjectDocument(params, false);
  RCalimorView* view = ActiveView(application);
  if (document == nullptr || view == nullptr) return false;
  document->CreateMergeList(RMergeData::kAddressList);
  RProject& project = *document->GetProject();
  for (int32_t label = 0; label < project.GetPanelCount(); ++label) {
    project.SetCurrentPanel(label);
    Command(application, kCmdInsertTextBlock);
    RPanelView* panel = view->GetActivePanelView();
    RComponentView* text = panel->GetSelection().GetSelectedView();
    if (text == nullptr) return false;
    text->SetBoundingRect(RRealVectorRect(panel->GetUseableArea(false)));
    text->OnEditComponent(kKeyboard, RRealPoint(0, 0));
    win::headless::QueueModalAnswer([](const win::detail::ModalRequest& request) -> INT_PTR {
      SendDlgItemMessageA(request.window, RSelectListFieldDialog::kListBoxId, LB_SETCURSEL, kWholeAddressRow, 0);
      win::headless::Click(GetDlgItem(request.window, IDOK), 5, 5);
      return 0;
    });
    Command(application, kCmdTextInsertMergeField);
    if (RComponentView* active = panel->GetActiveComponent()) active->DeactivateComponent();
  }
  project.SetCurrentPanel(0);
  RMergeData& list = *document->GetMergeData(false);
  for (int n = 1; n <= entries; ++n) {
    const Address a = NthAddress(n);
    list.InsertMergeEntry(new RAddressMergeEntry(a.first.c_str(), a.last.c_str(), a.street.c_str(), a.city.c_str(),
                                                 a.province.c_str(), a.zip.c_str(), "", "", ""));
  }
  // The list lives in its own file beside the project, which names it.
  list.SaveFile(RMBCString((std::string(path) + list.GetFileExtension(false).GetStdString()).c_str()));
  const bool saved = document->OnSaveDocument(path) != FALSE;
  document->OnCloseDocument();
  return saved;
}

bool WriteCsv(const char* path, int entries) {
  std::ofstream out(path);
  out << "first,last,street,city,province,zip\n";
  for (int n = 1; n <= entries; ++n) {
    const Address a = NthAddress(n);
    out << a.first << ',' << a.last << ',' << a.street << ',' << a.city << ',' << a.province << ',' << a.zip << '\n';
  }
  return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 5 || std::atoi(argv[4]) <= 0) {
    std::fprintf(stderr, "usage: label_sheet_maker <application folder> <project file> <csv file> <entries>\n");
    return 2;
  }
  const int entries = std::atoi(argv[4]);
  zyl::win::set_program_folder_for_testing(argv[1]);
  RAlert::SetPresenter(ShowOnTerminal);
  RCalimorApplication application;
  std::string startWith = "/Sign";
  application.m_lpCmdLine = startWith.data();
  bool made = application.InitInstance() != FALSE;
  if (made) made = MakeSheet(application, argv[2], entries) && WriteCsv(argv[3], entries);
  application.CloseAllDocuments(TRUE);
  if (application.m_pMainWnd != nullptr) application.m_pMainWnd->DestroyWindow();
  application.ExitInstance();
  if (!made) std::fprintf(stderr, "label_sheet_maker: the label project could not be made\n");
  return made ? 0 : 1;
}
