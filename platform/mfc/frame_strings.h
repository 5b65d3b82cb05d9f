// Texts the frames, documents and bars share.
#pragma once

#include "mfc/CString.h"

namespace zyl::mfc {

// The string `id` of the resource handle, else the library's text of that id
// (the library carries the idle prompt, the indicators and "Senza nome").
CString ProgramOrLibraryString(UINT id);
// Field `index` of a newline-separated string; empty when it has none.
CString StringField(const CString& text, int index);

}  // namespace zyl::mfc
