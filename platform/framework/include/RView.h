// A view of a document: the root of the view classes. A view lies inside its parent
// view and holds the views of the components placed on it in z-order (first drawn
// first, so the last one is on top), which it lists without owning; the pane view
// (RPaneView) gives its children back to their documents when it goes.
//
// Coordinates: a view's local units are 1440 to the inch. GetViewTransform maps
// them to the device of the root view (window or surface); a component view's own
// placement in its parent is its bounding rectangle's transform.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "R2dTransform.h"
#include "RArray.h"
#include "RCharacter.h"
#include "RColor.h"
#include "RCommandTarget.h"
#include "RCompositeSelection.h"
#include "RList.h"
#include "RMBCString.h"
#include "RPoint.h"
#include "RRect.h"
#include "RVectorRect.h"

class RAction;
class RChunkStorage;
class RComponentView;
class RDataTransferSource;
class RDocument;
class RDrawingSurface;
class RInterface;
class RMergeEntry;
class RPath;
class RPopupMenu;
class RMouseTracker;
class RPrinterStatus;
class RSelectionTracker;
class RScript;
enum EReadReason : uint32_t;
enum EWriteReason : uint32_t;

// How an edit of a component was asked for.
enum EActivationMethod : uint32_t { kDoubleClick = 0, kSingleClick = 1, kMenuCommand = 2, kKeyboard = 3 };

// Mouse message kinds as the window side passes them.
enum EMouseMessage : uint32_t {
  kLeftButtonDown = 0,
  kLeftButtonDoubleClick = 1,
  kLeftButtonUp = 2,
  kMiddleButtonDown = 3,
  kMiddleButtonDoubleClick = 4,
  kMiddleButtonUp = 5,
  kRightButtonDown = 6,
  kRightButtonDoubleClick = 7,
  kRightButtonUp = 8,
  kMouseMove = 9,
  kContextMenu = 10,
  kMouseAfterPaint = 11
};

// Modifier keys, as bits.
enum EModifierKey : uint32_t { kModifierNone = 0, kModifierShift = 1, kModifierControl = 2, kModifierAlt = 4 };
typedef uint32_t YModifierKey;

class RView : public RCommandTarget {
 public:
  typedef RList<RComponentView*> YComponentViewCollection;
  typedef YComponentViewCollection::YIterator YComponentViewIterator;

  RView();
  RView(RDocument* document, RView* parent);
  // Lists nothing any more: a child view still here only loses its parent link.
  ~RView() override;

  RDocument* GetRDocument() const { return m_pDocument; }
  RView* GetParentView() const { return m_pParentView; }
  // The parent keeps track of every view that names it, placed or not, so that a
  // parent that goes leaves no view pointing at it.
  void SetParentView(RView* parent);
  // The outermost view (the one drawn into a window or onto a surface).
  RView* GetTopLevelView();
  // The address-list entry the view is drawn for (printing or previewing one entry):
  // its own, else its nearest parent's; null for none. Not owned.
  RMergeEntry* GetMergeEntry() const;
  void SetMergeEntry(RMergeEntry* entry) { m_pMergeEntry = entry; }

  // --- Component views, bottom first.
  YComponentViewIterator GetViewCollectionStart() const { return m_ComponentViews.Start(); }
  YComponentViewIterator GetViewCollectionEnd() const { return m_ComponentViews.End(); }
  int32_t GetNumComponents() const { return static_cast<int32_t>(m_ComponentViews.Count()); }
  // Places the view on top (its parent becomes this view); a view already here stays.
  virtual void AddComponentView(RComponentView* view);
  // Takes the view out (and out of the selection, and out of activation); its
  // parent link stays, so that undo can put it back.
  virtual void RemoveComponentView(RComponentView* view);
  // Puts the view at a z-position (clamped), taking it out of its old one first.
  void InsertComponentViewAt(RComponentView* view, int32_t zPosition);
  // Debug builds: asserts that every placed component view names this view as its
  // parent, is listed once and is among the views that name this one, and that the
  // active and the selected views are placed. Run after each change of the tree.
  void CheckViewTree() const;
  // The z-position of a child view, -1 when it is none of this view's.
  int32_t GetComponentViewIndex(const RComponentView* view) const;
  RComponentView* GetComponentViewByIndex(int32_t zPosition) const;
  RComponentView* GetComponentViewWithUniqueId(uint32_t uniqueId) const;
  // The child views in z-order, bottom first (empty for a view without children).
  RArray<RComponentView*> GetZOrderState() const;
  // Restores an order got from GetZOrderState; views not in it keep their relative
  // order on top.
  void SetZOrderState(const RArray<RComponentView*>& order);
  void SendToBack(RComponentView* view);
  void BringToFront(RComponentView* view);
  void SendBackward(RComponentView* view);
  void BringForward(RComponentView* view);

  // The topmost child view under a point of this view's local units, or null. With
  // `selectableOnly`, views whose component may not be selected are passed over.
  virtual RComponentView* GetHitComponentView(const RRealPoint& point, bool selectableOnly);
  // The view that would take dropped or pasted data at the point: the topmost child
  // whose document can incorporate it, else this view when its document can; the
  // point in that view's local units goes to `localPoint`.
  virtual RView* GetLowestViewSupportingData(RDataTransferSource& source, const RRealPoint& point,
                                             RRealPoint& localPoint);

  // --- Geometry.
  // Local units to the device of the top-level view. Without `includeParents`, only
  // this view's own placement.
  virtual void GetViewTransform(R2dTransform& transform, bool includeParents) const;
  // The same for drawing onto `surface` (the surface's resolution scales it).
  virtual void GetViewTransform(R2dTransform& transform, RDrawingSurface& surface, bool includeParents) const;
  // Adds this view's placement to a transform that maps its parent to the device.
  virtual void ApplyTransform(R2dTransform& transform, bool includeParents, bool keepPosition) const;
  // The part of the view that can be seen, in local units.
  virtual RRealRect GetViewableArea() const;
  // Where components may go, in local units.
  virtual RRealRect GetUseableArea(bool includeBleed) const;
  virtual RRealSize GetSize() const;
  virtual RRealSize GetUseableSize() const;
  // The size before any rotation or scale of the view's own placement.
  virtual RRealSize GetReferenceSize() const;
  // Device pixels per inch of the top-level view (96 without one).
  virtual RIntSize GetDPI() const;
  // The window the top-level view draws in; null for a view without one.
  virtual HWND GetViewWindow() const;
  // A device point of the top-level view in this view's local units.
  RRealPoint ConvertPointToLocalCoordinateSystem(const RRealPoint& devicePoint) const;
  // The bounds (local units) of every child view, or of the selected ones only; an
  // empty rectangle without any.
  RRealRect GetBoundingRectOfEmbeddedComponents(bool selectedOnly) const;
  // Where the next pasted or inserted component goes: the centre of the useable area
  // until set, moving down and right by a quarter inch after each use.
  RRealPoint GetInsertionPoint(const RRealSize& componentSize);
  void ResetInsertionPoint();

  // --- Drawing. `rect` is the device rectangle to draw.
  // The whole view: background, components, selection.
  virtual void OnXRender(RDrawingSurface& surface, const RIntRect& rect);
  virtual void Render(RDrawingSurface& surface, const R2dTransform& transform, const RIntRect& rect);
  virtual void RenderBackground(RDrawingSurface& surface, const R2dTransform& transform, const RIntRect& rect);
  virtual void RenderComponents(RDrawingSurface& surface, const R2dTransform& transform, const RIntRect& rect,
                                RPrinterStatus* status);
  virtual void RenderSelection(RDrawingSurface& surface, const R2dTransform& transform, const RIntRect& rect);
  virtual void RenderActiveTracker(RDrawingSurface& surface, const R2dTransform& transform);
  virtual void RenderActiveComponent(RDrawingSurface& surface, const R2dTransform& transform, const RIntRect& rect);
  // What lies behind a component drawn on its own (soft effects): the parent's
  // adornments and this view's background.
  virtual void RenderSurfaceAdornments(RComponentView* view, RDrawingSurface& surface, const R2dTransform& transform,
                                       const RIntRect& rect);
  // True when the view can only be drawn through a bitmap (soft effects, a colour the
  // surface cannot draw).
  virtual bool NeedsOffscreenDrawingEnvironment(const RDrawingSurface& surface, const R2dTransform& transform) const;
  // No colour here: the view draws no background of its own.
  virtual RColor GetBackgroundColor() const;
  // Asks the top-level view to redraw this view (a window view repaints its window).
  virtual void Invalidate(bool erase = true);
  // The same for a rectangle of local units.
  virtual void InvalidateVectorRect(const RRealVectorRect& rect, bool erase = true);
  void EnableRenderCache(bool enable) { m_fRenderCacheEnabled = enable; }
  bool IsRenderCacheEnabled() const { return m_fRenderCacheEnabled; }
  virtual void OnXDisplayChange();
  virtual void UpdateScrollBars(uint32_t reason);

  // --- Input; points in local units.
  virtual void OnXMouseMessage(EMouseMessage kind, const RRealPoint& point, YModifierKey modifiers);
  virtual void OnXLButtonDown(const RRealPoint& point, YModifierKey modifiers);
  virtual void OnXLButtonDoubleClick(const RRealPoint& point, YModifierKey modifiers);
  virtual void OnXLButtonUp(const RRealPoint& point, YModifierKey modifiers);
  virtual void OnXRButtonDown(const RRealPoint& point, YModifierKey modifiers);
  virtual void OnXRButtonUp(const RRealPoint& point, YModifierKey modifiers);
  virtual void OnXMouseMove(const RRealPoint& point, YModifierKey modifiers);
  virtual void OnXContextMenu(const RRealPoint& point);
  // The menu the caller shows and deletes; null here.
  virtual RPopupMenu* GetContextMenu();
  virtual void OnXCharacter(const RCharacter& character, YModifierKey modifiers);
  virtual void OnXKeyDown(uint32_t virtualKey, YModifierKey modifiers);
  virtual void OnXKeyUp(uint32_t virtualKey, YModifierKey modifiers);
  virtual void OnXSetCursor(const RRealPoint& point, YModifierKey modifiers);
  virtual void OnXSetKeyFocus();
  virtual void OnXKillKeyFocus();
  virtual void SetKeyFocus();
  virtual void OnXActivate(bool active);
  virtual void OnXActivateApp(bool active);
  virtual void OnXResize(const RRealSize& size);
  // The modifier keys held now.
  static YModifierKey GetModifierKeyState();
  // Clicks of the current left-button press: 1 for a single, 2 for a double click;
  // set before the press is handed to the view.
  uint32_t GetClickCount() const { return m_ClickCount; }
  void SetClickCount(uint32_t count) { m_ClickCount = count; }
  virtual bool IsMouseCaptured() const;
  // True when the mouse moved more than a few device pixels from the last press.
  bool ShouldStartTracking(const RRealPoint& point) const;
  // Ends a tracker without an action.
  virtual void CancelTracking();
  // The trackers a press on the selection starts; the caller owns them.
  virtual RSelectionTracker* GetDragTracker();
  virtual RSelectionTracker* GetResizeTracker(RSelection::EHitLocation handle);
  virtual RSelectionTracker* GetRotateTracker();
  // The tracker running now, or null.
  RMouseTracker* GetActiveTracker() const { return m_pTracker.get(); }
  // Starts a tracker at a point (the view takes it); a running one is cancelled first.
  void StartTracking(RMouseTracker* tracker, const RRealPoint& point, YModifierKey modifiers);

  // --- Editing.
  RCompositeSelection& GetSelection() { return m_Selection; }
  const RCompositeSelection& GetSelection() const { return m_Selection; }
  // The component being edited in place, or null.
  RComponentView* GetActiveComponent() const { return m_pActiveComponent; }
  virtual void ActivateComponentView(RComponentView* view, EActivationMethod method, const RRealPoint& point);
  virtual void DeactivateComponentView();
  // Edits a component: the base edits it in place and returns null; a view that
  // replaces the component returns the new one's view and its undo string id.
  virtual RComponentView* EditComponent(RComponentView* view, EActivationMethod method, const RRealPoint& point,
                                        uint32_t& undoStringId, uint32_t flags);
  virtual void CallEditComponent(RComponentView* view, EActivationMethod method, const RRealPoint& point);
  // Told after a component's frame changed.
  virtual void OnFrameComponent(RComponentView* view);

  // --- Interfaces. One new interface per child view that yields `interfaceId` (the
  // selected ones only, when asked); the caller deletes them.
  void CreateInterfaceCollection(uint32_t interfaceId, RArray<RInterface*>& interfaces, bool recurse,
                                 bool selectedOnly) const;
  // Appends a new path (the list's to delete) for each child view other than `view`
  // whose bounds overlap it: the child's outline, moved so that the origin of
  // `view`'s placement is at (0, 0), then through `transform`. Without
  // `includeBelow`, only the children above `view` in z-order count.
  void ComputeAvoidancePaths(RComponentView* view, RList<RPath*>& paths, const R2dTransform& transform,
                             bool includeBelow);

  // --- Merge. Binds the view, then its child views in z-order, to a merge entry
  // (null clears it); false at the first child that refuses it, leaving the later
  // ones as they were.
  virtual bool Associate(RMergeEntry* entry);
  // True as soon as one child view holds merge fields.
  virtual bool HasMergeFields();

  // --- Drag and drop (RDragDrop.h). Effects are EDropEffect values; none here.
  virtual uint32_t OnXDragEnter(RDataTransferSource& source, uint32_t keyFlags, const RRealPoint& point);
  virtual uint32_t OnXDragOver(RDataTransferSource& source, uint32_t keyFlags, const RRealPoint& point);
  virtual void OnXDragLeave();
  // True when the data was taken.
  virtual bool OnXDrop(RDataTransferSource& source, const RRealPoint& point, uint32_t effect);
  // What the source does after its data was moved elsewhere; null here. The caller
  // sends it.
  virtual RAction* GetDragDropDeleteAction();

  // --- Actions and storage.
  virtual RAction* CreateScriptAction(const RMBCString& actionName, RScript& script);
  virtual void Read(RChunkStorage& storage, EReadReason reason);
  virtual void Write(RChunkStorage& storage, EWriteReason reason);

 protected:
  // A window view learns its document only once MFC has tied its window to one.
  void SetRDocument(RDocument* document) { m_pDocument = document; }
  // Child views, in z-order.
  YComponentViewCollection& ComponentViews() { return m_ComponentViews; }
  // Forgets the active component without telling it (it is going away).
  void ForgetActiveComponent() { m_pActiveComponent = nullptr; }

 private:
  RDocument* m_pDocument = nullptr;
  RView* m_pParentView = nullptr;
  RMergeEntry* m_pMergeEntry = nullptr;
  // Views whose parent is this one (a superset of the placed component views).
  std::vector<RView*> m_Children;
  YComponentViewCollection m_ComponentViews;
  RCompositeSelection m_Selection;
  RComponentView* m_pActiveComponent = nullptr;
  RRealPoint m_InsertionPoint;
  bool m_fInsertionPointSet = false;
  bool m_fRenderCacheEnabled = true;
  std::unique_ptr<RMouseTracker> m_pTracker;
  RRealPoint m_PressPoint;
  uint32_t m_ClickCount = 0;
};
