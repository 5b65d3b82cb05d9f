// Pictures from resources: bitmaps, icons and cursors of a module's resource blob.
#pragma once

#include "win/base.h"
#include "win/gdi/types.h"

#define IDI_APPLICATION MAKEINTRESOURCEA(32512)
#define IDI_HAND MAKEINTRESOURCEA(32513)
#define IDI_QUESTION MAKEINTRESOURCEA(32514)
#define IDI_EXCLAMATION MAKEINTRESOURCEA(32515)
#define IDI_ASTERISK MAKEINTRESOURCEA(32516)
#define IDI_WINLOGO MAKEINTRESOURCEA(32517)
#define IDI_WARNING IDI_EXCLAMATION
#define IDI_ERROR IDI_HAND
#define IDI_INFORMATION IDI_ASTERISK

#define DI_MASK 0x0001
#define DI_IMAGE 0x0002
#define DI_NORMAL 0x0003
#define DI_COMPAT 0x0004
#define DI_DEFAULTSIZE 0x0008

// A device-dependent bitmap of the screen's depth (monochrome for a black-and-white
// resource); nullptr with ERROR_RESOURCE_NAME_NOT_FOUND when the module lacks it.
HBITMAP LoadBitmapA(HINSTANCE instance, LPCSTR name);
// IMAGE_BITMAP, IMAGE_ICON or IMAGE_CURSOR; with LR_LOADFROMFILE `name` is a file
// (any picture format for bitmaps). width and height 0 keep the picture's size
// (LR_DEFAULTSIZE: the system size for icons and cursors). LR_LOADMAP3DCOLORS maps
// the greys 128, 192 and 223 to the 3-D shadow, face and light colours;
// LR_LOADTRANSPARENT maps the first pixel's colour to the window colour (the face
// colour with LR_LOADMAP3DCOLORS).
HANDLE LoadImageA(HINSTANCE instance, LPCSTR name, UINT type, int width, int height, UINT flags);
// A bitmap resource with colours replaced: exact matches of each map's `from`
// become its `to`. Without a map: black, grey 128, grey 192 and white become the
// button text, shadow, face and highlight colours.
HBITMAP CreateMappedBitmap(HINSTANCE instance, INT_PTR id, UINT flags, LPCOLORMAP colorMap, int mapCount);

// Icons of a module, or the system icons (IDI_...) with a null instance.
HICON LoadIconA(HINSTANCE instance, LPCSTR name);
BOOL DrawIcon(HDC dc, int x, int y, HICON icon);
BOOL DrawIconEx(HDC dc, int x, int y, HICON icon, int width, int height, UINT step, HBRUSH flickerFree, UINT flags);
BOOL DestroyIcon(HICON icon);
BOOL DestroyCursor(HCURSOR cursor);

#define LoadBitmap LoadBitmapA
#define LoadImage LoadImageA
#define LoadIcon LoadIconA
