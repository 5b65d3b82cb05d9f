// A small wrapper around one shell folder: its enumeration, the names and attributes
// of the current item, binding to sub-folders, system icons and id-list helpers.
#pragma once

#include "mfc/CObject.h"
#include "mfc/CString.h"
#include "win/commctrl/tree_view.h"
#include "win/system/shell.h"

class CFileExplorer : public CObject {
 public:
  CFileExplorer();
  ~CFileExplorer() override;
  CFileExplorer(const CFileExplorer&) = delete;
  CFileExplorer& operator=(const CFileExplorer&) = delete;

  BOOL StartEnumeration();
  void EndEnumeration();
  BOOL NextItem();
  ULONG GetItemAttributes(ULONG mask) const;
  // The current item's names, or the folder's own without a current item.
  CString GetItemDisplayName() const;
  CString GetItemParsingName() const;
  IShellFolder* BindToItemFolder(LPCITEMIDLIST item) const;
  void FreeItemID(LPITEMIDLIST item);
  void ReleaseFolder(IShellFolder* folder);
  void SetFolder(IShellFolder* folder, BOOL owns);

  LPITEMIDLIST GetCurrentItem() const { return m_pCurrentItem; }
  IShellFolder* GetFolder() const { return m_pFolder; }
  IMalloc* GetAllocator() const { return m_pAllocator; }

  static int GetIconIndex(LPCITEMIDLIST list, UINT flags);
  static void GetItemIconIndexes(LPCITEMIDLIST list, TVITEM& item);
  static LPCITEMIDLIST GetNextItemID(LPCITEMIDLIST list);
  static UINT GetIDListSize(LPCITEMIDLIST list);
  static void* AllocZeroed(IMalloc* allocator, UINT size);
  static LPITEMIDLIST ConcatIDLists(IMalloc* allocator, LPCITEMIDLIST first, LPCITEMIDLIST second);
  static LPITEMIDLIST CopyItemID(IMalloc* allocator, LPCITEMIDLIST item);
  static BOOL GetDisplayNameOf(IShellFolder* folder, LPCITEMIDLIST item, DWORD flags, LPSTR buffer, UINT length);

 private:
  CString NameOf(DWORD flags) const;

  IEnumIDList* m_pEnumerator = nullptr;
  IMalloc* m_pAllocator = nullptr;
  LPITEMIDLIST m_pCurrentItem = nullptr;
  IShellFolder* m_pFolder = nullptr;
  BOOL m_bOwnsFolder = FALSE;
};
