// Menus as the views and the program change them: a menu wraps a window-system menu;
// a pop-up menu is made from a menu resource and shown at a point.
#pragma once

#include <cstdint>

#include "RMBCString.h"
#include "RPoint.h"
#include "win/controls/menus.h"

class RMenu {
 public:
  // `owned`: the menu is destroyed with the object.
  explicit RMenu(HMENU menu, bool owned = false) : m_Menu(menu), m_fOwned(owned) {}
  virtual ~RMenu();
  RMenu(const RMenu&) = delete;
  RMenu& operator=(const RMenu&) = delete;

  HMENU GetHandle() const { return m_Menu; }
  // A new object for the pop-up at `index` (the caller deletes it), or null.
  RMenu* GetSubMenu(int32_t index) const;
  void AppendSeperator();
  void AppendItem(uint32_t commandId, const RMBCString& text);
  int32_t GetItemCount() const;
  // The position of the item of that command, -1 when the menu has none.
  int32_t FindCommandIndex(uint32_t commandId) const;
  // Inserts an item before `index`; an index past the end appends.
  void InsertItem(int32_t index, uint32_t commandId, const RMBCString& text);
  void RemoveItemByIndex(int32_t index);
  void RemoveItemByCommand(uint32_t commandId);

 protected:
  // Makes the object stand for another menu, destroying an owned one first.
  void Attach(HMENU menu, bool owned);

 private:
  HMENU m_Menu;
  bool m_fOwned;
};

class RPopupMenu : public RMenu {
 public:
  // The first pop-up of menu resource `menuId` (from the resource manager's modules);
  // an empty menu when no module holds it.
  explicit RPopupMenu(uint32_t menuId);
  ~RPopupMenu() override;
  // Shows the menu at a screen point; the command chosen, 0 for none.
  uint32_t Track(HWND owner, const RIntPoint& screenPoint);

 private:
  HMENU m_Bar = nullptr;
};
