// The font name and size the main bar's combo boxes apply to the text being edited or
// to the selected components.
#include <memory>
#include <vector>

#include "CommandIds.h"
#include "RAlert.h"
#include "RCalimorDocument.h"
#include "RCalimorView.h"
#include "RComponentView.h"
#include "RCompositeSelection.h"
#include "RPanelView.h"
#include "RProject.h"
#include "RSettingsInterface.h"
#include "StringIds.h"

namespace {

// Applies one font attribute to several components as a single undoable step. ApplyFontName and
// ApplyFontSize each supply a test for "already so" and a change, and ApplyCharacterChange does
// the rest. It gathers the character settings of the affected views into one working object,
// changes that object and then applies it to each view that had settings. The undo and redo texts
// are what else differs between the two commands.
constexpr YStringID kFontNameUndo = kStrAlterFontAttributeUndo;
constexpr YStringID kFontNameRedo = kStrAlterFontAttributeRedo;
constexpr YStringID kFontSizeUndo = kStrFontSizeUndo;
constexpr YStringID kFontSizeRedo = kStrFontSizeRedo;

// The character settings a component view hands out for the font combo's command.
std::unique_ptr<RCharacterSettingsInterface> CharacterSettingsOf(RComponentView* view) {
  uint32_t interfaceId = 0;
  // The interface id isn't fixed here: the view itself says which interface serves the font
  // combo's command. A view that names none has no character settings and is passed over later.
  if (!view->GetInterfaceId(kCmdBarFontName, interfaceId)) return nullptr;
  std::unique_ptr<RInterface> found(view->GetInterface(interfaceId));
  auto* settings = dynamic_cast<RCharacterSettingsInterface*>(found.get());
  if (settings == nullptr) return nullptr;
  // Ownership moves only after the cast has succeeded. An interface of another class stays with
  // the first pointer and is freed on return.
  found.release();
  return std::unique_ptr<RCharacterSettingsInterface>(settings);
}

}  // namespace

RView* RCalimorView::GetCurrentPanelView() { return GetActivePanelView(); }

const RFontSizeInfo* RCalimorView::GetFontSizeInfo() {
  RCalimorDocument* document = GetCalimorDocument();
  return document != nullptr ? document->GetFontSizeInfo() : nullptr;
}

void RCalimorView::ApplyFontName(const RMBCString& name) {
  ApplyCharacterChange(
      [&](RCharacterSettingsInterface& settings) {
        RMBCString current;
        // When no current name can be read, the result is false, so the change goes ahead.
        return settings.GetFontName(current) && current == name;
      },
      [&](RCharacterSettingsInterface& settings) { settings.SetFontName(name, false); }, kFontNameUndo,
      kFontNameRedo);
}

void RCalimorView::ApplyFontSize(int size) {
  ApplyCharacterChange(
      [&](RCharacterSettingsInterface& settings) {
        int current = 0;
        return settings.GetFontSize(current) && current == size;
      },
      [&](RCharacterSettingsInterface& settings) { settings.SetFontSize(size, false); }, kFontSizeUndo,
      kFontSizeRedo);
}

void RCalimorView::ApplyCharacterChange(const std::function<bool(RCharacterSettingsInterface&)>& isSame,
                                        const std::function<void(RCharacterSettingsInterface&)>& change,
                                        YStringID undoId, YStringID redoId) {
  RPanelView* panelView = GetActivePanelView();
  if (panelView == nullptr) return;
  try {
    panelView->SetKeyFocus();
    std::vector<RComponentView*> taken;
    // The component being edited takes precedence, and the selection is used only when there is
    // none.
    if (RComponentView* edited = panelView->GetActiveComponent()) {
      taken.push_back(edited);
    } else {
      RCompositeSelection& selection = panelView->GetSelection();
      for (auto it = selection.Start(); it != selection.End(); ++it) taken.push_back(*it);
    }
    std::unique_ptr<RCharacterSettingsInterface> working;
    std::vector<RComponentView*> withText;
    for (RComponentView* view : taken) {
      std::unique_ptr<RCharacterSettingsInterface> settings = CharacterSettingsOf(view);
      if (!settings) continue;
      withText.push_back(view);
      // The first settings found become the working object and later ones are merged into it. With
      // a picture and two texts selected, the picture is skipped, the first text supplies the
      // object and the second is merged.
      if (!working) {
        working = std::move(settings);
      } else if (working->GetSettings() != nullptr && settings->GetSettings() != nullptr) {
        working->GetSettings()->Merge(*settings->GetSettings());
      }
    }
    // The comparison comes after all merging, so it judges the selection as a whole. Stopping here
    // leaves no empty step in the undo history.
    if (!working || isSame(*working)) return;
    change(*working);
    // The scope brackets the calls for all views, so one undo covers them together. An exception
    // from ApplySettings skips the Commit and ends in the handler below.
    RMultiUndoScope bracket(GetRDocument()->GetUndoManager());
    for (RComponentView* view : withText) working->ApplySettings(view);
    bracket.Commit(undoId, redoId);
  } catch (YException code) {
    ReportException(code);
  }
}
