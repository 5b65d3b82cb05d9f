/*
 * Joins the framework's document to MFC's: it works with a list of views, an undo manager and a
 * modified state, and loads and saves through file format objects. Commands enter at OnCmdMsg,
 * pass through the command map to the On methods and fall back to MFC if unclaimed. Saving runs
 * from OnFileSave to DoSave or MFC, then to OnSaveDocument and SaveWith, which lends the document
 * to the format. Modified state lies in both the MFC flag and the undo manager, so both are reset
 * together after a load or save.
 */
#include "RStandaloneDocument.h"

#include <memory>

#include "CommandIds.h"
#include "RChunkStorage.h"
#include "RCommandDispatch.h"
#include "RExceptionGuard.h"
#include "RFileFormatCollection.h"
#include "RFileType.h"
#include "RMFCCommandUI.h"
#include "RNativeFileFormat.h"
#include "RResourceManager.h"
#include "RSaveAsHTMLData.h"
#include "RStandaloneApplication.h"
#include "RStandaloneView.h"
#include "StringIds.h"
#include "mfc/CDocTemplate.h"
#include "mfc/CFileDialog.h"
#include "mfc/CFrameWnd.h"
#include "mfc/CWinApp.h"
#include "mfc/FileNameFromTitle.h"

// Supplies the CreateObject that CreateCopy and the templates rely on; it needs the constructor
// without arguments.
IMPLEMENT_DYNCREATE(RStandaloneDocument, COleDocument)

RCommandMap<RStandaloneDocument, RCommandTarget> RStandaloneDocument::m_CommandMap(
    RStandaloneDocument::BuildCommandMap);

void RStandaloneDocument::BuildCommandMap(RCommandMap<RStandaloneDocument, RCommandTarget>& map) {
  map.AddHandlerAndUpdater(kCmdEditUndo, &RStandaloneDocument::OnUndo, &RStandaloneDocument::OnUpdateUndo);
  map.AddHandlerAndUpdater(kCmdEditRedo, &RStandaloneDocument::OnRedo, &RStandaloneDocument::OnUpdateRedo);
  map.AddHandlerAndUpdater(kCmdFileClose, &RStandaloneDocument::OnClose, &RCommandTarget::AlwaysEnableCommand);
  map.AddHandlerAndUpdater(kCmdFileSave, &RStandaloneDocument::OnSave, &RCommandTarget::AlwaysEnableCommand);
  map.AddHandlerAndUpdater(kCmdFileSaveAs, &RStandaloneDocument::OnSaveAs, &RCommandTarget::AlwaysEnableCommand);
  map.AddHandlerAndUpdater(kCmdFileRevert, &RStandaloneDocument::OnRevert, &RStandaloneDocument::OnUpdateRevert);
  map.AddHandlerAndUpdater(kCmdFilePrint, &RStandaloneDocument::OnPrint, &RStandaloneDocument::OnUpdatePrint);
  map.AddHandlerAndUpdater(kCmdFilePrintFromBar, &RStandaloneDocument::OnPrintAtOnce,
                           &RStandaloneDocument::OnUpdatePrint);
}

RStandaloneDocument::RStandaloneDocument() = default;

RStandaloneDocument::~RStandaloneDocument() {
  // Takes the first view anew each time, as removing one changes the collection and could spoil a
  // kept iterator.
  while (GetNumViews() > 0) {
    RView* view = *GetViewCollectionStart();
    RemoveRView(view);
    if (auto* window = dynamic_cast<RStandaloneView*>(view)) window->ForgetDocument();
  }
}

RCommandMapBase* RStandaloneDocument::GetRCommandMap() { return &m_CommandMap; }

RView* RStandaloneDocument::GetActiveView() {
  if (CWnd* main = AfxGetMainWnd()) {
    if (auto* frame = dynamic_cast<CFrameWnd*>(main)) {
      CFrameWnd* active = frame->GetActiveFrame();
      if (auto* view = dynamic_cast<RStandaloneView*>(active != nullptr ? active->GetActiveView() : nullptr)) {
        // The active window may show another document; then the base class decides.
        if (view->GetRDocument() == this) return view;
      }
    }
  }
  return RDocument::GetActiveView();
}

void RStandaloneDocument::InvalidateAllViews(bool erase) {
  for (auto view = GetViewCollectionStart(); view != GetViewCollectionEnd(); ++view) (*view)->Invalidate(erase);
}

void RStandaloneDocument::AttachView(RStandaloneView* view) {
  // A negative index means that the view is not listed; the test keeps it from being added twice.
  if (GetViewIndex(view) < 0) AddRView(view);
}

void RStandaloneDocument::InitialUpdate() {
  for (auto view = GetViewCollectionStart(); view != GetViewCollectionEnd(); ++view) {
    if (auto* window = dynamic_cast<RStandaloneView*>(*view)) window->InitialUpdate();
  }
}

BOOL RStandaloneDocument::OnNewDocument() {
  if (!COleDocument::OnNewDocument()) return FALSE;
  GetUndoManager().FreeAllActions();
  SetModifiedFlag(FALSE);
  return TRUE;
}

BOOL RStandaloneDocument::OnOpenDocument(LPCSTR path) {
  // The old contents go before the file is looked at, so a failed open leaves an empty document.
  DeleteContents();
  const bool read = framework::RunGuarded([&] {
    if (::GetFileAttributesA(path) == INVALID_FILE_ATTRIBUTES) throw YException(kErrPathNotFound);
    RNativeFileFormat fallback;
    RFileFormat* format = &fallback;
    // The native fallback is used when the application has no formats registered or is of another
    // class. If formats exist and none matches, format becomes null and the open ends with
    // kErrUnsupportedFormat.
    if (auto* application = dynamic_cast<RStandaloneApplication*>(AfxGetApp())) {
      format = application->GetFileFormats().GetMatchingFileFormat(path);
      if (format == nullptr && application->GetFileFormats().GetCount() == 0) format = &fallback;
    }
    auto* native = dynamic_cast<RNativeFileFormat*>(format);
    if (native == nullptr || !native->CheckFile(path)) throw YException(kErrUnsupportedFormat);
    RChunkStorage storage(RMBCString(path), RChunkStorage::kOpenRead);
    native->ReadData(this, storage, kReadDocument);
  });
  if (!read) {
    // A read that failed halfway may have left part of a document.
    DeleteContents();
    return FALSE;
  }
  GetUndoManager().FreeAllActions();
  SetModifiedFlag(FALSE);
  return TRUE;
}

bool RStandaloneDocument::SaveWith(RFileFormat& format, const RMBCString& path) {
  RStandaloneDocument* previous = format.GetDocument();
  // The format may be bound to another document, so the old binding is put back afterwards, also
  // when Save fails: RunGuarded keeps an exception from skipping that line.
  format.SetDocument(this);
  bool saved = false;
  framework::RunGuarded([&] { saved = format.Save(path); });
  format.SetDocument(previous);
  return saved;
}

BOOL RStandaloneDocument::OnSaveDocument(LPCSTR path) {
  RNativeFileFormat fallback;
  RFileFormat* format = GetDefaultSaveFormat();
  if (!SaveWith(format != nullptr ? *format : fallback, path)) return FALSE;
  // Reached after a successful save; a failed one leaves the document modified.
  SetModifiedFlag(FALSE);
  return TRUE;
}

void RStandaloneDocument::DeleteContents() {
  // Undo actions go first, while the contents they may refer to still exist.
  GetUndoManager().FreeAllActions();
  FreeDocumentContents();
}

BOOL RStandaloneDocument::IsModified() {
  // The conditional applies to the whole of the or: either source alone makes the document
  // modified.
  return COleDocument::IsModified() || GetUndoManager().IsDocDirty() ? TRUE : FALSE;
}

void RStandaloneDocument::SetModifiedFlag(BOOL modified) {
  // Clearing must reach both sources, or IsModified could stay true; setting touches the MFC flag
  // alone.
  if (!modified) GetUndoManager().SetDocSaved();
  COleDocument::SetModifiedFlag(modified);
}

BOOL RStandaloneDocument::OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* handlerInfo) {
  BOOL handled = FALSE;
  // An exception in a handler ends the command with FALSE instead of offering it to MFC as well.
  if (!framework::RunGuarded([&] { handled = framework::DispatchCommandMap(*this, id, code, extra, handlerInfo); }))
    return FALSE;
  if (handled) return TRUE;
  return COleDocument::OnCmdMsg(id, code, extra, handlerInfo);
}

RFileFormatCollection& RStandaloneDocument::GetSaveFileFormats() {
  if (!m_pSaveFormats) {
    m_pSaveFormats = std::make_unique<RFileFormatCollection>();
    m_pSaveFormats->InsertAtEnd(new RNativeFileFormat(this));
  }
  return *m_pSaveFormats;
}

// The pointer is kept as given, so the format must live as long as it is set here. Null brings
// back the first entry of GetSaveFileFormats.
void RStandaloneDocument::SetDefaultFileFormat(RFileFormat* format) { m_pDefaultFormat = format; }

RFileFormat* RStandaloneDocument::GetDefaultSaveFormat() {
  if (m_pDefaultFormat != nullptr) return m_pDefaultFormat;
  RFileFormatCollection& formats = GetSaveFileFormats();
  return formats.GetCount() > 0 ? formats.GetAt(0) : nullptr;
}

bool RStandaloneDocument::OnFileSave(bool saveAs, RSaveAsHTMLData* exportData) {
  // An export writes to the chosen file, but this branch sets neither the document's path nor its
  // modified flag.
  if (exportData != nullptr) {
    RFileTypeCollection types;
    exportData->m_FileFormats.GetLoadFileTypes(types);
    const RMBCString filter = types.GetFileDialogFilterString();
    CFileDialog dialog(FALSE, nullptr, exportData->m_DefaultPath.GetBuffer(), OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                       filter.IsEmpty() ? nullptr : filter.GetBuffer(), AfxGetMainWnd());
    if (dialog.DoModal() != IDOK) return false;
    RFileFormat* format = exportData->m_FileFormats.GetAt(0);
    return format != nullptr && SaveWith(*format, static_cast<LPCSTR>(dialog.GetPathName()));
  }
  if (!saveAs && !GetPathName().IsEmpty()) return DoFileSave() != FALSE;
  return DoSave(nullptr) != FALSE;
}

BOOL RStandaloneDocument::DoSave(LPCSTR path, BOOL replace) {
  // With a path MFC saves at once through OnSaveDocument; with null this method asks for the path
  // and then does the same.
  if (path != nullptr) return COleDocument::DoSave(path, replace);
  RFileTypeCollection types;
  if (RFileFormat* format = GetDefaultSaveFormat()) {
    const std::unique_ptr<RFileType> own(format->GetFileType());
    if (own) types.Merge(*own);
  }
  const RResourceManager& resources = RResourceManager::GetResourceManager();
  // Merged last, so that entry 0 is the default format's type when it has one.
  types.Merge(RFileType(resources.GetResourceString(kStrAllFiles), resources.GetResourceString(kStrAllFilesExtension)));
  const RMBCString filter = types.GetFileDialogFilterString();
  const RMBCString& extension = types.GetAt(0).GetExtension();
  const CString proposed = GetPathName().IsEmpty() ? zyl::mfc::FileNameFromTitle(GetTitle()) : GetPathName();
  // For the extension * the dialog gets null and adds no extension to a typed name.
  CFileDialog dialog(FALSE, extension == "*" ? nullptr : extension.GetBuffer(), proposed,
                     OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, filter.GetBuffer(), AfxGetMainWnd());
  if (dialog.DoModal() != IDOK || dialog.GetPathName().IsEmpty()) return FALSE;
  return COleDocument::DoSave(dialog.GetPathName(), replace);
}

RMBCString RStandaloneDocument::GetDocumentFilename() const { return static_cast<LPCSTR>(GetPathName()); }

RStandaloneDocument* RStandaloneDocument::CreateCopy() {
  // GetRuntimeClass is virtual, so a derived document with its own runtime class makes its own
  // kind. The contents of this document are not copied here.
  CObject* object = GetRuntimeClass()->CreateObject();
  auto* document = dynamic_cast<RStandaloneDocument*>(object);
  if (document == nullptr) delete object;
  return document;
}

RBitmapImage* RStandaloneDocument::GetPreviewBitmap(const RIntSize&, const RSolidColor&, int) { return nullptr; }

// While this is false, OnUpdatePrint disables the print commands and PrintDocument stops before
// PreparePrinting.
bool RStandaloneDocument::CanPrint() { return false; }

bool RStandaloneDocument::PreparePrinting(bool) { return false; }

void RStandaloneDocument::Print(RCancelPrintingSignal*) {}

void RStandaloneDocument::SetDefaultTitle() {
  if (CDocTemplate* docTemplate = GetDocTemplate()) docTemplate->SetDefaultTitle(this);
}

void RStandaloneDocument::OnUndo() {
  GetUndoManager().UndoAction();
  InvalidateAllViews(true);
}

void RStandaloneDocument::OnRedo() {
  GetUndoManager().RedoAction();
  InvalidateAllViews(true);
}

void RStandaloneDocument::OnUpdateUndo(RMFCCommandUI& commandUI) { GetUndoManager().UpdateUndoCommand(commandUI); }

void RStandaloneDocument::OnUpdateRedo(RMFCCommandUI& commandUI) { GetUndoManager().UpdateRedoCommand(commandUI); }

void RStandaloneDocument::OnClose() { OnFileClose(); }

void RStandaloneDocument::OnSave() { OnFileSave(false, nullptr); }

void RStandaloneDocument::OnSaveAs() { OnFileSave(true, nullptr); }

void RStandaloneDocument::OnRevert() {
  const RMBCString path = GetDocumentFilename();
  if (path.IsEmpty()) return;
  RNativeFileFormat fallback;
  // Revert is called on a native format; a default of another kind is replaced by the local one.
  auto* native = dynamic_cast<RNativeFileFormat*>(GetDefaultSaveFormat());
  RNativeFileFormat& format = native != nullptr ? *native : fallback;
  framework::RunGuarded([&] { format.Revert(path, this); });
}

void RStandaloneDocument::OnUpdateRevert(RMFCCommandUI& commandUI) {
  // Reverting needs both a file to go back to and changes to give up.
  commandUI.Enable(!GetPathName().IsEmpty() && IsModified());
}

// printAtOnce reaches PreparePrinting unchanged: true from OnPrintAtOnce, false from OnPrint. If
// preparing fails, nothing is printed.
void RStandaloneDocument::PrintDocument(bool printAtOnce) {
  if (!CanPrint()) return;
  if (PreparePrinting(printAtOnce)) Print(nullptr);
}

void RStandaloneDocument::OnPrint() { PrintDocument(false); }

void RStandaloneDocument::OnPrintAtOnce() { PrintDocument(true); }

void RStandaloneDocument::OnUpdatePrint(RMFCCommandUI& commandUI) { commandUI.Enable(CanPrint()); }
