// The window manager: windows as handles, classes, messages and queues, timers,
// painting, input, focus, carets and cursors.
#pragma once

#include "win/base.h"
#include "win/clipboard.h"
#include "win/constants.h"

// ---------------------------------------------------------------------------
// Window messages.
#define WM_NULL 0x0000
#define WM_CREATE 0x0001
#define WM_DESTROY 0x0002
#define WM_MOVE 0x0003
#define WM_SIZE 0x0005
#define WM_ACTIVATE 0x0006
#define WM_SETFOCUS 0x0007
#define WM_KILLFOCUS 0x0008
#define WM_ENABLE 0x000A
#define WM_SETREDRAW 0x000B
#define WM_SETTEXT 0x000C
#define WM_GETTEXT 0x000D
#define WM_GETTEXTLENGTH 0x000E
#define WM_PAINT 0x000F
#define WM_CLOSE 0x0010
#define WM_QUERYENDSESSION 0x0011
#define WM_QUIT 0x0012
#define WM_QUERYOPEN 0x0013
#define WM_ERASEBKGND 0x0014
#define WM_SYSCOLORCHANGE 0x0015
#define WM_ENDSESSION 0x0016
#define WM_SHOWWINDOW 0x0018
#define WM_CTLCOLOR 0x0019
#define WM_WININICHANGE 0x001A
// The same number as WM_WININICHANGE, so a switch can hold only one of the two names.
#define WM_SETTINGCHANGE WM_WININICHANGE
#define WM_DEVMODECHANGE 0x001B
#define WM_ACTIVATEAPP 0x001C
#define WM_FONTCHANGE 0x001D
#define WM_TIMECHANGE 0x001E
#define WM_CANCELMODE 0x001F
#define WM_SETCURSOR 0x0020
#define WM_MOUSEACTIVATE 0x0021
#define WM_CHILDACTIVATE 0x0022
#define WM_QUEUESYNC 0x0023
#define WM_GETMINMAXINFO 0x0024
#define WM_PAINTICON 0x0026
#define WM_ICONERASEBKGND 0x0027
#define WM_NEXTDLGCTL 0x0028
#define WM_SPOOLERSTATUS 0x002A
#define WM_DRAWITEM 0x002B
#define WM_MEASUREITEM 0x002C
#define WM_DELETEITEM 0x002D
#define WM_VKEYTOITEM 0x002E
#define WM_CHARTOITEM 0x002F
#define WM_SETFONT 0x0030
#define WM_GETFONT 0x0031
#define WM_SETHOTKEY 0x0032
#define WM_GETHOTKEY 0x0033
#define WM_QUERYDRAGICON 0x0037
#define WM_COMPAREITEM 0x0039
#define WM_COMPACTING 0x0041
#define WM_WINDOWPOSCHANGING 0x0046
#define WM_WINDOWPOSCHANGED 0x0047
#define WM_POWER 0x0048
#define WM_COPYDATA 0x004A
#define WM_CANCELJOURNAL 0x004B
#define WM_NOTIFY 0x004E
#define WM_INPUTLANGCHANGEREQUEST 0x0050
#define WM_INPUTLANGCHANGE 0x0051
#define WM_TCARD 0x0052
#define WM_HELP 0x0053
#define WM_USERCHANGED 0x0054
#define WM_NOTIFYFORMAT 0x0055
#define WM_CONTEXTMENU 0x007B
#define WM_STYLECHANGING 0x007C
#define WM_STYLECHANGED 0x007D
#define WM_DISPLAYCHANGE 0x007E
#define WM_GETICON 0x007F
#define WM_SETICON 0x0080
#define WM_NCCREATE 0x0081
#define WM_NCDESTROY 0x0082
#define WM_NCCALCSIZE 0x0083
#define WM_NCHITTEST 0x0084
#define WM_NCPAINT 0x0085
#define WM_NCACTIVATE 0x0086
#define WM_GETDLGCODE 0x0087
#define WM_SYNCPAINT 0x0088
#define WM_NCMOUSEMOVE 0x00A0
#define WM_NCLBUTTONDOWN 0x00A1
#define WM_NCLBUTTONUP 0x00A2
#define WM_NCLBUTTONDBLCLK 0x00A3
#define WM_NCRBUTTONDOWN 0x00A4
#define WM_NCRBUTTONUP 0x00A5
#define WM_NCRBUTTONDBLCLK 0x00A6
#define WM_NCMBUTTONDOWN 0x00A7
#define WM_NCMBUTTONUP 0x00A8
#define WM_NCMBUTTONDBLCLK 0x00A9
#define WM_KEYFIRST 0x0100
#define WM_KEYDOWN 0x0100
#define WM_KEYUP 0x0101
#define WM_CHAR 0x0102
#define WM_DEADCHAR 0x0103
#define WM_SYSKEYDOWN 0x0104
#define WM_SYSKEYUP 0x0105
#define WM_SYSCHAR 0x0106
#define WM_SYSDEADCHAR 0x0107
// WM_KEYFIRST and this bound are meant as filterMin and filterMax of GetMessage. The WM_IME
// messages start at 0x010D and fall outside the range.
#define WM_KEYLAST 0x0108
#define WM_IME_STARTCOMPOSITION 0x010D
#define WM_IME_ENDCOMPOSITION 0x010E
#define WM_IME_COMPOSITION 0x010F
#define WM_INITDIALOG 0x0110
#define WM_COMMAND 0x0111
#define WM_SYSCOMMAND 0x0112
#define WM_TIMER 0x0113
#define WM_HSCROLL 0x0114
#define WM_VSCROLL 0x0115
#define WM_INITMENU 0x0116
#define WM_INITMENUPOPUP 0x0117
#define WM_MENUSELECT 0x011F
#define WM_MENUCHAR 0x0120
#define WM_ENTERIDLE 0x0121
// From here to WM_CTLCOLORSTATIC the numbers are consecutive, so subtracting WM_CTLCOLORMSGBOX
// gives an index: WM_CTLCOLORSTATIC is 0x0138 - 0x0132 = 6.
#define WM_CTLCOLORMSGBOX 0x0132
#define WM_CTLCOLOREDIT 0x0133
#define WM_CTLCOLORLISTBOX 0x0134
#define WM_CTLCOLORBTN 0x0135
#define WM_CTLCOLORDLG 0x0136
#define WM_CTLCOLORSCROLLBAR 0x0137
#define WM_CTLCOLORSTATIC 0x0138
#define WM_MOUSEFIRST 0x0200
#define WM_MOUSEMOVE 0x0200
#define WM_LBUTTONDOWN 0x0201
#define WM_LBUTTONUP 0x0202
#define WM_LBUTTONDBLCLK 0x0203
#define WM_RBUTTONDOWN 0x0204
#define WM_RBUTTONUP 0x0205
#define WM_RBUTTONDBLCLK 0x0206
#define WM_MBUTTONDOWN 0x0207
#define WM_MBUTTONUP 0x0208
#define WM_MBUTTONDBLCLK 0x0209
#define WM_MOUSEWHEEL 0x020A
// Equal to WM_MOUSEWHEEL. A filter from WM_MOUSEFIRST to here leaves out the WM_NC mouse messages,
// WM_MOUSEHOVER and WM_MOUSELEAVE.
#define WM_MOUSELAST 0x020A
#define WM_PARENTNOTIFY 0x0210
#define WM_ENTERMENULOOP 0x0211
#define WM_EXITMENULOOP 0x0212
#define WM_NEXTMENU 0x0213
#define WM_SIZING 0x0214
#define WM_CAPTURECHANGED 0x0215
#define WM_MOVING 0x0216
#define WM_POWERBROADCAST 0x0218
#define WM_DEVICECHANGE 0x0219
#define WM_MDICREATE 0x0220
#define WM_MDIDESTROY 0x0221
#define WM_MDIACTIVATE 0x0222
#define WM_MDIRESTORE 0x0223
#define WM_MDINEXT 0x0224
#define WM_MDIMAXIMIZE 0x0225
#define WM_MDITILE 0x0226
#define WM_MDICASCADE 0x0227
#define WM_MDIICONARRANGE 0x0228
#define WM_MDIGETACTIVE 0x0229
#define WM_MDISETMENU 0x0230
#define WM_ENTERSIZEMOVE 0x0231
#define WM_EXITSIZEMOVE 0x0232
#define WM_DROPFILES 0x0233
#define WM_MDIREFRESHMENU 0x0234
#define WM_MOUSEHOVER 0x02A1
#define WM_MOUSELEAVE 0x02A3
#define WM_CUT 0x0300
#define WM_COPY 0x0301
#define WM_PASTE 0x0302
#define WM_CLEAR 0x0303
#define WM_UNDO 0x0304
#define WM_RENDERFORMAT 0x0305
#define WM_RENDERALLFORMATS 0x0306
#define WM_DESTROYCLIPBOARD 0x0307
#define WM_DRAWCLIPBOARD 0x0308
#define WM_PAINTCLIPBOARD 0x0309
#define WM_VSCROLLCLIPBOARD 0x030A
#define WM_SIZECLIPBOARD 0x030B
#define WM_ASKCBFORMATNAME 0x030C
#define WM_CHANGECBCHAIN 0x030D
#define WM_HSCROLLCLIPBOARD 0x030E
#define WM_QUERYNEWPALETTE 0x030F
#define WM_PALETTEISCHANGING 0x0310
#define WM_PALETTECHANGED 0x0311
#define WM_HOTKEY 0x0312
#define WM_PRINT 0x0317
#define WM_PRINTCLIENT 0x0318
// Numbers from here to 0x7FFF belong to the window class that defines them, so the same number can
// mean something else to another class and must not be broadcast.
#define WM_USER 0x0400
#define WM_APP 0x8000

// WM_ACTIVATE states.
#define WA_INACTIVE 0
#define WA_ACTIVE 1
#define WA_CLICKACTIVE 2

// WM_SIZE kinds.
#define SIZE_RESTORED 0
#define SIZE_MINIMIZED 1
#define SIZE_MAXIMIZED 2
#define SIZE_MAXSHOW 3
#define SIZE_MAXHIDE 4

// WM_SHOWWINDOW reasons (lParam).
#define SW_PARENTCLOSING 1
// These reasons reuse the numbers of ShowWindow commands: 2 is also SW_SHOWMINIMIZED. Compare them
// only with the lParam of WM_SHOWWINDOW.
#define SW_OTHERZOOM 2
#define SW_PARENTOPENING 3
#define SW_OTHERUNZOOM 4

// WM_MOUSEACTIVATE answers.
#define MA_ACTIVATE 1
#define MA_ACTIVATEANDEAT 2
#define MA_NOACTIVATE 3
#define MA_NOACTIVATEANDEAT 4

// WM_NCHITTEST answers.
#define HTERROR (-2)
// Negative, so a hit-test answer has to be compared as a signed value. It passes the hit on to a
// window beneath in the same thread.
#define HTTRANSPARENT (-1)
#define HTNOWHERE 0
#define HTCLIENT 1
#define HTCAPTION 2
#define HTSYSMENU 3
#define HTGROWBOX 4
#define HTSIZE HTGROWBOX
#define HTMENU 5
#define HTHSCROLL 6
#define HTVSCROLL 7
#define HTMINBUTTON 8
#define HTMAXBUTTON 9
// The sizing edges and corners run from 10 to 17, so a test from HTLEFT to HTBOTTOMRIGHT finds a
// sizing hit; HTBORDER, 18, lies just outside it.
#define HTLEFT 10
#define HTRIGHT 11
#define HTTOP 12
#define HTTOPLEFT 13
#define HTTOPRIGHT 14
#define HTBOTTOM 15
#define HTBOTTOMLEFT 16
#define HTBOTTOMRIGHT 17
#define HTBORDER 18
#define HTREDUCE HTMINBUTTON
#define HTZOOM HTMAXBUTTON
#define HTCLOSE 20
#define HTHELP 21

// WM_SYSCOMMAND commands.
#define SC_SIZE 0xF000
// The low four bits of wParam are used by the system, so mask before comparing: 0xF012 & 0xFFF0
// gives SC_MOVE.
#define SC_MOVE 0xF010
#define SC_MINIMIZE 0xF020
#define SC_MAXIMIZE 0xF030
#define SC_NEXTWINDOW 0xF040
#define SC_PREVWINDOW 0xF050
#define SC_CLOSE 0xF060
#define SC_VSCROLL 0xF070
#define SC_HSCROLL 0xF080
#define SC_MOUSEMENU 0xF090
#define SC_KEYMENU 0xF100
#define SC_RESTORE 0xF120
#define SC_TASKLIST 0xF130
#define SC_CONTEXTHELP 0xF180

// Key-state flags of mouse messages (wParam).
#define MK_LBUTTON 0x0001
#define MK_RBUTTON 0x0002
#define MK_SHIFT 0x0004
#define MK_CONTROL 0x0008
#define MK_MBUTTON 0x0010

// One notch of the wheel. Finer wheels may report less per message, so add the deltas up and act
// when the sum reaches 120.
#define WHEEL_DELTA 120
// The cast to short restores the sign: a high word of 0xFF88 is 65416 unsigned but -120 here, one
// notch towards the user.
#define GET_WHEEL_DELTA_WPARAM(wParam) ((short)HIWORD(wParam))
#define GET_KEYSTATE_WPARAM(wParam) (LOWORD(wParam))

// Key-message flags in the high word of lParam.
#define KF_EXTENDED 0x0100
// These flags are tested against HIWORD(lParam), not lParam itself: KF_UP, 0x8000, is bit 31 of
// the whole value.
#define KF_DLGMODE 0x0800
#define KF_MENUMODE 0x1000
#define KF_ALTDOWN 0x2000
#define KF_REPEAT 0x4000
#define KF_UP 0x8000

// Class styles.
#define CS_VREDRAW 0x0001
#define CS_HREDRAW 0x0002
#define CS_DBLCLKS 0x0008
#define CS_OWNDC 0x0020
#define CS_CLASSDC 0x0040
#define CS_PARENTDC 0x0080
#define CS_NOCLOSE 0x0200
#define CS_SAVEBITS 0x0800
#define CS_BYTEALIGNCLIENT 0x1000
#define CS_BYTEALIGNWINDOW 0x2000
#define CS_GLOBALCLASS 0x4000

// ShowWindow commands.
#define SW_HIDE 0
#define SW_SHOWNORMAL 1
#define SW_NORMAL 1
#define SW_SHOWMINIMIZED 2
#define SW_SHOWMAXIMIZED 3
#define SW_MAXIMIZE 3
#define SW_SHOWNOACTIVATE 4
#define SW_SHOW 5
#define SW_MINIMIZE 6
#define SW_SHOWMINNOACTIVE 7
#define SW_SHOWNA 8
#define SW_RESTORE 9
#define SW_SHOWDEFAULT 10
#define SW_FORCEMINIMIZE 11

// SetWindowPos flags and insert-after values.
#define SWP_NOSIZE 0x0001
// The SWP_NO flags switch parts of the call off, so flags of 0 moves, resizes, restacks and
// activates at once. A caller that means only one of these must exclude the others.
#define SWP_NOMOVE 0x0002
#define SWP_NOZORDER 0x0004
#define SWP_NOREDRAW 0x0008
#define SWP_NOACTIVATE 0x0010
#define SWP_FRAMECHANGED 0x0020
#define SWP_DRAWFRAME SWP_FRAMECHANGED
#define SWP_SHOWWINDOW 0x0040
#define SWP_HIDEWINDOW 0x0080
#define SWP_NOCOPYBITS 0x0100
#define SWP_NOOWNERZORDER 0x0200
#define SWP_NOREPOSITION SWP_NOOWNERZORDER
#define SWP_NOSENDCHANGING 0x0400
#define SWP_DEFERERASE 0x2000
#define SWP_ASYNCWINDOWPOS 0x4000
#define HWND_TOP ((HWND)0)
#define HWND_BOTTOM ((HWND)1)
#define HWND_TOPMOST ((HWND)-1)
#define HWND_NOTOPMOST ((HWND)-2)
#define HWND_MESSAGE ((HWND)-3)
// A marker for the send and post calls that addresses the top-level windows; it is not the handle
// of a window.
#define HWND_BROADCAST ((HWND)0xffff)
// The same null value as HWND_TOP; the parameter decides the meaning. As insertAfter in
// SetWindowPos it is the top of the z-order, in MapWindowPoints it stands for screen coordinates.
#define HWND_DESKTOP ((HWND)0)

// GetWindow relations.
#define GW_HWNDFIRST 0
#define GW_HWNDLAST 1
#define GW_HWNDNEXT 2
#define GW_HWNDPREV 3
#define GW_OWNER 4
// Gives the topmost child. Repeating GW_HWNDNEXT from there walks the siblings down the z-order
// until it returns null.
#define GW_CHILD 5
#define GW_ENABLEDPOPUP 6

// GetAncestor relations.
#define GA_PARENT 1
#define GA_ROOT 2
// GA_ROOT climbs parents only; this one also follows owners, so from a control in an owned dialog
// it reaches the main window rather than the dialog.
#define GA_ROOTOWNER 3

// ChildWindowFromPointEx flags.
#define CWP_ALL 0x0000
#define CWP_SKIPINVISIBLE 0x0001
#define CWP_SKIPDISABLED 0x0002
#define CWP_SKIPTRANSPARENT 0x0004

// Window longs. Pointer-sized values (procedure, instance, user data) need the
// ...LongPtr calls: a 32-bit LONG cannot hold them on this 64-bit system.
#define GWLP_WNDPROC (-4)
// Window fields have negative indices so that 0 and up can be byte offsets into the cbWndExtra
// bytes. With cbWndExtra 16, two pointer-sized values fit, at offsets 0 and 8.
#define GWLP_HINSTANCE (-6)
#define GWLP_HWNDPARENT (-8)
#define GWLP_ID (-12)
#define GWLP_USERDATA (-21)
// Only the spelling differs from the GWLP_ names. The values behind these indices are still
// pointer-sized and still need the LongPtr calls.
#define GWL_WNDPROC GWLP_WNDPROC
#define GWL_HINSTANCE GWLP_HINSTANCE
#define GWL_HWNDPARENT GWLP_HWNDPARENT
#define GWL_ID GWLP_ID
#define GWL_USERDATA GWLP_USERDATA
#define GWL_STYLE (-16)
#define GWL_EXSTYLE (-20)

// Class longs.
#define GCLP_MENUNAME (-8)
// Class and window indices overlap: -12 is GCLP_HCURSOR to GetClassLongPtr but GWLP_ID to
// GetWindowLongPtr, so the call and not the number selects the field.
#define GCLP_HBRBACKGROUND (-10)
#define GCLP_HCURSOR (-12)
#define GCLP_HICON (-14)
#define GCLP_HMODULE (-16)
#define GCL_CBWNDEXTRA (-18)
#define GCL_CBCLSEXTRA (-20)
#define GCLP_WNDPROC (-24)
#define GCL_STYLE (-26)
// The class atom is 16 bits wide, hence the W in the name and the GetClassWord call.
#define GCW_ATOM (-32)
#define GCLP_HICONSM (-34)
#define GCL_HBRBACKGROUND GCLP_HBRBACKGROUND
#define GCL_HCURSOR GCLP_HCURSOR
#define GCL_HICON GCLP_HICON
#define GCL_WNDPROC GCLP_WNDPROC

// PeekMessage options.
#define PM_NOREMOVE 0x0000
#define PM_REMOVE 0x0001
#define PM_NOYIELD 0x0002
#define QS_KEY 0x0001
#define QS_MOUSEMOVE 0x0002
#define QS_MOUSEBUTTON 0x0004
#define QS_POSTMESSAGE 0x0008
#define QS_TIMER 0x0010
#define QS_PAINT 0x0020
#define QS_SENDMESSAGE 0x0040
#define QS_HOTKEY 0x0080
#define QS_ALLPOSTMESSAGE 0x0100
#define QS_MOUSE (QS_MOUSEMOVE | QS_MOUSEBUTTON)
#define QS_INPUT (QS_MOUSE | QS_KEY)
// Works out as 0xBF. It lacks QS_SENDMESSAGE, which QS_ALLINPUT (0xFF) adds; a wait that must also
// wake for messages sent by other threads needs the latter.
#define QS_ALLEVENTS (QS_INPUT | QS_POSTMESSAGE | QS_TIMER | QS_PAINT | QS_HOTKEY)
#define QS_ALLINPUT (QS_INPUT | QS_POSTMESSAGE | QS_TIMER | QS_PAINT | QS_HOTKEY | QS_SENDMESSAGE)
// The QS_ kinds are shifted into the high word so that they can share the `remove` argument of
// PeekMessage with the PM_ flags: QS_INPUT is 7, so this is 0x00070000.
#define PM_QS_INPUT (QS_INPUT << 16)
#define PM_QS_POSTMESSAGE ((QS_POSTMESSAGE | QS_HOTKEY | QS_TIMER) << 16)
#define PM_QS_PAINT (QS_PAINT << 16)
#define PM_QS_SENDMESSAGE (QS_SENDMESSAGE << 16)

// MsgWaitForMultipleObjects(Ex).
#define MWMO_WAITALL 0x0001
#define MWMO_ALERTABLE 0x0002
// Makes the wait return for input that is already queued, even if an earlier peek has seen it.
// Without it only input that is new since then ends the wait.
#define MWMO_INPUTAVAILABLE 0x0004

// SendMessageTimeout flags.
#define SMTO_NORMAL 0x0000
#define SMTO_BLOCK 0x0001
#define SMTO_ABORTIFHUNG 0x0002

// InSendMessageEx answers.
#define ISMEX_NOSEND 0x00000000
#define ISMEX_SEND 0x00000001
#define ISMEX_NOTIFY 0x00000002
#define ISMEX_CALLBACK 0x00000004
// Combined with ISMEX_SEND once the reply is given, so a sender is still blocked only when (flags
// & (ISMEX_REPLIED | ISMEX_SEND)) == ISMEX_SEND.
#define ISMEX_REPLIED 0x00000008

// RedrawWindow flags.
#define RDW_INVALIDATE 0x0001
#define RDW_INTERNALPAINT 0x0002
#define RDW_ERASE 0x0004
#define RDW_VALIDATE 0x0008
#define RDW_NOINTERNALPAINT 0x0010
#define RDW_NOERASE 0x0020
#define RDW_NOCHILDREN 0x0040
#define RDW_ALLCHILDREN 0x0080
// Paints before RedrawWindow returns, whereas RDW_ERASENOW brings only the frame and background up
// to date and leaves WM_PAINT for its usual turn.
#define RDW_UPDATENOW 0x0100
#define RDW_ERASENOW 0x0200
#define RDW_FRAME 0x0400
#define RDW_NOFRAME 0x0800

// CreateWindow defaults.
#define CW_USEDEFAULT ((int)0x80000000)

// System metrics.
#define SM_CXSCREEN 0
#define SM_CYSCREEN 1
#define SM_CXVSCROLL 2
#define SM_CYHSCROLL 3
#define SM_CYCAPTION 4
#define SM_CXBORDER 5
#define SM_CYBORDER 6
#define SM_CXDLGFRAME 7
#define SM_CYDLGFRAME 8
#define SM_CYVTHUMB 9
#define SM_CXHTHUMB 10
#define SM_CXICON 11
#define SM_CYICON 12
#define SM_CXCURSOR 13
#define SM_CYCURSOR 14
#define SM_CYMENU 15
#define SM_CXFULLSCREEN 16
#define SM_CYFULLSCREEN 17
#define SM_CYKANJIWINDOW 18
#define SM_MOUSEPRESENT 19
#define SM_CYVSCROLL 20
#define SM_CXHSCROLL 21
#define SM_DEBUG 22
#define SM_SWAPBUTTON 23
#define SM_CXMIN 28
#define SM_CYMIN 29
#define SM_CXSIZE 30
#define SM_CYSIZE 31
#define SM_CXFRAME 32
#define SM_CYFRAME 33
#define SM_CXMINTRACK 34
#define SM_CYMINTRACK 35
#define SM_CXDOUBLECLK 36
#define SM_CYDOUBLECLK 37
#define SM_CXICONSPACING 38
#define SM_CYICONSPACING 39
#define SM_MENUDROPALIGNMENT 40
#define SM_DBCSENABLED 42
#define SM_CMOUSEBUTTONS 43
#define SM_CXFIXEDFRAME SM_CXDLGFRAME
#define SM_CYFIXEDFRAME SM_CYDLGFRAME
// Not to be confused with SM_CXSIZE: the sizing frame is index 32, while SM_CXSIZE, 30, is the
// width of a caption button.
#define SM_CXSIZEFRAME SM_CXFRAME
#define SM_CYSIZEFRAME SM_CYFRAME
#define SM_SECURE 44
#define SM_CXEDGE 45
#define SM_CYEDGE 46
#define SM_CXMINSPACING 47
#define SM_CYMINSPACING 48
#define SM_CXSMICON 49
#define SM_CYSMICON 50
#define SM_CYSMCAPTION 51
#define SM_CXSMSIZE 52
#define SM_CYSMSIZE 53
#define SM_CXMENUSIZE 54
#define SM_CYMENUSIZE 55
#define SM_ARRANGE 56
#define SM_CXMINIMIZED 57
#define SM_CYMINIMIZED 58
#define SM_CXMAXTRACK 59
#define SM_CYMAXTRACK 60
#define SM_CXMAXIMIZED 61
#define SM_CYMAXIMIZED 62
#define SM_NETWORK 63
#define SM_CLEANBOOT 67
#define SM_CXDRAG 68
#define SM_CYDRAG 69
#define SM_SHOWSOUNDS 70
#define SM_CXMENUCHECK 71
#define SM_CYMENUCHECK 72
#define SM_SLOWMACHINE 73
#define SM_MIDEASTENABLED 74
#define SM_MOUSEWHEELPRESENT 75
// The left edge of the combined monitors. It is negative when a monitor lies left of the primary
// one, so code must not assume that screen coordinates start at 0.
#define SM_XVIRTUALSCREEN 76
#define SM_YVIRTUALSCREEN 77
#define SM_CXVIRTUALSCREEN 78
#define SM_CYVIRTUALSCREEN 79
#define SM_CMONITORS 80
#define SM_SAMEDISPLAYFORMAT 81
// Far outside the run of indices that ends at 81, so a table indexed by metric needs a separate
// case for it.
#define SM_REMOTESESSION 0x1000

// System colours (GetSysColor; a class background may be a colour index + 1).
#define COLOR_SCROLLBAR 0
#define COLOR_BACKGROUND 1
#define COLOR_ACTIVECAPTION 2
#define COLOR_INACTIVECAPTION 3
#define COLOR_MENU 4
// As a class background this is written (HBRUSH)(COLOR_WINDOW + 1), which is 6. The added 1 keeps
// COLOR_SCROLLBAR, index 0, apart from a null brush, which means no background.
#define COLOR_WINDOW 5
#define COLOR_WINDOWFRAME 6
#define COLOR_MENUTEXT 7
#define COLOR_WINDOWTEXT 8
#define COLOR_CAPTIONTEXT 9
#define COLOR_ACTIVEBORDER 10
#define COLOR_INACTIVEBORDER 11
#define COLOR_APPWORKSPACE 12
#define COLOR_HIGHLIGHT 13
#define COLOR_HIGHLIGHTTEXT 14
#define COLOR_BTNFACE 15
#define COLOR_BTNSHADOW 16
#define COLOR_GRAYTEXT 17
#define COLOR_BTNTEXT 18
#define COLOR_INACTIVECAPTIONTEXT 19
#define COLOR_BTNHIGHLIGHT 20
#define COLOR_3DDKSHADOW 21
#define COLOR_3DLIGHT 22
#define COLOR_INFOTEXT 23
#define COLOR_INFOBK 24
#define COLOR_HOTLIGHT 26
#define COLOR_GRADIENTACTIVECAPTION 27
#define COLOR_GRADIENTINACTIVECAPTION 28
#define COLOR_DESKTOP COLOR_BACKGROUND
#define COLOR_3DFACE COLOR_BTNFACE
#define COLOR_3DSHADOW COLOR_BTNSHADOW
#define COLOR_3DHIGHLIGHT COLOR_BTNHIGHLIGHT
#define COLOR_3DHILIGHT COLOR_BTNHIGHLIGHT
#define COLOR_BTNHILIGHT COLOR_BTNHIGHLIGHT
#define COLOR_MENUHILIGHT 29
#define COLOR_MENUBAR 30

// System cursors (LoadCursor with a null instance).
#define IDC_ARROW MAKEINTRESOURCEA(32512)
// These are small integers carried in a string pointer, so a cursor name has to be tested for
// being an id before it is read as text.
#define IDC_IBEAM MAKEINTRESOURCEA(32513)
#define IDC_WAIT MAKEINTRESOURCEA(32514)
#define IDC_CROSS MAKEINTRESOURCEA(32515)
#define IDC_UPARROW MAKEINTRESOURCEA(32516)
#define IDC_SIZE MAKEINTRESOURCEA(32640)
#define IDC_ICON MAKEINTRESOURCEA(32641)
#define IDC_SIZENWSE MAKEINTRESOURCEA(32642)
#define IDC_SIZENESW MAKEINTRESOURCEA(32643)
#define IDC_SIZEWE MAKEINTRESOURCEA(32644)
#define IDC_SIZENS MAKEINTRESOURCEA(32645)
#define IDC_SIZEALL MAKEINTRESOURCEA(32646)
#define IDC_NO MAKEINTRESOURCEA(32648)
#define IDC_HAND MAKEINTRESOURCEA(32649)
#define IDC_APPSTARTING MAKEINTRESOURCEA(32650)
#define IDC_HELP MAKEINTRESOURCEA(32651)

// MapVirtualKey kinds.
#define MAPVK_VK_TO_VSC 0
#define MAPVK_VSC_TO_VK 1
#define MAPVK_VK_TO_CHAR 2
// Unlike MAPVK_VSC_TO_VK it tells left from right, giving VK_LSHIFT or VK_RSHIFT instead of
// VK_SHIFT.
#define MAPVK_VSC_TO_VK_EX 3

// SystemParametersInfo actions of the window manager.
#define SPI_GETBEEP 0x0001
#define SPI_GETKEYBOARDDELAY 0x0016
#define SPI_GETKEYBOARDSPEED 0x000A
// The action decides what `value` must point to: a RECT here, a UINT for SPI_GETWHEELSCROLLLINES.
// A smaller variable would be overrun.
#define SPI_GETWORKAREA 0x0030
#define SPI_GETWHEELSCROLLLINES 0x0068
#define SPI_GETDRAGFULLWINDOWS 0x0026

#define USER_TIMER_MINIMUM 0x0000000A
// 2^31 - 1 milliseconds, about 24.8 days.
#define USER_TIMER_MAXIMUM 0x7FFFFFFF

// Carries an atom in a name parameter, such as the one RegisterClass returns. The WORD cast keeps
// 16 bits: 0x1C001 becomes 0xC001.
#define MAKEINTATOM(i) ((LPSTR)((ULONG_PTR)((WORD)(i))))

// ---------------------------------------------------------------------------
// Types.
typedef LRESULT(CALLBACK* WNDPROC)(HWND, UINT, WPARAM, LPARAM);
typedef void(CALLBACK* TIMERPROC)(HWND, UINT, UINT_PTR, DWORD);
// Returning TRUE continues the enumeration, FALSE ends it.
typedef BOOL(CALLBACK* WNDENUMPROC)(HWND, LPARAM);
typedef void(CALLBACK* SENDASYNCPROC)(HWND, UINT, ULONG_PTR, LRESULT);

// One retrieved message. `hwnd` is null for messages from PostThreadMessage, which DispatchMessage
// has no window to give to, so the loop must handle them itself. `time` and `pt` describe the
// moment the message arose, with `pt` in screen coordinates.
typedef struct tagMSG {
  HWND hwnd;
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
  DWORD time;
  POINT pt;
} MSG, *PMSG, *LPMSG;

typedef struct tagWNDCLASSA {
  UINT style;
  WNDPROC lpfnWndProc;
  int cbClsExtra;
  // Extra bytes kept for each window, reached with offsets from 0 through the window-long calls;
  // cbClsExtra is one block shared by the windows of the class.
  int cbWndExtra;
  HINSTANCE hInstance;
  HICON hIcon;
  HCURSOR hCursor;
  HBRUSH hbrBackground;
  LPCSTR lpszMenuName;
  LPCSTR lpszClassName;
} WNDCLASSA, *LPWNDCLASSA, WNDCLASS, *LPWNDCLASS;

// WNDCLASSA with a size in front and a small icon at the end. The leading field shifts the others,
// so the two records cannot be cast to each other.
typedef struct tagWNDCLASSEXA {
  // Set by the caller to sizeof(WNDCLASSEXA) before the call.
  UINT cbSize;
  UINT style;
  WNDPROC lpfnWndProc;
  int cbClsExtra;
  int cbWndExtra;
  HINSTANCE hInstance;
  HICON hIcon;
  HCURSOR hCursor;
  HBRUSH hbrBackground;
  LPCSTR lpszMenuName;
  LPCSTR lpszClassName;
  HICON hIconSm;
} WNDCLASSEXA, *LPWNDCLASSEXA, WNDCLASSEX, *LPWNDCLASSEX;

// What lParam points to in WM_NCCREATE and WM_CREATE. Height comes before width and y before x,
// the reverse of CreateWindowEx, so positional initialisers are easily swapped.
typedef struct tagCREATESTRUCTA {
  // The `param` argument of CreateWindowEx, unchanged. It is the usual way to hand an object to
  // the window procedure, which stores it under GWLP_USERDATA.
  LPVOID lpCreateParams;
  HINSTANCE hInstance;
  // For a child window this holds the control id, not a menu.
  HMENU hMenu;
  HWND hwndParent;
  int cy;
  int cx;
  int y;
  int x;
  LONG style;
  LPCSTR lpszName;
  LPCSTR lpszClass;
  DWORD dwExStyle;
} CREATESTRUCTA, *LPCREATESTRUCTA, CREATESTRUCT, *LPCREATESTRUCT;

// Filled by BeginPaint; the same record goes to EndPaint. Drawing can be limited to rcPaint, which
// is in client coordinates.
typedef struct tagPAINTSTRUCT {
  HDC hdc;
  // Non-zero when the background still has to be erased by the painter, because WM_ERASEBKGND was
  // answered with 0.
  BOOL fErase;
  RECT rcPaint;
  BOOL fRestore;
  BOOL fIncUpdate;
  BYTE rgbReserved[32];
} PAINTSTRUCT, *PPAINTSTRUCT, *LPPAINTSTRUCT;

// Arrives filled with defaults in WM_GETMINMAXINFO; the window procedure edits it in place, and
// fields it leaves alone keep their default.
typedef struct tagMINMAXINFO {
  POINT ptReserved;
  POINT ptMaxSize;
  POINT ptMaxPosition;
  POINT ptMinTrackSize;
  POINT ptMaxTrackSize;
} MINMAXINFO, *PMINMAXINFO, *LPMINMAXINFO;

// Carried by WM_COPYDATA, which has to be sent and not posted: lpData is valid only until the
// receiver returns, so the receiver copies the cbData bytes it wants to keep.
typedef struct tagCOPYDATASTRUCT {
  ULONG_PTR dwData;
  DWORD cbData;
  PVOID lpData;
} COPYDATASTRUCT, *PCOPYDATASTRUCT;

typedef struct tagWINDOWPOS {
  HWND hwnd;
  HWND hwndInsertAfter;
  int x;
  int y;
  int cx;
  int cy;
  // SWP_ flags that say which fields count: with SWP_NOMOVE x and y are meaningless. Changes made
  // during WM_WINDOWPOSCHANGING take effect; WM_WINDOWPOSCHANGED only reports.
  UINT flags;
} WINDOWPOS, *LPWINDOWPOS, *PWINDOWPOS;

typedef struct tagNCCALCSIZE_PARAMS {
  // On entry the new window rectangle, the old window rectangle and the old client rectangle. The
  // procedure leaves the new client rectangle in rgrc[0]. This record is passed only when wParam
  // is TRUE; otherwise lParam points to a single RECT.
  RECT rgrc[3];
  PWINDOWPOS lppos;
} NCCALCSIZE_PARAMS, *LPNCCALCSIZE_PARAMS;

typedef struct tagSTYLESTRUCT {
  DWORD styleOld;
  DWORD styleNew;
} STYLESTRUCT, *LPSTYLESTRUCT;

typedef struct tagWINDOWPLACEMENT {
  UINT length;
  UINT flags;
  UINT showCmd;
  POINT ptMinPosition;
  POINT ptMaxPosition;
  // The restored rectangle, kept even while the window is minimised or maximised, which makes it
  // the one to save between runs.
  RECT rcNormalPosition;
} WINDOWPLACEMENT, *PWINDOWPLACEMENT, *LPWINDOWPLACEMENT;

// ---------------------------------------------------------------------------
// Classes. Class names compare without regard to case. Classes are process-wide;
// the instance is kept but not part of the class's identity.
ATOM RegisterClassA(const WNDCLASSA* wc);
ATOM RegisterClassExA(const WNDCLASSEXA* wc);
// Since the instance does not tell classes apart, two modules that use the same class name mean
// the same class, and removing it in one affects the other.
BOOL UnregisterClassA(LPCSTR className, HINSTANCE instance);
BOOL GetClassInfoA(HINSTANCE instance, LPCSTR className, LPWNDCLASSA wc);
BOOL GetClassInfoExA(HINSTANCE instance, LPCSTR className, LPWNDCLASSEXA wc);
int GetClassNameA(HWND hwnd, LPSTR name, int size);
DWORD GetClassLongA(HWND hwnd, int index);
DWORD SetClassLongA(HWND hwnd, int index, LONG value);
ULONG_PTR GetClassLongPtrA(HWND hwnd, int index);
// Changes the class for all its windows. A new GCLP_WNDPROC applies only to windows created later,
// as existing ones hold their own copy of the procedure.
ULONG_PTR SetClassLongPtrA(HWND hwnd, int index, LONG_PTR value);
WORD GetClassWord(HWND hwnd, int index);
#define RegisterClass RegisterClassA
#define RegisterClassEx RegisterClassExA
#define UnregisterClass UnregisterClassA
#define GetClassInfo GetClassInfoA
#define GetClassInfoEx GetClassInfoExA
#define GetClassName GetClassNameA
#define GetClassLong GetClassLongA
#define SetClassLong SetClassLongA
#define GetClassLongPtr GetClassLongPtrA
#define SetClassLongPtr SetClassLongPtrA

// ---------------------------------------------------------------------------
// Windows. A handle stays invalid after its window is destroyed (handles are never
// reused), so IsWindow is a reliable test. A window belongs to the thread that
// created it; DestroyWindow from another thread fails with ERROR_ACCESS_DENIED.
HWND CreateWindowExA(DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style, int x, int y,
                     int width, int height, HWND parent, HMENU menu, HINSTANCE instance, LPVOID param);
// A macro that supplies an extended style of 0, so there is no CreateWindowA function whose
// address could be taken.
#define CreateWindowA(className, windowName, style, x, y, w, h, parent, menu, instance, param) \
  CreateWindowExA(0, className, windowName, style, x, y, w, h, parent, menu, instance, param)
#define CreateWindowEx CreateWindowExA
#define CreateWindow CreateWindowA
// WM_DESTROY reaches the window before its children are destroyed and WM_NCDESTROY comes last, so
// data the procedure still uses is best freed at WM_NCDESTROY.
BOOL DestroyWindow(HWND hwnd);
BOOL IsWindow(HWND hwnd);
BOOL IsChild(HWND parent, HWND hwnd);
// Gives the owner for an owned popup window, so it does not always mean a parent; GetAncestor with
// GA_PARENT does.
HWND GetParent(HWND hwnd);
// Leaves WS_CHILD and WS_POPUP as they are; a caller turning a top-level window into a child
// changes the style itself.
HWND SetParent(HWND child, HWND newParent);
HWND GetAncestor(HWND hwnd, UINT flags);
HWND GetWindow(HWND hwnd, UINT relation);
HWND GetTopWindow(HWND hwnd);
#define GetNextWindow(hwnd, relation) GetWindow(hwnd, relation)
HWND GetDesktopWindow();
// Looks at direct children only, while EnumChildWindows also descends into their children.
HWND GetDlgItem(HWND dialog, int id);
int GetDlgCtrlID(HWND hwnd);
BOOL EnumWindows(WNDENUMPROC proc, LPARAM lParam);
BOOL EnumChildWindows(HWND parent, WNDENUMPROC proc, LPARAM lParam);
BOOL EnumThreadWindows(DWORD threadId, WNDENUMPROC proc, LPARAM lParam);
HWND FindWindowA(LPCSTR className, LPCSTR windowName);
// The search starts after `childAfter`, so passing the previous result back in walks through the
// matches; null starts at the first child.
HWND FindWindowExA(HWND parent, HWND childAfter, LPCSTR className, LPCSTR windowName);
#define FindWindow FindWindowA
#define FindWindowEx FindWindowExA
DWORD GetWindowThreadProcessId(HWND hwnd, LPDWORD processId);

LONG GetWindowLongA(HWND hwnd, int index);
LONG SetWindowLongA(HWND hwnd, int index, LONG value);
LONG_PTR GetWindowLongPtrA(HWND hwnd, int index);
// Returns the previous value. When GWLP_WNDPROC is replaced, that result must be kept and called
// through CallWindowProc, or the window loses its former behaviour.
LONG_PTR SetWindowLongPtrA(HWND hwnd, int index, LONG_PTR value);
WORD GetWindowWord(HWND hwnd, int index);
WORD SetWindowWord(HWND hwnd, int index, WORD value);
#define GetWindowLong GetWindowLongA
#define SetWindowLong SetWindowLongA
#define GetWindowLongPtr GetWindowLongPtrA
#define SetWindowLongPtr SetWindowLongPtrA

BOOL SetPropA(HWND hwnd, LPCSTR name, HANDLE data);
HANDLE GetPropA(HWND hwnd, LPCSTR name);
// Hands the stored value back, so the caller can free what it refers to; the property list does
// not own it.
HANDLE RemovePropA(HWND hwnd, LPCSTR name);
#define SetProp SetPropA
#define GetProp GetPropA
#define RemoveProp RemovePropA

BOOL SetWindowTextA(HWND hwnd, LPCSTR text);
// `size` counts the closing zero: for the text "abc" pass 4, that is GetWindowTextLength + 1.
// Longer text is cut.
int GetWindowTextA(HWND hwnd, LPSTR text, int size);
int GetWindowTextLengthA(HWND hwnd);
#define SetWindowText SetWindowTextA
#define GetWindowText GetWindowTextA
#define GetWindowTextLength GetWindowTextLengthA

// Messages a procedure does not handle belong here. Its answer to WM_CLOSE is to destroy the
// window, so a procedure that wants to refuse must not pass that message on.
LRESULT DefWindowProcA(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
LRESULT CallWindowProcA(WNDPROC proc, HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
#define DefWindowProc DefWindowProcA
#define CallWindowProc CallWindowProcA

// ---------------------------------------------------------------------------
// State.
BOOL ShowWindow(HWND hwnd, int command);
// Also requires visible parents: a child with WS_VISIBLE inside a hidden window gives FALSE.
BOOL IsWindowVisible(HWND hwnd);
BOOL IsIconic(HWND hwnd);
BOOL IsZoomed(HWND hwnd);
// Returns whether the window was disabled before the call, not whether the call succeeded.
BOOL EnableWindow(HWND hwnd, BOOL enable);
BOOL IsWindowEnabled(HWND hwnd);
BOOL IsWindowUnicode(HWND hwnd);
BOOL BringWindowToTop(HWND hwnd);
// Minimises the window despite its name; DestroyWindow is what ends it. OpenIcon is the reverse.
BOOL CloseWindow(HWND hwnd);
BOOL OpenIcon(HWND hwnd);

HWND SetFocus(HWND hwnd);
HWND GetFocus();
HWND SetActiveWindow(HWND hwnd);
HWND GetActiveWindow();
BOOL SetForegroundWindow(HWND hwnd);
HWND GetForegroundWindow();
HWND GetLastActivePopup(HWND hwnd);
// Mouse input goes to this window until ReleaseCapture or another SetCapture. The loser gets
// WM_CAPTURECHANGED, the place to end a drag that did not finish normally.
HWND SetCapture(HWND hwnd);
BOOL ReleaseCapture();
HWND GetCapture();

// ---------------------------------------------------------------------------
// Geometry.
BOOL GetWindowRect(HWND hwnd, LPRECT rect);
BOOL GetClientRect(HWND hwnd, LPRECT rect);
BOOL MoveWindow(HWND hwnd, int x, int y, int width, int height, BOOL repaint);
BOOL SetWindowPos(HWND hwnd, HWND insertAfter, int x, int y, int cx, int cy, UINT flags);
BOOL GetWindowPlacement(HWND hwnd, WINDOWPLACEMENT* placement);
BOOL ClientToScreen(HWND hwnd, LPPOINT point);
BOOL ScreenToClient(HWND hwnd, LPPOINT point);
// A RECT can be converted as two points with a count of 2. The result packs the shift applied, x
// in the low word and y in the high word.
int MapWindowPoints(HWND from, HWND to, LPPOINT points, UINT count);
HWND WindowFromPoint(POINT point);
HWND ChildWindowFromPoint(HWND parent, POINT point);
HWND ChildWindowFromPointEx(HWND parent, POINT point, UINT flags);
BOOL AdjustWindowRect(LPRECT rect, DWORD style, BOOL menu);
// Takes the wanted client rectangle and grows it to the window rectangle, so left and top can turn
// negative; only the resulting width and height go to CreateWindowEx. Scroll bars are not
// included.
BOOL AdjustWindowRectEx(LPRECT rect, DWORD style, BOOL menu, DWORD exStyle);
int GetSystemMetrics(int index);
BOOL SystemParametersInfoA(UINT action, UINT param, PVOID value, UINT winIni);
#define SystemParametersInfo SystemParametersInfoA
DWORD GetSysColor(int index);

// Rectangle helpers.
BOOL SetRect(LPRECT rect, int left, int top, int right, int bottom);
BOOL SetRectEmpty(LPRECT rect);
BOOL CopyRect(LPRECT dst, const RECT* src);
BOOL IsRectEmpty(const RECT* rect);
BOOL EqualRect(const RECT* a, const RECT* b);
// Left and top edges are inside, right and bottom outside: the rectangle 0,0,10,10 contains 9,9
// but not 10,10.
BOOL PtInRect(const RECT* rect, POINT point);
BOOL OffsetRect(LPRECT rect, int dx, int dy);
// Moves both opposite edges, so the width changes by 2 * dx; negative values shrink it.
BOOL InflateRect(LPRECT rect, int dx, int dy);
BOOL IntersectRect(LPRECT dst, const RECT* a, const RECT* b);
BOOL UnionRect(LPRECT dst, const RECT* a, const RECT* b);
// The result must be one rectangle, so `b` is cut away only where it spans `a` fully in one
// direction; otherwise `dst` is simply `a`.
BOOL SubtractRect(LPRECT dst, const RECT* a, const RECT* b);

// ---------------------------------------------------------------------------
// Messages. Each thread gets a queue on its first window-manager call. Retrieval
// order: messages sent from other threads (served, never returned), posted
// messages, WM_QUIT, input, then WM_TIMER and last WM_PAINT.
LRESULT SendMessageA(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
LRESULT SendMessageTimeoutA(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, UINT flags,
                            UINT timeoutMs, PDWORD_PTR result);
BOOL SendNotifyMessageA(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
// Returns before the message is handled, so lParam must not point to a local variable of the
// caller.
BOOL PostMessageA(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
// The target needs a queue first. A new thread should make a window-manager call, such as
// PeekMessage, before it tells others its id.
BOOL PostThreadMessageA(DWORD threadId, UINT msg, WPARAM wParam, LPARAM lParam);
void PostQuitMessage(int exitCode);
// Returns 0 for WM_QUIT and -1 for an error such as a bad window handle, so a loop should test for
// > 0 and not merely for non-zero.
BOOL GetMessageA(LPMSG msg, HWND hwnd, UINT filterMin, UINT filterMax);
// Unlike GetMessage it returns TRUE for WM_QUIT, so the caller checks the message itself.
// PM_REMOVE does not clear WM_PAINT, which comes back until the update region is validated.
BOOL PeekMessageA(LPMSG msg, HWND hwnd, UINT filterMin, UINT filterMax, UINT remove);
// Queues WM_CHAR for a WM_KEYDOWN, so it is called before DispatchMessage and the character
// follows as a separate message.
BOOL TranslateMessage(const MSG* msg);
LRESULT DispatchMessageA(const MSG* msg);
// Waits for new input only; messages a peek has already looked at do not wake it, so empty the
// queue first.
BOOL WaitMessage();
DWORD GetQueueStatus(UINT flags);
BOOL GetInputState();
BOOL InSendMessage();
DWORD InSendMessageEx(LPVOID reserved);
BOOL ReplyMessage(LRESULT result);
LONG GetMessageTime();
// Screen x in the low word and y in the high word, both signed: a low word of 0xFFF6 is -10, on a
// monitor left of the primary one.
DWORD GetMessagePos();
// The same name gives the same number, from 0xC000 to 0xFFFF. It is known only at run time, so it
// is compared with if and cannot be a case label.
UINT RegisterWindowMessageA(LPCSTR name);
// Waits for one of the handles of the system area or for queue input of the given
// QS_ kinds. Returns WAIT_OBJECT_0 + i for handle i, WAIT_OBJECT_0 + count for input,
// WAIT_TIMEOUT, or WAIT_FAILED for a handle that cannot be waited on.
DWORD MsgWaitForMultipleObjects(DWORD count, const HANDLE* handles, BOOL waitAll, DWORD timeoutMs,
                                DWORD wakeMask);
// The wait for all handles is asked for with MWMO_WAITALL in `flags`, where the plain form has its
// own BOOL.
DWORD MsgWaitForMultipleObjectsEx(DWORD count, const HANDLE* handles, DWORD timeoutMs, DWORD wakeMask,
                                  DWORD flags);
#define SendMessage SendMessageA
#define SendMessageTimeout SendMessageTimeoutA
#define SendNotifyMessage SendNotifyMessageA
#define PostMessage PostMessageA
#define PostThreadMessage PostThreadMessageA
#define GetMessage GetMessageA
#define PeekMessage PeekMessageA
#define DispatchMessage DispatchMessageA
#define RegisterWindowMessage RegisterWindowMessageA

// Timers. With a window, an existing id is replaced; without one, a new id is
// returned. Intervals below USER_TIMER_MINIMUM are raised to it.
UINT_PTR SetTimer(HWND hwnd, UINT_PTR id, UINT elapseMs, TIMERPROC proc);
// Takes the same window and id pair that SetTimer was given; for a timer without a window, the id
// SetTimer returned.
BOOL KillTimer(HWND hwnd, UINT_PTR id);

// ---------------------------------------------------------------------------
// Painting. Device contexts come from the drawing area (win/detail/surface.h);
// without it, GetDC and BeginPaint return nullptr and painting still validates.
HDC BeginPaint(HWND hwnd, LPPAINTSTRUCT paint);
BOOL EndPaint(HWND hwnd, const PAINTSTRUCT* paint);
// Each context obtained goes back through ReleaseDC. It does not validate, so using it in place of
// BeginPaint in WM_PAINT makes the message return endlessly.
HDC GetDC(HWND hwnd);
HDC GetDCEx(HWND hwnd, HRGN clip, DWORD flags);
HDC GetWindowDC(HWND hwnd);
int ReleaseDC(HWND hwnd, HDC dc);
HWND WindowFromDC(HDC dc);
BOOL InvalidateRect(HWND hwnd, const RECT* rect, BOOL erase);
BOOL ValidateRect(HWND hwnd, const RECT* rect);
BOOL InvalidateRgn(HWND hwnd, HRGN region, BOOL erase);
BOOL ValidateRgn(HWND hwnd, HRGN region);
// Ask before BeginPaint, which empties the update region. A null `rect` only asks whether there is
// something to paint.
BOOL GetUpdateRect(HWND hwnd, LPRECT rect, BOOL erase);
int GetUpdateRgn(HWND hwnd, HRGN region, BOOL erase);
// Sends WM_PAINT straight to the procedure, past the queue, and does nothing when the update
// region is empty.
BOOL UpdateWindow(HWND hwnd);
BOOL RedrawWindow(HWND hwnd, const RECT* rect, HRGN region, UINT flags);
BOOL LockWindowUpdate(HWND hwnd);

// ---------------------------------------------------------------------------
// Keyboard. GetKeyState reflects the input messages the thread has retrieved,
// GetAsyncKeyState the input as it happens. Bit 0x8000: down; bit 1: toggled.
SHORT GetKeyState(int virtualKey);
// The down bit is the sign bit of a SHORT, so a result below 0 means the key is down.
SHORT GetAsyncKeyState(int virtualKey);
BOOL GetKeyboardState(PBYTE state);
BOOL SetKeyboardState(PBYTE state);
UINT MapVirtualKeyA(UINT code, UINT mapType);
#define MapVirtualKey MapVirtualKeyA
UINT GetDoubleClickTime();
BOOL SetDoubleClickTime(UINT ms);

// ---------------------------------------------------------------------------
// Caret: one per thread, in the client coordinates of its window.
BOOL CreateCaret(HWND hwnd, HBITMAP bitmap, int width, int height);
// The caret is shared by the thread, so a window creates it on WM_SETFOCUS and destroys it on
// WM_KILLFOCUS.
BOOL DestroyCaret();
BOOL ShowCaret(HWND hwnd);
// Hiding adds up: two calls need two ShowCaret calls before the caret is seen again.
BOOL HideCaret(HWND hwnd);
BOOL SetCaretPos(int x, int y);
BOOL GetCaretPos(LPPOINT point);
UINT GetCaretBlinkTime();
BOOL SetCaretBlinkTime(UINT ms);

// ---------------------------------------------------------------------------
// Cursors. System cursors are fixed handles; cursors of modules come from the
// drawing area (win/detail/cursor.h).
HCURSOR LoadCursorA(HINSTANCE instance, LPCSTR name);
#define LoadCursor LoadCursorA
// Lasts until the next mouse move, when WM_SETCURSOR is handled; by default that puts the class
// cursor back. Null removes the cursor from the screen.
HCURSOR SetCursor(HCURSOR cursor);
HCURSOR GetCursor();
// Changes a counter and returns its new value; the cursor shows while it is 0 or more. From 0, two
// calls with FALSE give -2 and need two with TRUE.
int ShowCursor(BOOL show);
BOOL GetCursorPos(LPPOINT point);
BOOL SetCursorPos(int x, int y);
// Confines the cursor to a rectangle in screen coordinates; null sets it free, which the caller
// must do when it is finished.
BOOL ClipCursor(const RECT* rect);
BOOL GetClipCursor(LPRECT rect);
