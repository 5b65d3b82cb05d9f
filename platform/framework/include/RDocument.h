// A document of the framework: the top-level document of a window or control, or a
// component document inside another. It lists its views and keeps its component
// documents (owned, in order); the top-level document keeps the undo history that
// every component below it sends its actions to. Its virtual table is a contract
// between separately built modules: keep the order. Ownership: component-model.md.
#pragma once

#include <cstdint>
#include <memory>

#include "R2dTransform.h"
#include "RArray.h"
#include "RCommandTarget.h"
#include "RComponentAttributes.h"
#include "RDataTransfer.h"
#include "RFontList.h"
#include "RPoint.h"
#include "RRect.h"
#include "RURLList.h"
#include "RUndoManager.h"

class CDocument;
class RAction;
class RChunkStorage;
class RComponentDocument;
class RDrawingSurface;
class RFontSizeInfo;
class RMergeData;
class RScript;
class RSolidColor;
class RView;

// The numbers callers pass; 2 reads without asking the user anything.
enum EReadReason : uint32_t { kReadDocument = 0, kReadPaste = 1, kReadUnattended = 2 };
// 2 writes no thumbnail; 3 writes a ready-made.
enum EWriteReason : uint32_t { kWriteDocument = 0, kWriteCopy = 1, kWriteNoThumbnail = 2, kWriteReadyMade = 3 };

class RDocument : public RCommandTarget {
 public:
  typedef RArray<RView*>::YIterator YViewIterator;
  typedef RArray<RComponentDocument*>::YIterator YComponentIterator;
  typedef int32_t YViewIndex;
  typedef int32_t YComponentIndex;

  RDocument();
  // Frees the undo history, then deletes the component documents.
  ~RDocument() override;

  // 3. A hook after construction; nothing here.
  virtual void Initialize();
  // 4-6. Draw the document's own content (not its components: their views draw them)
  // into `size` under the transform, inside the clip rectangle. Nothing here.
  virtual void Render(RDrawingSurface& surface, const R2dTransform& transform, const RIntRect& clip,
                      const RRealSize& size);
  virtual void RenderBehindSoftEffect(RDrawingSurface& surface, const R2dTransform& transform, const RIntRect& clip,
                                      const RRealSize& size);
  virtual void RenderShadow(RDrawingSurface& surface, const R2dTransform& transform, const RIntRect& clip,
                            const RRealSize& size, const RSolidColor& shadowColor);
  // 7. Null here.
  virtual RAction* CreateScriptAction(const RMBCString& actionName, RScript& script);
  // 8. Deletes the component documents.
  virtual void FreeDocumentContents();
  // 9. False here.
  virtual bool CanIncorporateData(RDataTransferSource& source);
  // 10-14. Go to the undo manager of the top-level document (RUndoManager).
  virtual bool SendAction(RAction* action);
  virtual void BeginMultiUndo();
  virtual void CancelMultiUndo();
  virtual void EndMultiUndo(YStringID undoStringId, YStringID redoStringId);
  virtual YActionId GetNextActionId();
  // 15. Takes ownership and appends; the component's parent becomes this document (a
  // component placed in another document leaves it).
  virtual void AddComponent(RComponentDocument* component);
  // 16. Nothing here until views draw (the views' classes extend it).
  virtual void InvalidateAllViews(bool erase);
  // 17. Takes the view out of the list and deletes it.
  virtual void DeleteRView(RView* view);
  // 18-19. Positions in the view list; -1 and null when out of range.
  virtual YViewIndex GetViewIndex(const RView* view);
  virtual RView* GetViewByIndex(YViewIndex index);
  // 20-21. The components, in a 'CMPS' chunk at the selected chunk's level (stored
  // layout in component-model.md). Counts and indexes that do not fit throw
  // kErrDamagedFile; a component whose plug-in is missing is kept unchanged.
  virtual void Read(RChunkStorage& storage, EReadReason reason);
  virtual void Write(RChunkStorage& storage, EWriteReason reason);
  // 22. Marks the document active or not.
  virtual void OnXActivate(bool activate);
  // 23. True here.
  virtual bool CanInsertComponent(const RMBCString& componentType);
  // 24. The first view, or null.
  virtual RView* GetActiveView();
  // 25. The first component whose attributes carry the id, or null.
  virtual RComponentDocument* GetComponentWithUniqueId(RComponentAttributes::YUniqueId id);
  // 26. The MFC document behind this one; null here.
  virtual CDocument* GetCDocument();
  // 27. The address list the document's merge fields show; null without one. With
  // `askUser` a document may ask the user to choose a list first.
  virtual RMergeData* GetMergeData(bool askUser);
  // 28. The font sizes the document's kind offers; null for the framework's own.
  virtual const RFontSizeInfo* GetFontSizeInfo();

  // Views are listed, not owned, except where a subclass says so.
  void AddRView(RView* view);
  void RemoveRView(RView* view);
  YViewIterator GetViewCollectionStart() const { return m_Views.Start(); }
  YViewIterator GetViewCollectionEnd() const { return m_Views.End(); }
  int32_t GetNumViews() const { return m_Views.Count(); }

  YComponentIterator GetComponentCollectionStart() const { return m_Components.Start(); }
  YComponentIterator GetComponentCollectionEnd() const { return m_Components.End(); }
  int32_t GetNumComponents() const { return m_Components.Count(); }
  // Null for an index out of range.
  RComponentDocument* GetComponentByIndex(YComponentIndex index) const;
  // The component that a stored index names (a view's chunk names its component so):
  // throws kErrDamagedFile when the index is out of range.
  RComponentDocument* GetComponentByStoredIndex(uint32_t index) const;
  // -1 when the component is not one of this document's.
  YComponentIndex GetComponentIndex(const RComponentDocument* component) const;
  // Takes the component out without deleting it (its parent becomes null); false when
  // it is not one of this document's.
  bool RemoveComponent(RComponentDocument* component);
  // Puts a component at `index` (clamped to the collection), taking ownership as
  // AddComponent does.
  void InsertComponent(RComponentDocument* component, YComponentIndex index);

  bool IsActive() const { return m_fActive; }
  RFontList& GetFontList() { return m_FontList; }
  RURLList& GetURLList() { return m_URLList; }
  // The undo history of the top-level document.
  RUndoManager& GetUndoManager();

  // Hints of XUpdateAllViews.
  enum EUpdateHint : uint32_t { kUpdateContents = 1 };
  // Tells every view but `sender` that the document's contents changed: component
  // views drop their render cache and every view is redrawn.
  void XUpdateAllViews(uint32_t hint, RView* sender);

 protected:
  void DeleteAllComponents();
  void ReadComponents(RChunkStorage& storage, EReadReason reason);
  void WriteComponents(RChunkStorage& storage, EWriteReason reason);

 private:
  RDocument* FindTopLevelDocument();

  RArray<RView*> m_Views;
  RArray<RComponentDocument*> m_Components;
  RFontList m_FontList;
  RURLList m_URLList;
  RUndoManager m_UndoManager;
  bool m_fActive = false;
};
