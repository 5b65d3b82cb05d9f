/*
 * Feeds a browser window from a page where the user picks a folder and a file type. The base class
 * does the page's own work; the handlers here let it finish and then post the browser a message,
 * so the browser reacts after the handler has returned. m_bBusy, shared with the base, silences
 * the change handlers while it is set. As the window goes, the selected folder's path is written
 * to the profile.
 */
#include "RGrcImportTab.h"

#include "BrowserRules.h"
#include "RGrcBrowser.h"
#include "RWaitCursor.h"
#include "mfc/CWinApp.h"

namespace {

constexpr int kFolderTreeId = 1151;
constexpr int kFileTypeBoxId = 1152;
constexpr const char* kPreferencesSection = "Preferences";
constexpr const char* kImagePathEntry = "ImagePath";

}  // namespace

BEGIN_MESSAGE_MAP(RGrcImportTab, CWebImportTabDlg)
  ON_NOTIFY(TVN_SELCHANGED, kFolderTreeId, &RGrcImportTab::OnFolderSelChanged)
  ON_NOTIFY(TVN_ITEMEXPANDING, kFolderTreeId, &RGrcImportTab::OnFolderExpanding)
  ON_CBN_SELCHANGE(kFileTypeBoxId, &RGrcImportTab::OnFileTypeSelChange)
  ON_WM_DESTROY()
  ON_MESSAGE(kBrowserDeferredInit, &RGrcImportTab::OnDeferredInit)
END_MESSAGE_MAP()

RGrcImportTab::RGrcImportTab() : CWebImportTabDlg(kTemplateId, nullptr) {}

RGrcImportTab::~RGrcImportTab() = default;

BOOL RGrcImportTab::OnInitDialog() {
  RWaitCursor wait;
  CWebImportTabDlg::OnInitDialog();
  m_pBrowser = static_cast<RGrcBrowser*>(GetParent());
  m_nIDHelp = RGrcBrowser::kTemplateId;
  return TRUE;
}

void RGrcImportTab::GetFileTypeText(int index, CString& text) {
  if (index < 0 || index >= kFileTypeCount) return;
  text = art::ResourceText(kFirstFileTypeString + static_cast<uint32_t>(index));
}

void RGrcImportTab::NotifyOwner(int index, CStringArray* files) {
  if (m_pBrowser == nullptr) return;
  // The message carries the pointer itself, so the list must still exist when the browser takes
  // the message from its queue; m_fileList, a member, does as long as the page object. The cast
  // through uint32_t keeps a negative index from being sign-extended in a 64-bit WPARAM: -1
  // arrives as 0xFFFFFFFF.
  m_pBrowser->PostMessage(kImportFileListMessage, static_cast<WPARAM>(static_cast<uint32_t>(index)),
                          reinterpret_cast<LPARAM>(files));
}

LRESULT RGrcImportTab::OnDeferredInit(WPARAM, LPARAM folder) {
  const auto* path = reinterpret_cast<const CString*>(folder);
  if (path != nullptr && !path->IsEmpty()) m_rememberedPath = *path;
  const int index = ShowFolders();
  NotifyOwner(index, &m_fileList);
  m_pBrowser->EnableControls();
  return 0;
}

void RGrcImportTab::OnFolderSelChanged(NMHDR* header, LRESULT* result) {
  *result = 0;
  if (m_bBusy) return;
  OnSelChanged(header, result);
  m_pBrowser->PostMessage(kImportSelectionMessage);
}

// Only a folder never selected nor expanded is read: the others have their folders.
void RGrcImportTab::OnFolderExpanding(NMHDR* header, LRESULT* result) {
  *result = 0;
  if (reinterpret_cast<const NMTREEVIEW*>(header)->itemNew.state == 0) OnItemExpanding(header, result);
}

void RGrcImportTab::OnFileTypeSelChange() {
  if (m_bBusy) return;
  OnFileTypeChange();
  m_pBrowser->PostMessage(kImportSelectionMessage);
}

void RGrcImportTab::OnDestroy() {
  const HTREEITEM selected = m_folderTree.GetSelectedItem();
  for (int i = 0; selected != nullptr && i < m_folders.GetSize(); ++i) {
    if (m_folders[i].item.hItem != selected) continue;
    CString path = m_folders[i].path;
    // The stored path ends in a slash: "/pics" is written as "/pics/", while "/" stays as it is.
    if (path.IsEmpty() || path[path.GetLength() - 1] != '/') path += '/';
    if (CWinApp* app = AfxGetApp()) app->WriteProfileString(kPreferencesSection, kImagePathEntry, path);
    break;
  }
  // Tearing the tree down can change its selection; the flag makes OnFolderSelChanged ignore such
  // notices.
  m_bBusy = TRUE;
  CWebImportTabDlg::OnDestroy();
  m_bBusy = FALSE;
}
