// Makes the sample projects of the runnable tree through the program itself: a
// greeting card with its greeting in Italian on each panel and a banner with its
// words, typed as a user types them, and a headline when a plug-in makes one; each
// saved as a project file. Arguments: the application folder, the card's file, the
// banner's.
#include <cstdio>
#include <string>
#include <vector>

#include "CommandIds.h"
#include "RAlert.h"
#include "RCharacter.h"
#include "RCommandMap.h"
#include "RCalimorApplication.h"
#include "RCalimorDocument.h"
#include "RComponentActions.h"
#include "RComponentAttributes.h"
#include "RComponentManager.h"
#include "RComponentView.h"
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

// A component of the type filling `area` of the panel, as one undoable step; its view.
RComponentView* AddComponent(RComponentManager& components, RCalimorDocument& document, RPanelView& view,
                             const char* type, const RRealRect& area) {
  RComponentDocument* component = components.CreateNewComponent(type, &document, &view,
                                                                 MakeDefaultComponentAttributes(type),
                                                                 RRealVectorRect(area), false);
  if (component == nullptr) return nullptr;
  if (!document.SendAction(new RNewComponentAction(component, &document, &view.GetSelection(), kUndoNewComponentStringId)))
    return nullptr;
  return view.GetSelection().GetSelectedView();
}

// The sample's words, panel by panel (Windows-1252).
const std::vector<std::string>& CardTexts() {
  static const std::vector<std::string> texts = {
      "Tanti auguri!",
      "Fatto a mano, con affetto.",
      "Che questo giorno speciale ti porti gioia, serenit\xE0 e tanti sorrisi.",
      "Un abbraccio forte,\rGiulia",
  };
  return texts;
}
const std::vector<std::string>& BannerTexts() {
  static const std::vector<std::string> texts = {"Benvenuti alla festa!"};
  return texts;
}

// Types the text into the component as a user does: in place of the first text.
void TypeText(RComponentView& view, const std::string& text) {
  view.OnEditComponent(kKeyboard, RRealPoint(0, 0));
  if (RCommandMapBase* map = view.GetRCommandMap()) map->HandleCommand(kCmdEditSelectAll, &view, true);
  for (char c : text) view.OnXCharacter(RCharacter(static_cast<uint16_t>(static_cast<unsigned char>(c))), 0);
  view.DeactivateComponent();
}

// A text component on every panel, with the panel's words; a headline above the
// text of the first panel when a plug-in can make one.
bool AddTexts(RCalimorApplication& application, RCalimorDocument& document, const std::vector<std::string>& texts) {
  RProject& project = *document.GetProject();
  RComponentManager& components = application.GetComponentManager();
  for (int32_t index = 0; index < project.GetPanelCount(); ++index) {
    project.SetCurrentPanel(index);
    RPanelView* view = project.GetPanel(index)->GetPanelView();
    RRealRect area = view->GetUseableArea(false);
    area.Inflate(RRealSize(-kInch, -kInch));
    if (area.Width() <= 0 || area.Height() <= 0) area = view->GetUseableArea(false);
    const bool headline = index == 0 && components.IsComponentAvailable("Headline");
    if (headline) {
      RRealRect top = area;
      top.bottom = top.top + top.Height() / 3;
      area.top = top.bottom;
      if (!AddComponent(components, document, *view, "Headline", top)) return false;
    }
    RComponentView* text = AddComponent(components, document, *view, "Text", area);
    if (text == nullptr) return false;
    TypeText(*text, texts[static_cast<size_t>(index) % texts.size()]);
  }
  project.SetCurrentPanel(0);
  return true;
}

bool MakeSample(RCalimorApplication& application, int32_t type, int32_t orientation, const char* path,
                const std::vector<std::string>& texts) {
  const RProjectParams params(type, orientation, 0, GetProjectTypeList().FindByType(type));
  RCalimorDocument* document = application.CreateProjectDocument(params, false);
  if (document == nullptr || !AddTexts(application, *document, texts)) return false;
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
    made = MakeSample(application, kSideFoldCard, 0, argv[2], CardTexts()) &&
           MakeSample(application, kBanner, kWide, argv[3], BannerTexts());
  }
  application.CloseAllDocuments(TRUE);
  if (application.m_pMainWnd != nullptr) application.m_pMainWnd->DestroyWindow();
  application.ExitInstance();
  if (!made) std::fprintf(stderr, "sampleproject: the sample projects could not be made\n");
  return made ? 0 : 1;
}
