// Undoable actions on components: add, delete, replace and paste components, activate
// and deactivate one for editing, change a pane's background. An action that has taken
// a component out of its document (a new component undone, a deleted one done) owns
// it and deletes it when the action goes.
#pragma once

#include <cstdint>
#include <vector>

#include "RColor.h"
#include "RPoint.h"
#include "RUndoableAction.h"
#include "RVectorRect.h"
#include "StringIds.h"

class RCompositeSelection;
class RComponentDocument;
class RComponentView;
class RDocument;
class RPaneView;
class RView;

// Undo string ids of the framework's own actions; each redo id is the undo id + 1.
inline constexpr YStringID kUndoMoveStringId = kStrUndoMove;
inline constexpr YStringID kUndoResizeStringId = kStrUndoResize;
inline constexpr YStringID kUndoRotateStringId = kStrUndoRotate;
inline constexpr YStringID kUndoDeleteStringId = kStrUndoDelete;
inline constexpr YStringID kUndoCutStringId = kStrUndoCut;
inline constexpr YStringID kUndoPasteStringId = kStrUndoPaste;
inline constexpr YStringID kUndoDuplicateStringId = kStrUndoDuplicate;
inline constexpr YStringID kUndoOrderStringId = kStrUndoOrder;
inline constexpr YStringID kUndoAlignStringId = kStrUndoAlign;
inline constexpr YStringID kUndoLockStringId = kStrUndoLock;
inline constexpr YStringID kUndoTintStringId = kStrUndoTint;
inline constexpr YStringID kUndoColorStringId = kStrUndoColor;
inline constexpr YStringID kUndoGroupStringId = kStrUndoGroup;
inline constexpr YStringID kUndoUngroupStringId = kStrUndoUngroup;
inline constexpr YStringID kUndoNewComponentStringId = kStrUndoNewComponent;
inline constexpr YStringID kUndoReplaceStringId = kStrUndoReplace;
inline constexpr YStringID kUndoBackgroundColorStringId = kStrUndoBackgroundColor;
inline constexpr YStringID kUndoFlipStringId = kStrUndoFlip;
inline constexpr YStringID kUndoCenterStringId = kStrUndoCenter;
inline constexpr YStringID kUndoFitStringId = kStrUndoFit;
inline constexpr YStringID kUndoEffectStringId = kStrEffectUndo;

namespace framework {
// The view of a component placed in `parent`, or null.
RComponentView* FindViewIn(const RComponentDocument* component, const RView* parent);
}  // namespace framework

// Adds a component to a document; its view joins the selection's view and is selected.
class RNewComponentAction : public RUndoableAction {
 public:
  RNewComponentAction(RComponentDocument* component, RDocument* document, RCompositeSelection* selection,
                      YStringID undoStringId);
  ~RNewComponentAction() override;
  bool Do() override;
  void Undo() override;

 protected:
  RComponentDocument* GetComponent() const { return m_pComponent; }

 private:
  RComponentDocument* m_pComponent;
  RDocument* m_pDocument;
  RCompositeSelection* m_pSelection;
  bool m_fOwned = true;
};

// Adds a component centred at a point of the selection's view.
class RPasteComponentHereAction : public RNewComponentAction {
 public:
  RPasteComponentHereAction(RDocument* document, RComponentDocument* component, const RRealPoint& point,
                            RCompositeSelection* selection = nullptr);
  bool Do() override;

 private:
  RRealPoint m_Point;
  bool m_fPlaced = false;
};

// Takes components out of their document, keeping where each was so that undo puts it
// back at the same index and z-position.
class RDeleteComponentsAction : public RUndoableAction {
 public:
  ~RDeleteComponentsAction() override;
  bool Do() override;
  void Undo() override;

 protected:
  RDeleteComponentsAction(RCompositeSelection* selection, YStringID undoStringId);
  void AddComponent(RComponentDocument* component);

 private:
  struct Removed {
    RComponentDocument* component;
    RDocument* document;
    RView* parentView;
    int32_t index;
    int32_t zPosition;
  };
  RCompositeSelection* m_pSelection;
  std::vector<RComponentDocument*> m_Components;
  std::vector<Removed> m_Removed;
  bool m_fOwned = false;
};

// Deletes one component.
class RDeleteComponentAction : public RDeleteComponentsAction {
 public:
  RDeleteComponentAction(RCompositeSelection* selection, RComponentDocument* component,
                         YStringID undoStringId = kUndoDeleteStringId);
};

// Deletes every selected component that may be deleted.
class RDeleteSelectionAction : public RDeleteComponentsAction {
 public:
  explicit RDeleteSelectionAction(RCompositeSelection* selection, YStringID undoStringId = kUndoDeleteStringId);
};

// Puts a new component in the place (document index and z-position) of an old one.
// With `takeOldBounds` the new view gets the old one's rectangle; with
// `copyViewAttributes` its shadow, glow, frame and effects.
class RReplaceComponentAction : public RUndoableAction {
 public:
  RReplaceComponentAction(RCompositeSelection* selection, RComponentDocument* oldComponent,
                          RComponentDocument* newComponent, YStringID undoStringId, bool takeOldBounds,
                          bool copyViewAttributes);
  ~RReplaceComponentAction() override;
  // False (nothing changed) when either component is missing or the old one is not
  // placed in a document.
  bool Do() override;
  void Undo() override;

 private:
  void Swap(RComponentDocument* out, RComponentDocument* in);

  RCompositeSelection* m_pSelection;
  RComponentDocument* m_pOld;
  RComponentDocument* m_pNew;
  RDocument* m_pDocument = nullptr;
  bool m_fTakeOldBounds;
  bool m_fCopyViewAttributes;
};

// Puts an edited picture in the place of the one it was edited from: the new component
// takes the old one's attributes and look, its centre and rotation, and the old one's
// scale for its own picture's size.
class RReplaceImageAction : public RReplaceComponentAction {
 public:
  RReplaceImageAction(RCompositeSelection* selection, RComponentDocument* oldComponent,
                      RComponentDocument* newComponent, YStringID undoStringId);
  bool Do() override;

 private:
  void PlaceNewComponent();

  RCompositeSelection* m_pImageSelection;
  RComponentDocument* m_pOldImage;
  RComponentDocument* m_pNewImage;
};

// Starts or ends editing a component in place; transparent: never in the history.
class RActivateComponentAction : public RUndoableAction {
 public:
  RActivateComponentAction(RView* parentView, RComponentView* view);
  bool Do() override;
  bool IsTransparent() const override { return true; }

 private:
  RView* m_pParentView;
  RComponentView* m_pView;
};

class RDeactivateComponentAction : public RUndoableAction {
 public:
  explicit RDeactivateComponentAction(RComponentView* view);
  bool Do() override;
  bool IsTransparent() const override { return true; }

 private:
  RComponentView* m_pView;
};

// Sets (or, with a transparent colour, removes) a pane's own background colour.
class RChangePaneViewBackgroundColorAction : public RUndoableAction {
 public:
  RChangePaneViewBackgroundColorAction(RPaneView* paneView, const RColor& color,
                                       YStringID undoStringId = kUndoBackgroundColorStringId);
  bool Do() override;
  void Undo() override;

 private:
  RPaneView* m_pPaneView;
  RColor m_NewColor;
  RColor m_OldColor;
};
