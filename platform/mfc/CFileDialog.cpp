/*
 * Runs the system's open and save dialogs through an OPENFILENAME structure that points into
 * buffers held by the object. The constructor fills it, DoModal shows the dialog, and the getters
 * read the outcome. While the dialog is up, the object is attached to a child window inside it, so
 * the getters query the parent window instead of the buffer. Notifications from that parent arrive
 * in OnNotify, which hands them to overridable methods and passes back their answer.
 */
#include "mfc/CFileDialog.h"

#include <algorithm>

#include "mfc/ModuleState.h"
#include "thread_state.h"

using zyl::mfc::DialogCreationScope;

IMPLEMENT_DYNAMIC(CCommonDialog, CDialog)
IMPLEMENT_DYNAMIC(CFileDialog, CCommonDialog)

CCommonDialog::CCommonDialog(CWnd* parent) { m_pParentWnd = parent; }

// Left empty because the system's dialog, not this class, ends itself.
void CCommonDialog::OnOK() {}

void CCommonDialog::OnCancel() {}

namespace {

// The child dialog's procedure: ties the object and runs its OnInitDialog.
UINT_PTR CALLBACK FileDialogHook(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  return static_cast<UINT_PTR>(AfxDlgProc(hwnd, message, wParam, lParam));
}

CString AfterLast(const CString& text, char separator) {
  const int at = text.ReverseFind(separator);
  return at >= 0 ? text.Mid(at + 1) : text;
}

}  // namespace

CFileDialog::CFileDialog(BOOL openFileDialog, LPCSTR defaultExtension, LPCSTR fileName, DWORD flags, LPCSTR filter,
                         CWnd* parent)
    : CCommonDialog(parent), m_bOpenFileDialog(openFileDialog) {
  // The structure keeps raw pointers into members, so the object must stay in place, with those
  // members unchanged, until the dialog has closed.
  m_ofn.lStructSize = sizeof(OPENFILENAME);
  m_ofn.hInstance = AfxGetResourceHandle();
  m_ofn.lpstrFile = m_szFileName;
  m_ofn.nMaxFile = sizeof m_szFileName;
  m_ofn.lpstrFileTitle = m_szFileTitle;
  m_ofn.nMaxFileTitle = sizeof m_szFileTitle;
  m_ofn.Flags = flags | OFN_ENABLEHOOK | OFN_EXPLORER;
  m_ofn.lpfnHook = &FileDialogHook;
  if (defaultExtension != nullptr) {
    m_strDefExt = defaultExtension;
    m_ofn.lpstrDefExt = m_strDefExt;
  }
  if (fileName != nullptr) {
    CString name(fileName);
    // Cuts the name to leave one byte for the terminator. copy_n writes none, so the buffer has to
    // be zeroed beforehand.
    const int length = std::min<int>(name.GetLength(), static_cast<int>(sizeof m_szFileName) - 1);
    std::copy_n(static_cast<LPCSTR>(name), length, m_szFileName);
  }
  if (filter != nullptr) {
    m_filter = filter;
    // The system wants pairs separated by zeros and a double zero at the end. "Text|*.txt" becomes
    // Text, zero, *.txt, zero, and the string's own terminator supplies the second.
    for (char& c : m_filter)
      if (c == '|') c = '\0';
    m_filter.push_back('\0');  // a filter that lacks its final "||" still ends
    m_ofn.lpstrFilter = m_filter.c_str();
  }
}

// A failure of the dialog is reported as IDCANCEL too, just like the user's cancelling.
INT_PTR CFileDialog::DoModal() {
  m_ofn.hwndOwner = ModalOwner();
  DialogCreationScope scope(this);
  const BOOL chosen = m_bOpenFileDialog ? ::GetOpenFileNameA(&m_ofn) : ::GetSaveFileNameA(&m_ofn);
  return chosen ? IDOK : IDCANCEL;
}

// The object's window is a child of the real dialog, so the query goes to its parent. An error or
// a missing dialog gives an empty string.
CString CFileDialog::AskDialog(UINT message) const {
  HWND dialog = m_hWnd != nullptr ? ::GetParent(m_hWnd) : nullptr;
  if (dialog == nullptr) return CString();
  char buffer[4096] = {};
  const LRESULT length = ::SendMessageA(dialog, message, sizeof buffer, reinterpret_cast<LPARAM>(buffer));
  return length > 0 ? CString(buffer) : CString();
}

CString CFileDialog::GetPathName() const {
  if (m_hWnd != nullptr) return AskDialog(CDM_GETFILEPATH);
  return CString(m_ofn.lpstrFile != nullptr ? m_ofn.lpstrFile : "");
}

CString CFileDialog::GetFileName() const { return AfterLast(GetPathName(), '/'); }

// Split at the last dot: "a.tar.gz" has the extension "gz" and the title "a.tar". Without a dot
// the extension is empty and the title is the whole name.
CString CFileDialog::GetFileExt() const {
  const CString name = GetFileName();
  const int dot = name.ReverseFind('.');
  return dot >= 0 ? name.Mid(dot + 1) : CString();
}

CString CFileDialog::GetFileTitle() const {
  const CString name = GetFileName();
  const int dot = name.ReverseFind('.');
  return dot >= 0 ? name.Left(dot) : name;
}

CString CFileDialog::GetFolderPath() const {
  if (m_hWnd != nullptr) return AskDialog(CDM_GETFOLDERPATH);
  const CString path = GetPathName();
  const int slash = path.ReverseFind('/');
  // "/a/b.txt" gives "/a", "/b.txt" gives "/", and a bare "b.txt" gives an empty string.
  return slash > 0 ? path.Left(slash) : slash == 0 ? CString("/") : CString();
}

void CFileDialog::OnInitDone() {}
void CFileDialog::OnFileNameChange() {}
void CFileDialog::OnFolderChange() {}
void CFileDialog::OnTypeChange() {}
// FALSE accepts the chosen name; a nonzero value keeps the dialog open.
BOOL CFileDialog::OnFileNameOK() { return FALSE; }
// Asks the dialog to show its standard sharing warning.
UINT CFileDialog::OnShareViolation(LPCSTR) { return OFN_SHAREWARN; }

BOOL CFileDialog::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) {
  const OFNOTIFY* note = reinterpret_cast<const OFNOTIFY*>(lParam);
  // Messages from the template's own controls share this path, so whatever the file dialog itself
  // did not send goes to the base class.
  if (note == nullptr || note->hdr.hwndFrom != ::GetParent(m_hWnd)) return CCommonDialog::OnNotify(wParam, lParam, result);
  LRESULT answer = 0;
  switch (note->hdr.code) {
    case CDN_INITDONE: OnInitDone(); break;
    case CDN_SELCHANGE: OnFileNameChange(); break;
    case CDN_FOLDERCHANGE: OnFolderChange(); break;
    case CDN_TYPECHANGE: OnTypeChange(); break;
    case CDN_SHAREVIOLATION: answer = OnShareViolation(note->pszFile); break;
    case CDN_FILEOK:
      // The template's controls are read first; a refused value keeps the dialog.
      answer = !UpdateData(TRUE) || OnFileNameOK();
      break;
    default: return CCommonDialog::OnNotify(wParam, lParam, result);
  }
  *result = answer;
  // The file dialog reads the answer where dialog procedures leave it.
  ::SetWindowLongPtrA(m_hWnd, DWLP_MSGRESULT, answer);
  return TRUE;
}
