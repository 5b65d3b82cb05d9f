// The clipboard: one per process, shared by all its threads.
//
// A thread opens it (OpenClipboard), may empty it and so become its owner, files
// global memory blocks under format ids and closes it again. The clipboard owns every
// block filed with SetClipboardData and frees it when the format is replaced or the
// clipboard emptied. A NULL block promises the format: the owner gets WM_RENDERFORMAT
// when someone asks for it, and WM_RENDERALLFORMATS when it is destroyed while
// promises are open. CF_TEXT, CF_OEMTEXT and CF_UNICODETEXT are made from one another
// (and CF_LOCALE beside them) when asked for; 8-bit text, OEM text too, is
// Windows-1252. CF_DIB and CF_BITMAP are made from one another when the drawing area
// is loaded.
//
// The desktop seam: the contents live in this process. A display backend with real
// windows bridges text to the desktop's clipboard through win::detail::DesktopClipboard
// (win/detail/desktop_clipboard.h): when the clipboard closes after a change that offers
// text, the text goes out as UTF-8; when it opens and the desktop holds newer text, that
// text replaces the contents as CF_UNICODETEXT with no owner. Nothing else crosses.
#pragma once

#include "win/base.h"

#define CF_TEXT 1
#define CF_BITMAP 2
#define CF_METAFILEPICT 3
#define CF_SYLK 4
#define CF_DIF 5
#define CF_TIFF 6
#define CF_OEMTEXT 7
#define CF_DIB 8
#define CF_PALETTE 9
#define CF_PENDATA 10
#define CF_RIFF 11
#define CF_WAVE 12
#define CF_UNICODETEXT 13
#define CF_ENHMETAFILE 14
#define CF_HDROP 15
#define CF_LOCALE 16
#define CF_DIBV5 17
#define CF_OWNERDISPLAY 0x0080
#define CF_DSPTEXT 0x0081
#define CF_DSPBITMAP 0x0082
#define CF_PRIVATEFIRST 0x0200
#define CF_PRIVATELAST 0x02FF
#define CF_GDIOBJFIRST 0x0300
#define CF_GDIOBJLAST 0x03FF

#ifndef ERROR_CLIPBOARD_NOT_OPEN
#define ERROR_CLIPBOARD_NOT_OPEN 1418L
#endif

// FALSE with ERROR_ACCESS_DENIED while another thread has it open; opening it again on
// the same thread succeeds and takes the new window. A NULL window opens it for the
// thread alone: EmptyClipboard then leaves it without owner.
BOOL OpenClipboard(HWND newOwner);
// FALSE with ERROR_CLIPBOARD_NOT_OPEN when this thread has not opened it.
BOOL CloseClipboard();
// Frees every block, sends WM_DESTROYCLIPBOARD to the previous owner and makes the
// window that opened the clipboard its owner.
BOOL EmptyClipboard();
// Needs the clipboard open on this thread, or the owner answering WM_RENDERFORMAT.
// Returns `data`, which the clipboard then owns; NULL on failure, the caller then keeps
// its block. CF_BITMAP, CF_PALETTE and the other GDI formats hold a GDI object, which the
// clipboard deletes in turn; a CF_ENHMETAFILE handle stays the caller's.
HANDLE SetClipboardData(UINT format, HANDLE data);
// The clipboard's block, which stays its own: valid until the clipboard is emptied or
// the format replaced. NULL when the format is not there, or the owner did not render.
HANDLE GetClipboardData(UINT format);
BOOL IsClipboardFormatAvailable(UINT format);
int CountClipboardFormats();
// 0 starts; the formats come in the order they were set, the synthesized ones after.
// 0 with NO_ERROR at the end.
UINT EnumClipboardFormats(UINT format);
HWND GetClipboardOwner();
HWND GetOpenClipboardWindow();
// Grows with every change of the contents.
DWORD GetClipboardSequenceNumber();
// The number shared with RegisterWindowMessageA for the same name, compared without case.
UINT RegisterClipboardFormatA(LPCSTR formatName);
#define RegisterClipboardFormat RegisterClipboardFormatA
// Copies the name of a registered format, cut to maxCount - 1 characters and
// terminated; the characters copied. 0 for the standard formats and unknown numbers.
int GetClipboardFormatNameA(UINT format, LPSTR formatName, int maxCount);
#define GetClipboardFormatName GetClipboardFormatNameA
