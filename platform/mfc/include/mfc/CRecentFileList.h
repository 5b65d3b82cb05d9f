// The recent-file list: up to `size` paths, newest first, kept in the profile
// section `section` as entries "File1", "File2" ... A path already in the list
// moves to the top; paths compare without regard to case.
#pragma once

#include <vector>

#include "mfc/CString.h"

class CCmdUI;

class CRecentFileList {
 public:
  CRecentFileList(UINT start, LPCSTR section, LPCSTR entryFormat, int size, int maxDisplayLength = 0);
  virtual ~CRecentFileList() = default;

  int GetSize() const { return m_nSize; }
  int GetCount() const { return static_cast<int>(m_files.size()); }
  // Empty for an index past the end.
  CString operator[](int index) const;

  virtual void Add(LPCSTR path);
  virtual void Remove(int index);
  virtual void ReadList();
  virtual void WriteList();
  // Replaces the item `ui` stands for (the first recent-file command) by one
  // item per file ("&1 name" ...), or disables it when the list is empty.
  virtual void UpdateMenu(CCmdUI* ui);

  UINT m_nStart;
  CString m_strSectionName;
  CString m_strEntryFormat;

 private:
  int m_nSize;
  std::vector<CString> m_files;
};
