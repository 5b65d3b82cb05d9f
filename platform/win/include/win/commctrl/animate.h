// Animation controls: silent AVI clips (uncompressed or 8-bit run-length
// frames) from "AVI" resources or files, played on a timer.
#pragma once

#include "win/base.h"
#include "win/commctrl/common.h"

#define ANIMATE_CLASSA "SysAnimate32"
#define ANIMATE_CLASS ANIMATE_CLASSA

#define ACM_OPENA (WM_USER + 100)
#define ACM_PLAY (WM_USER + 101)
#define ACM_STOP (WM_USER + 102)
#define ACM_OPEN ACM_OPENA
// Notifications through WM_COMMAND.
#define ACN_START 1
#define ACN_STOP 2

// lParam of ACM_OPEN: a resource id (MAKEINTRESOURCE) or a file name; null closes.
// wParam: the module holding the resource, null for the control's own.
#define Animate_Create(parent, id, style, instance) \
  CreateWindowExA(0, ANIMATE_CLASSA, nullptr, style, 0, 0, 0, 0, parent, (HMENU)(id), instance, nullptr)
#define Animate_Open(hwnd, name) (BOOL) SendMessageA(hwnd, ACM_OPENA, 0, (LPARAM)(LPSTR)(name))
#define Animate_OpenEx(hwnd, instance, name) (BOOL) SendMessageA(hwnd, ACM_OPENA, (WPARAM)(instance), (LPARAM)(LPSTR)(name))
#define Animate_Play(hwnd, from, to, repeat) (BOOL) SendMessageA(hwnd, ACM_PLAY, (WPARAM)(repeat), (LPARAM)MAKELONG(from, to))
#define Animate_Stop(hwnd) (BOOL) SendMessageA(hwnd, ACM_STOP, 0, 0)
#define Animate_Close(hwnd) Animate_Open(hwnd, nullptr)
#define Animate_Seek(hwnd, frame) Animate_Play(hwnd, frame, frame, 1)
