// The view of one text component: it owns the engine column that lays out the
// document's text stream, fits it to the component (a plain block, or a region for
// a shape and the strip below the block), scrolls the text while the component is
// edited, and keeps what the document's rendering reads: colours, shapes, the
// scroll offset and the draw context in use.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "R2dTransform.h"
#include "RColor.h"
#include "RCommandMap.h"
#include "RComponentView.h"
#include "RDataTransfer.h"
#include "RList.h"
#include "RPath.h"
#include "RRect.h"
#include "RTextMergeField.h"

class RCharacterSettings;
class RQuarrowDrawContext;
class RTextDocument;
class RTextViewSettings;
class RTextUndoableAction;
class scColumn;
struct scKeyRecord;
struct scTextLocation;
class RLineSpaceSettings;
class RParagraphSettings;
class RPopupMenu;

class RTextView : public RComponentView {
 public:
  static constexpr int32_t kMinScaledFontSize = 80;
  // Layout and scrolling, local units.
  static constexpr int32_t kTextBottomInset = 144;
  static constexpr int32_t kSliverHeight = 72;
  static constexpr int32_t kRegionExtraHeight = 11520;
  static constexpr int32_t kWrapInsetNormal = -360;
  static constexpr int32_t kWrapInsetWide = -503;
  static constexpr int32_t kWrapInsetNarrow = -216;
  static constexpr int32_t kScrollExtra = 360;
  static constexpr int32_t kRelayoutMargin = 2880;
  static constexpr int32_t kPlainColumnHeight = 2147483647;
  // Wrap modes: around every overlapping component, around those above the block
  // only, or through them all.
  static constexpr int32_t kWrapAll = 0;
  static constexpr int32_t kWrapAbove = 1;
  static constexpr int32_t kWrapIgnore = 2;

  // Throws 61457 when the engine refuses the column or the first layout fails.
  RTextView(const RVectorRect<float>& rect, RComponentDocument* document, RView* parent);
  ~RTextView() override;

  RTextDocument* GetTextDocument() const;
  scColumn* GetColumn() const { return m_pColumn; }

  // --- What the document's rendering and the host read.
  RRealRect GetTextRect() const { return m_TextRect; }
  RRealPoint GetScrollOffset() const { return m_ScrollOffset; }
  const R2dTransform& GetActivationTransform() const { return m_ActivationTransform; }
  bool GetBlockBackground(RColor& colour) const;
  bool GetBlockFrameColor(RColor& colour) const;
  // The path, or null when it holds no points.
  const RPath* GetFlowShape() const;
  const RPath* GetOutlineShape() const;
  const RList<RPath*>& GetAvoidancePaths() const { return m_AvoidancePaths; }
  RQuarrowDrawContext* GetDrawContext() const { return m_pDrawContext; }
  void SetDrawContext(RQuarrowDrawContext* context) { m_pDrawContext = context; }
  bool IsMergePreview() const { return m_fMergePreview; }
  void SetMergePreview(bool on) { m_fMergePreview = on; }
  void SetKeepSelection(bool keep) { m_fKeepSelection = keep; }
  bool IsScrollMode() const { return m_fScrollMode; }
  void SetScrollMode(bool on) { m_fScrollMode = on; }
  bool IsPrintingMode() const { return m_fPrintingMode; }
  void SetPrintingMode(bool on) { m_fPrintingMode = on; }
  bool HasOverflow() const { return m_fOverflow; }
  int32_t GetRegionHeight() const { return m_RegionHeight; }

  // --- Block settings.
  // The view's values, and the document's hyphenation switch; all uniform.
  void GetTextBlockSettings(RTextViewSettings& settings) const;
  // The values the record's mask names; every text block of the panel is laid out again.
  void SetTextBlockSettings(const RTextViewSettings& settings);
  // At a caret the settings wait for the next typed text; over a selection they go
  // through an undoable action. An inactive block changes all of its text.
  void ApplyCharacterSettings(const RCharacterSettings& settings);
  void SetBlockBackground(bool on, const RColor& colour) {
    m_fHasBackground = on;
    m_BackgroundColor = colour;
  }
  void SetBlockFrameColor(bool on, const RColor& colour) {
    m_fHasFrameColor = on;
    m_FrameColor = colour;
  }
  int32_t GetVerticalPlacement() const { return m_VerticalPlacement; }
  void SetVerticalPlacement(int32_t placement) { m_VerticalPlacement = placement; }
  int32_t GetWrapMode() const { return m_WrapMode; }
  void SetWrapMode(int32_t mode) { m_WrapMode = mode; }
  int32_t GetWrapDistance() const { return m_WrapDistance; }
  void SetWrapDistance(int32_t distance) { m_WrapDistance = distance; }
  uint16_t GetShapeId() const { return m_ShapeId; }
  void SetFlip(bool horizontal, bool vertical) {
    m_fFlipHorizontal = horizontal;
    m_fFlipVertical = vertical;
  }

  // --- Layout and scrolling.
  bool LayoutColumn();
  void LayOutIfPending() {
    if (m_fLayoutPending) LayoutColumn();
  }
  // Makes the block at least `size`, keeping it inside its parent.
  void GrowToHold(const RRealSize& size);
  bool UpdateAvoidanceAndLayout();
  // Loads or clears the shape paths (warp path 15000 + id); the previous id.
  uint16_t SetShape(uint16_t shapeId);
  int32_t GetTextHeight();
  float GetScrollOverflow();
  // True when the view laid itself out again for the new overflow state.
  bool UpdateOverflow(bool overflow);
  bool ScrollTo(const RRealPoint& offset, bool updateNow);
  bool ScrollRectIntoView(const RIntRect& rect, bool updateNow, bool showInPane);
  void BringLocationIntoView(const scTextLocation& location, bool updateNow, bool showInPane);
  // The transform that maps the outline shape onto a block of `size`.
  R2dTransform GetShapeTransform(const R2dTransform& base, const RRealSize& size) const;
  void CalculateOutlinePath() override;

  // --- Merge data.
  // True when the text holds a merge field (the selection is kept).
  bool HasMergeFields() override;
  // Binds the view to `entry` and measures the merged text: true when it fits the
  // component. Merge preview is off again afterwards, also after an error (false).
  bool Associate(RMergeEntry* entry) override;
  // The new frame, then the text flows anew around the other components.
  void SetFrame(EFrameType type) override;

  // --- The pending typing run (ended before another action is sent).
  // Ends the run when `action` is null or leads it.
  void EndPendingTyping(RTextUndoableAction* action);
  // Drops the run without ending it when `action` leads it (the action goes).
  void ForgetPendingTyping(RTextUndoableAction* action);

  // --- Keyboard input.
  // Applies the typed keys as one batch; the array is emptied also on an error.
  void InsertKeys(std::vector<scKeyRecord>& keys);
  void MoveCaret(uint32_t key, uint32_t modifiers);
  // Backspace (`forward` false) and Delete.
  void DeleteKey(bool forward, uint32_t modifiers);
  void OnXCharacter(const RCharacter& character, YModifierKey modifiers) override;
  void OnXKeyDown(uint32_t virtualKey, YModifierKey modifiers) override;

  // --- The mouse: a press selects (by word after a double click, by paragraph after
  // a third press); a single press inside the selection places the caret on release.
  void OnXLButtonDown(const RRealPoint& point, YModifierKey modifiers) override;
  void OnXLButtonDoubleClick(const RRealPoint& point, YModifierKey modifiers) override;
  void OnXLButtonUp(const RRealPoint& point, YModifierKey modifiers) override;

  // --- Commands: the editing commands of the menus and context menus.
  RCommandMapBase* GetRCommandMap() override;
  void OnCut();
  void OnCopy();
  void OnPaste();
  void OnDelete();
  void OnSelectAll();
  void OnUpdateNeedsSelection(RMFCCommandUI& commandUI);
  void OnUpdatePaste(RMFCCommandUI& commandUI);
  void OnUpdateSelectAll(RMFCCommandUI& commandUI);
  // Asks the project's merge list (made on first need) for a field and types it at
  // the caret as one step: field codes as fields, the rest as characters.
  void OnInsertMergeField();
  void OnUpdateInsertMergeField(RMFCCommandUI& commandUI);
  // Commands served by the view's interfaces (GetInterfaceId, GetInterface).
  void OnInterfaceCommand(YCommandID commandId);
  void OnUpdateInterfaceCommand(RMFCCommandUI& commandUI);
  // The cursor over selected text is the text cursor resource, elsewhere the I-beam.
  void OnXSetCursor(const RRealPoint& point, YModifierKey modifiers) override;
  // The menu of an inactive block, of a caret or of selected text.
  RPopupMenu* GetContextMenu() override;

  // --- Settings records applied through undoable actions, the selection kept (all
  // text of a block that is not being edited).
  bool ApplyParagraphSettings(const RParagraphSettings& settings);
  bool ApplyLineSpaceSettings(const RLineSpaceSettings& settings);
  bool ApplyTextBlockSettings(const RTextViewSettings& settings);
  // --- Drag and drop of text.
  uint32_t StartTextDrag(const RRealPoint& pressPoint);
  uint32_t OnXDragEnter(RDataTransferSource& source, uint32_t keyFlags, const RRealPoint& point) override;
  uint32_t OnXDragOver(RDataTransferSource& source, uint32_t keyFlags, const RRealPoint& point) override;
  void OnXDragLeave() override;
  bool OnXDrop(RDataTransferSource& source, const RRealPoint& point, uint32_t effect) override;
  RAction* GetDragDropDeleteAction() override;
  // With a point, the drop caret moves to the text location under it; without, the
  // caret's place is repainted (it is drawn while this view is the drop target).
  void DrawDropCaret(const RRealPoint* point);
  // The document's drawing, then the drop caret while a drag is over the view.
  void Render(RDrawingSurface& surface, const R2dTransform& transform, const RIntRect& rect) override;
  void OnXMouseMove(const RRealPoint& point, YModifierKey modifiers) override;

  // The first format of the source that the text takes.
  bool FindDropFormat(RDataTransferSource& source, YDataFormat& format);

  // --- Component view operations.
  RAction* CreateScriptAction(const RMBCString& actionName, RScript& script) override;
  void OnXSetKeyFocus() override;
  void OnXKillKeyFocus() override;
  void OnXActivate(bool active) override;
  void OnXUpdateView(int32_t kind, int32_t value);
  // Interfaces by id: the text's own, the defaults, scrolling and colour; other ids go
  // to the base.
  RInterface* GetInterface(uint32_t interfaceId) const override;
  bool GetInterfaceId(YCommandID commandId, uint32_t& interfaceId) const override;
  void ActivateComponent() override;
  void DeactivateComponent() override;
  void SetBoundingRect(const RRealVectorRect& rect) override;
  // While edited upright, the rectangle the block has on the panel.
  RRealVectorRect GetPlacedBoundingRect() const override;
  // The block takes the new size (within its limits) and its text flows anew.
  void Scale(const RRealPoint& centre, const RRealSize& factors, bool maintainAspectRatio) override;
  // As Scale, and every font size follows the height (never below kMinScaledFontSize).
  void AlternateScale(const RRealPoint& centre, const RRealSize& factors, bool maintainAspectRatio) override;
  // The text colour of the selection; true when the whole selection has it.
  bool GetColor(RColor& colour) const;
  RColor GetColor() const override;
  void ApplyColor(const RColor& colour) override;
  // Asks the parent view to activate this block through an undoable action.
  void OnEditComponent(EActivationMethod method, const RRealPoint& point) override;
  bool MaintainAspectRatioIsDefault() const override { return false; }
  bool EnableRenderCacheByDefault() const override { return false; }

  // The view's own chunk 'TVie' after the component view's; a missing one is 61455.
  void Read(RChunkStorage& storage, EReadReason reason) override;
  void Write(RChunkStorage& storage, EWriteReason reason) override;

 private:
  static void BuildCommandMap(RCommandMap<RTextView, RComponentView>& map);

  // The bounding rectangle scaled about the point along its own axes, the scale
  // taken into the untransformed size.
  RRealVectorRect ResizedAboutPoint(const RRealPoint& centre, const RRealSize& factors) const;
  // Every character run's size times the ratio; an error leaves the sizes.
  void ScaleTextSizes(float ratio);
  // The view's full extent, grown by the frame and four device pixels, repainted.
  void InvalidateGrownExtent();
  // The drop caret as a vertical line in the view's units.
  RRealRect DropCaretLine() const;
  static RCommandMap<RTextView, RComponentView> m_CommandMap;

  // Builds the region the column flows in; every region made is deleted, and an
  // error inside is swallowed (the layout goes on without it).
  void ApplyFlowRegion(int32_t width, int32_t height, const RRealSize& size, bool hasAvoidance, bool hasShape,
                       int32_t& regionHeight);
  // True when text is selected and the view point lies inside the selection.
  bool PointInSelection(const RRealPoint& point);

  bool m_fPendingClick = false;
  bool m_fAfterDoubleClick = false;
  RRealPoint m_ClickPoint;
  int32_t m_PendingRunKind = 0;
  RTextUndoableAction* m_pPendingRunAction = nullptr;
  bool m_fKeepSelection = false;
  scColumn* m_pColumn = nullptr;
  RQuarrowDrawContext* m_pDrawContext = nullptr;
  RRealRect m_TextRect;
  RRealPoint m_ScrollOffset;
  int32_t m_ColumnWidth = 0;
  int32_t m_RegionHeight = kPlainColumnHeight;
  R2dTransform m_ActivationTransform;
  uint16_t m_ShapeId = 0;
  std::unique_ptr<RPath> m_pFlowShape;
  std::unique_ptr<RPath> m_pOutlineShape;
  RList<RPath*> m_AvoidancePaths;
  bool m_fHasBackground = false;
  RColor m_BackgroundColor;
  bool m_fHasFrameColor = false;
  RColor m_FrameColor;
  bool m_fOverflow = false;
  bool m_fFlipHorizontal = false;
  bool m_fFlipVertical = false;
  bool m_fScrollMode = true;
  int32_t m_WrapMode = 2;
  int32_t m_VerticalPlacement = 0;
  int32_t m_WrapDistance = 0;
  bool m_fMergePreview = false;
  bool m_fPrintingMode = false;
  // A view made for stored text is laid out when it is read or first drawn, not before.
  bool m_fLayoutPending = false;
  // Lets the merge fields of the view's column find the view.
  RFieldViewRegistration m_FieldRegistration{this};
};
