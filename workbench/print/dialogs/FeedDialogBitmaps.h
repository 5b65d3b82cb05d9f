// The pictures of the feed dialogs: a bitmap resource in a static, its light grey
// turned into the button face (each loaded once and kept), and a bitmap resource as a
// button's image.
#pragma once

#include "mfc/CWnd.h"

void ShowMappedBitmap(CWnd& dialog, int staticId, UINT bitmapId);
// Id 0 clears the picture.
void ShowButtonBitmap(CWnd& dialog, int buttonId, UINT bitmapId);
