// Dialog templates built or changed in memory (property sheets and their pages).
#pragma once

#include <vector>

#include "win/base.h"
#include "win/controls.h"
#include "win/resource_readers.h"

namespace zyl::mfc {

// A template in the DIALOGEX layout, as the Indirect dialog calls take it. The
// words stay valid while the vector lives; pass AsTemplate(words).
std::vector<WORD> WriteDialogTemplate(const zyl::win::resource::DialogTemplate& t);
inline LPCDLGTEMPLATE AsTemplate(const std::vector<WORD>& words) {
  return reinterpret_cast<LPCDLGTEMPLATE>(words.data());
}

// An item of a control class given by name, text in Windows-1252.
zyl::win::resource::DialogItem MakeItem(const char* className, const char* text, DWORD style, int id, int x,
                                        int y, int cx, int cy);

// Fills the list and combo boxes of a dialog made from memory with the DLGINIT
// data of `name` in `instance`, as dialogs made from a resource get it.
void ApplyDlgInit(HWND dialog, HINSTANCE instance, LPCSTR name);

}  // namespace zyl::mfc
