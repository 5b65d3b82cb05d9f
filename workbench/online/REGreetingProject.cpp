/*
 * Provides a project kind that is sent as a picture instead of printed. Registration ties the
 * factory to the card category. While such a project is active, the File menu holds a Send item,
 * which Activate inserts and Deactivate removes. The item's command comes back through the command
 * map to OnSend, whose modal dialog works on this project and asks it for its picture through
 * CreatePreviewBitmap.
 */
#include "REGreetingProject.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "CommandIds.h"
#include "RMFCCommandUI.h"
#include "RBitmapImage.h"
#include "RMenu.h"
#include "ROffscreenDrawingSurface.h"
#include "RPanel.h"
#include "ROnlineGreetingsDialog.h"
#include "RProjectKinds.h"
#include "RResourceManager.h"
#include "RStandaloneApplication.h"
#include "StringIds.h"
#include "mfc/CWinApp.h"

namespace {

constexpr int32_t kOnlineCardCategory = 14;
constexpr uint32_t kSendItemString = kStrSendItem;
constexpr int32_t kFileMenuPosition = 0;

// The File pop-up of the menu the main window shows now; null without one.
std::unique_ptr<RMenu> FileMenu() {
  // The cast also gives null when there is no application object, so callers have one case to
  // test: no menu, nothing to change.
  auto* application = dynamic_cast<RStandaloneApplication*>(AfxGetApp());
  if (application == nullptr) return nullptr;
  std::unique_ptr<RMenu> bar(application->GetApplicationMenu());
  return bar ? std::unique_ptr<RMenu>(bar->GetSubMenu(kFileMenuPosition)) : nullptr;
}

RProject* MakeOnlineCard(RProjectDocument* document, const RProjectParams& params, bool) {
  return new REGreetingProject(document, params);
}

}  // namespace

RCommandMap<REGreetingProject, RProject> REGreetingProject::m_CommandMap(&REGreetingProject::BuildCommandMap);

void REGreetingProject::BuildCommandMap(RCommandMap<REGreetingProject, RProject>& map) {
  map.AddHandler(kCmdFileSend, &REGreetingProject::OnSend);
  map.AddUpdater(kCmdInsertMergeField, &REGreetingProject::OnUpdateInsertMergeField);
}

REGreetingProject::~REGreetingProject() = default;

RCommandMapBase* REGreetingProject::GetRCommandMap() { return &m_CommandMap; }

void REGreetingProject::Activate() {
  RProject::Activate();
  std::unique_ptr<RMenu> file = FileMenu();
  // A menu shared by several cards carries the item once.
  if (!file || file->FindCommandIndex(kCmdFileSend) != -1) return;
  // With Print at index 5 Send goes in at 6; in a menu without Print it is appended at the end.
  const int32_t print = file->FindCommandIndex(kCmdFilePrint);
  file->InsertItem(print == -1 ? file->GetItemCount() : print + 1, kCmdFileSend,
                   RResourceManager::GetResourceManager().GetResourceString(kSendItemString));
}

void REGreetingProject::Deactivate() {
  RProject::Deactivate();
  if (std::unique_ptr<RMenu> file = FileMenu()) file->RemoveItemByCommand(kCmdFileSend);
}

RBitmapImage* REGreetingProject::CreatePreviewBitmap(const RIntSize& size, const RColor& fill, int bitDepth) {
  // Panel 0 alone is pictured. A missing panel, an empty frame or an empty size gives null, which
  // also keeps the divisions below from a zero divisor.
  RPanel* face = GetPanel(0);
  if (face == nullptr || size.width <= 0 || size.height <= 0) return nullptr;
  const RIntRect frame = face->GetFrameRect();
  if (frame.Width() <= 0 || frame.Height() <= 0) return nullptr;
  // Local units straight to the picture's pixels, the face's corner at the origin, as
  // a print maps them to the page's.
  const float scale = std::min(static_cast<float>(size.width) / static_cast<float>(frame.Width()),
                               static_cast<float>(size.height) / static_cast<float>(frame.Height()));
  // A frame of 2880 x 4320 fitted into 640 x 469 has the scale 469 / 4320, about 0.1086, and gives
  // 313 x 469 pixels. The lower bound of 1 keeps a very narrow face from rounding to an image
  // without width or height.
  const int32_t width = std::max(1, static_cast<int32_t>(std::lround(static_cast<float>(frame.Width()) * scale)));
  const int32_t height = std::max(1, static_cast<int32_t>(std::lround(static_cast<float>(frame.Height()) * scale)));
  auto image = std::make_unique<RBitmapImage>();
  image->Initialize(width, height, bitDepth);
  // A printing surface: nothing of the editor (outlines, frames, selection) is drawn.
  ROffscreenDrawingSurface surface(true);
  surface.SetImage(image.get());
  const RIntRect all(0, 0, width, height);
  // The fill comes before the components, which need not cover the whole face.
  surface.SetFillColor(fill);
  surface.FillRectangle(all);
  try {
    face->RenderComponents(surface, R2dTransform::Scaling(scale, scale), all, nullptr);
  } catch (...) {
    // The image belongs to the unique_ptr, so the surface gives it up on this path as on the
    // normal one; the unwinding then deletes it.
    surface.ReleaseImage();
    throw;
  }
  surface.ReleaseImage();
  return image.release();
}

void REGreetingProject::OnSend() {
  ROnlineGreetingsDialog dialog(this, nullptr);
  dialog.DoModal();
}

void REGreetingProject::OnUpdateInsertMergeField(RMFCCommandUI& commandUI) { commandUI.Disable(); }

void RegisterOnlineCards() { RegisterProjectKind(kOnlineCardCategory, &MakeOnlineCard); }
