// The framework's colour palette dialog: six colour areas (2000 to 2005), "Nessuna"
// (2006, no colour), OK and Cancel. A click on an area chooses its colour; a double
// click chooses it and ends the dialog with OK. Used when the program gives no colour
// dialog of its own.
#pragma once

#include <vector>

#include "RColor.h"
#include "mfc/CDialog.h"

class RWinColorPaletteDlgEx : public CDialog {
 public:
  // `paletteOption` shows the recently used colours in the last area.
  explicit RWinColorPaletteDlgEx(CWnd* parent = nullptr, bool paletteOption = false);

  INT_PTR DoModal() override;
  void SetStartColor(const RColor& color) { m_Selected = color; }
  const RColor& GetSelectedColor() const { return m_Selected; }
  // Keeps the chosen colour at the front of the recently used colours (eight at most).
  void AddSelectedToMRU();
  static const std::vector<RColor>& GetRecentColors();
  // The colour of area `id` (2000 to 2005), transparent for any other id.
  RColor GetAreaColor(UINT id) const;

 protected:
  afx_msg void OnDrawItem(int id, LPDRAWITEMSTRUCT drawItem);
  afx_msg BOOL OnArea(UINT id);
  afx_msg void OnNone();
  DECLARE_MESSAGE_MAP()

 private:
  void OnOK() override;

  bool m_fPaletteOption;
  RColor m_Selected;
};
