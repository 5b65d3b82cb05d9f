// The commands on a panel as a whole: its backdrop, backdrop colour and border, each
// sent to the document as one undoable action, and the printer test.
#include "RPanel.h"
#include "StringIds.h"

#include "CommandIds.h"
#include "RApplication.h"
#include "RApplicationGlobals.h"
#include "RComponentActions.h"
#include "RComponentDocument.h"
#include "RComponentManager.h"
#include "RComponentView.h"
#include "RDocument.h"
#include "RMFCCommandUI.h"
#include "RPanelView.h"
#include "RPrintManager.h"
#include "RProject.h"
#include "RProjectDocument.h"
#include "RProjectHosts.h"

namespace {

// Adding and replacing carry separate undo names; the handlers choose between them by whether the
// panel already has a border or backdrop.
constexpr YStringID kNewBorderUndo = kStrNewBorderUndo;
constexpr YStringID kReplaceBorderUndo = kStrReplaceBorderUndo;
constexpr YStringID kNewBackdropUndo = kStrNewBackdropUndo;
constexpr YStringID kReplaceBackdropUndo = kStrReplaceBackdropUndo;
// These names serve both to ask whether a component may be added and to fetch its default
// attributes, so both uses must keep the same spelling.
constexpr char kBorderType[] = "Border";
constexpr char kBackdropType[] = "Backdrop";

// Null when there are no application globals or they hold no manager. CanAddComponent and
// OnInsertBorder both test the result before using it.
RComponentManager* GetComponentManager() {
  RApplicationGlobals* globals = RApplication::GetApplicationGlobals();
  return globals != nullptr ? globals->m_pComponentManager : nullptr;
}

// The defaults of the type with the fixed id by which the panel view finds the
// component again.
RComponentAttributes PanelComponentAttributes(const char* componentType, uint32_t uniqueId) {
  RComponentAttributes attributes = MakeDefaultComponentAttributes(componentType);
  attributes.SetUniqueId(uniqueId);
  return attributes;
}

RRealVectorRect AsVectorRect(const RIntRect& rect) { return RRealVectorRect(RRealRect(rect)); }

}  // namespace

// The two border commands share one updater, so they are enabled and disabled together. The
// backdrop colour command has no updater in this map, so OnBackdropColor itself checks that there
// is a view to work on.
void RPanel::BuildCommandMap(RCommandMap<RPanel, RCommandTarget>& map) {
  map.AddHandlerAndUpdater(kCmdTestPrinter, &RPanel::OnTestPrinter, &RPanel::OnUpdateTestPrinter);
  map.AddHandler(kCmdDebug8952, &RPanel::OnNothing);
  map.AddHandlerAndUpdater(kCmdInsertBorder, &RPanel::OnFullPageBorder, &RPanel::UpdateBorderCommand);
  map.AddHandlerAndUpdater(kCmdInsertDefaultBorder, &RPanel::OnInsertBorder, &RPanel::UpdateBorderCommand);
  map.AddHandlerAndUpdater(kCmdInsertBackdrop, &RPanel::OnBackdrop, &RPanel::UpdateBackdropCommand);
  map.AddHandler(kCmdBackdropColor, &RPanel::OnBackdropColor);
  map.AddHandlerAndUpdater(kCmdDeleteBackdrop, &RPanel::OnDeleteBackdrop, &RPanel::OnUpdateDeleteBackdrop);
}

// Bound to kCmdDebug8952, so that command finds a handler here and changes nothing.
void RPanel::OnNothing() {}

void RPanel::OnTestPrinter() {
  RPrintManager::GetPrintManager().PrintTestPage(m_pProject->GetDocument()->GetPrinter(), 1, 1);
}

void RPanel::OnUpdateTestPrinter(RMFCCommandUI& commandUI) {
  commandUI.Enable(RPrintManager::GetPrintManager().CanTestDefaultPrinter());
}

// The project must accept another component of this type and the manager must have the type
// available. Without a manager the answer is false, which greys the command out.
bool RPanel::CanAddComponent(const char* componentType) const {
  const RComponentManager* manager = GetComponentManager();
  return m_pProject->CanInsertComponent(componentType) && manager != nullptr &&
         manager->IsComponentAvailable(componentType);
}

void RPanel::UpdateBorderCommand(RMFCCommandUI& commandUI) { commandUI.Enable(CanAddComponent(kBorderType)); }

void RPanel::UpdateBackdropCommand(RMFCCommandUI& commandUI) { commandUI.Enable(CanAddComponent(kBackdropType)); }

// Enabled only while the panel has a view and that view holds a component with the backdrop id.
void RPanel::OnUpdateDeleteBackdrop(RMFCCommandUI& commandUI) {
  commandUI.Enable(m_pPanelView != nullptr && m_pPanelView->GetBackdropView() != nullptr);
}

// Lets the user pick a border in the main view, then adds it or swaps it for the present one. With
// no view, a parent that is not the main view, or no choice made, it returns before any action is
// sent and the document stays as it was.
void RPanel::OnFullPageBorder() {
  auto* mainView = m_pPanelView != nullptr ? dynamic_cast<RProjectMainView*>(m_pPanelView->GetParentView()) : nullptr;
  if (mainView == nullptr) return;
  RComponentView* old = m_pPanelView->GetBorderView();
  RComponentView* chosen = mainView->ChooseBorder(old, 0);
  if (chosen == nullptr) return;
  chosen->SetBoundingRect(AsVectorRect(GetScaledPanelRect()));
  RComponentDocument* component = chosen->GetComponentDocument();
  // The default attributes replace those the chosen border came with, and bring the fixed id 1000.
  // GetBorderView searches by that id: without it the next call would find no old border and add a
  // second one instead of replacing the first.
  component->SetComponentAttributes(PanelComponentAttributes(kBorderType, RPanelView::kBorderUniqueId));
  RDocument* document = m_pPanelView->GetRDocument();
  RCompositeSelection* selection = &m_pPanelView->GetSelection();
  if (old == nullptr)
    document->SendAction(new RNewComponentAction(component, document, selection, kNewBorderUndo));
  else
    document->SendAction(new RReplaceComponentAction(selection, old->GetComponentDocument(), component,
                                                     kReplaceBorderUndo, false, true));
}

// Asks the user nothing: the manager builds the default border with its document, view, id and
// rectangle in one call, so none of these has to be set afterwards as OnFullPageBorder does.
void RPanel::OnInsertBorder() {
  RComponentManager* manager = GetComponentManager();
  if (manager == nullptr || m_pPanelView == nullptr) return;
  RDocument* document = m_pPanelView->GetRDocument();
  RComponentDocument* border = manager->CreateNewComponent(
      kBorderType, document, m_pPanelView, PanelComponentAttributes(kBorderType, RPanelView::kBorderUniqueId),
      AsVectorRect(GetScaledPanelRect()), false);
  // When no component could be created there is nothing to undo, so no action is sent.
  if (border == nullptr) return;
  document->SendAction(new RNewComponentAction(border, document, &m_pPanelView->GetSelection(), kNewBorderUndo));
}

// Works like OnFullPageBorder, but the choice also depends on the panel's backdrop category, and
// the backdrop is fitted around the panel instead of being given the panel's rectangle.
void RPanel::OnBackdrop() {
  auto* mainView = m_pPanelView != nullptr ? dynamic_cast<RProjectMainView*>(m_pPanelView->GetParentView()) : nullptr;
  if (mainView == nullptr) return;
  RComponentView* old = m_pPanelView->GetBackdropView();
  RComponentView* chosen = mainView->ChooseBackdrop(old, GetBackdropCategory(), 0);
  if (chosen == nullptr) return;
  RComponentDocument* component = chosen->GetComponentDocument();
  RDocument* document = m_pPanelView->GetRDocument();
  component->SetComponentAttributes(PanelComponentAttributes(kBackdropType, RPanelView::kBackdropUniqueId));
  // The parent view and parent document are set before the fit, because FitOutsideParent needs the
  // parent it is to cover.
  chosen->SetParentView(m_pPanelView);
  component->SetParentDocument(document);
  chosen->FitOutsideParent();
  RCompositeSelection* selection = &m_pPanelView->GetSelection();
  // The old backdrop was looked up before the choice; if there was one, it is replaced in a single
  // action, so one undo brings it back.
  if (old == nullptr)
    document->SendAction(new RNewComponentAction(component, document, selection, kNewBackdropUndo));
  else
    document->SendAction(new RReplaceComponentAction(selection, old->GetComponentDocument(), component,
                                                     kReplaceBackdropUndo, false, false));
}

// The current background goes in as the starting colour and the same variable carries the choice
// out. GetBackgroundColor also answers for a panel without a colour of its own, so there is always
// a starting value. A cancelled choice sends nothing.
void RPanel::OnBackdropColor() {
  auto* mainView = m_pPanelView != nullptr ? dynamic_cast<RProjectMainView*>(m_pPanelView->GetParentView()) : nullptr;
  if (mainView == nullptr) return;
  RColor color = m_pPanelView->GetBackgroundColor();
  if (!mainView->ChooseColor(color)) return;
  m_pPanelView->GetRDocument()->SendAction(new RChangePaneViewBackgroundColorAction(m_pPanelView, color));
}

void RPanel::OnDeleteBackdrop() {
  // The updater guards the command; a call without a backdrop still changes nothing.
  RComponentView* backdrop = m_pPanelView != nullptr ? m_pPanelView->GetBackdropView() : nullptr;
  if (backdrop == nullptr) return;
  m_pPanelView->GetRDocument()->SendAction(
      new RDeleteComponentAction(&m_pPanelView->GetSelection(), backdrop->GetComponentDocument()));
}
