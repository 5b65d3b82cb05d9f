// A view that holds component views on a background of its own (a panel, a group,
// a control's canvas). When it goes it asks each child's document to delete that
// child's view. Its command map answers the framework's edit, arrange, tint and
// colour commands for its selection (RPaneViewCommands.h).
#pragma once

#include <functional>
#include <optional>

#include "RCommandMap.h"
#include "RUndoableAction.h"
#include "RView.h"

class RPaneView : public RView {
 public:
  RPaneView(RDocument* document, RView* parent);
  ~RPaneView() override;

  RCommandMapBase* GetRCommandMap() override;

  bool HasBackgroundColor() const { return m_BackgroundColor.has_value(); }
  // The pane's own colour; none when it has none.
  RColor GetBackgroundColor() const override;
  // A transparent colour removes the pane's own colour.
  void SetBackgroundColor(const RColor& color);

  // The bleed: how far the pane's drawing runs past its edges, in local units.
  bool HasPaneBleed() const { return m_Bleed.width != 0.0f || m_Bleed.height != 0.0f; }
  const RRealSize& GetPaneBleed() const { return m_Bleed; }
  void SetPaneBleed(const RRealSize& bleed) { m_Bleed = bleed; }

  // Fills an ellipse of the pane's size with its background colour (round labels).
  void RenderRoundBackground(RDrawingSurface& surface, const R2dTransform& transform, const RIntRect& rect);
  // True while keyboard input waits for the pane's window.
  bool IsKeyEventPending() const;
  // Makes this component the one being edited in its parent.
  void ActivateView();
  // Clips the surface to the pane's useable area under the transform.
  virtual void SetClipRegion(RDrawingSurface& surface, const R2dTransform& transform);
  // True when a rectangle of local units meets the viewable area.
  bool RectInView(const RRealRect& rect) const;

  void RenderBackground(RDrawingSurface& surface, const R2dTransform& transform, const RIntRect& rect) override;

  // Stores the pane's own data and then each child view in z-order ('CVEW' chunks
  // naming the component's index in the document). Reading makes the views again
  // through their documents; an index or count that does not fit throws
  // kErrDamagedFile.
  void Read(RChunkStorage& storage, EReadReason reason) override;
  void Write(RChunkStorage& storage, EWriteReason reason) override;

  static RCommandMap<RPaneView, RCommandTarget> m_CommandMap;

  // A child view whose document takes the data, else this pane for component data.
  RView* GetLowestViewSupportingData(RDataTransferSource& source, const RRealPoint& point,
                                     RRealPoint& localPoint) override;
  // Components dragged in: moved by default, copied with Control.
  uint32_t OnXDragEnter(RDataTransferSource& source, uint32_t keyFlags, const RRealPoint& point) override;
  uint32_t OnXDragOver(RDataTransferSource& source, uint32_t keyFlags, const RRealPoint& point) override;
  // Moves the selection when the drag started here, else pastes the components
  // centred at the point; one undo step either way.
  bool OnXDrop(RDataTransferSource& source, const RRealPoint& point, uint32_t effect) override;
  RAction* GetDragDropDeleteAction() override;
  // Drags the selection from a press point; the effect (the selection is deleted here
  // when it moved to another view).
  uint32_t DoDragDrop(const RRealPoint& point, uint8_t flag, uint32_t allowedEffects);

  // Where "paste here" puts what it pastes (set by the context menu).
  void SetContextPoint(const RRealPoint& point) { m_ContextPoint = point; }
  void OnXContextMenu(const RRealPoint& point) override;

 protected:
  // The component being edited in place, first to be offered every command.
  RCommandTarget* GetActiveComponentTarget();

 private:
  static void BuildCommandMap(RCommandMap<RPaneView, RCommandTarget>& map);
  void DeleteComponentViews();
  // Each sends one undoable action to the document (or does nothing when nothing
  // applies); copy only fills the clipboard.
  void OnEditCut();
  void OnEditCopy();
  void OnEditPaste();
  void OnEditClear();
  void OnEditSelectAll();
  void OnEditDuplicate();
  void OnEditObject();
  void OnEditPasteHere();
  void OnUnselectAll();
  void OnPasteInPlace();
  void OnOrder(YCommandID commandId);
  void OnLock();
  void OnRotate(YCommandID commandId);
  void OnCenter();
  void OnFitToPage();
  void OnScaleToPanel();
  void OnTint(YCommandID commandId);
  void OnGroup();
  void OnFixedColor(YCommandID commandId);
  void OnUpdateFixedColor(RMFCCommandUI& commandUI);
  void OnUpdateGroup(RMFCCommandUI& commandUI);
  void OnUpdateNeedsSelection(RMFCCommandUI& commandUI);
  void OnUpdateNeedsEditableSelection(RMFCCommandUI& commandUI);
  void OnUpdatePaste(RMFCCommandUI& commandUI);
  void OnUpdateSelectAll(RMFCCommandUI& commandUI);
  void OnUpdateEditObject(RMFCCommandUI& commandUI);
  void OnUpdateOrder(RMFCCommandUI& commandUI);
  void OnUpdateLock(RMFCCommandUI& commandUI);
  void OnUpdateTint(RMFCCommandUI& commandUI);
  void PasteFrom(RDataTransferSource& source, const RRealSize& offset, YStringID undoStringId);
  // Data of another program (a picture): a new component of the type a plug-in names
  // for it, centred in the useable area, placed in one undoable step. False when no
  // plug-in takes the data.
  bool PasteForeignData(RDataTransferSource& source, YStringID undoStringId);
  void SendPlacement(YStringID undoStringId, const std::function<RRealVectorRect(RComponentView&)>& placement);

  std::optional<RColor> m_BackgroundColor;
  RRealSize m_Bleed;
  RRealPoint m_ContextPoint;
};
