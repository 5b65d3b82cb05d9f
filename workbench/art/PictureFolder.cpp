/*
 * Returns the picture folder remembered in the application's profile, else the user's My Pictures
 * folder, or an empty string when neither is available.
 */
#include "PictureFolder.h"

#include "mfc/CWinApp.h"
#include "win/system/shell.h"

CString GetPictureFolder() {
  if (CWinApp* app = AfxGetApp()) {
    const CString remembered = app->GetProfileString("Preferences", "ImagePath", "");
    if (!remembered.IsEmpty()) return remembered;
  }
  char path[MAX_PATH] = {};
  LPITEMIDLIST list = nullptr;
  if (SUCCEEDED(SHGetSpecialFolderLocation(nullptr, CSIDL_MYPICTURES, &list))) {
    if (!SHGetPathFromIDListA(list, path)) path[0] = '\0';
    IMalloc* allocator = nullptr;
    if (SUCCEEDED(SHGetMalloc(&allocator))) {
      // The shell allocated the list, so it is freed through the shell's allocator.
      allocator->Free(list);
      allocator->Release();
    }
  }
  return CString(path);
}
