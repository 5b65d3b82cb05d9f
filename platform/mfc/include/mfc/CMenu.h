// A menu as an object. The object owns its menu and destroys it when destroyed,
// unless detached first (a menu given to a window with SetMenu belongs to the
// window: detach it). FromHandle gives a temporary object for a menu the program
// did not attach, deleted when the thread next idles.
//
// Owner-drawn items reach DrawItem and MeasureItem of the attached object that holds
// them, through the owner window's WM_DRAWITEM and WM_MEASUREITEM.
#pragma once

#include "mfc/CObject.h"
#include "mfc/CString.h"
#include "win/controls.h"  // its A-macros rename members below alike everywhere

class CWnd;

class CMenu : public CObject {
  DECLARE_DYNCREATE(CMenu)
 public:
  CMenu() = default;
  ~CMenu() override;
  CMenu(const CMenu&) = delete;
  CMenu& operator=(const CMenu&) = delete;

  HMENU m_hMenu = nullptr;
  operator HMENU() const { return m_hMenu; }
  // Null for a null object too.
  HMENU GetSafeHmenu() const;
  bool operator==(const CMenu& other) const { return m_hMenu == other.m_hMenu; }

  static CMenu* PASCAL FromHandle(HMENU menu);
  static CMenu* PASCAL FromHandlePermanent(HMENU menu);
  static void PASCAL DeleteTempMap();
  // The attached object of an owner-drawn item: that of `menu` when it has one,
  // else the first attached menu with a direct item of `id` and `data`. Null when
  // none holds it.
  static CMenu* PASCAL FindOwnerDrawMenu(HMENU menu, UINT id, ULONG_PTR data);

  // FALSE when the object holds a menu already, `menu` is not a menu or another
  // object holds it.
  BOOL Attach(HMENU menu);
  HMENU Detach();

  // Each FALSE when the object holds a menu already or the menu cannot be made.
  BOOL CreateMenu();
  BOOL CreatePopupMenu();
  // From the resource module (AfxGetResourceHandle).
  BOOL LoadMenu(LPCSTR resourceName);
  BOOL LoadMenu(UINT resourceId);
  BOOL LoadMenuIndirect(const void* menuTemplate);
  // Destroys the menu and its pop-ups; FALSE when there is none.
  BOOL DestroyMenu();

  BOOL AppendMenu(UINT flags, UINT_PTR idOrPopup = 0, LPCSTR text = nullptr);
  BOOL InsertMenu(UINT position, UINT flags, UINT_PTR idOrPopup = 0, LPCSTR text = nullptr);
  BOOL ModifyMenu(UINT position, UINT flags, UINT_PTR idOrPopup = 0, LPCSTR text = nullptr);
  // RemoveMenu leaves a pop-up to the caller; DeleteMenu destroys it.
  BOOL RemoveMenu(UINT position, UINT flags);
  BOOL DeleteMenu(UINT position, UINT flags);
  BOOL GetMenuItemInfo(UINT item, LPMENUITEMINFO info, BOOL byPosition = FALSE);
  BOOL SetMenuItemInfo(UINT item, LPMENUITEMINFO info, BOOL byPosition = FALSE);

  // The previous MF_CHECKED state, or (UINT)-1 for no such item.
  UINT CheckMenuItem(UINT item, UINT check);
  BOOL CheckMenuRadioItem(UINT first, UINT last, UINT item, UINT flags);
  UINT EnableMenuItem(UINT item, UINT enable);
  BOOL SetDefaultItem(UINT item, BOOL byPosition = FALSE);

  int GetMenuItemCount() const;
  // (UINT)-1 for a pop-up or past the end, 0 for a separator.
  UINT GetMenuItemID(int position) const;
  UINT GetMenuState(UINT item, UINT flags) const;
  // The text with its '&' and shortcut; 0 and an empty text for no such item.
  int GetMenuString(UINT item, LPSTR text, int maxCount, UINT flags) const;
  int GetMenuString(UINT item, CString& text, UINT flags) const;
  // A temporary object unless the pop-up is attached; null when the item is none.
  CMenu* GetSubMenu(int position) const;

  // Shows the pop-up at (x, y) in screen coordinates, owned by `wnd`. With
  // TPM_RETURNCMD the chosen command (0: none); otherwise the command is posted
  // to `wnd` as WM_COMMAND.
  BOOL TrackPopupMenu(UINT flags, int x, int y, CWnd* wnd, LPCRECT rect = nullptr);

  // Owner-drawn items; the base forms do nothing.
  virtual void DrawItem(LPDRAWITEMSTRUCT drawItem);
  virtual void MeasureItem(LPMEASUREITEMSTRUCT measureItem);
};
