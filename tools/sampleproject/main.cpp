// Makes the sample projects of the runnable tree through the program itself: a
// greeting card with its greeting in Italian on each panel and a banner with its
// words, typed as a user types them; on the card's front and along the banner (its
// own) a headline with its words, on the card's front a graphic of the sample libraries, on
// its last panel a photo, each when a plug-in makes its kind; each saved as a
// project file. Arguments: the application folder, the card's
// file, the banner's, the photo's picture file.
#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "InterfaceIds.h"
#include "ProjectWriting.h"
#include "RAlert.h"
#include "RBannerPanel.h"
#include "RCalimorApplication.h"
#include "RCalimorDocument.h"
#include "RComponentManager.h"
#include "RComponentView.h"
#include "RHeadlineInterface.h"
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
// The banner's text, read from across a room: 72 points, in twentieths of a point.
constexpr int kBannerTextSize = 72 * 20;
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
  static const std::vector<std::string> texts = {"Vi aspettiamo!"};
  return texts;
}

// The words of a sample: its headline's, its texts' and their size in twentieths
// of a point (0 keeps the text's own).
struct RSampleWords {
  std::string headline;
  const std::vector<std::string>& texts;
  int textSize;
};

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

// The headline's words, as its editor sets them.
bool SetHeadline(RComponentView& view, const std::string& words) {
  const auto headline = InterfaceOf<RHeadlineInterface>(view, kHeadlineInterfaceId);
  if (headline == nullptr) return false;
  headline->SetHeadlineText(RMBCString(words.c_str()));
  headline->CommitAttributes();
  return true;
}

// A text component on every panel, with the panel's words; above the text of the
// first panel a headline, then with `pictures` a graphic, and above the text of the
// last panel with `pictures` a photo, each when a plug-in can make its kind.
bool AddTexts(RCalimorApplication& application, RCalimorDocument& document, const RSampleWords& words,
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
    // A banner carries its own headline along the strip; other projects get one above
    // the first panel's text.
    if (auto* banner = dynamic_cast<RBannerPanel*>(project.GetPanel(index))) {
      RComponentView* headline = banner->GetBannerHeadlineView();
      if (headline != nullptr && !SetHeadline(*headline, words.headline)) return false;
      // The strip's length follows the headline: the text takes the new length, under
      // the headline.
      area = view->GetUseableArea(false);
      area.Inflate(RRealSize(-kInch, -kInch));
      if (headline != nullptr) {
        const RRealRect under = headline->GetBoundingRect().GetBoundingRect();
        if (under.bottom > area.top && under.bottom < area.bottom) area.top = under.bottom;
      }
    } else if (index == 0 && components.IsComponentAvailable("Headline")) {
      RComponentView* headline = AddComponent(components, document, *view, "Headline", TakeTop(area, 0.25f));
      if (headline == nullptr || !SetHeadline(*headline, words.headline)) return false;
    }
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
    TypeText(*text, words.texts[static_cast<size_t>(index) % words.texts.size()], words.textSize);
  }
  project.SetCurrentPanel(0);
  return true;
}

bool MakeSample(RCalimorApplication& application, int32_t type, int32_t orientation, const char* path,
                const RSampleWords& words, const RSampleFiles* pictures) {
  const RProjectParams params(type, orientation, 0, GetProjectTypeList().FindByType(type));
  RCalimorDocument* document = application.CreateProjectDocument(params, false);
  if (document == nullptr || !AddTexts(application, *document, words, pictures)) return false;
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
    made = MakeSample(application, kSideFoldCard, 0, argv[2], {"Buon compleanno!", CardTexts(), 0}, &pictures) &&
           MakeSample(application, kBanner, kWide, argv[3], {"Benvenuti alla festa!", BannerTexts(), kBannerTextSize},
                      nullptr);
  }
  application.CloseAllDocuments(TRUE);
  if (application.m_pMainWnd != nullptr) application.m_pMainWnd->DestroyWindow();
  application.ExitInstance();
  if (!made) std::fprintf(stderr, "sampleproject: the sample projects could not be made\n");
  return made ? 0 : 1;
}
