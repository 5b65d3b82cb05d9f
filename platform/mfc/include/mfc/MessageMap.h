// Message maps: per class, a table of the messages, commands and notifications the
// class handles, searched from the object's class up to CCmdTarget.
//
// Each entry keeps its handler as one member of a union of member-function pointers,
// one member per handler signature, and names the member it set (nSig). The macros
// convert the handler with static_cast to the CCmdTarget form of exactly that
// signature, so a handler of another signature does not compile. Dispatch reads
// the member nSig names and calls it on the object whose map holds the entry.
//
// Handlers are written `&CMyClass::OnSomething`. The classes that use
// DECLARE_MESSAGE_MAP / DECLARE_DYNAMIC mark their other overrides `override` too,
// as the macros do (clang checks that a class does so consistently).
#pragma once

#include "win/base.h"
#include "win/constants.h"
#include "win/window.h"

#ifndef PASCAL
#define PASCAL
#endif
#define afx_msg

class CCmdTarget;
class CCmdUI;
class CDC;
class CListBox;
class CMenu;
class CPoint;
class CScrollBar;
class CWnd;
// The records of the controls area; only pointers to them pass through here.
struct tagNMHDR;
typedef tagNMHDR NMHDR;
typedef tagNMHDR* LPNMHDR;
struct tagDRAWITEMSTRUCT;
typedef tagDRAWITEMSTRUCT DRAWITEMSTRUCT;
typedef tagDRAWITEMSTRUCT* LPDRAWITEMSTRUCT;
struct tagMEASUREITEMSTRUCT;
typedef tagMEASUREITEMSTRUCT MEASUREITEMSTRUCT;
typedef tagMEASUREITEMSTRUCT* LPMEASUREITEMSTRUCT;
struct tagCOMPAREITEMSTRUCT;
typedef tagCOMPAREITEMSTRUCT* LPCOMPAREITEMSTRUCT;
struct tagDELETEITEMSTRUCT;
typedef tagDELETEITEMSTRUCT* LPDELETEITEMSTRUCT;

// Command codes of OnCmdMsg. Control notifications travel as
// MAKELONG(notification, WM_COMMAND or WM_NOTIFY), reflected ones with
// WM_REFLECT_BASE added to the message.
#define CN_COMMAND 0
#define CN_UPDATE_COMMAND_UI (-1)
#define WM_REFLECT_BASE 0xBC00

// The signatures of handlers. The letters before the first '_' name the result,
// those after it the arguments.
enum AfxSig : UINT {
  AfxSig_end = 0,
  // Commands and notifications (CCmdTarget::OnCmdMsg).
  AfxSig_cmd_v,         // void ()
  AfxSig_cmd_b,         // BOOL ()                              ON_CONTROL_REFLECT_EX
  AfxSig_cmd_v_u,       // void (UINT id)                       ranges
  AfxSig_cmd_b_u,       // BOOL (UINT id)                       ON_COMMAND_EX
  AfxSig_cmd_ui,        // void (CCmdUI*)                       ON_UPDATE_COMMAND_UI
  AfxSig_notify_v,      // void (NMHDR*, LRESULT*)              ON_NOTIFY
  AfxSig_notify_b,      // BOOL (NMHDR*, LRESULT*)              ON_NOTIFY_REFLECT_EX
  AfxSig_notify_v_u,    // void (UINT id, NMHDR*, LRESULT*)     ON_NOTIFY_RANGE
  AfxSig_notify_b_u,    // BOOL (UINT id, NMHDR*, LRESULT*)     ON_NOTIFY_EX
  // Window messages (CWnd::OnWndMsg).
  AfxSig_l_w_l,         // LRESULT (WPARAM, LPARAM)             ON_MESSAGE
  AfxSig_v_w_l,         // void (WPARAM, LPARAM)                ON_THREAD_MESSAGE
  AfxSig_v_v,           // void ()
  AfxSig_b_v,           // BOOL ()
  AfxSig_u_v,           // UINT ()
  AfxSig_i_create,      // int (LPCREATESTRUCT)
  AfxSig_v_b,           // void (BOOL)
  AfxSig_v_b_u,         // void (BOOL, UINT)
  AfxSig_v_b_dw,        // void (BOOL, DWORD)
  AfxSig_b_dc,          // BOOL (CDC*)
  AfxSig_hbr_dc_w_u,    // HBRUSH (CDC*, CWnd*, UINT)
  AfxSig_hbr_dc_u,      // HBRUSH (CDC*, UINT)                  ON_WM_CTLCOLOR_REFLECT
  AfxSig_v_up,          // void (UINT_PTR)
  AfxSig_v_u_u_u,       // void (UINT, UINT, UINT)
  AfxSig_v_u_pt,        // void (UINT, CPoint)
  AfxSig_b_u_s_pt,      // BOOL (UINT, short, CPoint)
  AfxSig_v_u_u_sb,      // void (UINT, UINT, CScrollBar*)
  AfxSig_v_w,           // void (CWnd*)
  AfxSig_v_u_w_b,       // void (UINT, CWnd*, BOOL)
  AfxSig_v_u_l,         // void (UINT, LPARAM)
  AfxSig_v_u_i_i,       // void (UINT, int, int)
  AfxSig_v_i_i,         // void (int, int)
  AfxSig_b_w_u_u,       // BOOL (CWnd*, UINT, UINT)
  AfxSig_l_pt,          // LRESULT (CPoint)
  AfxSig_v_w_pt,        // void (CWnd*, CPoint)
  AfxSig_v_i_draw,      // void (int, LPDRAWITEMSTRUCT)
  AfxSig_v_i_measure,   // void (int, LPMEASUREITEMSTRUCT)
  AfxSig_v_draw,        // void (LPDRAWITEMSTRUCT)              ON_WM_DRAWITEM_REFLECT
  AfxSig_b_u_dw,        // BOOL (UINT, DWORD_PTR)
  AfxSig_v_mmi,         // void (MINMAXINFO*)
  AfxSig_v_wp,          // void (WINDOWPOS*)
  AfxSig_v_b_w_w,       // void (BOOL, CWnd*, CWnd*)
  AfxSig_v_menu_u_b,    // void (CMenu*, UINT, BOOL)
  AfxSig_i_i_compare,   // int (int, LPCOMPAREITEMSTRUCT)
  AfxSig_v_i_delete,    // void (int, LPDELETEITEMSTRUCT)
  AfxSig_i_u_lb_u,      // int (UINT, CListBox*, UINT)
};

namespace zyl::mfc {

// One member per AfxSig value, in the CCmdTarget form.
union MessageMapFunction {
  void (CCmdTarget::*cmd_v)();
  BOOL (CCmdTarget::*cmd_b)();
  void (CCmdTarget::*cmd_v_u)(UINT);
  BOOL (CCmdTarget::*cmd_b_u)(UINT);
  void (CCmdTarget::*cmd_ui)(CCmdUI*);
  void (CCmdTarget::*notify_v)(NMHDR*, LRESULT*);
  BOOL (CCmdTarget::*notify_b)(NMHDR*, LRESULT*);
  void (CCmdTarget::*notify_v_u)(UINT, NMHDR*, LRESULT*);
  BOOL (CCmdTarget::*notify_b_u)(UINT, NMHDR*, LRESULT*);
  LRESULT (CCmdTarget::*l_w_l)(WPARAM, LPARAM);
  void (CCmdTarget::*v_w_l)(WPARAM, LPARAM);
  void (CCmdTarget::*v_v)();
  BOOL (CCmdTarget::*b_v)();
  UINT (CCmdTarget::*u_v)();
  int (CCmdTarget::*i_create)(LPCREATESTRUCT);
  void (CCmdTarget::*v_b)(BOOL);
  void (CCmdTarget::*v_b_u)(BOOL, UINT);
  void (CCmdTarget::*v_b_dw)(BOOL, DWORD);
  BOOL (CCmdTarget::*b_dc)(CDC*);
  HBRUSH (CCmdTarget::*hbr_dc_w_u)(CDC*, CWnd*, UINT);
  HBRUSH (CCmdTarget::*hbr_dc_u)(CDC*, UINT);
  void (CCmdTarget::*v_up)(UINT_PTR);
  void (CCmdTarget::*v_u_u_u)(UINT, UINT, UINT);
  void (CCmdTarget::*v_u_pt)(UINT, CPoint);
  BOOL (CCmdTarget::*b_u_s_pt)(UINT, short, CPoint);
  void (CCmdTarget::*v_u_u_sb)(UINT, UINT, CScrollBar*);
  void (CCmdTarget::*v_w)(CWnd*);
  void (CCmdTarget::*v_u_w_b)(UINT, CWnd*, BOOL);
  void (CCmdTarget::*v_u_l)(UINT, LPARAM);
  void (CCmdTarget::*v_u_i_i)(UINT, int, int);
  void (CCmdTarget::*v_i_i)(int, int);
  BOOL (CCmdTarget::*b_w_u_u)(CWnd*, UINT, UINT);
  LRESULT (CCmdTarget::*l_pt)(CPoint);
  void (CCmdTarget::*v_w_pt)(CWnd*, CPoint);
  void (CCmdTarget::*v_i_draw)(int, LPDRAWITEMSTRUCT);
  void (CCmdTarget::*v_i_measure)(int, LPMEASUREITEMSTRUCT);
  void (CCmdTarget::*v_draw)(LPDRAWITEMSTRUCT);
  BOOL (CCmdTarget::*b_u_dw)(UINT, DWORD_PTR);
  void (CCmdTarget::*v_mmi)(MINMAXINFO*);
  void (CCmdTarget::*v_wp)(WINDOWPOS*);
  void (CCmdTarget::*v_b_w_w)(BOOL, CWnd*, CWnd*);
  void (CCmdTarget::*v_menu_u_b)(CMenu*, UINT, BOOL);
  int (CCmdTarget::*i_i_compare)(int, LPCOMPAREITEMSTRUCT);
  void (CCmdTarget::*v_i_delete)(int, LPDELETEITEMSTRUCT);
  int (CCmdTarget::*i_u_lb_u)(UINT, CListBox*, UINT);
};

}  // namespace zyl::mfc

struct AFX_MSGMAP_ENTRY {
  UINT nMessage;  // window message, or WM_COMMAND / WM_NOTIFY (+ WM_REFLECT_BASE)
  UINT nCode;     // control notification or CN_ code (as 16 bits, CN_UPDATE_COMMAND_UI whole)
  UINT nID;       // first and last control or command id; 0 for window messages
  UINT nLastID;
  UINT nSig;                       // AfxSig: which member of pfn is set
  const UINT* pRegisteredMessage;  // ON_REGISTERED_MESSAGE: the variable holding the message
  zyl::mfc::MessageMapFunction pfn;
};

struct AFX_MSGMAP {
  const AFX_MSGMAP*(PASCAL* pfnGetBaseMap)();  // null for the root
  const AFX_MSGMAP_ENTRY* lpEntries;           // ends with an AfxSig_end entry
};

// Registered messages take this place in a map; the entry names the variable.
#define ZYL_REGISTERED_MESSAGE_MARK 0xC000

// Leaves the members that follow protected.
#define DECLARE_MESSAGE_MAP()                               \
 protected:                                                 \
  static const AFX_MSGMAP* PASCAL GetThisMessageMap();      \
  const AFX_MSGMAP* GetMessageMap() const override;

#define BEGIN_MESSAGE_MAP(theClass, baseClass)                                            \
  const AFX_MSGMAP* theClass::GetMessageMap() const { return GetThisMessageMap(); }       \
  const AFX_MSGMAP* PASCAL theClass::GetThisMessageMap() {                                \
    using ThisClass [[maybe_unused]] = theClass;                                          \
    typedef baseClass TheBaseClass;                                                       \
    static const AFX_MSGMAP_ENTRY messageEntries[] = {

#define END_MESSAGE_MAP()                                                            \
  {0, 0, 0, 0, AfxSig_end, nullptr, {.cmd_v = nullptr}}                              \
  }                                                                                  \
  ;                                                                                  \
  static const AFX_MSGMAP messageMap = {&TheBaseClass::GetThisMessageMap, &messageEntries[0]}; \
  return &messageMap;                                                                \
  }

// One entry. `member` is the union member of the signature, `Type` its handler type.
#define ZYL_MSG_ENTRY(message, code, id, lastId, sig, member, Type, handler)               \
  {static_cast<UINT>(message), static_cast<UINT>(code), static_cast<UINT>(id),              \
   static_cast<UINT>(lastId), sig, nullptr, {.member = static_cast<Type>(handler)}},

#define ZYL_CMD_CODE(code) static_cast<WORD>(static_cast<int>(code))

// Commands.
#define ON_COMMAND(id, handler) \
  ZYL_MSG_ENTRY(WM_COMMAND, CN_COMMAND, static_cast<WORD>(id), static_cast<WORD>(id), AfxSig_cmd_v, cmd_v, void (CCmdTarget::*)(), handler)
#define ON_COMMAND_EX(id, handler) \
  ZYL_MSG_ENTRY(WM_COMMAND, CN_COMMAND, static_cast<WORD>(id), static_cast<WORD>(id), AfxSig_cmd_b_u, cmd_b_u, BOOL (CCmdTarget::*)(UINT), handler)
#define ON_COMMAND_RANGE(id, lastId, handler) \
  ZYL_MSG_ENTRY(WM_COMMAND, CN_COMMAND, static_cast<WORD>(id), static_cast<WORD>(lastId), AfxSig_cmd_v_u, cmd_v_u, void (CCmdTarget::*)(UINT), handler)
#define ON_COMMAND_EX_RANGE(id, lastId, handler) \
  ZYL_MSG_ENTRY(WM_COMMAND, CN_COMMAND, static_cast<WORD>(id), static_cast<WORD>(lastId), AfxSig_cmd_b_u, cmd_b_u, BOOL (CCmdTarget::*)(UINT), handler)
#define ON_UPDATE_COMMAND_UI(id, handler) \
  ZYL_MSG_ENTRY(WM_COMMAND, CN_UPDATE_COMMAND_UI, static_cast<WORD>(id), static_cast<WORD>(id), AfxSig_cmd_ui, cmd_ui, void (CCmdTarget::*)(CCmdUI*), handler)
#define ON_UPDATE_COMMAND_UI_RANGE(id, lastId, handler) \
  ZYL_MSG_ENTRY(WM_COMMAND, CN_UPDATE_COMMAND_UI, static_cast<WORD>(id), static_cast<WORD>(lastId), AfxSig_cmd_ui, cmd_ui, void (CCmdTarget::*)(CCmdUI*), handler)

// Control notifications through WM_COMMAND.
#define ON_CONTROL(code, id, handler) \
  ZYL_MSG_ENTRY(WM_COMMAND, ZYL_CMD_CODE(code), static_cast<WORD>(id), static_cast<WORD>(id), AfxSig_cmd_v, cmd_v, void (CCmdTarget::*)(), handler)
#define ON_CONTROL_RANGE(code, id, lastId, handler) \
  ZYL_MSG_ENTRY(WM_COMMAND, ZYL_CMD_CODE(code), static_cast<WORD>(id), static_cast<WORD>(lastId), AfxSig_cmd_v_u, cmd_v_u, void (CCmdTarget::*)(UINT), handler)
#define ON_BN_CLICKED(id, handler) ON_CONTROL(BN_CLICKED, id, handler)
#define ON_BN_DOUBLECLICKED(id, handler) ON_CONTROL(BN_DOUBLECLICKED, id, handler)
#define ON_BN_SETFOCUS(id, handler) ON_CONTROL(BN_SETFOCUS, id, handler)
#define ON_BN_KILLFOCUS(id, handler) ON_CONTROL(BN_KILLFOCUS, id, handler)
#define ON_EN_SETFOCUS(id, handler) ON_CONTROL(EN_SETFOCUS, id, handler)
#define ON_EN_KILLFOCUS(id, handler) ON_CONTROL(EN_KILLFOCUS, id, handler)
#define ON_EN_CHANGE(id, handler) ON_CONTROL(EN_CHANGE, id, handler)
#define ON_EN_UPDATE(id, handler) ON_CONTROL(EN_UPDATE, id, handler)
#define ON_EN_MAXTEXT(id, handler) ON_CONTROL(EN_MAXTEXT, id, handler)
#define ON_EN_HSCROLL(id, handler) ON_CONTROL(EN_HSCROLL, id, handler)
#define ON_EN_VSCROLL(id, handler) ON_CONTROL(EN_VSCROLL, id, handler)
#define ON_LBN_SELCHANGE(id, handler) ON_CONTROL(LBN_SELCHANGE, id, handler)
#define ON_LBN_DBLCLK(id, handler) ON_CONTROL(LBN_DBLCLK, id, handler)
#define ON_LBN_SELCANCEL(id, handler) ON_CONTROL(LBN_SELCANCEL, id, handler)
#define ON_LBN_SETFOCUS(id, handler) ON_CONTROL(LBN_SETFOCUS, id, handler)
#define ON_LBN_KILLFOCUS(id, handler) ON_CONTROL(LBN_KILLFOCUS, id, handler)
#define ON_CBN_SELCHANGE(id, handler) ON_CONTROL(CBN_SELCHANGE, id, handler)
#define ON_CBN_DBLCLK(id, handler) ON_CONTROL(CBN_DBLCLK, id, handler)
#define ON_CBN_SETFOCUS(id, handler) ON_CONTROL(CBN_SETFOCUS, id, handler)
#define ON_CBN_KILLFOCUS(id, handler) ON_CONTROL(CBN_KILLFOCUS, id, handler)
#define ON_CBN_EDITCHANGE(id, handler) ON_CONTROL(CBN_EDITCHANGE, id, handler)
#define ON_CBN_EDITUPDATE(id, handler) ON_CONTROL(CBN_EDITUPDATE, id, handler)
#define ON_CBN_DROPDOWN(id, handler) ON_CONTROL(CBN_DROPDOWN, id, handler)
#define ON_CBN_CLOSEUP(id, handler) ON_CONTROL(CBN_CLOSEUP, id, handler)
#define ON_CBN_SELENDOK(id, handler) ON_CONTROL(CBN_SELENDOK, id, handler)
#define ON_CBN_SELENDCANCEL(id, handler) ON_CONTROL(CBN_SELENDCANCEL, id, handler)
#define ON_STN_CLICKED(id, handler) ON_CONTROL(STN_CLICKED, id, handler)
#define ON_STN_DBLCLK(id, handler) ON_CONTROL(STN_DBLCLK, id, handler)
#define ON_STN_ENABLE(id, handler) ON_CONTROL(STN_ENABLE, id, handler)
#define ON_STN_DISABLE(id, handler) ON_CONTROL(STN_DISABLE, id, handler)

// Notifications through WM_NOTIFY.
#define ON_NOTIFY(code, id, handler) \
  ZYL_MSG_ENTRY(WM_NOTIFY, ZYL_CMD_CODE(code), static_cast<WORD>(id), static_cast<WORD>(id), AfxSig_notify_v, notify_v, void (CCmdTarget::*)(NMHDR*, LRESULT*), handler)
#define ON_NOTIFY_RANGE(code, id, lastId, handler) \
  ZYL_MSG_ENTRY(WM_NOTIFY, ZYL_CMD_CODE(code), static_cast<WORD>(id), static_cast<WORD>(lastId), AfxSig_notify_v_u, notify_v_u, void (CCmdTarget::*)(UINT, NMHDR*, LRESULT*), handler)
#define ON_NOTIFY_EX(code, id, handler) \
  ZYL_MSG_ENTRY(WM_NOTIFY, ZYL_CMD_CODE(code), static_cast<WORD>(id), static_cast<WORD>(id), AfxSig_notify_b_u, notify_b_u, BOOL (CCmdTarget::*)(UINT, NMHDR*, LRESULT*), handler)
#define ON_NOTIFY_EX_RANGE(code, id, lastId, handler) \
  ZYL_MSG_ENTRY(WM_NOTIFY, ZYL_CMD_CODE(code), static_cast<WORD>(id), static_cast<WORD>(lastId), AfxSig_notify_b_u, notify_b_u, BOOL (CCmdTarget::*)(UINT, NMHDR*, LRESULT*), handler)

// Notifications that a control handles itself (reflected by its parent).
#define ON_CONTROL_REFLECT(code, handler) \
  ZYL_MSG_ENTRY(WM_COMMAND + WM_REFLECT_BASE, ZYL_CMD_CODE(code), 0, 0, AfxSig_cmd_v, cmd_v, void (CCmdTarget::*)(), handler)
#define ON_CONTROL_REFLECT_EX(code, handler) \
  ZYL_MSG_ENTRY(WM_COMMAND + WM_REFLECT_BASE, ZYL_CMD_CODE(code), 0, 0, AfxSig_cmd_b, cmd_b, BOOL (CCmdTarget::*)(), handler)
#define ON_NOTIFY_REFLECT(code, handler) \
  ZYL_MSG_ENTRY(WM_NOTIFY + WM_REFLECT_BASE, ZYL_CMD_CODE(code), 0, 0, AfxSig_notify_v, notify_v, void (CCmdTarget::*)(NMHDR*, LRESULT*), handler)
#define ON_NOTIFY_REFLECT_EX(code, handler) \
  ZYL_MSG_ENTRY(WM_NOTIFY + WM_REFLECT_BASE, ZYL_CMD_CODE(code), 0, 0, AfxSig_notify_b, notify_b, BOOL (CCmdTarget::*)(NMHDR*, LRESULT*), handler)
#define ON_WM_CTLCOLOR_REFLECT() \
  ZYL_MSG_ENTRY(WM_CTLCOLOR + WM_REFLECT_BASE, 0, 0, 0, AfxSig_hbr_dc_u, hbr_dc_u, HBRUSH (CCmdTarget::*)(CDC*, UINT), &ThisClass::CtlColor)
#define ON_WM_DRAWITEM_REFLECT() \
  ZYL_MSG_ENTRY(WM_DRAWITEM + WM_REFLECT_BASE, 0, 0, 0, AfxSig_v_draw, v_draw, void (CCmdTarget::*)(LPDRAWITEMSTRUCT), &ThisClass::DrawItem)

// Any message, and messages numbered at run time.
#define ON_MESSAGE(message, handler) \
  ZYL_MSG_ENTRY(message, 0, 0, 0, AfxSig_l_w_l, l_w_l, LRESULT (CCmdTarget::*)(WPARAM, LPARAM), handler)
#define ON_REGISTERED_MESSAGE(messageVariable, handler)                                   \
  {ZYL_REGISTERED_MESSAGE_MARK, 0, 0, 0, AfxSig_l_w_l, &(messageVariable),               \
   {.l_w_l = static_cast<LRESULT (CCmdTarget::*)(WPARAM, LPARAM)>(handler)}},
#define ON_THREAD_MESSAGE(message, handler) \
  ZYL_MSG_ENTRY(message, 0, 0, 0, AfxSig_v_w_l, v_w_l, void (CCmdTarget::*)(WPARAM, LPARAM), handler)
#define ON_REGISTERED_THREAD_MESSAGE(messageVariable, handler)                           \
  {ZYL_REGISTERED_MESSAGE_MARK, 0, 0, 0, AfxSig_v_w_l, &(messageVariable),              \
   {.v_w_l = static_cast<void (CCmdTarget::*)(WPARAM, LPARAM)>(handler)}},

// Window messages with their usual handlers.
#define ZYL_WM(message, sig, member, Type, handler) ZYL_MSG_ENTRY(message, 0, 0, 0, sig, member, Type, handler)
#define ON_WM_CREATE() ZYL_WM(WM_CREATE, AfxSig_i_create, i_create, int (CCmdTarget::*)(LPCREATESTRUCT), &ThisClass::OnCreate)
#define ON_WM_DESTROY() ZYL_WM(WM_DESTROY, AfxSig_v_v, v_v, void (CCmdTarget::*)(), &ThisClass::OnDestroy)
#define ON_WM_NCDESTROY() ZYL_WM(WM_NCDESTROY, AfxSig_v_v, v_v, void (CCmdTarget::*)(), &ThisClass::OnNcDestroy)
#define ON_WM_CLOSE() ZYL_WM(WM_CLOSE, AfxSig_v_v, v_v, void (CCmdTarget::*)(), &ThisClass::OnClose)
#define ON_WM_PAINT() ZYL_WM(WM_PAINT, AfxSig_v_v, v_v, void (CCmdTarget::*)(), &ThisClass::OnPaint)
#define ON_WM_FONTCHANGE() ZYL_WM(WM_FONTCHANGE, AfxSig_v_v, v_v, void (CCmdTarget::*)(), &ThisClass::OnFontChange)
#define ON_WM_CANCELMODE() ZYL_WM(WM_CANCELMODE, AfxSig_v_v, v_v, void (CCmdTarget::*)(), &ThisClass::OnCancelMode)
#define ON_WM_SYSCOLORCHANGE() ZYL_WM(WM_SYSCOLORCHANGE, AfxSig_v_v, v_v, void (CCmdTarget::*)(), &ThisClass::OnSysColorChange)
#define ON_WM_ERASEBKGND() ZYL_WM(WM_ERASEBKGND, AfxSig_b_dc, b_dc, BOOL (CCmdTarget::*)(CDC*), &ThisClass::OnEraseBkgnd)
#define ON_WM_QUERYNEWPALETTE() ZYL_WM(WM_QUERYNEWPALETTE, AfxSig_b_v, b_v, BOOL (CCmdTarget::*)(), &ThisClass::OnQueryNewPalette)
#define ON_WM_PALETTECHANGED() ZYL_WM(WM_PALETTECHANGED, AfxSig_v_w, v_w, void (CCmdTarget::*)(CWnd*), &ThisClass::OnPaletteChanged)
#define ON_WM_PALETTEISCHANGING() ZYL_WM(WM_PALETTEISCHANGING, AfxSig_v_w, v_w, void (CCmdTarget::*)(CWnd*), &ThisClass::OnPaletteIsChanging)
#define ON_WM_SETFOCUS() ZYL_WM(WM_SETFOCUS, AfxSig_v_w, v_w, void (CCmdTarget::*)(CWnd*), &ThisClass::OnSetFocus)
#define ON_WM_KILLFOCUS() ZYL_WM(WM_KILLFOCUS, AfxSig_v_w, v_w, void (CCmdTarget::*)(CWnd*), &ThisClass::OnKillFocus)
#define ON_WM_CTLCOLOR() ZYL_WM(WM_CTLCOLOR, AfxSig_hbr_dc_w_u, hbr_dc_w_u, HBRUSH (CCmdTarget::*)(CDC*, CWnd*, UINT), &ThisClass::OnCtlColor)
#define ON_WM_TIMER() ZYL_WM(WM_TIMER, AfxSig_v_up, v_up, void (CCmdTarget::*)(UINT_PTR), &ThisClass::OnTimer)
#define ON_WM_SHOWWINDOW() ZYL_WM(WM_SHOWWINDOW, AfxSig_v_b_u, v_b_u, void (CCmdTarget::*)(BOOL, UINT), &ThisClass::OnShowWindow)
#define ON_WM_ENABLE() ZYL_WM(WM_ENABLE, AfxSig_v_b, v_b, void (CCmdTarget::*)(BOOL), &ThisClass::OnEnable)
#define ON_WM_ACTIVATEAPP() ZYL_WM(WM_ACTIVATEAPP, AfxSig_v_b_dw, v_b_dw, void (CCmdTarget::*)(BOOL, DWORD), &ThisClass::OnActivateApp)
#define ON_WM_ACTIVATE() ZYL_WM(WM_ACTIVATE, AfxSig_v_u_w_b, v_u_w_b, void (CCmdTarget::*)(UINT, CWnd*, BOOL), &ThisClass::OnActivate)
#define ON_WM_MDIACTIVATE() ZYL_WM(WM_MDIACTIVATE, AfxSig_v_b_w_w, v_b_w_w, void (CCmdTarget::*)(BOOL, CWnd*, CWnd*), &ThisClass::OnMDIActivate)
#define ON_WM_PARENTNOTIFY() ZYL_WM(WM_PARENTNOTIFY, AfxSig_v_u_l, v_u_l, void (CCmdTarget::*)(UINT, LPARAM), &ThisClass::OnParentNotify)
#define ON_WM_SYSCOMMAND() ZYL_WM(WM_SYSCOMMAND, AfxSig_v_u_l, v_u_l, void (CCmdTarget::*)(UINT, LPARAM), &ThisClass::OnSysCommand)
#define ON_WM_SIZE() ZYL_WM(WM_SIZE, AfxSig_v_u_i_i, v_u_i_i, void (CCmdTarget::*)(UINT, int, int), &ThisClass::OnSize)
#define ON_WM_MOVE() ZYL_WM(WM_MOVE, AfxSig_v_i_i, v_i_i, void (CCmdTarget::*)(int, int), &ThisClass::OnMove)
#define ON_WM_GETMINMAXINFO() ZYL_WM(WM_GETMINMAXINFO, AfxSig_v_mmi, v_mmi, void (CCmdTarget::*)(MINMAXINFO*), &ThisClass::OnGetMinMaxInfo)
#define ON_WM_WINDOWPOSCHANGING() ZYL_WM(WM_WINDOWPOSCHANGING, AfxSig_v_wp, v_wp, void (CCmdTarget::*)(WINDOWPOS*), &ThisClass::OnWindowPosChanging)
#define ON_WM_WINDOWPOSCHANGED() ZYL_WM(WM_WINDOWPOSCHANGED, AfxSig_v_wp, v_wp, void (CCmdTarget::*)(WINDOWPOS*), &ThisClass::OnWindowPosChanged)
#define ON_WM_SETCURSOR() ZYL_WM(WM_SETCURSOR, AfxSig_b_w_u_u, b_w_u_u, BOOL (CCmdTarget::*)(CWnd*, UINT, UINT), &ThisClass::OnSetCursor)
#define ON_WM_NCHITTEST() ZYL_WM(WM_NCHITTEST, AfxSig_l_pt, l_pt, LRESULT (CCmdTarget::*)(CPoint), &ThisClass::OnNcHitTest)
#define ON_WM_GETDLGCODE() ZYL_WM(WM_GETDLGCODE, AfxSig_u_v, u_v, UINT (CCmdTarget::*)(), &ThisClass::OnGetDlgCode)
#define ON_WM_DRAWITEM() ZYL_WM(WM_DRAWITEM, AfxSig_v_i_draw, v_i_draw, void (CCmdTarget::*)(int, LPDRAWITEMSTRUCT), &ThisClass::OnDrawItem)
#define ON_WM_MEASUREITEM() ZYL_WM(WM_MEASUREITEM, AfxSig_v_i_measure, v_i_measure, void (CCmdTarget::*)(int, LPMEASUREITEMSTRUCT), &ThisClass::OnMeasureItem)
#define ON_WM_DEVICECHANGE() ZYL_WM(WM_DEVICECHANGE, AfxSig_b_u_dw, b_u_dw, BOOL (CCmdTarget::*)(UINT, DWORD_PTR), &ThisClass::OnDeviceChange)
#define ON_WM_DISPLAYCHANGE() ZYL_WM(WM_DISPLAYCHANGE, AfxSig_l_w_l, l_w_l, LRESULT (CCmdTarget::*)(WPARAM, LPARAM), &ThisClass::OnDisplayChange)
#define ON_WM_CONTEXTMENU() ZYL_WM(WM_CONTEXTMENU, AfxSig_v_w_pt, v_w_pt, void (CCmdTarget::*)(CWnd*, CPoint), &ThisClass::OnContextMenu)
#define ON_WM_HSCROLL() ZYL_WM(WM_HSCROLL, AfxSig_v_u_u_sb, v_u_u_sb, void (CCmdTarget::*)(UINT, UINT, CScrollBar*), &ThisClass::OnHScroll)
#define ON_WM_VSCROLL() ZYL_WM(WM_VSCROLL, AfxSig_v_u_u_sb, v_u_u_sb, void (CCmdTarget::*)(UINT, UINT, CScrollBar*), &ThisClass::OnVScroll)
#define ON_WM_KEYDOWN() ZYL_WM(WM_KEYDOWN, AfxSig_v_u_u_u, v_u_u_u, void (CCmdTarget::*)(UINT, UINT, UINT), &ThisClass::OnKeyDown)
#define ON_WM_KEYUP() ZYL_WM(WM_KEYUP, AfxSig_v_u_u_u, v_u_u_u, void (CCmdTarget::*)(UINT, UINT, UINT), &ThisClass::OnKeyUp)
#define ON_WM_CHAR() ZYL_WM(WM_CHAR, AfxSig_v_u_u_u, v_u_u_u, void (CCmdTarget::*)(UINT, UINT, UINT), &ThisClass::OnChar)
#define ON_WM_SYSKEYDOWN() ZYL_WM(WM_SYSKEYDOWN, AfxSig_v_u_u_u, v_u_u_u, void (CCmdTarget::*)(UINT, UINT, UINT), &ThisClass::OnSysKeyDown)
#define ON_WM_SYSKEYUP() ZYL_WM(WM_SYSKEYUP, AfxSig_v_u_u_u, v_u_u_u, void (CCmdTarget::*)(UINT, UINT, UINT), &ThisClass::OnSysKeyUp)
#define ON_WM_SYSCHAR() ZYL_WM(WM_SYSCHAR, AfxSig_v_u_u_u, v_u_u_u, void (CCmdTarget::*)(UINT, UINT, UINT), &ThisClass::OnSysChar)
#define ZYL_WM_MOUSE(message, handler) \
  ZYL_WM(message, AfxSig_v_u_pt, v_u_pt, void (CCmdTarget::*)(UINT, CPoint), &ThisClass::handler)
#define ON_WM_MOUSEMOVE() ZYL_WM_MOUSE(WM_MOUSEMOVE, OnMouseMove)
#define ON_WM_LBUTTONDOWN() ZYL_WM_MOUSE(WM_LBUTTONDOWN, OnLButtonDown)
#define ON_WM_LBUTTONUP() ZYL_WM_MOUSE(WM_LBUTTONUP, OnLButtonUp)
#define ON_WM_LBUTTONDBLCLK() ZYL_WM_MOUSE(WM_LBUTTONDBLCLK, OnLButtonDblClk)
#define ON_WM_RBUTTONDOWN() ZYL_WM_MOUSE(WM_RBUTTONDOWN, OnRButtonDown)
#define ON_WM_RBUTTONUP() ZYL_WM_MOUSE(WM_RBUTTONUP, OnRButtonUp)
#define ON_WM_RBUTTONDBLCLK() ZYL_WM_MOUSE(WM_RBUTTONDBLCLK, OnRButtonDblClk)
#define ON_WM_MBUTTONDOWN() ZYL_WM_MOUSE(WM_MBUTTONDOWN, OnMButtonDown)
#define ON_WM_MBUTTONUP() ZYL_WM_MOUSE(WM_MBUTTONUP, OnMButtonUp)
#define ON_WM_MBUTTONDBLCLK() ZYL_WM_MOUSE(WM_MBUTTONDBLCLK, OnMButtonDblClk)
#define ON_WM_NCLBUTTONDOWN() ZYL_WM_MOUSE(WM_NCLBUTTONDOWN, OnNcLButtonDown)
#define ON_WM_NCLBUTTONUP() ZYL_WM_MOUSE(WM_NCLBUTTONUP, OnNcLButtonUp)
#define ON_WM_NCMOUSEMOVE() ZYL_WM_MOUSE(WM_NCMOUSEMOVE, OnNcMouseMove)
#define ON_WM_MOUSEWHEEL() ZYL_WM(WM_MOUSEWHEEL, AfxSig_b_u_s_pt, b_u_s_pt, BOOL (CCmdTarget::*)(UINT, short, CPoint), &ThisClass::OnMouseWheel)
#define ON_WM_INITMENUPOPUP() ZYL_WM(WM_INITMENUPOPUP, AfxSig_v_menu_u_b, v_menu_u_b, void (CCmdTarget::*)(CMenu*, UINT, BOOL), &ThisClass::OnInitMenuPopup)
#define ON_WM_COMPAREITEM() ZYL_WM(WM_COMPAREITEM, AfxSig_i_i_compare, i_i_compare, int (CCmdTarget::*)(int, LPCOMPAREITEMSTRUCT), &ThisClass::OnCompareItem)
#define ON_WM_DELETEITEM() ZYL_WM(WM_DELETEITEM, AfxSig_v_i_delete, v_i_delete, void (CCmdTarget::*)(int, LPDELETEITEMSTRUCT), &ThisClass::OnDeleteItem)
#define ON_WM_CHARTOITEM() ZYL_WM(WM_CHARTOITEM, AfxSig_i_u_lb_u, i_u_lb_u, int (CCmdTarget::*)(UINT, CListBox*, UINT), &ThisClass::OnCharToItem)
#define ON_WM_VKEYTOITEM() ZYL_WM(WM_VKEYTOITEM, AfxSig_i_u_lb_u, i_u_lb_u, int (CCmdTarget::*)(UINT, CListBox*, UINT), &ThisClass::OnVKeyToItem)
