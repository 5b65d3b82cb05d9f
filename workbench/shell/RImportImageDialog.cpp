/*
 * Runs the system's open dialog with a hook and builds a picture component beside it. DoModal
 * passes itself through lCustData, the hook stores it in gRunning at WM_INITDIALOG, and later
 * messages are sent on to the handlers through that pointer. The component is made empty at that
 * point, filled with reduced previews while browsing, and given the whole picture for OK, editing
 * or the palette. DoModal releases it to the caller only when the whole picture is in it.
 */
#include "RImportImageDialog.h"

#include <cstring>
#include <functional>
#include <new>
#include <vector>

#include "ComponentInterfaces.h"
#include "ErrorCodes.h"
#include "FrameworkErrors.h"
#include "PictureFolder.h"
#include "RAlert.h"
#include "RApplication.h"
#include "RApplicationGlobals.h"
#include "RCalimorDocument.h"
#include "RComponentAttributes.h"
#include "RComponentManager.h"
#include "RExceptionGuard.h"
#include "RImageLibrary.h"
#include "RImportGridCtrl.h"
#include "RResourceManager.h"
#include "RTabbedEditImage.h"
#include "RVectorRect.h"
#include "RWaitCursor.h"
#include "mfc/CFileDialog.h"
#include "mfc/CWinApp.h"
#include "mfc/ModuleState.h"
#include "win/commctrl/file_dialog.h"
#include "win/window.h"

namespace {

// OFN_EXPLORER makes the template a child of the open dialog and brings the hook its WM_NOTIFY
// messages, which is why the other methods reach the dialog itself with GetParent(m_hHook). The
// two ENABLE flags make lpfnHook and lpTemplateName count.
constexpr DWORD kOpenFlags = OFN_EXPLORER | OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_ENABLETEMPLATE |
                             OFN_ENABLEHOOK | OFN_SHOWHELP | OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT;
constexpr UINT kHelpCommand = 0x0001;  // HELP_CONTEXT
constexpr const char* kImageType = "Image";

RImportImageDialog* gRunning = nullptr;

// "A|b||" as the system's list of pairs: every bar a NUL.
std::vector<char> FilterPairs(const RMBCString& text) {
  // "A|b||" becomes A, NUL, b, NUL, NUL. The two NULs added below end the list even when the
  // resource string lacks its closing bars.
  std::vector<char> pairs(text.GetBuffer(), text.GetBuffer() + std::strlen(text.GetBuffer()));
  for (char& c : pairs)
    if (c == '|') c = '\0';
  pairs.insert(pairs.end(), 2, '\0');
  return pairs;
}

// A failure that leaves a hook handler, told by its own picture message.
void ReportHandlerFailure(const std::function<void()>& body) {
  // The hook is called from system code, which a C++ exception must not unwind through, so these
  // kinds are turned into messages here.
  try {
    body();
  } catch (YException code) {
    // Code 0, as thrown by CreatePictureComponent, names no error and is told as an unknown one.
    ReportPictureError(code != 0 ? code : kErrUnknownException);
  } catch (const RForcedMemoryException&) {
    ReportPictureError(kErrMemory);
  } catch (const std::bad_alloc&) {
    ReportPictureError(kErrMemory);
  } catch (CException* exception) {
    exception->Delete();
    ReportPictureError(kErrUnknownException);
  }
}

}  // namespace

RImportImageDialog::RImportImageDialog(RCalimorDocument* document, RComponentDocument* replaced)
    : m_pDocument(document), m_pReplaced(replaced) {
  try {
    m_DefaultPicture.Initialize(kDefaultPictureId);
  } catch (YException) {
    // Without the resource library the preview stays empty where it has nothing to show.
  }
}

RImportImageDialog::~RImportImageDialog() { Forget(); }

// The interface was obtained from the view and the view from the component, so the component goes
// last.
void RImportImageDialog::Forget() {
  m_pImageInterface.reset();
  m_pPictureView = nullptr;
  m_pPictureComponent.reset();
}

RComponentDocument* RImportImageDialog::DoModal(CWnd* parent) {
  m_FilePath.Empty();
  // When a picture is being replaced, the dialog starts on that picture's file.
  if (std::unique_ptr<RImageInterface> image = ImageInterfaceOf(m_pReplaced))
    m_FilePath = image->GetImagePath();
  // A stored path that does not fit the name field is left out.
  char file[MAX_PATH] = {};
  const size_t length = std::strlen(m_FilePath.GetBuffer());
  // The strict comparison leaves room for the closing NUL: a path of 259 bytes fits the 260 byte
  // buffer, one of 260 does not.
  if (length > 0 && length < sizeof file) std::memcpy(file, m_FilePath.GetBuffer(), length);
  RResourceManager& resources = RResourceManager::GetResourceManager();
  // The request below holds bare pointers into filter, title, folder and file, so these locals
  // must live until GetOpenFileNameA returns.
  const std::vector<char> filter = FilterPairs(resources.GetResourceString(kFilterStringId));
  const RMBCString title = resources.GetResourceString(kTitleStringId);
  // The picture folder is a starting place only when no file is preset; otherwise the preset path
  // decides.
  const CString folder = file[0] == '\0' ? GetPictureFolder() : CString();

  OPENFILENAMEA request{};
  request.lStructSize = sizeof request;
  request.hwndOwner = parent != nullptr ? parent->GetSafeHwnd() : nullptr;
  request.hInstance = AfxGetResourceHandle();
  request.lpstrFilter = filter.data();
  request.lpstrFile = file;
  request.nMaxFile = sizeof file;
  request.lpstrInitialDir = folder.IsEmpty() ? nullptr : static_cast<LPCSTR>(folder);
  request.lpstrTitle = title.GetBuffer();
  request.Flags = kOpenFlags;
  request.lCustData = reinterpret_cast<LPARAM>(this);
  request.lpfnHook = &RImportImageDialog::HookProc;
  request.lpTemplateName = MAKEINTRESOURCEA(kTemplateId);
  m_fCentred = false;
  const BOOL chosen = ::GetOpenFileNameA(&request);
  // Cleared at once, so that a hook message arriving outside a run finds no dialog and is answered
  // with 0.
  gRunning = nullptr;
  m_hHook = nullptr;
  // OK alone is not enough: without a whole picture the caller gets null, and the component stays
  // here until the next run or the destructor drops it.
  if (!chosen || !HasFullPicture()) return nullptr;
  // Both refer to the component, which stops being owned here with the release below.
  m_pImageInterface.reset();
  m_pPictureView = nullptr;
  return m_pPictureComponent.release();
}

UINT_PTR CALLBACK RImportImageDialog::HookProc(HWND hook, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_INITDIALOG) {
    const auto* request = reinterpret_cast<const OPENFILENAMEA*>(lParam);
    // Only WM_INITDIALOG carries the request in lParam. Messages that come before it, such as
    // WM_SETFONT, find gRunning null and get the default handling.
    gRunning = request != nullptr ? reinterpret_cast<RImportImageDialog*>(request->lCustData) : nullptr;
  }
  RImportImageDialog* dialog = gRunning;
  if (dialog == nullptr) return 0;
  UINT_PTR result = 0;
  // Cleared at the end of the handler, so an exception caught by ReportHandlerFailure leaves it
  // set.
  bool failed = true;
  ReportHandlerFailure([&] {
    switch (message) {
      case WM_INITDIALOG:
        dialog->m_hHook = hook;
        dialog->CreatePictureComponent();
        break;
      case WM_COMMAND: result = static_cast<UINT_PTR>(dialog->OnHookCommand(wParam, lParam)); break;
      case WM_SHOWWINDOW:
        // Centring over the owner comes first; CenterOnDesktop then corrects a position that puts
        // the dialog partly off the desktop.
        if (wParam != FALSE) dialog->CenterOverOwnerOnce();
        dialog->CenterOnDesktop(wParam, lParam);
        break;
      case WM_NOTIFY: {
        const auto* note = reinterpret_cast<const NMHDR*>(lParam);
        const UINT code = note != nullptr ? note->code : 0;
        if (code == CDN_FILEOK) {
          dialog->OnFileOK();
          result = 1;
        } else if (code == CDN_HELP) {
          if (CWinApp* app = AfxGetApp()) app->WinHelp(kHelpContext, kHelpCommand);
          result = 1;
        } else if (code == CDN_SELCHANGE) {
          dialog->OnSelectionChange();
          result = 1;
        }
        break;
      }
      default: break;
    }
    failed = false;
  });
  // A failure has been told; the dialog stays open.
  return failed ? 1 : result;
}

void RImportImageDialog::CreatePreviewControl() {
  HWND marker = ::GetDlgItem(m_hHook, kPreviewId);
  // The second test keeps an existing preview window from being created twice.
  if (marker == nullptr || m_Preview.GetSafeHwnd() != nullptr) return;
  RECT area{};
  ::GetClientRect(marker, &area);
  // This size is also what LoadPreview asks for when it loads a reduced picture.
  m_PreviewWidth = area.right - area.left;
  m_PreviewHeight = area.bottom - area.top;
  ::MapWindowPoints(marker, m_hHook, reinterpret_cast<POINT*>(&area), 2);
  // The marker's own style is kept. SS_NOTIFY is what makes a static control report clicks.
  const DWORD style = static_cast<DWORD>(::GetWindowLongA(marker, GWL_STYLE)) | WS_VISIBLE | SS_NOTIFY;
  // The preview takes the marker's place and its id.
  ::DestroyWindow(marker);
  m_Preview.Create("", style, area, CWnd::FromHandle(m_hHook), kPreviewId);
}

// The order matters: the preview control comes first and the throw late, so when no component can
// be made the default picture is already showing, the interface is null and the other handlers can
// test for that.
void RImportImageDialog::CreatePictureComponent() {
  CreatePreviewControl();
  ::CheckDlgButton(m_hHook, kPreviewSwitchId, BST_CHECKED);
  Forget();
  RApplicationGlobals* globals = RApplication::m_gsApplicationGlobals;
  RComponentManager* manager = globals != nullptr ? globals->m_pComponentManager : nullptr;
  if (manager != nullptr && m_pDocument != nullptr)
    m_pPictureComponent.reset(manager->CreateNewComponent(kImageType, m_pDocument, m_pDocument->GetActiveView(),
                                                          MakeDefaultComponentAttributes(kImageType),
                                                          RVectorRect<float>(0, 0, 1, 1), false));
  UpdatePreview(nullptr);
  if (m_pPictureComponent == nullptr) throw YException(0);
  m_pPictureView = ActiveComponentView(m_pPictureComponent.get());
  m_pImageInterface = ViewInterface<RImageInterface>(m_pPictureView, kImageInterfaceId);
}

void RImportImageDialog::CenterOverOwnerOnce() {
  if (m_fCentred) return;
  m_fCentred = true;
  if (CWnd* dialog = CWnd::FromHandle(::GetParent(m_hHook))) dialog->CenterWindow();
}

void RImportImageDialog::CenterOnDesktop(WPARAM, LPARAM) {
  HWND dialog = ::GetParent(m_hHook);
  if (dialog == nullptr) return;
  RECT desktop{}, window{};
  ::GetWindowRect(::GetDesktopWindow(), &desktop);
  ::GetWindowRect(dialog, &window);
  const POINT topLeft{window.left, window.top}, bottomRight{window.right, window.bottom};
  // PtInRect leaves out the right and bottom edges, so a window that just touches them is centred
  // too. On a desktop 1920 wide, a window 600 wide at 1500 ends at 2100 and is moved to (1920 -
  // 600) / 2 = 660.
  if (::PtInRect(&desktop, topLeft) && ::PtInRect(&desktop, bottomRight)) return;
  const int width = window.right - window.left, height = window.bottom - window.top;
  ::SetWindowPos(dialog, nullptr, desktop.left + (desktop.right - desktop.left - width) / 2,
                 desktop.top + (desktop.bottom - desktop.top - height) / 2, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void RImportImageDialog::OnSelectionChange() {
  // Taken before the preview switch is looked at, so the path is current when the switch is turned
  // on later or the editor is opened.
  m_FilePath = AskFilePath();
  // The buttons follow the file also when its preview cannot be had.
  const BOOL supported = RImageLibrary::IsFileSupported(m_FilePath.GetBuffer()) ? TRUE : FALSE;
  for (int id : {kEditId, kPaletteId}) ::EnableWindow(::GetDlgItem(m_hHook, id), supported);
  if (!IsPreviewOn()) return;
  if (m_pImageInterface == nullptr) {
    UpdatePreview(nullptr);
    return;
  }
  LoadPreview();
}

void RImportImageDialog::OnFileOK() {
  // An edited picture may already be in the component, and loading the file again would throw the
  // edits away.
  if (HasFullPicture()) return;
  m_FilePath = AskFilePath();
  if (m_pImageInterface == nullptr) return;  // the failure to make the component was told
  uint32_t code = 0;
  bool loaded = false;
  {
    // The inner block ends the wait cursor before a message can be shown.
    RWaitCursor wait;
    loaded = m_pImageInterface->LoadImageFile(m_FilePath, code);
  }
  if (loaded) return;
  UpdatePreview(nullptr);
  ReportPictureError(code);
}

LRESULT RImportImageDialog::OnHookCommand(WPARAM wParam, LPARAM) {
  if (HIWORD(wParam) != BN_CLICKED) return 0;
  switch (LOWORD(wParam)) {
    case kEditId: OpenImageEditor(); break;
    case kPreviewSwitchId:
      // When the preview is switched on again, a whole picture is shown as it is; LoadPreview
      // would replace it with a reduced one and lose any edits.
      if (!IsPreviewOn())
        UpdatePreview(nullptr);
      else if (HasFullPicture())
        UpdatePreview(m_pPictureComponent.get());
      else if (m_pImageInterface != nullptr)
        LoadPreview();
      break;
    case kPaletteId: ExportPalette(); break;
    default: break;
  }
  return 0;
}

void RImportImageDialog::LoadPreview() {
  // Nothing chosen yet: nothing to load.
  if (m_FilePath.IsEmpty()) {
    UpdatePreview(nullptr);
    return;
  }
  try {
    RWaitCursor wait;
    m_pImageInterface->ReplaceImageFile(m_FilePath, RIntSize(m_PreviewWidth, m_PreviewHeight), 0);
  } catch (...) {
    UpdatePreview(nullptr);
    // Goes on to ReportHandlerFailure in the hook, which tells the user.
    throw;
  }
  UpdatePreview(m_pPictureComponent.get());
}

bool RImportImageDialog::LoadFullPicture() {
  if (m_pImageInterface != nullptr && !HasFullPicture()) {
    RWaitCursor wait;
    // The code is not used: success is judged by HasFullPicture afterwards, and a failure gets one
    // general message.
    uint32_t ignored = 0;
    m_pImageInterface->LoadImageFile(m_FilePath, ignored);
  }
  if (HasFullPicture()) return true;
  RAlert().InformUser(kImportFailedStringId);
  return false;
}

void RImportImageDialog::OpenImageEditor() {
  if (!LoadFullPicture()) return;
  std::unique_ptr<RComponentDocument> edited(RunImageEditor(m_pPictureComponent.get(), 0));
  // Null from the editor leaves the present picture and preview untouched.
  if (edited == nullptr) return;
  // Copied before Forget, which destroys the old component together with its attributes.
  edited->SetComponentAttributes(m_pPictureComponent->GetComponentAttributes());
  Forget();
  m_pPictureComponent = std::move(edited);
  // The edited component is tied to the document and its active view, and a fresh interface is
  // taken from its own view, since the old view and interface went with the old component.
  m_pPictureComponent->SetParentDocument(m_pDocument);
  m_pPictureView = ActiveComponentView(m_pPictureComponent.get());
  if (m_pPictureView != nullptr && m_pDocument != nullptr) m_pPictureView->SetParentView(m_pDocument->GetActiveView());
  m_pImageInterface = ViewInterface<RImageInterface>(m_pPictureView, kImageInterfaceId);
  UpdatePreview(m_pPictureComponent.get());
}

void RImportImageDialog::ExportPalette() {
  if (!LoadFullPicture()) return;
  CFileDialog save(FALSE, nullptr, nullptr, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, nullptr, nullptr);
  if (save.DoModal() != IDOK) return;
  const CString path = save.GetPathName();
  // LoadFullPicture has made sure of an interface and an image, so a null result here means an
  // image of another kind.
  const auto* bitmap = dynamic_cast<const RBitmapImage*>(m_pImageInterface->GetImage());
  // A vector picture has no palette to write.
  if (bitmap == nullptr) {
    ReportPictureError(kErrUnsupportedFormat);
    return;
  }
  if (!RImageLibrary::WritePlttData(*bitmap, path)) ReportPictureError(RImageLibrary::GetLastException());
}

void RImportImageDialog::UpdatePreview(RComponentDocument* component) {
  if (m_Preview.GetSafeHwnd() == nullptr) return;
  // With the switch off even a given component is not shown, so callers need not test the switch
  // first.
  if (component != nullptr && IsPreviewOn())
    m_Preview.SetImageFromComponent(component, true);
  else
    m_Preview.SetImage(m_DefaultPicture.IsInitialized() ? &m_DefaultPicture : nullptr, true);
}

bool RImportImageDialog::HasFullPicture() const {
  return m_pImageInterface != nullptr && m_pImageInterface->GetImage() != nullptr &&
         !m_pImageInterface->IsPreviewImage();
}

RMBCString RImportImageDialog::AskFilePath() const {
  HWND dialog = ::GetParent(m_hHook);
  // Asked for its length first: a long path is not cut.
  const LRESULT needed = ::SendMessageA(dialog, CDM_GETFILEPATH, 0, 0);
  // The answer counts the closing NUL, so 1 means an empty path, and a negative value means the
  // dialog could not give one.
  if (needed <= 1) return RMBCString();
  std::vector<char> path(static_cast<size_t>(needed), '\0');
  ::SendMessageA(dialog, CDM_GETFILEPATH, path.size(), reinterpret_cast<LPARAM>(path.data()));
  path.back() = '\0';
  return RMBCString(path.data());
}

bool RImportImageDialog::IsPreviewOn() const {
  return ::IsDlgButtonChecked(m_hHook, kPreviewSwitchId) == BST_CHECKED;
}
