// The main view's insert commands: a component of the command's type made through the
// component manager in the current panel, or one chosen in an art chooser, each added
// as one undoable step.
#include "RApplication.h"
#include "RApplicationGlobals.h"
#include "RCalimorDocument.h"
#include "RCalimorView.h"
#include "RComponentActions.h"
#include "RComponentDocument.h"
#include "RComponentManager.h"
#include "RComponentView.h"
#include "RMFCCommandUI.h"
#include "RPanelView.h"

namespace {

// Puts new components into the document in two ways. OnInsertComponent builds one of the command's
// type through the component manager and sends it as an action. The other commands let the user
// choose in a dialog or art chooser and pass the view they get to InsertChosen. The update
// handlers enable their items through CanInsert.
constexpr int32_t kCategoryPage = 0;
constexpr int32_t kImportPage = 2;
constexpr int32_t kFineArtGraphicType = 3;

RComponentManager* GetComponentManager() {
  RApplicationGlobals* globals = RApplication::GetApplicationGlobals();
  return globals != nullptr ? globals->m_pComponentManager : nullptr;
}

}  // namespace

// Both the document and the component manager must accept the type. If either is absent the answer
// is false, so the menu items that depend on it are disabled.
bool RCalimorView::CanInsert(const RMBCString& componentType) const {
  RCalimorDocument* document = GetCalimorDocument();
  const RComponentManager* manager = GetComponentManager();
  return document != nullptr && manager != nullptr && document->CanInsertComponent(componentType) &&
         manager->IsComponentAvailable(componentType);
}

// The component goes centred on the panel's insertion point at its default size.
void RCalimorView::OnInsertComponent(YCommandID command) {
  RPanelView* panelView = GetActivePanelView();
  RComponentManager* manager = GetComponentManager();
  if (panelView == nullptr || manager == nullptr) return;
  RCalimorDocument* document = GetCalimorDocument();
  // A command without a row in the type table yields "SquareGraphic", so the type is not empty
  // here.
  const RMBCString type = FindComponentTypeForCommand(command);
  const RRealSize size = document->GetDefaultObjectSize(type);
  const RRealPoint point = panelView->GetInsertionPoint(size);
  // The point is the centre, so half the size goes to each side. A size of 200 by 100 at point
  // (300, 400) gives left 200, top 350, right 400, bottom 450.
  const RRealRect rect(point.x - size.width * 0.5f, point.y - size.height * 0.5f, point.x + size.width * 0.5f,
                       point.y + size.height * 0.5f);
  RComponentDocument* component = manager->CreateNewComponent(type, document, panelView,
                                                              MakeDefaultComponentAttributes(type),
                                                              RRealVectorRect(rect), false);
  if (component == nullptr) return;
  // Creating the component doesn't record anything for undo; that is the job of this action, whose
  // text depends on the type.
  document->SendAction(
      new RNewComponentAction(component, document, &panelView->GetSelection(), GetNewUndoStringId(type)));
}

void RCalimorView::OnUpdateInsertComponent(RMFCCommandUI& commandUI) {
  commandUI.Enable(CanInsert(FindComponentTypeForCommand(commandUI.GetCommandId())));
}

void RCalimorView::OnInsertArt() { InsertFromArtBrowser(kCategoryPage, 0); }

void RCalimorView::OnUpdateInsertArt(RMFCCommandUI& commandUI) { commandUI.Enable(CanInsert("SquareGraphic")); }

void RCalimorView::OnImportArt() { InsertFromArtBrowser(kImportPage, 0); }

void RCalimorView::OnUpdateImportImage(RMFCCommandUI& commandUI) { commandUI.Enable(CanInsert("Image")); }

void RCalimorView::OnInsertGraphic(YCommandID command) {
  // The command is turned into a type and the type into the chooser's graphic type: 8372 gives
  // "RowGraphic", which gives 4.
  InsertFromArtBrowser(kCategoryPage, shell::GetGraphicTypeForComponentType(FindComponentTypeForCommand(command)));
}

void RCalimorView::OnInsertFineArt() { InsertFromArtBrowser(kCategoryPage, kFineArtGraphicType); }

// False is what EditLine passes for a line that isn't a "VerticalLine", so the chooser starts with
// horizontal lines.
void RCalimorView::OnInsertLine() { InsertChosen(ChooseLine(nullptr, false)); }

void RCalimorView::OnInsertPhotoFrame() { InsertChosen(ChoosePhotoFrame(nullptr)); }

// With a null view EditHeadline skips its in-place branch, so this reaches the same dialog as
// OnHeadlineDialog.
void RCalimorView::OnInsertHeadline() { InsertChosen(EditHeadline(nullptr, kKeyboard, RRealPoint(0, 0), 0)); }

void RCalimorView::OnHeadlineDialog() { InsertChosen(RunHeadlineDialog(nullptr)); }

void RCalimorView::OnNothing() {}

void RCalimorView::InsertFromArtBrowser(int32_t page, int32_t graphicType) {
  InsertChosen(ChooseArt(nullptr, page, graphicType, false));
}

void RCalimorView::InsertChosen(RComponentView* chosen) {
  RCalimorDocument* document = GetCalimorDocument();
  // A null view is how the choosers report that nothing was chosen; the document is then left as
  // it was.
  if (chosen == nullptr || document == nullptr) return;
  document->InsertComponentAtInsertionPoint(chosen->GetComponentDocument(), true);
}

