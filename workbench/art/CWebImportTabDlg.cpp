/*
 * Shows the shell's folders as a tree that is filled level by level, and collects the files of the
 * opened folder whose extension fits the chosen file type. Selection, expansion, a new file type,
 * a remembered path and a volume change all end in FillFolderBranch, which rebuilds m_fileList and
 * adds folders not yet known. A tree item's FolderItemData hangs on its lParam and is also reached
 * through a record in m_folders, so item, data and record must be removed together. While m_bBusy
 * is set, the tree's notifications are ignored, because the page itself is changing the tree.
 */
#include "CWebImportTabDlg.h"

#include <cstring>
#include <string>
#include <vector>

#include "CFileExplorer.h"
#include "mfc/DataExchange.h"
#include "mfc/MessageMap.h"
#include "win/codepage.h"
#include "win/system/crt.h"
#include "win/system/drive_roots.h"
#include "win/system/files.h"

namespace {

constexpr int kFileTypeBoxId = 1152;
constexpr int kFolderTreeId = 1151;

// The shell allocator for one call; null when there is none.
class ShellAllocator {
 public:
  ShellAllocator() {
    if (FAILED(SHGetMalloc(&m_pAllocator))) m_pAllocator = nullptr;
  }
  ~ShellAllocator() {
    if (m_pAllocator) m_pAllocator->Release();
  }
  ShellAllocator(const ShellAllocator&) = delete;
  ShellAllocator& operator=(const ShellAllocator&) = delete;
  // Lets the object be tested and passed as an IMalloc*; calling a method on it needs the explicit
  // cast, as there is no `->`.
  operator IMalloc*() const { return m_pAllocator; }

 private:
  IMalloc* m_pAllocator = nullptr;
};

// The wait cursor for a scope, ended also when an exception passes.
class WaitCursor {
 public:
  explicit WaitCursor(CCmdTarget* target) : m_pTarget(target) { m_pTarget->BeginWaitCursor(); }
  ~WaitCursor() { m_pTarget->EndWaitCursor(); }
  WaitCursor(const WaitCursor&) = delete;
  WaitCursor& operator=(const WaitCursor&) = delete;

 private:
  CCmdTarget* m_pTarget;
};

// Folders are recognised by their path without a trailing '/': a volume's mount
// point and the same folder reached through its parent are one folder.
CString FolderKey(const CString& path) {
  // For example "/media/usb/" and "/media/usb" both give "/media/usb", while "/" stays whole
  // because the last character is never removed.
  std::string key = path.GetString();
  while (key.size() > 1 && key.back() == '/') key.pop_back();
  return CString(key.c_str());
}

// The special list starts at the desktop, so the comparison has meaning when `folder` is the
// desktop and `id` is relative to it. A result code of 0 means the two are the same place.
bool IsSpecial(IShellFolder* folder, LPCITEMIDLIST id, int which) {
  LPITEMIDLIST special = nullptr;
  if (!folder || !id || FAILED(SHGetSpecialFolderLocation(nullptr, which, &special))) return false;
  const HRESULT result = folder->CompareIDs(0, id, special);
  ShellAllocator allocator;
  if (allocator) static_cast<IMalloc*>(allocator)->Free(special);
  return SUCCEEDED(result) && HRESULT_CODE(result) == 0;
}

// The mount point of the volume holding `path`: the longest one above it.
std::string VolumeOf(const std::string& path) {
  std::string best;
  for (const std::string& root : win::LogicalDriveRoots()) {
    // The first test finds roots that are a prefix of the path, the second a path that names the
    // mount point without its final '/'. With the roots "/" and "/media/usb/", both
    // "/media/usb/a.htm" and "/media/usb" give "/media/usb/", since a longer root replaces a
    // shorter one.
    if (path.compare(0, root.size(), root) == 0 && root.size() > best.size()) best = root;
    if (root.size() > 1 && path == root.substr(0, root.size() - 1) && root.size() > best.size()) best = root;
  }
  return best;
}

}  // namespace

// The static window procedure receives no object and finds the page here; the page constructed
// last holds the slot.
CWebImportTabDlg* CWebImportTabDlg::s_pLivePage = nullptr;

BEGIN_MESSAGE_MAP(CWebImportTabDlg, CDialog)
  ON_COMMAND(IDOK, &CWebImportTabDlg::OnOK)
  ON_COMMAND(IDCANCEL, &CWebImportTabDlg::OnCancel)
  ON_NOTIFY(TVN_SELCHANGED, kFolderTreeId, &CWebImportTabDlg::OnSelChanged)
  ON_NOTIFY(TVN_ITEMEXPANDING, kFolderTreeId, &CWebImportTabDlg::OnItemExpanding)
  ON_CBN_SELCHANGE(kFileTypeBoxId, &CWebImportTabDlg::OnFileTypeChange)
  ON_WM_CREATE()
  ON_WM_DESTROY()
END_MESSAGE_MAP()

CWebImportTabDlg::CWebImportTabDlg(UINT templateId, CWnd* parent) : CDialog(templateId, parent) { s_pLivePage = this; }

CWebImportTabDlg::~CWebImportTabDlg() {
  // A page constructed later may have taken the slot, so a page clears only its own entry.
  if (s_pLivePage == this) s_pLivePage = nullptr;
}

void CWebImportTabDlg::DoDataExchange(CDataExchange* dx) {
  CDialog::DoDataExchange(dx);
  DDX_Control(dx, kFileTypeBoxId, m_fileTypeBox);
  DDX_Control(dx, kFolderTreeId, m_folderTree);
}

// Escape and Enter are handed to the parent as IDCANCEL and IDOK, so the dialog around the page
// decides. They are posted, not sent, so the parent acts after this call has returned. Without a
// parent the keys are swallowed.
BOOL CWebImportTabDlg::PreTranslateMessage(MSG* msg) {
  if (msg->message == WM_KEYDOWN && (msg->wParam == VK_ESCAPE || msg->wParam == VK_RETURN)) {
    if (CWnd* parent = GetParent()) parent->PostMessage(WM_COMMAND, msg->wParam == VK_ESCAPE ? IDCANCEL : IDOK, 0);
    return TRUE;
  }
  return CDialog::PreTranslateMessage(msg);
}

// Empty so that the command does not reach the base class, whose handler would end this page on
// its own.
void CWebImportTabDlg::OnOK() {}

void CWebImportTabDlg::OnCancel() {}

// Splits at commas without trimming: ".htm,.html" gives two entries, and a space after the comma
// would become part of the second. An empty text gives one empty entry, which matches files that
// have no extension.
void CWebImportTabDlg::SplitExtensions(const CString& text) {
  m_extensions.RemoveAll();
  const std::string all = text.GetString();
  size_t start = 0;
  for (;;) {
    const size_t comma = all.find(',', start);
    m_extensions.Add(CString(all.substr(start, comma - start).c_str()));
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
}

BOOL CWebImportTabDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  // A dialog made from a template is tied to its object after WM_CREATE has passed.
  WatchMedia();
  // The extensions must be in place before the tree is first filled, because FillFolderBranch
  // filters files by them.
  GetFileTypeText(0, m_fileTypeText);
  SplitExtensions(m_fileTypeText);
  m_fileTypeBox.SetCurSel(m_nFileType);
  m_folderTree.DeleteAllItems();
  m_folders.RemoveAll();
  SHFILEINFOA info{};
  // The path only serves to get hold of the system image list; the icon numbers set by
  // GetItemIconIndexes are positions in that list.
  const DWORD_PTR icons = SHGetFileInfoA("/", 0, &info, sizeof info, SHGFI_SYSICONINDEX | SHGFI_SMALLICON);
  if (icons) m_folderTree.SendMessage(TVM_SETIMAGELIST, TVSIL_NORMAL, static_cast<LPARAM>(icons));
  return TRUE;
}

// `path` has to be in the form FolderKey gives, since the records store that form and are compared
// exactly. Returns -1 when there is no such record.
int CWebImportTabDlg::FindRecord(const CString& path) const {
  for (INT_PTR i = 0; i < m_folders.GetSize(); ++i) {
    if (m_folders[i].path == path) return static_cast<int>(i);
  }
  return -1;
}

// Finds a place by its identity rather than its path. Each record is compared through its own
// parent folder, because its relative id has meaning only there.
int CWebImportTabDlg::FindRecordOf(LPCITEMIDLIST special) const {
  for (INT_PTR i = 0; i < m_folders.GetSize(); ++i) {
    const auto* data = reinterpret_cast<const FolderItemData*>(m_folders[i].item.lParam);
    if (!data || !data->parentFolder) continue;
    const HRESULT result = data->parentFolder->CompareIDs(0, data->relativeId, special);
    if (SUCCEEDED(result) && HRESULT_CODE(result) == 0) return static_cast<int>(i);
  }
  return -1;
}

// Builds the tree on the first call and keeps it on later ones, then goes to the remembered
// folder. The result is the position of the remembered path in m_fileList; 0 also stands for an
// empty list or no match, so the caller cannot take it as proof of a hit.
int CWebImportTabDlg::ShowFolders() {
  m_folderTree.SetBkColor(RGB(255, 255, 255));
  if (m_folders.GetSize() == 0) {
    IShellFolder* desktop = nullptr;
    if (SUCCEEDED(SHGetDesktopFolder(&desktop))) {
      FillFolderBranch(desktop, nullptr, TVI_ROOT, FALSE);
      // The records hold references of their own on the desktop folder, so this one can go at
      // once.
      desktop->Release();
    }
    if (m_folders.GetSize() > 0) m_folderTree.Expand(m_folders[0].item.hItem, TVE_EXPAND);
  }
  if (m_folders.GetSize() == 0) return 0;
  if (!m_rememberedPath.IsEmpty()) SelectRememberedFolder();
  for (INT_PTR i = 0; i < m_fileList.GetSize(); ++i) {
    if (m_fileList[i] == m_rememberedPath) return static_cast<int>(i);
  }
  return 0;
}

// Walks `folder` once: files that fit go into m_fileList, and folders without a record become
// items below `parent`, unless `filesOnly` is set. `absoluteIds` leads from the desktop to
// `folder`, and each entry's id is appended to it. With TVI_ROOT the folder gets an item of its
// own first, and its entries go below that.
void CWebImportTabDlg::FillFolderBranch(IShellFolder* folder, LPCITEMIDLIST absoluteIds, HTREEITEM parent,
                                        BOOL filesOnly) {
  ShellAllocator allocator;
  if (!allocator || !folder) return;
  IMalloc* malloc = allocator;
  WaitCursor wait(this);
  m_fileList.RemoveAll();
  CFileExplorer explorer;
  // The folder is borrowed for the walk, so the caller must hold its reference until this method
  // returns.
  explorer.SetFolder(folder, FALSE);
  if (!explorer.StartEnumeration()) return;
  bool self = parent == TVI_ROOT;
  HTREEITEM under = parent;
  // On the first pass for TVI_ROOT NextItem has not run, so the names are the folder's own and the
  // attributes come back as 0; that is why the tests below ask for `self` as well. The step
  // expression also runs after `continue`, so skipped entries still advance the walk.
  for (bool more = self || explorer.NextItem(); more; more = explorer.NextItem(), self = false) {
    TVITEM item{};
    item.mask = TVIF_TEXT | TVIF_IMAGE | TVIF_PARAM | TVIF_SELECTEDIMAGE;
    const ULONG attributes = explorer.GetItemAttributes(SFGAO_FOLDER | SFGAO_HASSUBFOLDER);
    if (self || (attributes & SFGAO_HASSUBFOLDER)) {
      // The stated child count gives the item an expand button before any child is inserted; the
      // children come when the item is opened.
      item.mask |= TVIF_CHILDREN;
      item.cChildren = 1;
    }
    const CString display = explorer.GetItemDisplayName();
    CString parsing = explorer.GetItemParsingName();
    // An entry without a parsing name still needs a key for FindRecord, so one is made from its
    // display name.
    if (parsing.IsEmpty()) parsing = CString("//") + display;
    CString label = display;
    const bool folderEntry = self || (attributes & SFGAO_FOLDER);
    if (!self && folderEntry) {
      // A removable volume or a disc is shown by its mount point.
      const UINT type = GetDriveTypeA(parsing);
      if (type == DRIVE_REMOVABLE || type == DRIVE_CDROM) label = parsing;
    }
    if (!folderEntry) {
      char ext[_MAX_EXT] = {};
      _splitpath(parsing, nullptr, nullptr, nullptr, ext);
      for (INT_PTR i = 0; i < m_extensions.GetSize(); ++i) {
        // _splitpath returns the extension with its dot, so the list must hold ".htm" and not
        // "htm". Case does not matter, and the `break` keeps a file from being added twice when
        // two entries match.
        if (lstrcmpiA(ext, m_extensions[i]) == 0) {
          m_fileList.Add(parsing);
          break;
        }
      }
      continue;
    }
    const CString key = FolderKey(parsing);
    // Skipping known folders lets a branch be scanned again without doubling its items, while the
    // files above are collected afresh each time.
    if (filesOnly || FindRecord(key) >= 0) continue;

    auto* data = static_cast<FolderItemData*>(CFileExplorer::AllocZeroed(malloc, sizeof(FolderItemData)));
    if (!data) break;
    if (self) {
      // The root pass has no current entry to copy, so the desktop's own list is taken from the
      // shell.
      if (FAILED(SHGetSpecialFolderLocation(nullptr, CSIDL_DESKTOP, &data->relativeId))) data->relativeId = nullptr;
    } else {
      data->relativeId = CFileExplorer::CopyItemID(malloc, explorer.GetCurrentItem());
    }
    data->absoluteIds = CFileExplorer::ConcatIDLists(malloc, absoluteIds, data->relativeId);
    // The Desktop's own list is empty rather than none.
    if (!data->absoluteIds && data->relativeId) data->absoluteIds = CFileExplorer::CopyItemID(malloc, data->relativeId);
    // A record is kept only with both lists. IMalloc::Free accepts null, so it does not matter
    // which one is missing.
    if (!data->relativeId || !data->absoluteIds) {
      malloc->Free(data->relativeId);
      malloc->Free(data->absoluteIds);
      malloc->Free(data);
      break;
    }
    CFileExplorer::GetItemIconIndexes(data->absoluteIds, item);
    data->parentFolder = folder;
    // Each item holds its own reference on the parent folder, which FreeItemData gives back; the
    // relative id could not be used without that folder.
    folder->AddRef();
    std::string text = label.GetString();
    item.pszText = text.data();
    item.cchTextMax = MAX_PATH;
    item.lParam = reinterpret_cast<LPARAM>(data);
    TVINSERTSTRUCT insert{};
    insert.hParent = under;
    insert.hInsertAfter = TVI_LAST;
    insert.item = item;
    const HTREEITEM inserted = m_folderTree.InsertItem(&insert);
    // Without a tree item nothing would ever free the data, so the reference and the three blocks
    // are given back here.
    if (!inserted) {
      folder->Release();
      malloc->Free(data->relativeId);
      malloc->Free(data->absoluteIds);
      malloc->Free(data);
      break;
    }
    FolderInfo info;
    info.item = item;
    // The stored copy leaves out the text, because `text` ends with this pass and a kept pointer
    // would dangle.
    info.item.mask = TVIF_IMAGE | TVIF_PARAM | TVIF_SELECTEDIMAGE;
    info.item.hItem = inserted;
    info.item.state = info.item.stateMask = 0;
    info.item.pszText = nullptr;
    info.item.cchTextMax = 0;
    info.path = key;
    m_folders.Add(info);
    if (self) under = inserted;
  }
}

// Scans the folder of an existing item again by binding to it through its parent. The desktop's
// item stores the desktop itself as `parentFolder`, so when binding fails for it, that folder is
// scanned directly, and for files only, since the root pass has inserted its folders.
void CWebImportTabDlg::Rescan(HTREEITEM item, FolderItemData* data, BOOL filesOnly) {
  CFileExplorer explorer;
  explorer.SetFolder(data->parentFolder, FALSE);
  if (IShellFolder* sub = explorer.BindToItemFolder(data->relativeId)) {
    FillFolderBranch(sub, data->absoluteIds, item, filesOnly);
    sub->Release();
  } else if (IsSpecial(data->parentFolder, data->relativeId, CSIDL_DESKTOP)) {
    FillFolderBranch(data->parentFolder, data->absoluteIds, item, TRUE);
  }
}

// Makes the button agree with the children really inserted: an entry may have announced
// sub-folders and yet yielded none.
void CWebImportTabDlg::SetExpandButton(HTREEITEM item) {
  TVITEM button{};
  button.mask = TVIF_CHILDREN;
  button.hItem = item;
  button.cChildren = m_folderTree.GetChildItem(item) ? 1 : 0;
  m_folderTree.SetItem(&button);
}

void CWebImportTabDlg::OpenFolderItem(NMTREEVIEW* notification) {
  WaitCursor wait(this);
  const HTREEITEM item = notification->itemNew.hItem;
  auto* data = item ? reinterpret_cast<FolderItemData*>(m_folderTree.GetItemData(item)) : nullptr;
  if (!data) return;
  CFileExplorer explorer;
  explorer.SetFolder(data->parentFolder, FALSE);
  IShellFolder* sub = explorer.BindToItemFolder(data->relativeId);
  // As in Rescan, the desktop is the one place handled without a bind; for another folder that
  // cannot be opened, the current folder stays as it was.
  if (!sub) {
    if (IsSpecial(data->parentFolder, data->relativeId, CSIDL_DESKTOP)) {
      FillFolderBranch(data->parentFolder, data->absoluteIds, item, TRUE);
      m_hCurrentFolder = item;
      m_pCurrentFolderData = data;
    }
    return;
  }
  // After the first expansion the sub-folders are taken as present and only files are read.
  // Selecting an item and then expanding it scans the folders twice, and the record check in
  // FillFolderBranch keeps the second scan from doubling them.
  const BOOL expandedOnce = (m_folderTree.GetItemState(item, TVIS_EXPANDEDONCE) & TVIS_EXPANDEDONCE) != 0;
  FillFolderBranch(sub, data->absoluteIds, item, expandedOnce);
  sub->Release();
  if (!m_folderTree.GetChildItem(item)) SetExpandButton(item);
  // OnFileTypeChange uses this pair to filter the same folder again, so both must be set together.
  m_hCurrentFolder = item;
  m_pCurrentFolderData = data;
  SortChildFolders(item);
}

void CWebImportTabDlg::OnSelChanged(NMHDR* header, LRESULT* result) {
  if (result) *result = 0;
  if (m_bBusy) return;
  OpenFolderItem(reinterpret_cast<NMTREEVIEW*>(header));
  NotifyOwner(0, &m_fileList);
}

// Expanding rebuilds m_fileList just as a selection does, but the owner is not told.
void CWebImportTabDlg::OnItemExpanding(NMHDR* header, LRESULT* result) {
  if (result) *result = 0;
  if (m_bBusy) return;
  OpenFolderItem(reinterpret_cast<NMTREEVIEW*>(header));
}

void CWebImportTabDlg::OnFileTypeChange() {
  m_nFileType = m_fileTypeBox.GetCurSel();
  GetFileTypeText(m_nFileType, m_fileTypeText);
  // An empty text leaves the previous extensions in force.
  if (!m_fileTypeText.IsEmpty()) SplitExtensions(m_fileTypeText);
  if (m_hCurrentFolder && m_pCurrentFolderData) Rescan(m_hCurrentFolder, m_pCurrentFolderData, TRUE);
  NotifyOwner(0, &m_fileList);
}

// `record` must be a valid index. The handle and data are copied out first because Rescan appends
// to m_folders, which may move its elements. The scan comes before Expand so that there are
// children to show, and the caller must have set m_bBusy, or the expansion could start a second
// scan.
void CWebImportTabDlg::OpenLevel(int record) {
  const HTREEITEM item = m_folders[record].item.hItem;
  auto* data = reinterpret_cast<FolderItemData*>(m_folders[record].item.lParam);
  Rescan(item, data, FALSE);
  m_hCurrentFolder = item;
  m_pCurrentFolderData = data;
  m_folderTree.Expand(item, TVE_EXPAND);
  SortChildFolders(item);
}

void CWebImportTabDlg::SelectRememberedFolder() {
  m_bBusy = TRUE;
  const std::string path = m_rememberedPath.GetString();
  const size_t slash = path.find_last_of('/');
  // The directory keeps its final '/': "/web/old/a.htm" gives "/web/old/", and a path without any
  // '/' gives an empty directory.
  const std::string directory = slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
  if (!path.empty() && path[0] == '/') {
    // Computer, the volume of the longest mount point above the path, its folders;
    // each level is sought among all the records, so a tree built before serves.
    const std::string volume = VolumeOf(path);
    LPITEMIDLIST drives = nullptr;
    int record = -1;
    if (!volume.empty() && SUCCEEDED(SHGetSpecialFolderLocation(nullptr, CSIDL_DRIVES, &drives))) {
      record = FindRecordOf(drives);
      ShellAllocator allocator;
      static_cast<IMalloc*>(allocator)->Free(drives);
    }
    if (record >= 0) {
      // Opening Computer inserts the records of the volumes, which the next lookup depends on;
      // each further level likewise has to be opened before the one below it can be found.
      OpenLevel(record);
      record = FindRecord(FolderKey(volume.c_str()));
    }
    if (record >= 0) {
      OpenLevel(record);
      m_folderTree.Select(m_folders[record].item.hItem, TVGN_CARET);
      std::string sought = FolderKey(volume.c_str()).GetString();
      // With the volume "/media/usb/" and the directory "/media/usb/web/old/", `below` is
      // "web/old/", and the loop seeks "/media/usb/web" and then "/media/usb/web/old".
      const std::string below = directory.size() > volume.size() ? directory.substr(volume.size()) : std::string();
      size_t start = 0;
      while (start < below.size()) {
        size_t end = below.find('/', start);
        if (end == std::string::npos) end = below.size();
        const std::string name = below.substr(start, end - start);
        start = end + 1;
        if (name.empty()) continue;
        // The volume "/" already ends in the separator, so "home" must give "/home" and not
        // "//home".
        sought = sought == "/" ? "/" + name : sought + "/" + name;
        record = FindRecord(CString(sought.c_str()));
        // When a folder on the way is missing, the deepest level found so far stays open and
        // selected.
        if (record < 0) break;
        OpenLevel(record);
        m_folderTree.Select(m_folders[record].item.hItem, TVGN_CARET);
      }
    }
  } else if (!directory.empty()) {
    // "Desktop/" or "Computer/": that place itself.
    IShellFolder* desktop = nullptr;
    if (SUCCEEDED(SHGetDesktopFolder(&desktop))) {
      for (int which : {CSIDL_DESKTOP, CSIDL_DRIVES}) {
        LPITEMIDLIST special = nullptr;
        if (FAILED(SHGetSpecialFolderLocation(nullptr, which, &special))) continue;
        // The place is recognised by the name the shell displays for it, followed by '/', so the
        // remembered path must have been written with that same name.
        char name[MAX_PATH] = {};
        CFileExplorer::GetDisplayNameOf(desktop, special, SHGDN_NORMAL, name, sizeof name);
        const int record = directory == std::string(name) + "/" ? FindRecordOf(special) : -1;
        ShellAllocator allocator;
        static_cast<IMalloc*>(allocator)->Free(special);
        if (record < 0) continue;
        if (which == CSIDL_DESKTOP) {
          m_hCurrentFolder = m_folders[record].item.hItem;
          m_pCurrentFolderData = reinterpret_cast<FolderItemData*>(m_folders[record].item.lParam);
          m_folderTree.Expand(m_hCurrentFolder, TVE_EXPAND);
        } else {
          OpenLevel(record);
        }
        m_folderTree.Select(m_folders[record].item.hItem, TVGN_CARET);
        break;
      }
      desktop->Release();
    }
  }
  m_bBusy = FALSE;
}

// Serves arrival and removal alike: the branch of a known volume is emptied, and whether its
// folder can still be bound decides between filling it again and removing its item.
void CWebImportTabDlg::OnMediaChanged(const CString& mountPoint) {
  ShellAllocator allocator;
  if (!allocator) return;
  m_bBusy = TRUE;
  // The owner is not told, so the file list stays that of the current folder.
  CStringArray kept;
  kept.Copy(m_fileList);
  const int record = FindRecord(FolderKey(mountPoint));
  if (record >= 0) {
    const HTREEITEM item = m_folders[record].item.hItem;
    auto* data = reinterpret_cast<FolderItemData*>(m_folders[record].item.lParam);
    // FALSE keeps the item and its data, which the bind below still needs.
    RemoveBranch(item, FALSE);
    m_folderTree.Expand(item, TVE_COLLAPSE);
    m_folderTree.Invalidate();
    CFileExplorer explorer;
    explorer.SetFolder(data->parentFolder, FALSE);
    if (IShellFolder* sub = explorer.BindToItemFolder(data->relativeId)) {
      FillFolderBranch(sub, data->absoluteIds, item, FALSE);
      sub->Release();
      SetExpandButton(item);
      SortChildFolders(item);
    } else {
      // The volume is gone, and its item with it.
      RemoveBranch(item, TRUE);
    }
  } else {
    // A volume new to the tree joins Computer once Computer has been opened.
    LPITEMIDLIST drives = nullptr;
    int computer = -1;
    if (SUCCEEDED(SHGetSpecialFolderLocation(nullptr, CSIDL_DRIVES, &drives))) {
      computer = FindRecordOf(drives);
      static_cast<IMalloc*>(allocator)->Free(drives);
    }
    if (computer >= 0) {
      const HTREEITEM item = m_folders[computer].item.hItem;
      // If Computer has not been expanded yet, its first expansion will read the volumes anyway.
      // Otherwise the scan skips the known ones and adds just the new one.
      if (m_folderTree.GetItemState(item, TVIS_EXPANDEDONCE) & TVIS_EXPANDEDONCE) {
        Rescan(item, reinterpret_cast<FolderItemData*>(m_folders[computer].item.lParam), FALSE);
        SetExpandButton(item);
        SortChildFolders(item);
      }
    }
  }
  m_fileList.Copy(kept);
  m_bBusy = FALSE;
}

// Siblings share a parent folder, so the first item's folder can compare both. The order sits in
// the low 16 bits of the result as a signed number: 0xFFFF must be read as -1, which the cast to
// short does; without it the value would be 65535. Items that cannot be compared count as equal.
int CALLBACK CWebImportTabDlg::CompareFolderItems(LPARAM first, LPARAM second, LPARAM) {
  const auto* a = reinterpret_cast<const FolderItemData*>(first);
  const auto* b = reinterpret_cast<const FolderItemData*>(second);
  if (!a || !b || !a->relativeId || !b->relativeId || !a->parentFolder) return 0;
  const HRESULT result = a->parentFolder->CompareIDs(0, a->relativeId, b->relativeId);
  return FAILED(result) ? 0 : static_cast<short>(HRESULT_CODE(result));
}

void CWebImportTabDlg::SortChildFolders(HTREEITEM item) {
  // The Desktop's own children keep their order.
  if (!item || item == m_folderTree.GetRootItem()) return;
  TVSORTCB sort{};
  sort.hParent = item;
  sort.lpfnCompare = CompareFolderItems;
  sort.lParam = reinterpret_cast<LPARAM>(this);
  m_folderTree.SortChildrenCB(&sort);
}

void CWebImportTabDlg::FreeItemData(HTREEITEM item, IMalloc* allocator) {
  auto* data = reinterpret_cast<FolderItemData*>(m_folderTree.GetItemData(item));
  if (!data || !allocator) return;
  // The current folder is forgotten before its data is freed, or a later change of file type would
  // scan through a dead pointer.
  if (data == m_pCurrentFolderData) {
    m_pCurrentFolderData = nullptr;
    m_hCurrentFolder = nullptr;
  }
  if (data->parentFolder) data->parentFolder->Release();
  allocator->Free(data->relativeId);
  allocator->Free(data->absoluteIds);
  allocator->Free(data);
  // A notification that still arrives for this item finds null and is dropped by OpenFolderItem.
  // The record in m_folders keeps the old pointer, so the caller has to remove it too.
  m_folderTree.SetItemData(item, 0);
}

// Frees the data from the leaves upwards but leaves the items in the tree, so the sibling links
// stay usable during the walk.
void CWebImportTabDlg::FreeBranchData(HTREEITEM item, IMalloc* allocator) {
  for (HTREEITEM child = m_folderTree.GetChildItem(item); child; child = m_folderTree.GetNextSiblingItem(child)) {
    FreeBranchData(child, allocator);
  }
  FreeItemData(item, allocator);
}

void CWebImportTabDlg::RemoveFolderRecord(HTREEITEM item) {
  for (INT_PTR i = 0; i < m_folders.GetSize(); ++i) {
    if (m_folders[i].item.hItem == item) {
      m_folders.RemoveAt(i);
      return;
    }
  }
}

// Removes everything below `item`, and the item itself when `withItem` is set. Children go first,
// and each item is deleted last of all because its data is reached through it.
void CWebImportTabDlg::RemoveBranch(HTREEITEM item, BOOL withItem) {
  ShellAllocator allocator;
  HTREEITEM child = m_folderTree.GetChildItem(item);
  while (child) {
    // The sibling must be read now, since the link is lost once the child is deleted.
    const HTREEITEM next = m_folderTree.GetNextSiblingItem(child);
    RemoveBranch(child, TRUE);
    child = next;
  }
  if (!withItem) return;
  FreeItemData(item, allocator);
  RemoveFolderRecord(item);
  m_folderTree.DeleteItem(item);
}

// Stands in front of the watched window's own procedure. It looks only for the arrival or removal
// of a volume and passes each message on, so the window behaves as before.
LRESULT CALLBACK CWebImportTabDlg::MediaWatchProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  CWebImportTabDlg* page = s_pLivePage;
  if (message == WM_DEVICECHANGE && page && lParam &&
      (wParam == DBT_DEVICEARRIVAL || wParam == DBT_DEVICEREMOVECOMPLETE)) {
    const auto* header = reinterpret_cast<const DEV_BROADCAST_HDR*>(lParam);
    // The cast reads nothing yet: type and size are tested before the volume's fields are touched,
    // and a root that fills its field without a terminator is ignored.
    const auto* volume = reinterpret_cast<const DEV_BROADCAST_VOLUME*>(lParam);
    if (header->dbch_devicetype == DBT_DEVTYP_VOLUME && header->dbch_size >= sizeof(DEV_BROADCAST_VOLUME) &&
        (volume->dbcv_flags & (DBTF_MEDIA | DBTF_NET)) &&
        strnlen(volume->dbcv_root, sizeof volume->dbcv_root) < sizeof volume->dbcv_root) {
      page->OnMediaChanged(CString(volume->dbcv_root));
    }
  }
  if (page && page->m_pPreviousProc) return ::CallWindowProcA(page->m_pPreviousProc, window, message, wParam, lParam);
  return ::DefWindowProcA(window, message, wParam, lParam);
}

void CWebImportTabDlg::WatchMedia() {
  // Both OnCreate and OnInitDialog call this, and only the first call may act. A second one would
  // save MediaWatchProc as its own predecessor, and each message would then call itself without
  // end.
  if (m_hWatchedWindow) return;
  // Windows broadcasts WM_DEVICECHANGE to top-level windows, so the active window is watched, and
  // the page's own only when none is active.
  m_hWatchedWindow = ::GetActiveWindow();
  if (!m_hWatchedWindow) m_hWatchedWindow = m_hWnd;
  m_pPreviousProc = reinterpret_cast<WNDPROC>(
      SetWindowLongPtrA(m_hWatchedWindow, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&MediaWatchProc)));
}

int CWebImportTabDlg::OnCreate(LPCREATESTRUCT create) {
  if (CDialog::OnCreate(create) == -1) return -1;
  WatchMedia();
  return 0;
}

void CWebImportTabDlg::OnDestroy() {
  // The old procedure goes back first, so no volume change can reach the page while its tree is
  // being taken down.
  if (m_hWatchedWindow && m_pPreviousProc) {
    SetWindowLongPtrA(m_hWatchedWindow, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_pPreviousProc));
  }
  m_pPreviousProc = nullptr;
  m_hWatchedWindow = nullptr;
  // Deleting items can raise selection changes, which must not open folders whose data is already
  // freed.
  m_bBusy = TRUE;
  ShellAllocator allocator;
  if (allocator) {
    // The data hangs on the items, so it has to be freed before DeleteAllItems takes them away.
    for (HTREEITEM root = m_folderTree.GetRootItem(); root; root = m_folderTree.GetNextSiblingItem(root)) {
      FreeBranchData(root, allocator);
    }
  }
  m_folderTree.DeleteAllItems();
  m_folders.RemoveAll();
  m_hCurrentFolder = nullptr;
  m_pCurrentFolderData = nullptr;
  m_bBusy = FALSE;
  CDialog::OnDestroy();
}
