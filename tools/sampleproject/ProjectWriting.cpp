/*
 * Fills a project by calling what the program's own editing uses: component actions, interfaces
 * and character input. AddComponent comes first and gives the view that LoadPhoto or TypeText then
 * works on. The first two report failure as null or false, while TypeText reports nothing.
 */
#include "ProjectWriting.h"

#include "CommandIds.h"
#include "FrameworkErrors.h"
#include "InterfaceIds.h"
#include "RCalimorDocument.h"
#include "RCharacter.h"
#include "RCommandMap.h"
#include "RComponentActions.h"
#include "RComponentAttributes.h"
#include "RComponentManager.h"
#include "RImageInterface.h"
#include "RPanelView.h"
#include "RStorage.h"
#include "RTextInterface.h"

namespace project_writing {

RComponentView* AddComponent(RComponentManager& components, RCalimorDocument& document, RPanelView& view,
                             const char* type, const RRealRect& area) {
  RComponentDocument* component = components.CreateNewComponent(type, &document, &view,
                                                                 MakeDefaultComponentAttributes(type),
                                                                 RRealVectorRect(area), false);
  if (component == nullptr) return nullptr;
  if (!document.SendAction(new RNewComponentAction(component, &document, &view.GetSelection(), kUndoNewComponentStringId)))
    return nullptr;
  // The action was given this same selection, and the new view is read from it, so nothing may
  // change the selection in between.
  return view.GetSelection().GetSelectedView();
}

bool LoadPhoto(RComponentView& view, const std::string& pictureFile) {
  const auto image = InterfaceOf<RImageInterface>(view, kImageInterfaceId);
  if (image == nullptr) return false;
  try {
    RStorage picture(pictureFile.c_str(), RFileStream::kRead);
    uint32_t error = 0;
    return image->SetImageReference(picture, static_cast<uint32_t>(picture.GetSize()), error, nullptr);
  } catch (YException) {
    // A picture file that throws while being opened or read counts as not loaded.
    return false;
  }
}

void TypeText(RComponentView& view, const std::string& text, int size) {
  // Set before any typing, so that the new characters take it; 1440 means 72 points.
  if (size > 0) {
    if (const auto defaults = InterfaceOf<RTextDefaultsInterface>(view, kTextDefaultsInterfaceId))
      defaults->SetDefaultFontSize(size);
  }
  view.OnEditComponent(kKeyboard, RRealPoint(0, 0));
  if (RCommandMapBase* map = view.GetRCommandMap()) map->HandleCommand(kCmdEditSelectAll, &view, true);
  // Without the step through unsigned char, a signed char such as 0xE0 would widen to 0xFFE0.
  for (char c : text) view.OnXCharacter(RCharacter(static_cast<uint16_t>(static_cast<unsigned char>(c))), 0);
  view.DeactivateComponent();
}

}  // namespace project_writing
