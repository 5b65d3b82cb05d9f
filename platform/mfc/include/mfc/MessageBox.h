// Message boxes of the application: the caption is the application's name, the
// owner its main window. Return the button chosen (IDOK, IDCANCEL, IDYES ...).
#pragma once

#include "win/base.h"
#include "win/constants.h"

int AfxMessageBox(LPCSTR text, UINT type = MB_OK, UINT helpId = 0);
// The text is string `promptId` of the resource module (empty when it has none).
int AfxMessageBox(UINT promptId, UINT type = MB_OK, UINT helpId = static_cast<UINT>(-1));
