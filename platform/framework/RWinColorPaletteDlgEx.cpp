/*
 * Runs a modal dialog for picking a solid colour, no colour or a two-colour gradient. The state
 * being edited is a first and a second colour, a style and an angle, besides the selected colour
 * itself. Command handlers change one part of it and end in Select, which stores the result and
 * repaints, so the swatches always derive from the current state. MakeGradient turns the state
 * into a fill and SetStartColor reads a fill back into it, so the two must change together. A list
 * of recent colours is shared by all instances, and OnOK adds the selection to it.
 */
#include "RWinColorPaletteDlgEx.h"

#include <algorithm>
#include <cmath>

#include "DialogTemplateBuilder.h"
#include "RDcDrawingSurface.h"
#include "RGradientFill.h"
#include "RGradientRamp.h"
#include "RSolidColor.h"
#include "mfc/CDC.h"

namespace {

constexpr UINT kFirstArea = 2000;
constexpr UINT kLastArea = 2005;
constexpr UINT kNoColor = 2006;
constexpr UINT kGradientArea = 2007;
constexpr UINT kGradientChoices = 1008;
constexpr UINT kFirstStyle = 1009;
constexpr UINT kLastStyle = 1016;
constexpr UINT kFirstAngle = 1017;
constexpr UINT kLastAngle = 1027;
constexpr size_t kRecentColorLimit = 8;
constexpr double kAngleStep = 3.14159265358979323846 / 10.0;  // 18 degrees
constexpr float kHighlightValue = 0.5f;

// Indexed both by area id less kFirstArea and by gradient choice, so it needs an entry for each
// value of either.
const RSolidColor kAreaColors[] = {RSolidColor(0, 0, 0),   RSolidColor(255, 255, 255), RSolidColor(255, 0, 0),
                                   RSolidColor(0, 160, 0), RSolidColor(0, 0, 255),     RSolidColor(255, 255, 0)};

// One list for the whole process, built on first use. Callers get a reference and change it in
// place.
std::vector<RColor>& RecentColors() {
  static std::vector<RColor> colors;
  return colors;
}

float AngleOf(int index) { return static_cast<float>(index * kAngleStep); }

// Turns an angle into a dial index in steps of 18 degrees: 0.6 radians is 1.9 steps and gives 2.
// The dial covers only half a turn, so 200 degrees goes to the last index, while 300 degrees, or
// -60, goes to 0.
int NearestAngle(float radians) {
  const double turn = 2.0 * 3.14159265358979323846;
  double a = std::fmod(static_cast<double>(radians), turn);
  if (a < 0) a += turn;
  // Beyond the half dial: the nearer of its ends.
  if (a > turn / 2) return a < turn * 3 / 4 ? RWinColorPaletteDlgEx::kGradientAngleCount - 1 : 0;
  return std::clamp(static_cast<int>(std::lround(a / kAngleStep)), 0, RWinColorPaletteDlgEx::kGradientAngleCount - 1);
}

// Styles come in pairs: style / 2 gives the shape, and the odd one of each pair runs to the second
// colour and back.
bool IsMirrored(int style) { return style % 2 == 1; }

// The control's rectangle in the parent's client coordinates, or an empty one if the parent has no
// such control.
RECT ChildRect(HWND parent, UINT id) {
  RECT rect{};
  HWND child = ::GetDlgItem(parent, static_cast<int>(id));
  if (child == nullptr) return rect;
  ::GetWindowRect(child, &rect);
  ::MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&rect), 2);
  return rect;
}

// Both edges are worked out from the full width, so the right edge of one cell is exactly the left
// edge of the next, with no gaps from rounding. Drawing and hit testing both use this and
// therefore agree.
RECT ChoiceCell(const RECT& strip, int index) {
  const LONG width = strip.right - strip.left;
  RECT cell = strip;
  cell.left = strip.left + width * index / RWinColorPaletteDlgEx::kGradientChoiceCount;
  cell.right = strip.left + width * (index + 1) / RWinColorPaletteDlgEx::kGradientChoiceCount;
  return cell;
}

}  // namespace

BEGIN_MESSAGE_MAP(RWinColorPaletteDlgEx, CDialog)
  ON_WM_PAINT()
  ON_WM_DRAWITEM()
  ON_COMMAND_EX_RANGE(kFirstArea, kLastArea, &RWinColorPaletteDlgEx::OnArea)
  ON_BN_CLICKED(kNoColor, &RWinColorPaletteDlgEx::OnNone)
  ON_BN_CLICKED(kGradientArea, &RWinColorPaletteDlgEx::OnGradientArea)
  ON_BN_CLICKED(kGradientChoices, &RWinColorPaletteDlgEx::OnGradientChoice)
  ON_COMMAND_EX_RANGE(kFirstStyle, kLastStyle, &RWinColorPaletteDlgEx::OnStyle)
  ON_COMMAND_EX_RANGE(kFirstAngle, kLastAngle, &RWinColorPaletteDlgEx::OnAngle)
END_MESSAGE_MAP()

RWinColorPaletteDlgEx::RWinColorPaletteDlgEx(CWnd* parent, bool paletteOption)
    : m_fPaletteOption(paletteOption), m_First(kBlack), m_Second(kWhite) {
  m_pParentWnd = parent;
}

// Builds the dialog template in memory, so no resource is needed. The result is -1 if the template
// can't be used, otherwise that of the modal loop.
INT_PTR RWinColorPaletteDlgEx::DoModal() {
  framework::detail::DialogTemplateBuilder builder("Tavolozza di colori", WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME,
                                                   160, 86, "DejaVu Sans");
  for (UINT id = kFirstArea; id <= kLastArea; ++id) {
    const short column = static_cast<short>(id - kFirstArea);
    // The last of the six swatches starts at 8 + 5 * 24 = 128 and ends at 148, inside the dialog's
    // width of 160.
    builder.AddControl(builder.kButton, "", static_cast<WORD>(id), BS_OWNERDRAW | WS_TABSTOP,
                       static_cast<short>(8 + column * 24), 8, 20, 20);
  }
  builder.AddControl(builder.kButton, "Nessuna", kNoColor, BS_PUSHBUTTON | WS_TABSTOP, 8, 36, 60, 14);
  builder.AddControl(builder.kButton, "OK", IDOK, BS_DEFPUSHBUTTON | WS_TABSTOP, 42, 64, 50, 14);
  builder.AddControl(builder.kButton, "Annulla", IDCANCEL, BS_PUSHBUTTON | WS_TABSTOP, 100, 64, 50, 14);
  if (!InitModalIndirect(builder.GetTemplate(), m_pParentWnd)) return -1;
  return CDialog::DoModal();
}

// A solid colour replaces only the first colour, and a colour that is neither solid nor gradient
// leaves the gradient state as it was.
void RWinColorPaletteDlgEx::SetStartColor(const RColor& color) {
  m_Selected = color;
  if (color.GetColorType() == RColor::kSolid) {
    m_First = color.GetSolidColor();
    return;
  }
  if (!color.IsGradient()) return;
  const RGradientFill& fill = color.GetGradientFill();
  const RGradientRamp& ramp = fill.GetRamp();
  // MakeGradient gives a mirrored ramp three points with equal ends, and that is how it is
  // recognised here. The second colour is then the middle point, since the colour at 100 is the
  // first one again.
  const bool mirrored = ramp.GetPointCount() == 3 && ramp.GetPoint(0).fColor == ramp.GetPoint(2).fColor;
  m_First = color.GetSolidColor(0);
  m_Second = mirrored ? ramp.GetPoint(1).fColor : color.GetSolidColor(100);
  switch (fill.GetType()) {
    case kRadialGradient:
      // Highlight styles also use a radial ramp, so only the highlight value tells them from plain
      // radial ones.
      m_Style = fill.GetHilightValue() > 0.0f ? kHighlight : kRadial;
      break;
    case kSquareGradient:
      m_Style = kSquare;
      break;
    default:
      m_Style = kLinear;
      break;
  }
  // The odd style after each plain one is its mirrored form.
  if (mirrored) ++m_Style;
  m_Angle = NearestAngle(m_Style >= kHighlight ? fill.GetHilightAngle() : fill.GetGradientAngle());
}

// Out-of-range styles and angles are clamped. Style 3, for example, gives shape 1, radial, and is
// mirrored: first colour at 0, second at 0.5, first again at 1.
RColor RWinColorPaletteDlgEx::MakeGradient(const RSolidColor& first, const RSolidColor& second, int style, int angle) {
  style = std::clamp(style, 0, kGradientStyleCount - 1);
  const float radians = AngleOf(std::clamp(angle, 0, kGradientAngleCount - 1));
  RGradientRamp ramp;
  ramp.Add(RGradientRampPoint(first, 0.0f));
  ramp.Add(RGradientRampPoint(second, IsMirrored(style) ? 0.5f : 1.0f));
  if (IsMirrored(style)) ramp.Add(RGradientRampPoint(first, 1.0f));
  switch (style / 2) {
    case 1:
    case 3:
      ramp.SetType(kRadialGradient);
      break;
    case 2:
      ramp.SetType(kSquareGradient);
      break;
    default:
      ramp.SetType(kLinearGradient);
      break;
  }
  RGradientFill fill(ramp, radians);
  // The highlight takes the same angle as the gradient, and its value must stay above zero for
  // SetStartColor to find the style again.
  if (style >= kHighlight) fill.SetHilight(radians, kHighlightValue);
  return RColor(fill);
}

// The current gradient with its second colour replaced by the one at this index; an index out of
// range gives a default colour.
RColor RWinColorPaletteDlgEx::GetGradientChoice(int index) const {
  if (index < 0 || index >= kGradientChoiceCount) return RColor();
  return MakeGradient(m_First, kAreaColors[index], m_Style, m_Angle);
}

BOOL RWinColorPaletteDlgEx::OnInitDialog() {
  CDialog::OnInitDialog();
  ShowGradientControls();
  return TRUE;
}

RColor RWinColorPaletteDlgEx::GetAreaColor(UINT id) const {
  if (id < kFirstArea || id > kLastArea) return RColor();
  // With the palette option on, the last area offers the most recent colour, which may be a
  // gradient, in place of its fixed one.
  if (id == kLastArea && m_fPaletteOption && !RecentColors().empty()) return RecentColors().front();
  return RColor(kAreaColors[id - kFirstArea]);
}

// A transparent colour is shown as the button face. If the drawing surface can't be initialised
// for a gradient, only the edge is drawn.
void RWinColorPaletteDlgEx::DrawSwatch(HDC dc, const RECT& rect, const RColor& color, bool chosen) const {
  CDC* cdc = CDC::FromHandle(dc);
  CRect area(rect);
  if (color.IsGradient()) {
    RDcDrawingSurface surface;
    if (surface.Initialize(dc)) {
      const RRealRect box(static_cast<float>(rect.left), static_cast<float>(rect.top), static_cast<float>(rect.right),
                          static_cast<float>(rect.bottom));
      surface.SetFillColor(color.FittedTo(box));
      surface.FillRectangle(box, R2dTransform());
      surface.DetachDCs();
    }
  } else {
    cdc->FillSolidRect(&area, color.IsTransparent() ? ::GetSysColor(COLOR_BTNFACE) : COLORREF(color.GetSolidColor()));
  }
  cdc->DrawEdge(&area, chosen ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT);
}

// The strip of gradient choices is a single control, so its cells are all drawn in one call. Any
// swatch equal to the selected colour appears sunken.
void RWinColorPaletteDlgEx::OnDrawItem(int id, LPDRAWITEMSTRUCT drawItem) {
  const UINT control = static_cast<UINT>(id);
  if (control == kGradientChoices) {
    for (int i = 0; i < kGradientChoiceCount; ++i) {
      const RColor choice = GetGradientChoice(i);
      DrawSwatch(drawItem->hDC, ChoiceCell(drawItem->rcItem, i), choice, choice == m_Selected);
    }
    return;
  }
  const RColor color = control == kGradientArea ? GetGradient() : GetAreaColor(control);
  DrawSwatch(drawItem->hDC, drawItem->rcItem, color, color == m_Selected);
}

void RWinColorPaletteDlgEx::OnPaint() {
  CPaintDC paint(this);
  HDC dc = paint.GetSafeHdc();
  // Beside each style its gradient; from the dial's centre a ray to each angle.
  for (UINT id = kFirstStyle; id <= kLastStyle; ++id) {
    // The template built in DoModal has no style or angle buttons, so their presence is checked
    // before their rectangles are used.
    if (::GetDlgItem(GetSafeHwnd(), static_cast<int>(id)) == nullptr) continue;
    const RECT radio = ChildRect(GetSafeHwnd(), id);
    const LONG height = radio.bottom - radio.top;
    // The swatch starts two pixels right of the button and is three times as wide as the button is
    // high.
    const RECT swatch{radio.right + 2, radio.top, radio.right + 2 + 3 * height, radio.bottom};
    const int style = static_cast<int>(id - kFirstStyle);
    DrawSwatch(dc, swatch, MakeGradient(m_First, m_Second, style, m_Angle), false);
  }
  if (::GetDlgItem(GetSafeHwnd(), static_cast<int>(kFirstAngle)) == nullptr) return;
  const RECT first = ChildRect(GetSafeHwnd(), kFirstAngle);
  const RECT last = ChildRect(GetSafeHwnd(), kLastAngle);
  // The first and last angle are the opposite ends of the half dial, so the centre lies midway
  // between them, at the height of the first.
  const POINT centre{(first.left + last.right) / 2, (first.top + first.bottom) / 2};
  HGDIOBJ oldPen = ::SelectObject(dc, ::GetStockObject(BLACK_PEN));
  for (UINT id = kFirstAngle; id <= kLastAngle; ++id) {
    const RECT radio = ChildRect(GetSafeHwnd(), id);
    const POINT end{(radio.left + radio.right) / 2, (radio.top + radio.bottom) / 2};
    // The ray of the current angle reaches 70% of the way to its button, the others 45%.
    const double scale = static_cast<int>(id - kFirstAngle) == m_Angle ? 0.7 : 0.45;
    ::MoveToEx(dc, centre.x, centre.y, nullptr);
    ::LineTo(dc, centre.x + static_cast<int>(std::lround((end.x - centre.x) * scale)),
             centre.y + static_cast<int>(std::lround((end.y - centre.y) * scale)));
  }
  ::SelectObject(dc, oldPen);
}

void RWinColorPaletteDlgEx::Select(const RColor& color) {
  m_Selected = color;
  ShowGradientControls();
}

// Does nothing before the window exists, so the state can be set earlier. The redraw includes
// child windows because the owner-drawn swatches depend on the state too.
void RWinColorPaletteDlgEx::ShowGradientControls() {
  if (GetSafeHwnd() == nullptr) return;
  if (GetDlgItem(kFirstStyle) != nullptr) CheckRadioButton(kFirstStyle, kLastStyle, kFirstStyle + m_Style);
  if (GetDlgItem(kFirstAngle) != nullptr) CheckRadioButton(kFirstAngle, kLastAngle, kFirstAngle + m_Angle);
  ::RedrawWindow(GetSafeHwnd(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

// A solid colour also becomes the gradient's first colour. A gradient, which can only come from
// the recent list, restores both colours, the style and the angle. The TRUE result tells MFC that
// the command is handled.
BOOL RWinColorPaletteDlgEx::OnArea(UINT id) {
  const RColor color = GetAreaColor(id);
  if (color.GetColorType() == RColor::kSolid) m_First = color.GetSolidColor();
  if (color.IsGradient()) SetStartColor(color);
  Select(color);
  return TRUE;
}

void RWinColorPaletteDlgEx::OnNone() { Select(RColor()); }

void RWinColorPaletteDlgEx::OnGradientArea() { Select(GetGradient()); }

// Takes a point in the strip's client coordinates. A cell includes its left edge but not its
// right, so a point on a shared edge belongs to one cell only; outside the strip the result is -1.
int RWinColorPaletteDlgEx::ChoiceAt(HWND strip, POINT point) const {
  RECT client{};
  ::GetClientRect(strip, &client);
  if (!::PtInRect(&client, point)) return -1;
  for (int i = 0; i < kGradientChoiceCount; ++i) {
    const RECT cell = ChoiceCell(client, i);
    if (point.x >= cell.left && point.x < cell.right) return i;
  }
  return -1;
}

void RWinColorPaletteDlgEx::OnGradientChoice() {
  HWND strip = ::GetDlgItem(GetSafeHwnd(), static_cast<int>(kGradientChoices));
  if (strip == nullptr) return;
  // The cell under the click that ended on the strip.
  const DWORD at = ::GetMessagePos();
  // The casts to short keep the sign, as screen coordinates are negative on a monitor left of or
  // above the primary one: a low word of 0xFFF6 is -10.
  POINT point{static_cast<short>(LOWORD(at)), static_cast<short>(HIWORD(at))};
  ::ScreenToClient(strip, &point);
  const int index = ChoiceAt(strip, point);
  if (index < 0) return;
  m_Second = kAreaColors[index];
  Select(GetGradient());
}

BOOL RWinColorPaletteDlgEx::OnStyle(UINT id) {
  m_Style = static_cast<int>(id - kFirstStyle);
  Select(GetGradient());
  return TRUE;
}

BOOL RWinColorPaletteDlgEx::OnAngle(UINT id) {
  m_Angle = static_cast<int>(id - kFirstAngle);
  Select(GetGradient());
  return TRUE;
}

// The old entry is removed before the insert, so a colour appears only once: with A, B, C in the
// list, selecting B gives B, A, C. A ninth colour pushes out the oldest.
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
