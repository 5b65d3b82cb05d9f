// A printable project: its panels in order (index 0 the front or first page), its own
// copy of the project-type record, the paper on the current printer, and the page
// commands. The base of every project kind; signs, certificates and letterheads use it
// as it is. Lengths are local units (1440 to the inch) unless a name says inches.
#pragma once

#include <vector>

#include "ProjectCutGuides.h"

#include <cstdint>

#include "RCommandMap.h"
#include "RCommandTarget.h"
#include "RList.h"
#include "RProjectParams.h"
#include "RRect.h"
#include "RUndoableAction.h"

class RBitmapImage;
class RCancelPrintingSignal;
class RChunkStorage;
class RColor;
class RMergeEntry;
class RPrinterStatus;
class RDrawingSurface;
class RPanel;
class RPrinter;
class RProjectDocument;
class RProjectPrintPrefs;
class R2dTransform;
enum EReadReason : uint32_t;

// The panels of a project; the project deletes them, the list does not.
class YPanelCollection : public RList<RPanel*> {
 public:
  virtual ~YPanelCollection() { Empty(); }
};

// A panel's content offset and scale, carried across a paper or printer change.
struct RPanelPrintableAreaScale {
  RRealSize fOffset;
  RRealSize fScale;
  RRealSize fUnused;
};

class YPanelPrintableAreaScaleCollection : public RList<RPanelPrintableAreaScale> {
 public:
  virtual ~YPanelPrintableAreaScaleCollection() { Empty(); }
};

class RProject : public RCommandTarget {
 public:
  RProject(RProjectDocument* document, const RProjectParams& params);
  ~RProject() override;
  RProject(const RProject&) = delete;
  RProject& operator=(const RProject&) = delete;

  RCommandMapBase* GetRCommandMap() override;
  // The current panel; nothing without panels.
  virtual void Render(RDrawingSurface& surface, const R2dTransform& transform, const RIntRect& rect);
  // Lays paper and panels out on a printer (reason 4 from every caller here).
  virtual void PrinterChanged(RPrinter* printer, int32_t reason);
  virtual bool SetCurrentPanel(int32_t index);
  // One 'PANL' chunk per panel, in order, then the print settings in 'PREX'. Reading
  // walks the chunks with the panels; without 'PREX' the settings stay as made.
  virtual void Read(RChunkStorage& storage, EReadReason reason, int32_t readOption);
  virtual void Write(RChunkStorage& storage);
  virtual void ReadPanelData(RChunkStorage& storage, EReadReason reason, int32_t readOption);
  virtual void ChangePaperSize(int32_t paperSize);
  virtual RIntRect GetPaperRect() const { return m_PaperRect; }
  virtual RIntRect GetPrintableArea() const;
  virtual RIntSize GetTileCount() const { return RIntSize(1, 1); }
  // Inches: which = 1 the panel 1 size, 2 the panel 2 size, else the sheet's item size,
  // each times the paper's scale pair.
  virtual RRealSize GetScaledPanelSize(int32_t which, int32_t paperSize) const;
  virtual RRealSize GetPaperScale(int32_t paperSize) const { return m_ProjInfo.GetPaperScale(paperSize); }
  virtual void GetPanelRects(YPanelPrintableAreaScaleCollection& rects) const;
  virtual void SetPanelRects(const YPanelPrintableAreaScaleCollection& rects);
  virtual void SetPanelScale(float scale);
  virtual void ChangeProjectType(int32_t type);
  virtual void ValidateTypeAndPaperSize(int32_t& type, int32_t& paperSize) const;
  // Mode 0 or 1 applies both, the smaller paper first; other modes only invalidate.
  virtual void ChangeProjectTypeAndPaperSize(int32_t type, int32_t paperSize, int32_t mode);
  virtual RPanel* CreatePanel(uint16_t index, RPrinter* printer, bool loading);
  virtual void Activate();
  virtual void Deactivate();
  virtual void SetProjInfo(const RProjInfo& info);
  virtual void SetProjectType(int32_t type);
  virtual void SetPaperSize(int32_t paperSize);
  // The kind's print settings (null when printing provides none); the project owns them.
  virtual RProjectPrintPrefs* CreatePrintPrefs();
  // The picture of the project file: panel 0 in 202 x 213 pixels, 8 bits deep, on
  // white; null without panels. The caller owns it; the flag is for kinds that use it.
  virtual RBitmapImage* CreateThumbnail(bool forCollection);

  // The print job a kind prints with; the printing side makes it.
  enum EPrintJobKind { kPlainPrintJob, kNonPosterizablePrintJob, kLabelPrintJob, kBannerPrintJob };
  virtual EPrintJobKind GetPrintJobKind() const { return kPlainPrintJob; }
  // The cut guides printed with `panel` on `printer`, in paper units: none unless the
  // print settings ask for guides; the kinds with guides say which.
  virtual std::vector<RCutGuide> GetPrintGuides(const RPanel& panel, RPrinter* printer) const;
  // The print settings ask for cut guides.
  bool PrintsGuides() const;
  // Draws the current panel's print guides (GetPrintGuides) before it is printed.
  virtual void RenderPrintGuides(RDrawingSurface& surface, const R2dTransform& transform, RPrinter* printer,
                                 const RIntRect& rect);
  // Printing through the registered printing service (RProjectPrinting): the dialog
  // (false without a service), one run that throws nothing, printing into a surface.
  bool ShowPrintDialog();
  bool Print(RCancelPrintingSignal* cancel);
  virtual void PrintToSurface(RDrawingSurface* surface, const R2dTransform& transform, RPrinter* printer,
                              const RIntRect& printableRect, RPrinterStatus* status);
  // False while the paper is unsupported or the document's printer is a template.
  bool CanPrint() const;
  // 2 when not every panel prints in the first pass, else 1.
  int32_t GetPrintPassCount() const;
  // The progress steps of one run: every panel's, the merge state asked once for all.
  int32_t GetPrintStepCount() const;
  // The chosen entries a merged run prints: 0 without merge data, merge fields or a
  // chosen entry.
  int32_t GetMergedPrintEntryCount() const;
  // True as soon as one panel holds merge fields.
  bool HasMergeFields() const;
  // Binds every panel to `entry` in panel order; false at the first that refuses it,
  // the later panels left as they were.
  bool Associate(RMergeEntry* entry);
  // The whole project through the print path, fitted into `size` screen pixels with
  // its proportions, on `fill`; the caller owns it. Null without a printing service.
  virtual RBitmapImage* CreatePreviewBitmap(const RIntSize& size, const RColor& fill, int bitDepth);

  // Creates the panels and lays them out; with `warn`, an unsupported paper alerts.
  void Initialize(RPrinter* printer, bool loading, bool warn);

  RProjInfo& GetProjInfo() { return m_ProjInfo; }
  const RProjInfo& GetProjInfo() const { return m_ProjInfo; }
  void GetProjectParams(RProjectParams& params) const;
  YPanelCollection& GetPanelCollection() { return m_Panels; }
  const YPanelCollection& GetPanelCollection() const { return m_Panels; }
  int32_t GetPanelCount() const { return m_Panels.Count(); }
  // Null for an index outside the collection.
  RPanel* GetPanel(int32_t index) const;
  // 0 when the panel is not one of this project's.
  int32_t GetPanelIndex(const RPanel* panel) const;
  RPanel* GetCurrentPanel() const { return GetPanel(m_CurrentPanel); }
  int32_t GetCurrentPanelIndex() const { return m_CurrentPanel; }
  int32_t GetProjectType() const { return m_ProjectType; }
  int32_t GetCategory() const { return m_Category; }
  int32_t GetOrientation() const { return m_Orientation; }
  int32_t GetPaperSize() const { return m_PaperSize; }
  bool IsPaperSupported() const { return m_fPaperSupported; }
  RProjectDocument* GetDocument() const { return m_pDocument; }
  RProjectPrintPrefs* GetPrintPrefs() const { return m_pPrintPrefs; }
  // The print settings copied whole into `copy`, which then has no dialog; `copy`.
  RProjectPrintPrefs& GetPrintPrefsCopy(RProjectPrintPrefs& copy) const;
  // `prefs` copied whole into the project's settings, which keep their own dialog.
  void SetPrintPrefsFrom(const RProjectPrintPrefs& prefs);
  // The list's record of a built-in type, else the project's own.
  const RProjInfo& GetTypeRecord() const;
  const RMBCString& GetProjectTypeName() const { return GetTypeRecord().fDisplayName; }
  RIntRect CalculatePaperRect(RPrinter* printer) const;
  // Makes another panel current as an undoable step.
  void SwitchToPanel(int32_t index);
  void SetActive(bool active);
  void OnXDisplayChange();
  bool CanInsertComponent(const RMBCString& componentType) const;

  static RCommandMap<RProject, RCommandTarget> m_CommandMap;

 protected:
  void CheckPageButtons(int32_t index) const;
  // For kinds that lay their paper out themselves.
  void SetPaperRect(const RIntRect& rect) { m_PaperRect = rect; }
  void SetPaperSupported(bool supported) { m_fPaperSupported = supported; }

 private:
  static void BuildCommandMap(RCommandMap<RProject, RCommandTarget>& map);
  void OnGoToPage(YCommandID commandId);
  void OnUpdateGoToPage(RMFCCommandUI& commandUI);
  void OnPrintDialogTest();
  void OnDumpProjectTable();
  RCommandTarget* GetCurrentPanelTarget();
  bool AddsPageMenuItems() const;
  int32_t AddedPageMenuItemCount() const;

  YPanelCollection m_Panels;
  RProjectDocument* m_pDocument;
  int32_t m_CurrentPanel = 0;
  int32_t m_Category = 0;
  int32_t m_ProjectType = 0;
  int32_t m_Orientation = 0;
  int32_t m_PaperSize = 0;
  RIntRect m_PaperRect;
  bool m_fLayoutFlag = false;
  uint16_t m_PanelCount = 0;
  RProjInfo m_ProjInfo;
  RProjectPrintPrefs* m_pPrintPrefs = nullptr;
  bool m_fPaperSupported = true;
  // While GetPrintStepCount runs: the merged entry count it asked for, else -1.
  mutable int32_t m_CountedMergedEntries = -1;
};

// Makes another panel of a project current; undoing puts the old one back.
class RSwitchPanelAction : public RUndoableAction {
 public:
  RSwitchPanelAction(RProject* project, int32_t newIndex);
  bool Do() override;
  bool WriteScript(RScript&) const override { return true; }
  void Undo() override;

 private:
  RProject* m_pProject;
  int32_t m_OldIndex;
  int32_t m_NewIndex;
};

// a when the application's paper region is 1 (US sizes), else b.
int32_t SelectByPaperRegion(int32_t a, int32_t b);
