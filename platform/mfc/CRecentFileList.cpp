/*
 * Keeps a list of recent paths, newest first, stores it in the application's profile and shows it
 * in a menu. Add and Remove change the list in memory and write it out at once, while ReadList
 * replaces it with what the profile holds. UpdateMenu only reads the list, so ReadList has to run
 * before a stored list can appear.
 */
#include "mfc/CRecentFileList.h"

#include <algorithm>

#include "mfc/CCmdUI.h"
#include "mfc/CMenu.h"
#include "mfc/CWinApp.h"

// The cap of 16 matches the 16 command IDs UpdateMenu deletes; a longer list would leave stale
// items behind.
CRecentFileList::CRecentFileList(UINT start, LPCSTR section, LPCSTR entryFormat, int size, int)
    : m_nStart(start), m_strSectionName(section), m_strEntryFormat(entryFormat), m_nSize(std::clamp(size, 0, 16)) {}

CString CRecentFileList::operator[](int index) const {
  return index >= 0 && index < GetCount() ? m_files[static_cast<size_t>(index)] : CString();
}

void CRecentFileList::Add(LPCSTR path) {
  if (path == nullptr || *path == '\0' || m_nSize == 0) return;
  const CString entry = path;
  // A path already listed, in whatever letter case, is dropped first, so adding it again moves it
  // to the front.
  std::erase_if(m_files, [&](const CString& f) { return f.CompareNoCase(entry) == 0; });
  m_files.insert(m_files.begin(), entry);
  if (GetCount() > m_nSize) m_files.resize(static_cast<size_t>(m_nSize));
  WriteList();
}

void CRecentFileList::Remove(int index) {
  if (index < 0 || index >= GetCount()) return;
  m_files.erase(m_files.begin() + index);
  WriteList();
}

void CRecentFileList::ReadList() {
  CWinApp* app = AfxGetApp();
  m_files.clear();
  if (app == nullptr) return;
  for (int i = 0; i < m_nSize; ++i) {
    CString entry;
    entry.Format(m_strEntryFormat, i + 1);
    CString path = app->GetProfileString(m_strSectionName, entry);
    // Empty slots are skipped, so entries 1 and 3 load as indexes 0 and 1.
    if (!path.IsEmpty()) m_files.push_back(path);
  }
}

void CRecentFileList::WriteList() {
  CWinApp* app = AfxGetApp();
  if (app == nullptr) return;
  for (int i = 0; i < m_nSize; ++i) {
    CString entry;
    entry.Format(m_strEntryFormat, i + 1);
    // A null value deletes the profile entry, which clears slots left over from a longer list.
    app->WriteProfileString(m_strSectionName, entry, i < GetCount() ? static_cast<LPCSTR>(m_files[i]) : nullptr);
  }
}

void CRecentFileList::UpdateMenu(CCmdUI* ui) {
  CMenu* menu = ui->m_pMenu;
  if (menu == nullptr) {
    ui->Enable(GetCount() > 0);
    return;
  }
  if (GetCount() == 0) {
    ui->Enable(FALSE);
    return;
  }
  // Replace the first recent-file item and any that follow it by the list.
  const UINT first = ui->m_nID;
  for (int i = 0; i < 16; ++i) menu->DeleteMenu(first + static_cast<UINT>(i), MF_BYCOMMAND);
  for (int i = 0; i < GetCount(); ++i) {
    CString name = m_files[static_cast<size_t>(i)];
    name = name.Mid(name.ReverseFind('/') + 1);
    name.Replace("&", "&&");
    CString text;
    text.Format("&%d %s", i + 1, static_cast<LPCSTR>(name));
    menu->InsertMenu(ui->m_nIndex + static_cast<UINT>(i), MF_BYPOSITION | MF_STRING, first + static_cast<UINT>(i), text);
  }
  // Leaves the index on the last inserted item for the caller's loop: 3 files at index 5 give 7.
  ui->m_nIndex += static_cast<UINT>(GetCount()) - 1;
  ui->m_nIndexMax = menu->GetMenuItemCount();
  ui->m_bEnableChanged = TRUE;
}
