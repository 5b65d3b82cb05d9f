// The shell namespace over the Linux file system. The Desktop is the XDG desktop
// folder; it holds "Computer" (the mounted volumes), the home folder, the pictures
// folder and the desktop folder's own entries. An item id holds one name: a
// volume's mount point, a place's path, or an entry's name in its folder. Paths are
// 1252 text with '/'. There is no network neighbourhood: network mounts are volumes.
//
// While a Desktop folder has been asked for, a watch thread follows the mount table;
// each volume mounted or unmounted reaches every top-level window as WM_DEVICECHANGE
// (DBT_DEVICEARRIVAL or DBT_DEVICEREMOVECOMPLETE) with a DEV_BROADCAST_VOLUME whose
// dbcv_root is the mount point.
#pragma once

#include "win/base.h"
#include "win/commctrl/image_list.h"

struct GUID {
  DWORD Data1;
  WORD Data2;
  WORD Data3;
  BYTE Data4[8];
};
typedef GUID IID;
typedef const IID& REFIID;

inline bool operator==(const GUID& a, const GUID& b) {
  if (a.Data1 != b.Data1 || a.Data2 != b.Data2 || a.Data3 != b.Data3) return false;
  for (int i = 0; i < 8; ++i) {
    if (a.Data4[i] != b.Data4[i]) return false;
  }
  return true;
}

#ifndef S_OK
#define S_OK ((HRESULT)0)
#define S_FALSE ((HRESULT)1)
#define E_NOTIMPL ((HRESULT)0x80004001u)
#define E_NOINTERFACE ((HRESULT)0x80004002u)
#define E_POINTER ((HRESULT)0x80004003u)
#define E_FAIL ((HRESULT)0x80004005u)
#define E_OUTOFMEMORY ((HRESULT)0x8007000Eu)
#define E_INVALIDARG ((HRESULT)0x80070057u)
#endif
#define SUCCEEDED(hr) (((HRESULT)(hr)) >= 0)
#define FAILED(hr) (((HRESULT)(hr)) < 0)
#define HRESULT_CODE(hr) ((hr) & 0xFFFF)

extern const IID IID_IUnknown;
extern const IID IID_IMalloc;
extern const IID IID_IEnumIDList;
extern const IID IID_IShellFolder;

struct IUnknown {
  virtual HRESULT QueryInterface(REFIID iid, void** object) = 0;
  virtual ULONG AddRef() = 0;
  virtual ULONG Release() = 0;

 protected:
  ~IUnknown() = default;
};

struct IMalloc : IUnknown {
  virtual void* Alloc(SIZE_T size) = 0;
  virtual void* Realloc(void* block, SIZE_T size) = 0;
  virtual void Free(void* block) = 0;
  virtual SIZE_T GetSize(void* block) = 0;
  virtual int DidAlloc(void* block) = 0;
  virtual void HeapMinimize() = 0;

 protected:
  ~IMalloc() = default;
};
typedef IMalloc* LPMALLOC;

#pragma pack(push, 1)
struct SHITEMID {
  USHORT cb;  // size with this field; 0 ends a list
  BYTE abID[1];
};
struct ITEMIDLIST {
  SHITEMID mkid;
};
#pragma pack(pop)
typedef ITEMIDLIST* LPITEMIDLIST;
typedef const ITEMIDLIST* LPCITEMIDLIST;

#define STRRET_WSTR 0
#define STRRET_OFFSET 1
#define STRRET_CSTR 2
struct STRRET {
  UINT uType;
  union {
    LPWSTR pOleStr;  // from the shell allocator; the caller frees it
    UINT uOffset;    // into the item id
    char cStr[MAX_PATH];
  };
};

struct IEnumIDList : IUnknown {
  virtual HRESULT Next(ULONG count, LPITEMIDLIST* items, ULONG* fetched) = 0;
  virtual HRESULT Skip(ULONG count) = 0;
  virtual HRESULT Reset() = 0;
  virtual HRESULT Clone(IEnumIDList** copy) = 0;

 protected:
  ~IEnumIDList() = default;
};
typedef IEnumIDList* LPENUMIDLIST;

#define SHCONTF_FOLDERS 0x0020
#define SHCONTF_NONFOLDERS 0x0040
#define SHCONTF_INCLUDEHIDDEN 0x0080

#define SHGDN_NORMAL 0x0000
#define SHGDN_INFOLDER 0x0001
#define SHGDN_FORPARSING 0x8000

#define SFGAO_REMOVABLE 0x02000000u
#define SFGAO_FILESYSTEM 0x40000000u
#define SFGAO_FOLDER 0x20000000u
#define SFGAO_HASSUBFOLDER 0x80000000u

struct IShellFolder : IUnknown {
  virtual HRESULT ParseDisplayName(HWND owner, void* bindContext, LPWSTR name, ULONG* eaten, LPITEMIDLIST* list,
                                   ULONG* attributes) = 0;
  virtual HRESULT EnumObjects(HWND owner, DWORD flags, IEnumIDList** items) = 0;
  virtual HRESULT BindToObject(LPCITEMIDLIST list, void* bindContext, REFIID iid, void** object) = 0;
  virtual HRESULT BindToStorage(LPCITEMIDLIST list, void* bindContext, REFIID iid, void** object) = 0;
  // Column 0 compares by name; the result's code is negative, 0 or positive.
  virtual HRESULT CompareIDs(LPARAM column, LPCITEMIDLIST a, LPCITEMIDLIST b) = 0;
  virtual HRESULT CreateViewObject(HWND owner, REFIID iid, void** object) = 0;
  virtual HRESULT GetAttributesOf(UINT count, LPCITEMIDLIST* lists, ULONG* attributes) = 0;
  virtual HRESULT GetUIObjectOf(HWND owner, UINT count, LPCITEMIDLIST* lists, REFIID iid, UINT* reserved,
                                void** object) = 0;
  // An empty or null list names the folder itself.
  virtual HRESULT GetDisplayNameOf(LPCITEMIDLIST list, DWORD flags, STRRET* name) = 0;
  virtual HRESULT SetNameOf(HWND owner, LPCITEMIDLIST list, LPCWSTR name, DWORD flags, LPITEMIDLIST* renamed) = 0;

 protected:
  ~IShellFolder() = default;
};
typedef IShellFolder* LPSHELLFOLDER;

#define CSIDL_DESKTOP 0x0000
#define CSIDL_PERSONAL 0x0005
#define CSIDL_DESKTOPDIRECTORY 0x0010
#define CSIDL_DRIVES 0x0011
#define CSIDL_MYPICTURES 0x0027
#define CSIDL_PROFILE 0x0028

HRESULT SHGetMalloc(IMalloc** allocator);
HRESULT SHGetDesktopFolder(IShellFolder** desktop);
// An absolute id list from the shell allocator.
HRESULT SHGetSpecialFolderLocation(HWND owner, int folder, LPITEMIDLIST* list);
BOOL SHGetPathFromIDListA(LPCITEMIDLIST list, LPSTR path);

struct SHFILEINFOA {
  HICON hIcon;
  int iIcon;
  DWORD dwAttributes;
  char szDisplayName[MAX_PATH];
  char szTypeName[80];
};

#define SHGFI_LARGEICON 0x0000
#define SHGFI_SMALLICON 0x0001
#define SHGFI_OPENICON 0x0002
#define SHGFI_PIDL 0x0008
#define SHGFI_DISPLAYNAME 0x0200
#define SHGFI_ATTRIBUTES 0x0800
#define SHGFI_SYSICONINDEX 0x4000

// `path` is a path, or with SHGFI_PIDL an absolute id list. With SHGFI_SYSICONINDEX
// the result is the system image list (small or large) and iIcon the item's cell;
// else non-zero on success.
DWORD_PTR SHGetFileInfoA(LPCSTR path, DWORD attributes, SHFILEINFOA* info, UINT size, UINT flags);
#define SHGetFileInfo SHGetFileInfoA
#define SHGetPathFromIDList SHGetPathFromIDListA

#define DBT_DEVICEARRIVAL 0x8000
#define DBT_DEVICEREMOVECOMPLETE 0x8004
#define DBT_DEVTYP_VOLUME 0x00000002
#define DBTF_MEDIA 0x0001
#define DBTF_NET 0x0002

struct DEV_BROADCAST_HDR {
  DWORD dbch_size;
  DWORD dbch_devicetype;
  DWORD dbch_reserved;
};

struct DEV_BROADCAST_VOLUME {
  DWORD dbcv_size;
  DWORD dbcv_devicetype;
  DWORD dbcv_reserved;
  DWORD dbcv_unitmask;  // no drive letters: 0
  WORD dbcv_flags;      // DBTF_NET for a network volume, else DBTF_MEDIA
  char dbcv_root[MAX_PATH];  // the mount point, 1252, ending in '/'
};
