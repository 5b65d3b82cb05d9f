// The program's document: one project on the document's printer, saved and opened
// as a project file.
#pragma once

#include <memory>

#include "RCommandMap.h"
#include "RFileFormatCollection.h"
#include "RMergeData.h"
#include "RProjectFile.h"
#include "RStandaloneDocument.h"

class RComponentDocument;
class RPanelView;
class RProject;
class RProjectParams;

class RCalimorDocument : public RStandaloneDocument, public RProjectFileDocument {
  DECLARE_DYNCREATE(RCalimorDocument)

 public:
  RCalimorDocument();
  ~RCalimorDocument() override;

  // Makes the project of the record and lays it out on the document's printer; a new
  // project (`keepOrientation` false) takes the other orientation where its kind says so
  // and fills its new panels; `initialize` warns when the printer lacks the paper. Null
  // for a category without a project class.
  RProject* CreateProject(const RProjectParams& params, bool keepOrientation, bool initialize);
  RProject* GetProject() const { return m_pProject.get(); }

  void DeleteContents() override;
  // The project's menu items and page buttons come and go with the document's window.
  void OnXActivate(bool activate) override;
  // The current panel's view, where the components are; the main view without one.
  RView* GetActiveView() override;
  BOOL OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* handlerInfo) override;
  // The project file format of this document.
  RFileFormatCollection& GetSaveFileFormats() override;
  // The font sizes of the project's kind; null without a project.
  const RFontSizeInfo* GetFontSizeInfo() override;
  // A new document without a project.
  RStandaloneDocument* CreateCopy() override;
  // The project's preview over a solid background; null without a project.
  RBitmapImage* GetPreviewBitmap(const RIntSize& size, const RSolidColor& background, int bitDepth) override;
  bool CanPrint() override;
  bool PreparePrinting(bool printAtOnce) override;
  void Print(RCancelPrintingSignal* cancelSignal) override;
  // The project kind's name, the number of the framework's untitled name and the
  // untitled word: "Cartelli 1- Senza titolo".
  void SetDefaultTitle() override;

  // --- Components (RCalimorDocumentComponents.cpp).
  // False for the calendars and the special headlines, else the project's answer.
  bool CanInsertComponent(const RMBCString& componentType) override;
  RRealSize GetMaxObjectSize(const RMBCString& componentType) override;
  RRealSize GetMinObjectSize(const RMBCString& componentType, bool maintainAspectRatio) override;
  RRealSize GetDefaultObjectSize(const RMBCString& componentType) override;
  RComponentAttributes GetDefaultObjectAttributes(const RMBCString& componentType) override;
  // The view of the project's current panel; null without one.
  RPanelView* GetActivePanelView() const;
  // Places the component (taken over) centred at the current panel's insertion point
  // as one undoable step: as a new component, or as a paste.
  void InsertComponentAtInsertionPoint(RComponentDocument* component, bool asNew);

  // --- Commands (RCalimorDocumentCommands.cpp): the project first, then the export.
  RCommandMapBase* GetRCommandMap() override;
  // Asks where to and exports the project as an HTML page; false when cancelled or
  // failed.
  bool OnExportAsHTML();
  static RCommandMap<RCalimorDocument, RStandaloneDocument> m_CommandMap;

  // --- The project's side.
  RDocument* GetRDocument() override { return this; }
  // The document's printer, else the default printer.
  RPrinter* GetPrinter() override;
  // --- Printers (RCalimorDocumentPrinter.cpp).
  // Lays the project out anew on `printer` when the change bits ask for it (0x20
  // always; 0x08 while it follows the default printer; 0x04 and 0x01 for a similar
  // printer, 0x01 taking the default printer), keeping the panels' contents in scale.
  void UpdateForPrinter(RPrinter* printer, int reason) override;
  RProject* GetCurrentProject() override { return m_pProject.get(); }
  // --- Views: a panel view's index is its panel's in the project.
  YViewIndex GetViewIndex(const RView* view) override;
  RView* GetViewByIndex(YViewIndex index) override;
  // The framework's drawing, then the project's: its print rendering on a printing
  // surface, else its screen rendering.
  void Render(RDrawingSurface& surface, const R2dTransform& transform, const RIntRect& clip,
              const RRealSize& size) override;
  RProject& CreateProject(const RProjectParams& params, bool initialize) override;
  RPrinter* SetPrinter(RPrinter* printer) override;
  uint16_t GetMergeListKind() const override { return m_MergeListKind; }
  // --- Merge list (RCalimorDocumentMergeList.cpp).
  // An empty list of the kind read from a file (1 address, 2 custom; others none).
  void CreateMergeList(uint16_t kind) override;
  // The document's list; with `create` and none yet the user chooses its kind (null
  // when cancelled).
  RMergeData* GetMergeData(bool create) override;
  // The attached printer that the stored one names; a missing one is kept as a
  // template (authoring, or the user's choice) or the project adapts to the default
  // printer (the user's choice, or nobody to ask).
  void ResolveDocumentPrinter(const RPrinter& stored, bool interactive) override;
  // True until a file's printer has been settled.
  bool IsFollowingDefaultPrinter() const { return m_fFollowsDefaultPrinter; }

 protected:
  // A ready-made file is written again even when nothing changed.
  void OnSave() override;

 private:
  static void BuildCommandMap(RCommandMap<RCalimorDocument, RStandaloneDocument>& map);
  RProject* GetProjectTarget() { return m_pProject.get(); }
  void OnExportAsHTMLCommand();
  void UpdateExportAsHTML(RMFCCommandUI& commandUI);

  std::unique_ptr<RProject> m_pProject;
  std::unique_ptr<RFileFormatCollection> m_pSaveFormats;
  std::unique_ptr<RMergeData> m_pMergeData;
  uint16_t m_MergeListKind = 0;
  bool m_fFollowsDefaultPrinter = true;
};
