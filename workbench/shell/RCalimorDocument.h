// The program's document: one project on the document's printer, saved and opened
// as a project file.
#pragma once

#include <memory>

#include "RCommandMap.h"
#include "RFileFormatCollection.h"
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

  // Makes the project of the record and lays it out on the document's printer;
  // `initialize` fills the new panels as a new project's.
  RProject& CreateProject(const RProjectParams& params, bool keepOrientation, bool initialize);
  RProject* GetProject() const { return m_pProject.get(); }

  void DeleteContents() override;
  // The project follows: activated once as the document becomes active, deactivated
  // as it stops being so.
  void OnXActivate(bool activate) override;
  // The current panel's view, where the components are; the main view without one.
  RView* GetActiveView() override;
  BOOL OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* handlerInfo) override;
  // The project file format of this document.
  RFileFormatCollection& GetSaveFileFormats() override;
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
  void UpdateForPrinter(RPrinter* printer, int reason) override;
  RProject* GetCurrentProject() override { return m_pProject.get(); }
  RProject& CreateProject(const RProjectParams& params, bool initialize) override;
  RPrinter* SetPrinter(RPrinter* printer) override;
  uint16_t GetMergeListKind() const override { return m_MergeListKind; }
  void CreateMergeList(uint16_t kind) override { m_MergeListKind = kind; }
  // The attached printer that the stored one names, else the default printer.
  void ResolveDocumentPrinter(const RPrinter& stored, bool interactive) override;

 private:
  static void BuildCommandMap(RCommandMap<RCalimorDocument, RStandaloneDocument>& map);
  RProject* GetProjectTarget() { return m_pProject.get(); }
  void OnExportAsHTMLCommand();
  void UpdateExportAsHTML(RMFCCommandUI& commandUI);

  std::unique_ptr<RProject> m_pProject;
  std::unique_ptr<RFileFormatCollection> m_pSaveFormats;
  uint16_t m_MergeListKind = 0;
  // Whether the project has been activated and not deactivated since.
  bool m_fProjectActive = false;
  void DeactivateProject();
};
