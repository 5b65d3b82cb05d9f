// The MDI client: the child window of a frame that holds the document windows
// (class "MDIClient"). Document windows are made with WM_MDICREATE and carry
// WS_EX_MDICHILD; the client keeps the active one, which it activates on
// creation, on WM_MDIACTIVATE and on a click, and replaces by the next one when it
// is destroyed. Each change sends WM_MDIACTIVATE to the document window losing
// and to the one gaining the activation (wParam: losing, lParam: gaining).
#pragma once

#include "win/base.h"

typedef struct tagCLIENTCREATESTRUCT {
  HANDLE hWindowMenu;
  UINT idFirstChild;
} CLIENTCREATESTRUCT, *LPCLIENTCREATESTRUCT;

typedef struct tagMDICREATESTRUCTA {
  LPCSTR szClass;
  LPCSTR szTitle;
  HANDLE hOwner;
  int x;
  int y;
  int cx;
  int cy;
  DWORD style;
  LPARAM lParam;
} MDICREATESTRUCTA, *LPMDICREATESTRUCTA;
typedef MDICREATESTRUCTA MDICREATESTRUCT;
typedef LPMDICREATESTRUCTA LPMDICREATESTRUCT;

// The default procedure of a frame with an MDI client: WM_SIZE fills the client
// area with the client; the rest goes to DefWindowProc.
LRESULT DefFrameProcA(HWND frame, HWND client, UINT message, WPARAM wParam, LPARAM lParam);
// The default procedure of a document window: activation on a click or focus, and
// WM_CLOSE destroys it through its client.
LRESULT DefMDIChildProcA(HWND child, UINT message, WPARAM wParam, LPARAM lParam);

#define DefFrameProc DefFrameProcA
#define DefMDIChildProc DefMDIChildProcA
