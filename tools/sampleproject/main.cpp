// Makes the sample projects of the runnable tree through the program itself: a
// greeting card with its greeting in Italian on each panel and a banner with its
// words, typed as a user types them; on the card's front a headline and a graphic of
// the sample libraries, on its last panel a photo, each when a plug-in makes its
// kind; each saved as a project file. Arguments: the application folder, the card's
// file, the banner's, the photo's picture file.
#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "InterfaceIds.h"
#include "ProjectWriting.h"
#include "RAlert.h"
#include "RCalimorApplication.h"
#include "RCalimorDocument.h"
#include "RComponentManager.h"
#include "RComponentView.h"
#include "RPanel.h"
#include "RPanelView.h"
#include "RProject.h"
#include "RProjectParams.h"
#include "RProjectTypeList.h"
#include "RZyl3GraphicInterface.h"
#include "mfc/CWnd.h"
#include "win/codepage.h"
#include "win/module.h"
#include "win/window.h"

using namespace project_writing;

namespace {

constexpr int32_t kSideFoldCard = 7;
constexpr int32_t kBanner = 21;
constexpr int32_t kWide = 1;
constexpr float kInch = 1440.0f;
constexpr char kGraphicType[] = "SquareGraphic";
constexpr char kPhotoType[] = "Zyl Photo";
constexpr char kGraphicLibrary[] = "Graphics/Disegni.ksg";
constexpr char kGraphicName[] = "Fiore";
// Of the picture bitmapgen draws, 480 x 360.
constexpr float kPhotoAspect = 4.0f / 3.0f;

int ShowOnTerminal(const char* text, const char*, UINT) {
  std::fprintf(stderr, "%s\n", win::Utf8FromAnsi(text).c_str());
  return IDOK;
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

// The graphic of the sample library, as the graphic browser gives it.
bool LoadLibraryGraphic(RComponentView& view, const std::string& applicationFolder) {
  const auto graphic = InterfaceOf<RZyl3GraphicInterface>(view, kLibraryGraphicInterfaceId);
  return graphic != nullptr && graphic->OpenLibrary((applicationFolder + "/" + kGraphicLibrary).c_str()) &&
         graphic->LoadGraphicByName(kGraphicName);
}

// Cuts the top `share` of the area off for a component above the rest.
RRealRect TakeTop(RRealRect& area, float share) {
  RRealRect top = area;
  top.bottom = top.top + top.Height() * share;
  area.top = top.bottom;
  return top;
}

// The largest rectangle of the width-to-height ratio centred in the area.
RRealRect Fitted(const RRealRect& area, float aspect) {
  const float width = std::min(area.Width(), area.Height() * aspect), height = width / aspect;
  const float left = area.left + (area.Width() - width) / 2, top = area.top + (area.Height() - height) / 2;
  return RRealRect(left, top, left + width, top + height);
}

struct RSampleFiles {
  std::string applicationFolder;
  std::string photo;
};

// A text component on every panel, with the panel's words; above the text of the
// first panel a headline, then with `pictures` a graphic, and above the text of the
// last panel with `pictures` a photo, each when a plug-in can make its kind.
bool AddTexts(RCalimorApplication& application, RCalimorDocument& document, const std::vector<std::string>& texts,
              const RSampleFiles* pictures) {
  RProject& project = *document.GetProject();
  RComponentManager& components = application.GetComponentManager();
  for (int32_t index = 0; index < project.GetPanelCount(); ++index) {
    project.SetCurrentPanel(index);
    RPanelView* view = project.GetPanel(index)->GetPanelView();
    RRealRect area = view->GetUseableArea(false);
    area.Inflate(RRealSize(-kInch, -kInch));
    if (area.Width() <= 0 || area.Height() <= 0) area = view->GetUseableArea(false);
    const bool front = pictures != nullptr && index == 0, last = pictures != nullptr && index == project.GetPanelCount() - 1;
    if (index == 0 && components.IsComponentAvailable("Headline") &&
        !AddComponent(components, document, *view, "Headline", TakeTop(area, 0.25f)))
      return false;
    if (front && components.IsComponentAvailable(kGraphicType)) {
      RComponentView* graphic =
          AddComponent(components, document, *view, kGraphicType, Fitted(TakeTop(area, 0.5f), 1.0f));
      if (graphic == nullptr || !LoadLibraryGraphic(*graphic, pictures->applicationFolder)) return false;
    }
    if (last && components.IsComponentAvailable(kPhotoType)) {
      const RRealRect place = Fitted(TakeTop(area, 0.6f), kPhotoAspect);
      RComponentView* photo = AddComponent(components, document, *view, kPhotoType, place);
      if (photo == nullptr || !LoadPhoto(*photo, pictures->photo)) return false;
      // The picture sizes the component to its own size: back into its place.
      photo->SetBoundingRect(RRealVectorRect(place));
    }
    RComponentView* text = AddComponent(components, document, *view, "Text", area);
    if (text == nullptr) return false;
    TypeText(*text, texts[static_cast<size_t>(index) % texts.size()]);
  }
  project.SetCurrentPanel(0);
  return true;
}

bool MakeSample(RCalimorApplication& application, int32_t type, int32_t orientation, const char* path,
                const std::vector<std::string>& texts, const RSampleFiles* pictures) {
  const RProjectParams params(type, orientation, 0, GetProjectTypeList().FindByType(type));
  RCalimorDocument* document = application.CreateProjectDocument(params, false);
  if (document == nullptr || !AddTexts(application, *document, texts, pictures)) return false;
  const bool saved = document->OnSaveDocument(path) != FALSE;
  document->OnCloseDocument();
  return saved;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 5) {
    std::fprintf(stderr, "usage: sampleproject <application folder> <card file> <banner file> <photo file>\n");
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
    const RSampleFiles pictures{argv[1], argv[4]};
    made = MakeSample(application, kSideFoldCard, 0, argv[2], CardTexts(), &pictures) &&
           MakeSample(application, kBanner, kWide, argv[3], BannerTexts(), nullptr);
  }
  application.CloseAllDocuments(TRUE);
  if (application.m_pMainWnd != nullptr) application.m_pMainWnd->DestroyWindow();
  application.ExitInstance();
  if (!made) std::fprintf(stderr, "sampleproject: the sample projects could not be made\n");
  return made ? 0 : 1;
}
