#include "RWinColorPaletteDlgEx.h"

#include <algorithm>

#include "DialogTemplateBuilder.h"
#include "RSolidColor.h"
#include "mfc/CDC.h"

namespace {

constexpr UINT kFirstArea = 2000;
constexpr UINT kLastArea = 2005;
constexpr UINT kNoColor = 2006;
constexpr size_t kRecentColorLimit = 8;

const RSolidColor kAreaColors[] = {RSolidColor(0, 0, 0),   RSolidColor(255, 255, 255), RSolidColor(255, 0, 0),
                                   RSolidColor(0, 160, 0), RSolidColor(0, 0, 255),     RSolidColor(255, 255, 0)};

std::vector<RColor>& RecentColors() {
  static std::vector<RColor> colors;
  return colors;
}

}  // namespace

BEGIN_MESSAGE_MAP(RWinColorPaletteDlgEx, CDialog)
  ON_WM_DRAWITEM()
  ON_COMMAND_EX_RANGE(kFirstArea, kLastArea, &RWinColorPaletteDlgEx::OnArea)
  ON_BN_CLICKED(kNoColor, &RWinColorPaletteDlgEx::OnNone)
END_MESSAGE_MAP()

RWinColorPaletteDlgEx::RWinColorPaletteDlgEx(CWnd* parent, bool paletteOption)
    : m_fPaletteOption(paletteOption) {
  m_pParentWnd = parent;
}

INT_PTR RWinColorPaletteDlgEx::DoModal() {
  framework::detail::DialogTemplateBuilder builder("Tavolozza di colori", WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME,
                                                   160, 86, "DejaVu Sans");
  for (UINT id = kFirstArea; id <= kLastArea; ++id) {
    const short column = static_cast<short>(id - kFirstArea);
    builder.AddControl(builder.kButton, "", static_cast<WORD>(id), BS_OWNERDRAW | WS_TABSTOP,
                       static_cast<short>(8 + column * 24), 8, 20, 20);
  }
  builder.AddControl(builder.kButton, "Nessuna", kNoColor, BS_PUSHBUTTON | WS_TABSTOP, 8, 36, 60, 14);
  builder.AddControl(builder.kButton, "OK", IDOK, BS_DEFPUSHBUTTON | WS_TABSTOP, 42, 64, 50, 14);
  builder.AddControl(builder.kButton, "Annulla", IDCANCEL, BS_PUSHBUTTON | WS_TABSTOP, 100, 64, 50, 14);
  if (!InitModalIndirect(builder.GetTemplate(), m_pParentWnd)) return -1;
  return CDialog::DoModal();
}

RColor RWinColorPaletteDlgEx::GetAreaColor(UINT id) const {
  if (id < kFirstArea || id > kLastArea) return RColor();
  if (id == kLastArea && m_fPaletteOption && !RecentColors().empty()) return RecentColors().front();
  return RColor(kAreaColors[id - kFirstArea]);
}

void RWinColorPaletteDlgEx::OnDrawItem(int id, LPDRAWITEMSTRUCT drawItem) {
  CDC* dc = CDC::FromHandle(drawItem->hDC);
  CRect rect(drawItem->rcItem);
  const RColor color = GetAreaColor(static_cast<UINT>(id));
  dc->FillSolidRect(&rect, color.IsTransparent() ? ::GetSysColor(COLOR_BTNFACE) : COLORREF(color.GetSolidColor()));
  dc->DrawEdge(&rect, color == m_Selected ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT);
}

BOOL RWinColorPaletteDlgEx::OnArea(UINT id) {
  const RColor color = GetAreaColor(id);
  if (!(color == m_Selected)) {
    m_Selected = color;
    Invalidate();
  }
  return TRUE;
}

void RWinColorPaletteDlgEx::OnNone() {
  m_Selected = RColor();
  Invalidate();
}

void RWinColorPaletteDlgEx::AddSelectedToMRU() {
  std::vector<RColor>& colors = RecentColors();
  colors.erase(std::remove(colors.begin(), colors.end(), m_Selected), colors.end());
  colors.insert(colors.begin(), m_Selected);
  if (colors.size() > kRecentColorLimit) colors.resize(kRecentColorLimit);
}

const std::vector<RColor>& RWinColorPaletteDlgEx::GetRecentColors() { return RecentColors(); }

void RWinColorPaletteDlgEx::OnOK() {
  AddSelectedToMRU();
  CDialog::OnOK();
}
