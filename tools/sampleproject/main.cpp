// Makes the sample projects of the runnable tree through the program itself: a
// greeting card with a text on each panel and a banner with its text, each saved as
// a project file. Arguments: the application folder, the card's file, the banner's.
#include <cstdio>
#include <string>

#include "RAlert.h"
#include "RCalimorApplication.h"
#include "RCalimorDocument.h"
#include "RComponentActions.h"
#include "RComponentAttributes.h"
#include "RComponentManager.h"
#include "RPanel.h"
#include "RPanelView.h"
#include "RProject.h"
#include "RProjectParams.h"
#include "RProjectTypeList.h"
#include "mfc/CWnd.h"
#include "win/codepage.h"
#include "win/module.h"
#include "win/window.h"

namespace {

constexpr int32_t kSideFoldCard = 7;
constexpr int32_t kBanner = 21;
constexpr int32_t kWide = 1;
constexpr float kInch = 1440.0f;

int ShowOnTerminal(const char* text, const char*, UINT) {
  std::fprintf(stderr, "%s\n", win::Utf8FromAnsi(text).c_str());
  return IDOK;
}

// A text component, with the text component's own first text, on every panel.
bool AddTexts(RCalimorApplication& application, RCalimorDocument& document) {
  RProject& project = *document.GetProject();
  for (int32_t index = 0; index < project.GetPanelCount(); ++index) {
    RPanelView* view = project.GetPanel(index)->GetPanelView();
    RRealRect area = view->GetUseableArea(false);
    area.Inflate(RRealSize(-kInch, -kInch));
    if (area.Width() <= 0 || area.Height() <= 0) area = view->GetUseableArea(false);
    RComponentDocument* text = application.GetComponentManager().CreateNewComponent(
        "Text", &document, view, MakeDefaultComponentAttributes("Text"), RRealVectorRect(area), false);
    if (text == nullptr) return false;
    if (!document.SendAction(new RNewComponentAction(text, &document, &view->GetSelection(), kUndoNewComponentStringId)))
      return false;
  }
  return true;
}

bool MakeSample(RCalimorApplication& application, int32_t type, int32_t orientation, const char* path) {
  const RProjectParams params(type, orientation, 0, GetProjectTypeList().FindByType(type));
  RCalimorDocument* document = application.CreateProjectDocument(params, false);
  if (document == nullptr || !AddTexts(application, *document)) return false;
  const bool saved = document->OnSaveDocument(path) != FALSE;
  document->OnCloseDocument();
  return saved;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: sampleproject <application folder> <card file> <banner file>\n");
    return 2;
  }
  zyl::win::set_program_folder_for_testing(argv[1]);
  RAlert::SetPresenter(ShowOnTerminal);
  RCalimorApplication application;
  std::string noCommand = "/Sign";
  application.m_lpCmdLine = noCommand.data();
  bool made = application.InitInstance() != FALSE;
  if (made) {
    application.CloseAllDocuments(TRUE);
    made = MakeSample(application, kSideFoldCard, 0, argv[2]) && MakeSample(application, kBanner, kWide, argv[3]);
  }
  application.CloseAllDocuments(TRUE);
  if (application.m_pMainWnd != nullptr) application.m_pMainWnd->DestroyWindow();
  application.ExitInstance();
  if (!made) std::fprintf(stderr, "sampleproject: the sample projects could not be made\n");
  return made ? 0 : 1;
}
