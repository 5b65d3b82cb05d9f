// One face of a project: where it lies on the paper, its size, turn and scale for
// printing, and for sheets of several copies the item positions with one item record
// each. It owns the panel view that holds its components and answers the panel
// commands (backdrop, backdrop colour, border, printer test).
#pragma once

#include <cstdint>

#include "RArray.h"
#include "RCommandMap.h"
#include "RCommandTarget.h"
#include "RIInfo.h"
#include "RPoint.h"
#include "RRect.h"

class RBitmapImage;
class RChunkStorage;
class RColor;
class RDrawingSurface;
class RMergeEntry;
class RPanelView;
class RPrinter;
class RPrinterStatus;
class RProject;
class RProjectDocument;
class RScrollBar;
class RWindowView;
class R2dTransform;
enum EReadReason : uint32_t;

class RIntPointList : public RArray<RIntPoint> {
 public:
  explicit RIntPointList(int32_t growBy = 64) : RArray<RIntPoint>(growBy) {}
};
class RIInfoArray : public RArray<RIInfo> {
 public:
  explicit RIInfoArray(int32_t growBy = 64) : RArray<RIInfo>(growBy) {}
};
class RIntRectList : public RArray<RIntRect> {
 public:
  explicit RIntRectList(int32_t growBy = 64) : RArray<RIntRect>(growBy) {}
};

class RPanel : public RCommandTarget {
 public:
  enum ELayoutKind : int32_t { kSingleItem = 0, kDividedPaper = 1, kItemGrid = 2, kTiles = 3 };

  // A panel with its view, whose parent is the document's first view.
  RPanel(uint16_t index, RPrinter* printer, RProject* project, RProjectDocument* document, bool loading);
  // A panel without a view (kinds that make their own).
  explicit RPanel(RProject* project);
  ~RPanel() override;
  RPanel(const RPanel&) = delete;
  RPanel& operator=(const RPanel&) = delete;

  RCommandMapBase* GetRCommandMap() override;
  // (0, 0, width, height); scaled, each dimension truncated toward zero.
  virtual RIntRect GetPanelRect(bool scaled) const;
  virtual RIntRect GetScaledPanelRect() const { return GetPanelRect(true); }
  virtual RIntRect GetFrameRect() const { return m_FrameRect; }
  virtual RIntRect GetPrintableRect() const { return m_PrintableRect; }
  virtual RRealRect GetPrintableArea(RPrinter* printer) const;
  virtual void Render(RDrawingSurface& surface, const R2dTransform& transform, const RIntRect& rect);
  virtual void RenderPaper(RDrawingSurface& surface, const R2dTransform& transform, const RIntRect& rect);
  // Prints the components turned and placed at item position `index` (an index
  // outside the positions prints nothing), clipped to the item unless `noClip`.
  virtual void RenderAtItemPosition(RDrawingSurface& surface, const R2dTransform& transform, RPrinter* printer,
                                    const RIntRect& clipRect, int32_t index, RPrinterStatus* status, bool noClip);
  virtual void RenderOutlineOnScreen(RDrawingSurface& surface, const R2dTransform& transform, const RIntRect& rect);
  virtual void RenderGuides(RDrawingSurface& surface, const R2dTransform& transform, const RIntRect& rect);
  virtual void RenderFrame(RDrawingSurface& surface, const R2dTransform& transform, const RIntRect& frame);
  virtual void RenderOutline(RDrawingSurface& surface, const R2dTransform& transform, const RIntRect& rect);
  // Lays the panel out in `panelRect` of the paper; `fitRect` bounds the scale.
  virtual void CalculateLayout(RPrinter* printer, const RIntRect& panelRect, const RIntRect& fitRect);
  // Refuses a chunk older than data version 6 with kErrDataVersionTooOld, and an item
  // count larger than the layout can hold with kErrDamagedFile.
  virtual void Read(RChunkStorage& storage, EReadReason reason, int32_t readOption);
  virtual void Write(RChunkStorage& storage);
  virtual void ReadExtraData(RChunkStorage& storage, EReadReason reason, int32_t readOption);
  virtual void UpdateView();
  virtual uint16_t GetMaxItemCount() const { return m_MaxItemCount; }
  // Null-safe: an index outside the positions gives an empty rectangle.
  virtual RIntRect GetItemRect(int32_t index) const;
  virtual int32_t CalculatePanelRect(const RIntRect& printableArea, RIntRectList& rects, RIntRect& firstRect);
  virtual void Initialize(int32_t panelIndex);
  virtual void SetLabelFlag(bool on);
  virtual void SetFlag(bool doesNotFit) { m_fItemsDoNotFit = doesNotFit; }
  virtual bool GetFlag() const { return m_fItemsDoNotFit; }
  virtual bool GetLabelFlag() const { return m_fLabelFlag; }
  virtual float GetMinScale() const { return m_Scale.width < m_Scale.height ? m_Scale.width : m_Scale.height; }
  virtual void InitializeContents(bool loading);
  // With merge data whose selected entries the project prints: (components + 1) per
  // entry; otherwise (components + 1) per selected item record.
  virtual int32_t GetPrintStepCount() const;
  // The panel view's merge fields and binding; a panel without a view has no fields
  // and takes any entry.
  bool HasMergeFields() const;
  bool Associate(RMergeEntry* entry);
  virtual bool IsRotatedForPrinting(int32_t panelIndex) const;
  virtual void InsetRect(RIntRect& rect, int32_t amount) const;
  virtual void CalculateScale(float aspect, const RIntRect& fitRect, const RIntRect& printableArea,
                              RIntRectList& rects);
  virtual void RenderComponents(RDrawingSurface& surface, const R2dTransform& transform, const RIntRect& rect,
                                RPrinterStatus* status);
  virtual void SetupGuidePen(RDrawingSurface& surface);

  RProject* GetProject() const { return m_pProject; }
  RPanelView* GetPanelView() const { return m_pPanelView; }
  RIInfoArray& GetItemInfoArray() { return m_ItemInfo; }
  const RIntPointList& GetItemPositions() const { return m_ItemPositions; }
  void SetScale(const RRealSize& scale) { m_Scale = scale; }
  RRealSize GetScale() const { return m_Scale; }
  void SetPrintableRect(const RIntRect& rect) { m_PrintableRect = rect; }
  float GetRotation() const { return m_Rotation; }
  int32_t GetAlignmentCode() const { return m_AlignmentCode; }
  RIntSize GetPanelSize() const { return m_PanelSize; }
  // At least as many item records and positions as the sheet has item positions.
  void SetItemCount(int32_t count);
  int32_t GetBackdropCategory() const;
  // The panel's components in a new bitmap of about `pixelSize` screen pixels (the
  // panel's own size for (0, 0)) on `background`; the caller owns it.
  RBitmapImage* CreateBitmap(const RRealSize& pixelSize, const RColor& background, int bitDepth);
  // Narrows the wider margin around the frame to the narrower one, across and down.
  void BalanceMargins();
  void PlaceBorder();
  void PlaceBackdrop();
  void OffsetAndScaleComponents(const RRealSize& offset, const RRealSize& scale);
  void OnXDisplayChange();
  // Sets the main view's bars to reach the printable area (a quarter inch round it)
  // and every component; `reason` as RView::UpdateScrollBars' (3: only bars with
  // nothing to scroll are set).
  void UpdateScrollBars(RScrollBar* horizontal, RScrollBar* vertical, RWindowView& view, uint32_t reason);

  static RCommandMap<RPanel, RCommandTarget> m_CommandMap;

 protected:
  int32_t LayOutItemGrid(const RIntRect& printableArea, RIntRectList& rects);
  int32_t LayOutTiles(const RIntRect& printableArea, RIntRectList& rects);
  // For kinds that make their own view or lay their frame out themselves; the panel
  // owns the view.
  void SetPanelView(RPanelView* view) { m_pPanelView = view; }
  void SetFrameRect(const RIntRect& rect) { m_FrameRect = rect; }
  void SetItemPosition(int32_t index, const RIntPoint& position) { *m_ItemPositions.GetAt(index) = position; }
  int32_t GetLayoutKind() const { return m_LayoutKind; }
  void SetLayoutKind(int32_t kind) { m_LayoutKind = kind; }
  float GetAspectRatio() const { return m_AspectRatio; }
  void SetAspectRatio(float aspect) { m_AspectRatio = aspect; }
  void SetPanelSize(const RIntSize& size) { m_PanelSize = size; }
  bool IsTurnedForPrinting() const { return m_fTurned; }
  void SetLayoutRect(const RIntRect& rect) { m_PanelRect = rect; }
  RIntRect GetLayoutRect() const { return m_PanelRect; }
  void SetRotation(float degrees) { m_Rotation = degrees; }
  void SetAlignmentCode(int32_t code) { m_AlignmentCode = code; }
  RIntPointList& GetMutableItemPositions() { return m_ItemPositions; }

 private:
  static void BuildCommandMap(RCommandMap<RPanel, RCommandTarget>& map);
  void PlaceItem(RIntRect& item, const RIntRect& printableArea) const;
  void KeepInCell(RIntRect& item, const RIntRect& cell) const;
  void OnTestPrinter();
  void OnNothing();
  void OnFullPageBorder();
  void OnInsertBorder();
  void OnBackdrop();
  void OnBackdropColor();
  void OnDeleteBackdrop();
  void OnUpdateTestPrinter(RMFCCommandUI& commandUI);
  void UpdateBorderCommand(RMFCCommandUI& commandUI);
  void UpdateBackdropCommand(RMFCCommandUI& commandUI);
  void OnUpdateDeleteBackdrop(RMFCCommandUI& commandUI);
  bool CanAddComponent(const char* componentType) const;

  RProject* m_pProject;
  float m_Rotation = 0.0f;
  int32_t m_AlignmentCode = 0;
  int32_t m_LayoutKind = kSingleItem;
  int32_t m_ScaleKind = 0;
  RIntSize m_ItemPitch;
  RIntPoint m_FirstItemOffset;
  RIntRect m_PanelRect;
  RIntRect m_FrameRect;
  RIntRect m_PrintableRect;
  uint16_t m_MaxItemCount = 1;
  RIntPointList m_ItemPositions;
  RIntSize m_PanelSize;
  float m_AspectRatio = 1.0f;
  RRealSize m_Scale = RRealSize(1.0f, 1.0f);
  RPanelView* m_pPanelView = nullptr;
  RIInfoArray m_ItemInfo;
  bool m_fTurned = false;
  bool m_fSecondTurned = false;
  bool m_fItemsDoNotFit = false;
  bool m_fLabelFlag = false;
};
