// The pane view's own commands: edit, arrange and tint over its selection. The
// component being edited in place is offered every command first.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "CommandIds.h"
#include "RClipboardDataSource.h"
#include "RClipboardDataTarget.h"
#include "RColorSettingsInterface.h"
#include "RComponentActions.h"
#include "RComponentDocument.h"
#include "RComponentTransfer.h"
#include "RComponentView.h"
#include "RDocument.h"
#include "RDragDrop.h"
#include "RGroupActions.h"
#include "RMFCCommandUI.h"
#include "RMemoryDataTransfer.h"
#include "RPaneView.h"
#include "RSelectionActions.h"

namespace {

// Pasted and duplicated components land this far down and right of their originals.
constexpr float kPasteOffset = 360.0f;

// A locked component counts as immovable even when its attributes allow moving.
bool IsMovable(const RComponentView* view) {
  return view->GetComponentAttributes().IsMovable() && !view->GetComponentAttributes().IsLocked();
}

std::vector<RComponentView*> SelectedViews(const RCompositeSelection& selection) {
  std::vector<RComponentView*> views;
  for (RComponentView* view : selection.GetViews()) views.push_back(view);
  return views;
}

}  // namespace

void RPaneView::BuildCommandMap(RCommandMap<RPaneView, RCommandTarget>& map) {
  map.AddRoute(&RPaneView::GetActiveComponentTarget);
  map.AddHandlerAndUpdater(kCmdEditCut, &RPaneView::OnEditCut, &RPaneView::OnUpdateNeedsEditableSelection);
  map.AddHandlerAndUpdater(kCmdEditCopy, &RPaneView::OnEditCopy, &RPaneView::OnUpdateNeedsSelection);
  map.AddHandlerAndUpdater(kCmdEditPaste, &RPaneView::OnEditPaste, &RPaneView::OnUpdatePaste);
  map.AddHandlerAndUpdater(kCmdEditClear, &RPaneView::OnEditClear, &RPaneView::OnUpdateNeedsEditableSelection);
  map.AddHandlerAndUpdater(kCmdEditSelectAll, &RPaneView::OnEditSelectAll, &RPaneView::OnUpdateSelectAll);
  map.AddHandlerAndUpdater(kCmdEditDuplicate, &RPaneView::OnEditDuplicate, &RPaneView::OnUpdateNeedsSelection);
  map.AddHandlerAndUpdater(kCmdEditObject, &RPaneView::OnEditObject, &RPaneView::OnUpdateEditObject);
  map.AddHandlerAndUpdater(kCmdEditDeleteSelection, &RPaneView::OnEditClear,
                           &RPaneView::OnUpdateNeedsEditableSelection);
  map.AddHandlerAndUpdater(kCmdEditPasteOnPage, &RPaneView::OnEditPasteHere, &RPaneView::OnUpdatePaste);
  // This command and the next have no names of their own and are numbered from
  // kCmdEditPasteOnPage, so the two ids after it must stay free.
  map.AddHandlerAndUpdater(kCmdEditPasteOnPage + 1, &RPaneView::OnUnselectAll, &RPaneView::OnUpdateNeedsSelection);
  map.AddHandlerAndUpdater(kCmdEditPasteOnPage + 2, &RPaneView::OnPasteInPlace, &RPaneView::OnUpdatePaste);
  // A range covers every id between its ends and passes the id to the handler, so the order
  // commands must stay consecutive, as must the rotate, tint and fixed colour ones.
  map.AddRange(kCmdBringForward, kCmdSendToBack, &RPaneView::OnOrder, &RPaneView::OnUpdateOrder);
  map.AddHandlerAndUpdater(kCmdLock, &RPaneView::OnLock, &RPaneView::OnUpdateLock);
  map.AddRange(kCmdRotateRight, kCmdRotateLeft, &RPaneView::OnRotate, &RPaneView::OnUpdateNeedsEditableSelection);
  map.AddHandlerAndUpdater(kCmdCenterOnPage, &RPaneView::OnCenter, &RPaneView::OnUpdateNeedsEditableSelection);
  map.AddHandlerAndUpdater(kCmdFitToPage, &RPaneView::OnFitToPage, &RPaneView::OnUpdateNeedsEditableSelection);
  map.AddHandlerAndUpdater(kCmdScaleToPanel, &RPaneView::OnScaleToPanel, &RPaneView::OnUpdateNeedsEditableSelection);
  map.AddRange(kCmdTintFirst, kCmdTintLast, &RPaneView::OnTint, &RPaneView::OnUpdateTint);
  map.AddHandlerAndUpdater(kCmdGroup, &RPaneView::OnGroup, &RPaneView::OnUpdateGroup);
  map.AddRange(kCmdFixedColorFirst, kCmdFixedColorLast, &RPaneView::OnFixedColor, &RPaneView::OnUpdateFixedColor);
}

RCommandTarget* RPaneView::GetActiveComponentTarget() { return GetActiveComponent(); }

void RPaneView::OnXContextMenu(const RRealPoint& point) { SetContextPoint(point); }

void RPaneView::OnEditCut() {
  RClipboardDataTarget clipboard;
  // The copy has to come before the delete, which takes the selected components out of the
  // document.
  framework::CopyComponents(GetSelection().GetViews(), clipboard);
  RDocument* document = GetRDocument();
  if (document != nullptr) document->SendAction(new RDeleteSelectionAction(&GetSelection(), kUndoCutStringId));
}

void RPaneView::OnEditCopy() {
  if (GetSelection().IsEmpty()) return;
  RClipboardDataTarget clipboard;
  framework::CopyComponents(GetSelection().GetViews(), clipboard);
}

void RPaneView::OnEditPaste() {
  RClipboardDataSource clipboard;
  PasteFrom(clipboard, RRealSize(kPasteOffset, kPasteOffset), kUndoPasteStringId);
}

void RPaneView::OnPasteInPlace() {
  RClipboardDataSource clipboard;
  PasteFrom(clipboard, RRealSize(0.0f, 0.0f), kUndoPasteStringId);
}

void RPaneView::OnEditPasteHere() {
  RClipboardDataSource clipboard;
  RDocument* document = GetRDocument();
  if (document == nullptr) return;
  std::vector<std::unique_ptr<RComponentDocument>> pasted = framework::PasteComponents(clipboard, this);
  if (pasted.empty()) return;
  // A lone component is one action and so already one undo step. Several are bracketed below so
  // that a single undo takes them all back, and they go without the selection.
  if (pasted.size() == 1) {
    document->SendAction(new RPasteComponentHereAction(document, pasted.front().release(), m_ContextPoint,
                                                       &GetSelection()));
    return;
  }
  RMultiUndoScope bracket(document->GetUndoManager());
  for (std::unique_ptr<RComponentDocument>& component : pasted) {
    // Each component gets the same point, so several pasted together are not spread out.
    document->SendAction(new RPasteComponentHereAction(document, component.release(), m_ContextPoint, nullptr));
  }
  bracket.Commit(kUndoPasteStringId, kUndoPasteStringId + 1);
}

// Shared by paste, paste in place and duplicate, which differ in source, offset and undo text.
// Data that holds no components falls through to PasteForeignData.
void RPaneView::PasteFrom(RDataTransferSource& source, const RRealSize& offset, YStringID undoStringId) {
  RDocument* document = GetRDocument();
  if (document == nullptr) return;
  std::vector<std::unique_ptr<RComponentDocument>> pasted = framework::PasteComponents(source, this);
  if (pasted.empty()) {
    PasteForeignData(source, undoStringId);
    return;
  }
  RMultiUndoScope bracket(document->GetUndoManager());
  RArray<RComponentView*> views;
  for (std::unique_ptr<RComponentDocument>& component : pasted) {
    // The view is looked up and moved while the component is still held here; the action then
    // takes ownership through release. Moving first means the action brings in a component already
    // at its final place, with no separate move to undo.
    RComponentView* view = framework::FindViewIn(component.get(), this);
    if (view != nullptr) {
      view->Offset(offset, false);
      views.InsertAtEnd(view);
    }
    document->SendAction(new RNewComponentAction(component.release(), document, nullptr, undoStringId));
  }
  bracket.Commit(undoStringId, undoStringId + 1);
  // Selecting waits until all the actions have run, since the views join the pane through them. A
  // component with no view in this pane is still pasted but not selected.
  GetSelection().SetSelection(views);
}

bool RPaneView::PasteForeignData(RDataTransferSource& source, YStringID undoStringId) {
  RDocument* document = GetRDocument();
  if (document == nullptr) return false;
  const RRealRect area = GetUseableArea(false);
  // The starting box is a square with half the shorter side of the usable area: 12000 by 15000
  // gives 6000. The lower limit of 1 keeps a tiny or empty area from giving a box without size.
  const float side = std::max(1.0f, std::min(area.Width(), area.Height()) / 2);
  std::unique_ptr<RComponentDocument> component =
      framework::PasteForeignData(source, document, this, RRealRect(0, 0, side, side));
  RComponentView* view = component != nullptr ? framework::FindViewIn(component.get(), this) : nullptr;
  // Without a view for this pane nothing has been sent yet, and the unique_ptr discards the
  // component.
  if (view == nullptr) return false;
  const RRealPoint centre = view->GetBoundingRect().GetCenterPoint();
  // The offset is the area's centre minus the view's own centre. With an area from 0 to 12000 and
  // a view centred on 3000, the view moves 3000 to the right.
  view->Offset(RRealSize(area.left + area.Width() / 2 - centre.x, area.top + area.Height() / 2 - centre.y), false);
  RMultiUndoScope bracket(document->GetUndoManager());
  document->SendAction(new RNewComponentAction(component.release(), document, nullptr, undoStringId));
  bracket.Commit(undoStringId, undoStringId + 1);
  RArray<RComponentView*> views;
  views.InsertAtEnd(view);
  GetSelection().SetSelection(views);
  return true;
}

void RPaneView::OnEditClear() {
  RDocument* document = GetRDocument();
  if (document != nullptr && !GetSelection().IsEmpty()) document->SendAction(new RDeleteSelectionAction(&GetSelection()));
}

void RPaneView::OnEditSelectAll() {
  RArray<RComponentView*> views;
  for (RComponentView* view : ComponentViews()) {
    if (view->GetComponentAttributes().IsSelectable()) views.InsertAtEnd(view);
  }
  GetSelection().SetSelection(views);
}

void RPaneView::OnUnselectAll() { GetSelection().UnselectAll(); }

void RPaneView::OnEditDuplicate() {
  if (GetSelection().IsEmpty()) return;
  // Duplicating goes through a transfer in memory, so whatever the user has on the clipboard stays
  // there.
  RMemoryDataTransfer transfer;
  framework::CopyComponents(GetSelection().GetViews(), transfer);
  PasteFrom(transfer, RRealSize(kPasteOffset, kPasteOffset), kUndoDuplicateStringId);
}

void RPaneView::OnEditObject() {
  if (GetSelection().Count() != 1) return;
  RComponentView* view = GetSelection().GetSelectedView();
  CallEditComponent(view, kMenuCommand, view->GetBoundingRect().GetCenterPoint());
}

void RPaneView::OnOrder(YCommandID commandId) {
  RDocument* document = GetRDocument();
  if (document == nullptr || GetSelection().IsEmpty()) return;
  const RArray<RComponentView*> order = GetZOrderState();
  RArray<RComponentView*> selected;
  RArray<RComponentView*> others;
  // Splitting the list this way keeps the relative order within both halves. The end of the list
  // is the front, so bringing to front appends the selected views and sending to back puts them
  // first.
  for (RComponentView* view : order) (GetSelection().IsSelected(view) ? selected : others).InsertAtEnd(view);
  RArray<RComponentView*> result;
  switch (commandId) {
    case kCmdBringToFront:
      result = others;
      for (RComponentView* view : selected) result.InsertAtEnd(view);
      break;
    case kCmdSendToBack:
      result = selected;
      for (RComponentView* view : others) result.InsertAtEnd(view);
      break;
    case kCmdBringForward:
    case kCmdSendBackward: {
      result = order;
      const bool forward = commandId == kCmdBringForward;
      const int32_t count = result.Count();
      // Each selected view swaps with its unselected neighbour in the direction asked.
      if (forward) {
        // Scanning from the front lets a selected block move one place as a whole. With A and B
        // selected, A B C D becomes A C B D and then C A B D. The other direction would carry a
        // view past every neighbour in one go. A block already in front finds no unselected
        // neighbour and stays.
        for (int32_t i = count - 2; i >= 0; --i) {
          if (GetSelection().IsSelected(result[i]) && !GetSelection().IsSelected(result[i + 1])) {
            std::swap(result[i], result[i + 1]);
          }
        }
      } else {
        // The mirror case scans from the back: with C and D selected, A B C D becomes A C B D and
        // then A C D B.
        for (int32_t i = 1; i < count; ++i) {
          if (GetSelection().IsSelected(result[i]) && !GetSelection().IsSelected(result[i - 1])) {
            std::swap(result[i], result[i - 1]);
          }
        }
      }
      break;
    }
    default: return;
  }
  document->SendAction(new RZOrderAction(this, result, kUndoOrderStringId));
}

void RPaneView::OnLock() {
  RDocument* document = GetRDocument();
  if (document == nullptr || GetSelection().IsEmpty()) return;
  // One view decides for the whole selection: if it is unlocked all are locked, otherwise all are
  // unlocked. A mixed selection therefore ends up in a single state.
  const bool lock = !GetSelection().GetSelectedView()->GetComponentAttributes().IsLocked();
  document->SendAction(new RLockSelectionAction(GetSelection(), lock));
}

// Asks the callback for the new rectangle of each movable view, then sends all of them as one
// action, so one undo restores the lot. The callback computes and must leave the view as it found
// it, because the action makes the real change. Locked views are skipped, and no action is sent if
// none remain.
void RPaneView::SendPlacement(YStringID undoStringId,
                              const std::function<RRealVectorRect(RComponentView&)>& placement) {
  RDocument* document = GetRDocument();
  if (document == nullptr) return;
  std::vector<RTransformSelectionAction::Placement> placements;
  for (RComponentView* view : GetSelection().GetViews()) {
    if (IsMovable(view)) placements.push_back({view, placement(*view)});
  }
  if (!placements.empty()) document->SendAction(new RTransformSelectionAction(std::move(placements), undoStringId));
}

void RPaneView::OnRotate(YCommandID commandId) {
  // A quarter turn is half of pi, negative for right and positive for left.
  const float angle = (commandId == kCmdRotateRight ? -0.5f : 0.5f) * std::numbers::pi_v<float>;
  SendPlacement(kUndoRotateStringId, [angle](RComponentView& view) {
    RRealVectorRect rect = view.GetBoundingRect();
    // A view that cannot rotate returns its present rectangle, so it takes part in the action
    // without changing.
    if (view.GetComponentAttributes().IsRotatable()) rect.RotateAboutCenter(angle);
    return rect;
  });
}

void RPaneView::OnCenter() {
  const RRealRect area = GetUseableArea(false);
  const RRealPoint middle((area.left + area.right) * 0.5f, (area.top + area.bottom) * 0.5f);
  SendPlacement(kUndoCenterStringId, [middle](RComponentView& view) {
    RRealVectorRect rect = view.GetBoundingRect();
    const RRealPoint centre = rect.GetCenterPoint();
    // Each view is centred by itself, so several selected views end up sharing one centre instead
    // of keeping their layout.
    rect.Offset(RRealPoint(middle.x - centre.x, middle.y - centre.y));
    return rect;
  });
}

void RPaneView::OnFitToPage() {
  SendPlacement(kUndoFitStringId, [](RComponentView& view) {
    const RRealVectorRect old = view.GetBoundingRect();
    // The fitted rectangle is found by fitting the view for real and reading the result. The old
    // rectangle is put back before returning, so that the action starts from the original
    // placement and undo has it to return to.
    view.FitInsideParent();
    RRealVectorRect fitted = view.GetBoundingRect();
    view.SetBoundingRect(old);
    return fitted;
  });
}

void RPaneView::OnScaleToPanel() {
  SendPlacement(kUndoFitStringId, [](RComponentView& view) {
    const RRealVectorRect old = view.GetBoundingRect();
    // Measured and put back as in OnFitToPage, but with FitToParent as the fitting rule.
    view.FitToParent();
    RRealVectorRect fitted = view.GetBoundingRect();
    view.SetBoundingRect(old);
    return fitted;
  });
}

void RPaneView::OnTint(YCommandID commandId) {
  RDocument* document = GetRDocument();
  if (document == nullptr) return;
  std::vector<RComponentView*> views;
  uint32_t interfaceId = 0;
  for (RComponentView* view : SelectedViews(GetSelection())) {
    // The view itself says which interface serves a command, so views that answer with another
    // interface, or none, are left out of the tint.
    if (view->GetInterfaceId(commandId, interfaceId) && interfaceId == kTintInterfaceId) views.push_back(view);
  }
  // Tints go in steps of ten by position in the range: the first command gives 10 and the third
  // 30. OnUpdateTint repeats this formula for its check mark, so both must change together.
  const uint32_t tint = (commandId - kCmdTintFirst + 1) * 10;
  if (!views.empty()) document->SendAction(new RTintSelectionAction(std::move(views), tint));
}

void RPaneView::OnUpdateNeedsSelection(RMFCCommandUI& commandUI) { commandUI.Enable(!GetSelection().IsEmpty()); }

void RPaneView::OnUpdateNeedsEditableSelection(RMFCCommandUI& commandUI) {
  bool any = false;
  // One movable view is enough to enable the command, even when others in the selection are
  // locked.
  for (RComponentView* view : GetSelection().GetViews()) any = any || IsMovable(view);
  commandUI.Enable(any);
}

void RPaneView::OnUpdatePaste(RMFCCommandUI& commandUI) {
  RClipboardDataSource clipboard;
  RMBCString type;
  // Either kind of data enables pasting, matching PasteFrom, which tries components first and
  // foreign data second.
  commandUI.Enable(clipboard.IsFormatAvailable(framework::ComponentDataFormat()) ||
                   framework::FindForeignDataFormat(clipboard, type) != 0);
}

void RPaneView::OnUpdateSelectAll(RMFCCommandUI& commandUI) { commandUI.Enable(GetNumComponents() > 0); }

void RPaneView::OnUpdateEditObject(RMFCCommandUI& commandUI) {
  // The count is tested first, so the selected view is not asked for its attributes when nothing
  // is selected.
  commandUI.Enable(GetSelection().Count() == 1 &&
                   GetSelection().GetSelectedView()->GetComponentAttributes().IsEditable());
}

void RPaneView::OnUpdateOrder(RMFCCommandUI& commandUI) {
  commandUI.Enable(!GetSelection().IsEmpty() && GetNumComponents() > 1);
}

void RPaneView::OnUpdateLock(RMFCCommandUI& commandUI) {
  const RComponentView* view = GetSelection().GetSelectedView();
  commandUI.Enable(view != nullptr && view->GetComponentAttributes().CanChangeLockState());
  commandUI.SetCheck(view != nullptr && view->GetComponentAttributes().IsLocked() ? 1 : 0);
}

void RPaneView::OnUpdateTint(RMFCCommandUI& commandUI) {
  const RComponentView* view = GetSelection().GetSelectedView();
  uint32_t interfaceId = 0;
  // The interface id is compared only after the view has reported one; otherwise it would still
  // hold its starting 0.
  const bool served = view != nullptr && view->GetInterfaceId(commandUI.GetCommandId(), interfaceId) &&
                      interfaceId == kTintInterfaceId;
  commandUI.Enable(served);
  const uint32_t tint = (commandUI.GetCommandId() - kCmdTintFirst + 1) * 10;
  commandUI.SetCheck(served && view->GetComponentDocument()->GetTint() == tint ? 1 : 0);
}

void RPaneView::OnGroup() {
  RDocument* document = GetRDocument();
  if (document == nullptr) return;
  // The same command works both ways: a single selected group is taken apart, and anything else is
  // grouped. OnUpdateGroup uses the same test, so the command is enabled for the case that will
  // run.
  if (GetSelection().Count() == 1 && framework::IsGroup(*GetSelection().GetSelectedView())) {
    document->SendAction(new RUngroupAction(document, &GetSelection()));
  } else {
    document->SendAction(new RGroupSelectionAction(document, &GetSelection()));
  }
}

void RPaneView::OnUpdateGroup(RMFCCommandUI& commandUI) {
  const bool ungroup = GetSelection().Count() == 1 && framework::IsGroup(*GetSelection().GetSelectedView());
  int32_t movable = 0;
  for (RComponentView* view : GetSelection().GetViews()) movable += IsMovable(view) ? 1 : 0;
  // Grouping needs two movable views. Three selected with one locked still count as two and enable
  // it; two with one locked do not.
  commandUI.Enable(ungroup || movable >= 2);
}

namespace {

// The selected views that serve a colour command through the colour settings interface.
std::vector<RComponentView*> ColorViews(const RCompositeSelection& selection, YCommandID commandId) {
  std::vector<RComponentView*> views;
  uint32_t interfaceId = 0;
  for (RComponentView* view : selection.GetViews()) {
    if (view->GetInterfaceId(commandId, interfaceId) && interfaceId == kColorSettingsInterfaceId) {
      views.push_back(view);
    }
  }
  return views;
}

}  // namespace

void RPaneView::OnFixedColor(YCommandID commandId) {
  RDocument* document = GetRDocument();
  RSolidColor color;
  // An id without a fixed colour ends here, before the selection is looked at.
  if (document == nullptr || !RColorSettingsInterface::GetFixedColor(commandId, color)) return;
  std::vector<RComponentView*> views = ColorViews(GetSelection(), commandId);
  if (!views.empty()) document->SendAction(new RColorSelectionAction(std::move(views), RColor(color)));
}

void RPaneView::OnUpdateFixedColor(RMFCCommandUI& commandUI) {
  // Uses the same filter as OnFixedColor, so the command is enabled exactly when some selected
  // view would take the colour.
  commandUI.Enable(!ColorViews(GetSelection(), commandUI.GetCommandId()).empty());
}

RView* RPaneView::GetLowestViewSupportingData(RDataTransferSource& source, const RRealPoint& point,
                                              RRealPoint& localPoint) {
  // The base search goes first, so a view it finds gets the data ahead of the pane. The pane steps
  // in for component data alone, with the point unchanged because it is already in its own
  // coordinates.
  if (RView* taker = RView::GetLowestViewSupportingData(source, point, localPoint)) return taker;
  if (!source.IsFormatAvailable(framework::ComponentDataFormat())) return nullptr;
  localPoint = point;
  return this;
}

uint32_t RPaneView::OnXDragEnter(RDataTransferSource& source, uint32_t keyFlags, const RRealPoint& point) {
  return OnXDragOver(source, keyFlags, point);
}

uint32_t RPaneView::OnXDragOver(RDataTransferSource& source, uint32_t keyFlags, const RRealPoint&) {
  if (!source.IsFormatAvailable(framework::ComponentDataFormat())) return kDropEffectNone;
  // Dragging moves by default and copies while Control is held. The source acts on this effect
  // once the drop is done.
  return (keyFlags & kDragControlKey) != 0 ? kDropEffectCopy : kDropEffectMove;
}

bool RPaneView::OnXDrop(RDataTransferSource& source, const RRealPoint& point, uint32_t effect) {
  RDocument* document = GetRDocument();
  if (document == nullptr) return false;
  RDragDropInfo info;
  // A move that began in this pane shifts the selected views in place, which keeps the same
  // components. The drag info is read only for a move, and its view pointer tells whether the drag
  // started here.
  if (effect == kDropEffectMove && info.Paste(source) && info.GetView() == this) {
    const RRealPoint from = info.GetPoint();
    SendPlacement(kUndoMoveStringId, [&](RComponentView& view) {
      RRealVectorRect rect = view.GetBoundingRect();
      // The shift is the drop point minus the grab point: grabbed at 100, 100 and dropped at 400,
      // 250, each view moves by 300, 150.
      rect.Offset(RRealPoint(point.x - from.x, point.y - from.y));
      return rect;
    });
    return true;
  }
  // A copy, or a move from elsewhere, pastes new components. For a move, the pane that started the
  // drag removes the originals in DoDragDrop.
  std::vector<std::unique_ptr<RComponentDocument>> pasted = framework::PasteComponents(source, this);
  if (pasted.empty()) return false;
  RMultiUndoScope bracket(document->GetUndoManager());
  for (std::unique_ptr<RComponentDocument>& component : pasted) {
    document->SendAction(new RPasteComponentHereAction(document, component.release(), point, nullptr));
  }
  bracket.Commit(kUndoPasteStringId, kUndoPasteStringId + 1);
  return true;
}

RAction* RPaneView::GetDragDropDeleteAction() {
  // With nothing selected there is no action, so callers must expect null.
  return GetSelection().IsEmpty() ? nullptr : new RDeleteSelectionAction(&GetSelection(), kUndoMoveStringId);
}

uint32_t RPaneView::DoDragDrop(const RRealPoint& point, uint8_t flag, uint32_t allowedEffects) {
  if (GetSelection().IsEmpty()) return kDropEffectNone;
  RDragDropDataTarget target;
  framework::CopyComponents(GetSelection().GetViews(), target);
  // OnXDrop reads this view and point back to recognise a drag within one pane and to work out the
  // distance.
  RDragDropInfo(this, point, GetSelection().GetBoundingRect().GetSize(), flag != 0).Copy(target);
  const uint32_t effect = target.DoDragDrop(allowedEffects);
  // The originals are deleted only after a move to another view. On a drop back into this pane
  // OnXDrop has already shifted them, and deleting would remove the moved components themselves.
  if (effect == kDropEffectMove && target.GetDropTargetView() != this && GetRDocument() != nullptr) {
    GetRDocument()->SendAction(GetDragDropDeleteAction());
  }
  return effect;
}
