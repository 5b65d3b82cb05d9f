/*
 * Walks one shell folder at a time, holding the id list of the current entry and answering for its
 * names and attributes relative to that folder. A new object stands on the desktop folder;
 * SetFolder puts another in its place, and StartEnumeration must then succeed before NextItem
 * yields that folder's entries. The name and attribute calls read whatever entry the last NextItem
 * left. The static helpers work on id lists, runs of size-prefixed entries closed by a 16-bit
 * zero, and those that allocate take the allocator from the caller.
 */
#include "CFileExplorer.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "win/codepage.h"

CFileExplorer::CFileExplorer() {
  if (FAILED(SHGetMalloc(&m_pAllocator))) m_pAllocator = nullptr;
  if (SUCCEEDED(SHGetDesktopFolder(&m_pFolder))) {
    m_bOwnsFolder = TRUE;
  } else {
    m_pFolder = nullptr;
  }
}

CFileExplorer::~CFileExplorer() {
  // FreeItemID frees through the allocator, so the allocator has to be the last thing released.
  FreeItemID(m_pCurrentItem);
  if (m_bOwnsFolder) ReleaseFolder(m_pFolder);
  EndEnumeration();
  if (m_pAllocator) m_pAllocator->Release();
}

BOOL CFileExplorer::StartEnumeration() {
  if (!m_pFolder) return FALSE;
  EndEnumeration();
  const DWORD flags = SHCONTF_FOLDERS | SHCONTF_NONFOLDERS | SHCONTF_INCLUDEHIDDEN;
  if (FAILED(m_pFolder->EnumObjects(nullptr, flags, &m_pEnumerator))) {
    m_pEnumerator = nullptr;
    return FALSE;
  }
  return TRUE;
}

void CFileExplorer::EndEnumeration() {
  if (m_pEnumerator) m_pEnumerator->Release();
  m_pEnumerator = nullptr;
}

BOOL CFileExplorer::NextItem() {
  // The old entry is freed before anything can fail: after FALSE there is no current item, and a
  // pointer taken earlier from GetCurrentItem is dead.
  FreeItemID(m_pCurrentItem);
  if (!m_pEnumerator) return FALSE;
  LPITEMIDLIST next = nullptr;
  ULONG fetched = 0;
  if (m_pEnumerator->Next(1, &next, &fetched) != S_OK || fetched != 1) return FALSE;
  m_pCurrentItem = next;
  return TRUE;
}

ULONG CFileExplorer::GetItemAttributes(ULONG mask) const {
  if (!m_pCurrentItem || !m_pFolder) return 0;
  LPCITEMIDLIST item = m_pCurrentItem;
  // The shell reads this value as the attributes asked for and overwrites it with those the item
  // has.
  ULONG attributes = mask;
  return SUCCEEDED(m_pFolder->GetAttributesOf(1, &item, &attributes)) ? attributes : 0;
}

CString CFileExplorer::NameOf(DWORD flags) const {
  char buffer[256] = {};
  if (!m_pFolder || !GetDisplayNameOf(m_pFolder, m_pCurrentItem, flags, buffer, sizeof buffer)) return CString();
  return CString(buffer);
}

CString CFileExplorer::GetItemDisplayName() const { return NameOf(SHGDN_NORMAL); }

CString CFileExplorer::GetItemParsingName() const { return NameOf(SHGDN_FORPARSING); }

IShellFolder* CFileExplorer::BindToItemFolder(LPCITEMIDLIST item) const {
  IShellFolder* sub = nullptr;
  if (!m_pFolder || FAILED(m_pFolder->BindToObject(item, nullptr, IID_IShellFolder, reinterpret_cast<void**>(&sub)))) {
    return nullptr;
  }
  return sub;
}

void CFileExplorer::FreeItemID(LPITEMIDLIST item) {
  if (!item) return;
  // Forgetting the member here keeps NextItem and the destructor from freeing the same list a
  // second time.
  if (item == m_pCurrentItem) m_pCurrentItem = nullptr;
  if (m_pAllocator) m_pAllocator->Free(item);
}

void CFileExplorer::ReleaseFolder(IShellFolder* folder) {
  if (!folder) return;
  if (folder == m_pFolder) m_pFolder = nullptr;
  folder->Release();
}

// With `owns` FALSE the folder is only borrowed: no reference is added, so the caller must keep it
// alive while the explorer uses it. With TRUE the caller's reference passes to the explorer, which
// releases it.
void CFileExplorer::SetFolder(IShellFolder* folder, BOOL owns) {
  if (m_bOwnsFolder) ReleaseFolder(m_pFolder);
  m_pFolder = folder;
  m_bOwnsFolder = owns;
}

int CFileExplorer::GetIconIndex(LPCITEMIDLIST list, UINT flags) {
  if (!list) return 0;
  SHFILEINFOA info{};
  SHGetFileInfoA(reinterpret_cast<LPCSTR>(list), 0, &info, sizeof info, flags);
  return info.iIcon;
}

void CFileExplorer::GetItemIconIndexes(LPCITEMIDLIST list, TVITEM& item) {
  const UINT small = SHGFI_SYSICONINDEX | SHGFI_PIDL | SHGFI_SMALLICON;
  item.iImage = GetIconIndex(list, small);
  item.iSelectedImage = GetIconIndex(list, small | SHGFI_OPENICON);
}

LPCITEMIDLIST CFileExplorer::GetNextItemID(LPCITEMIDLIST list) {
  if (!list || list->mkid.cb == 0) return nullptr;
  return reinterpret_cast<LPCITEMIDLIST>(reinterpret_cast<const BYTE*>(list) + list->mkid.cb);
}

UINT CFileExplorer::GetIDListSize(LPCITEMIDLIST list) {
  if (!list) return 0;
  // Counting starts with the closing zero: an empty list measures 2, entries of 20 and 30 bytes
  // give 52, and only a null list gives 0.
  UINT size = sizeof(USHORT);
  for (LPCITEMIDLIST at = list; at && at->mkid.cb; at = GetNextItemID(at)) size += at->mkid.cb;
  return size;
}

void* CFileExplorer::AllocZeroed(IMalloc* allocator, UINT size) {
  if (!allocator) return nullptr;
  void* block = allocator->Alloc(size);
  if (block) std::memset(block, 0, size);
  return block;
}

LPITEMIDLIST CFileExplorer::ConcatIDLists(IMalloc* allocator, LPCITEMIDLIST first, LPCITEMIDLIST second) {
  // The first list loses its closing zero and the second keeps its own, so lists measuring 22 and
  // 32 bytes join into 20 + 32 = 52. Without a second list the zeroed block supplies the end. Two
  // lists without entries give null, just as a failed allocation does.
  const UINT head = first ? GetIDListSize(first) - sizeof(USHORT) : 0;
  const UINT tail = GetIDListSize(second);
  if (head == 0 && tail <= sizeof(USHORT)) return nullptr;
  auto* list = static_cast<BYTE*>(AllocZeroed(allocator, head + (tail ? tail : sizeof(USHORT))));
  if (!list) return nullptr;
  if (head) std::memcpy(list, first, head);
  if (tail) std::memcpy(list + head, second, tail);
  return reinterpret_cast<LPITEMIDLIST>(list);
}

LPITEMIDLIST CFileExplorer::CopyItemID(IMalloc* allocator, LPCITEMIDLIST item) {
  // Only the first entry is copied, whatever follows it; the two extra zero bytes close the new
  // list. A null item gives an empty list, not null.
  const UINT own = item ? item->mkid.cb : 0;
  auto* copy = static_cast<BYTE*>(AllocZeroed(allocator, own + sizeof(USHORT)));
  if (copy && own) std::memcpy(copy, item, own);
  return reinterpret_cast<LPITEMIDLIST>(copy);
}

BOOL CFileExplorer::GetDisplayNameOf(IShellFolder* folder, LPCITEMIDLIST item, DWORD flags, LPSTR buffer,
                                     UINT length) {
  if (!folder || !buffer || length == 0) return FALSE;
  STRRET name{};
  if (FAILED(folder->GetDisplayNameOf(item, flags, &name))) return FALSE;
  std::string text;
  switch (name.uType) {
    case STRRET_WSTR: {
      const int size = WideCharToMultiByte(CP_ACP, 0, name.pOleStr, -1, nullptr, 0, nullptr, nullptr);
      std::vector<char> converted(size > 0 ? size : 1);
      WideCharToMultiByte(CP_ACP, 0, name.pOleStr, -1, converted.data(), size, nullptr, nullptr);
      text = converted.data();
      IMalloc* allocator = nullptr;
      if (SUCCEEDED(SHGetMalloc(&allocator))) {
        // The shell allocated this string for the caller, who must give it back through the
        // shell's allocator.
        allocator->Free(name.pOleStr);
        allocator->Release();
      }
      break;
    }
    case STRRET_OFFSET:
      // Here the name lies inside the id list itself, `uOffset` bytes from its start.
      text = reinterpret_cast<const char*>(item) + name.uOffset;
      break;
    default:
      text = name.cStr;
      break;
  }
  // One byte is kept for the terminator: with a length of 256, a name of 300 bytes is cut to 255.
  const size_t n = std::min<size_t>(text.size(), length - 1);
  std::memcpy(buffer, text.data(), n);
  buffer[n] = '\0';
  return TRUE;
}
