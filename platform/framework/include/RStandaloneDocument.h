// The top-level document of a window: an MFC document that is also the framework's
// document. It owns its component documents and its undo history; the history's dirty
// state is MFC's modified flag. It is stored through the application's file formats.
//
// Life cycle: made by the template (new or open), shown in its frame with its view,
// changed through SendAction, saved (a failure keeps the old file and the modified
// flag), closed after the save question (MFC's CanCloseFrame), contents freed, deleted.
#pragma once

#include "IComponentInfo.h"
#include "RCommandMap.h"
#include "RDocument.h"
#include "mfc/CDocument.h"

class RBitmapImage;
class RCancelPrintingSignal;
class RFileFormat;
class RFileFormatCollection;
class RPrinter;
class RStandaloneView;
struct RSaveAsHTMLData;

class RStandaloneDocument : public COleDocument, public RDocument, public IComponentInfo {
  DECLARE_DYNCREATE(RStandaloneDocument)

 public:
  RStandaloneDocument();
  ~RStandaloneDocument() override;

  // --- The framework side.
  RCommandMapBase* GetRCommandMap() override;
  CDocument* GetCDocument() override { return this; }
  // The view of the active frame when it shows this document, else the first view.
  RView* GetActiveView() override;
  void InvalidateAllViews(bool erase) override;
  RDocument* GetTopLevelDocument() override { return this; }

  // --- The MFC side.
  BOOL OnNewDocument() override;
  // Reads through the application's matching format (else the native one); a failure
  // is shown and answers FALSE.
  BOOL OnOpenDocument(LPCSTR path) override;
  // Writes through the default save format; a failure is shown, keeps the old file and
  // answers FALSE.
  BOOL OnSaveDocument(LPCSTR path) override;
  void DeleteContents() override;
  // The history differs from the saved one, or MFC's flag was set.
  BOOL IsModified() override;
  // FALSE marks the present history as the saved one.
  void SetModifiedFlag(BOOL modified = TRUE) override;
  BOOL OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* handlerInfo) override;

  // Called by the view once its window exists: the view joins this document's views.
  void AttachView(RStandaloneView* view);
  // Each view's InitialUpdate.
  void InitialUpdate();

  // Save (`saveAs` false: to the present file when there is one) or save as; with the
  // export data the chosen format exports and the document keeps its name. False when
  // cancelled or failed.
  bool OnFileSave(bool saveAs, RSaveAsHTMLData* exportData);
  // The file name, empty for a document never saved.
  RMBCString GetDocumentFilename() const;

  // The printer of the document (not owned); null until one is set.
  RPrinter* GetPrinter() const { return m_pPrinter; }
  void SetPrinter(RPrinter* printer) { m_pPrinter = printer; }
  RPrinter* GetPrinterA() const { return GetPrinter(); }
  void SetPrinterA(RPrinter* printer) { SetPrinter(printer); }

  // --- The program's hooks.
  // A new, empty document of this one's class; the caller owns it.
  virtual RStandaloneDocument* CreateCopy();
  // The whole document drawn at `size` pixels over `background`; the caller owns it.
  // Null here: the framework's document draws no picture of its own.
  virtual RBitmapImage* GetPreviewBitmap(const RIntSize& size, const RSolidColor& background, int bitDepth);
  // Without a path the user names the file in a dialog that offers the default save
  // format's type first, then every file.
  BOOL DoSave(LPCSTR path, BOOL replace = TRUE) override;
  // The formats this document saves in; the first is the default. The native format
  // here.
  virtual RFileFormatCollection& GetSaveFileFormats();
  virtual void SetDefaultFileFormat(RFileFormat* format);
  // False here: the program's document prints.
  virtual bool CanPrint();
  virtual bool PreparePrinting(bool printAtOnce);
  virtual void Print(RCancelPrintingSignal* cancelSignal);
  // MFC's "<name><n>".
  virtual void SetDefaultTitle();

  static RCommandMap<RStandaloneDocument, RCommandTarget> m_CommandMap;

 protected:
  // The format saves go through: the default save format, else the native one.
  RFileFormat* GetDefaultSaveFormat();
  // The save command: the file saved where it was read from, else where the user says.
  virtual void OnSave();

 private:
  static void BuildCommandMap(RCommandMap<RStandaloneDocument, RCommandTarget>& map);
  void OnUndo();
  void OnRedo();
  void OnUpdateUndo(RMFCCommandUI& commandUI);
  void OnUpdateRedo(RMFCCommandUI& commandUI);
  void OnClose();
  void OnSaveAs();
  void OnRevert();
  void OnUpdateRevert(RMFCCommandUI& commandUI);
  void OnPrint();
  void OnPrintAtOnce();
  void OnUpdatePrint(RMFCCommandUI& commandUI);
  void PrintDocument(bool printAtOnce);
  bool SaveWith(RFileFormat& format, const RMBCString& path);

  std::unique_ptr<RFileFormatCollection> m_pSaveFormats;
  RFileFormat* m_pDefaultFormat = nullptr;
  RPrinter* m_pPrinter = nullptr;
};
