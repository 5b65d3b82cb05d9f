// The framework's colour palette: six colour areas (2000 to 2005), "Nessuna" (2006,
// no colour), and, in the pane of template 1730, gradients: the gradient area (2007),
// the styles (radios 1009 to 1016), the angles (radios 1017 to 1027, a half dial from
// 0 to 180 degrees by 18) and the strip of gradients to choose (1008). A click on an
// area chooses its colour and makes it the gradients' first colour; a cell of the
// strip (first colour to that cell's area colour), the gradient area, a style or an
// angle chooses the gradient shown. Used as a modal dialog of its own, with colours
// only, when the program gives no colour dialog.
#pragma once

#include <vector>

#include "RColor.h"
#include "mfc/CDialog.h"

class RWinColorPaletteDlgEx : public CDialog {
 public:
  // Gradient styles, radios 1009 to 1016 in this order. A mirrored style runs from the
  // first colour to the second and back; a highlighted one is radial with its centre
  // moved half way towards the angle.
  enum EGradientStyle {
    kLinear,
    kLinearMirrored,
    kRadial,
    kRadialMirrored,
    kSquare,
    kSquareMirrored,
    kHighlight,
    kHighlightMirrored,
    kGradientStyleCount
  };
  static constexpr int kGradientAngleCount = 11;
  static constexpr int kGradientChoiceCount = 6;

  // `paletteOption` shows the recently used colours in the last area.
  explicit RWinColorPaletteDlgEx(CWnd* parent = nullptr, bool paletteOption = false);

  INT_PTR DoModal() override;
  // A gradient start colour also sets the gradient's colours, style and angle.
  void SetStartColor(const RColor& color);
  const RColor& GetSelectedColor() const { return m_Selected; }
  // Keeps the chosen colour at the front of the recently used colours (eight at most).
  void AddSelectedToMRU();
  static const std::vector<RColor>& GetRecentColors();
  // The colour of area `id` (2000 to 2005), transparent for any other id.
  RColor GetAreaColor(UINT id) const;

  // A two-colour gradient of `style` along angle index `angle` (0 to 10, by 18
  // degrees), spanning whatever it fills.
  static RColor MakeGradient(const RSolidColor& first, const RSolidColor& second, int style, int angle);
  // The gradient the pane shows: its colours, style and angle.
  RColor GetGradient() const { return MakeGradient(m_First, m_Second, m_Style, m_Angle); }
  // The gradient of cell `index` of the strip: the first colour to area colour `index`.
  RColor GetGradientChoice(int index) const;
  int GetGradientStyle() const { return m_Style; }
  int GetGradientAngle() const { return m_Angle; }

 protected:
  BOOL OnInitDialog() override;
  afx_msg void OnPaint();
  afx_msg void OnDrawItem(int id, LPDRAWITEMSTRUCT drawItem);
  afx_msg BOOL OnArea(UINT id);
  afx_msg void OnNone();
  afx_msg void OnGradientArea();
  afx_msg void OnGradientChoice();
  afx_msg BOOL OnStyle(UINT id);
  afx_msg BOOL OnAngle(UINT id);
  DECLARE_MESSAGE_MAP()

 private:
  void OnOK() override;
  void Select(const RColor& color);
  void ShowGradientControls();
  void DrawSwatch(HDC dc, const RECT& rect, const RColor& color, bool chosen) const;
  // The strip cell under a point of the strip's client area; -1 for none.
  int ChoiceAt(HWND strip, POINT point) const;

  bool m_fPaletteOption;
  RColor m_Selected;
  RSolidColor m_First;
  RSolidColor m_Second;
  int m_Style = kLinear;
  int m_Angle = 0;
};
