/*
 * Collects the readings of one printed test page, the four edge boxes and the fold letters, for
 * the orientation given to the constructor. DoDataExchange moves them between controls and members
 * and refuses bad ones; GetCalibrationResult then turns the members into a printable area for the
 * default printer. Meanwhile OnCommand plays the animation that ClipOf assigns to the control in
 * use.
 */
#include "PrintCalibrationWizard.h"

#include "RAlert.h"
#include "RCalibrationReadings.h"
#include "RPrintManager.h"
#include "RResourceManager.h"
#include "mfc/DataExchange.h"

namespace {

constexpr UINT kTallClips = 1066;   // left, top, right, bottom, then 1070 the letter buttons,
constexpr UINT kWideOffset = 8;     // 1072 and 1073 the letter fields; the wide page's are 8 on
constexpr uint32_t kLowestBox = 1, kHighestBox = 32;
constexpr short kSpinLow = 1, kSpinHigh = 32;

}  // namespace

BEGIN_MESSAGE_MAP(PrinterTestPageThree, PrintTestPage)
END_MESSAGE_MAP()

PrinterTestPageThree::PrinterTestPageThree(const RRect<long>& clipRect, uint32_t titleString, int orientation)
    : PrintTestPage(1736), m_ClipRect(clipRect), m_TitleString(titleString), m_Orientation(orientation) {}

UINT PrinterTestPageThree::ClipOf(int fieldId) const {
  UINT clip = 0;
  switch (fieldId) {
    case kLeftField:
    case kTopField:
    case kRightField:
    case kBottomField:
      // Needs the four field ids to be consecutive, in the order left, top, right, bottom. The
      // bottom field gives 1066 + 3 = 1069, or 1077 on the wide page.
      clip = kTallClips + UINT(fieldId - kLeftField);
      break;
    case kThreeLetters:
    case kFourLetters:
      clip = 1070;
      break;
    case kHorizontalField:
      clip = 1072;
      break;
    case kVerticalField:
      clip = 1073;
      break;
    default:
      return 0;
  }
  return m_Orientation == 1 ? clip + kWideOffset : clip;
}

void PrinterTestPageThree::DoDataExchange(CDataExchange* dx) {
  PrintTestPage::DoDataExchange(dx);
  DDX_Control(dx, kAnimation, m_Animation);
  DDX_Control(dx, kThreeLetters, m_ThreeLetters);
  DDX_Control(dx, kFourLetters, m_FourLetters);
  for (int i = 0; i < 4; ++i) DDX_Control(dx, kFirstSpin + i, m_Spins[i]);
  const struct {
    int id;
    uint32_t& value;
  } edges[] = {{kLeftField, m_Left}, {kTopField, m_Top}, {kRightField, m_Right}, {kBottomField, m_Bottom}};
  for (const auto& edge : edges) {
    DDX_Text(dx, edge.id, edge.value);
    // Has to follow its DDX_Text directly, since the check reports on the control exchanged last.
    DDV_MinMaxUInt(dx, edge.value, kLowestBox, kHighestBox);
  }
  DDX_Text(dx, kHorizontalField, m_HorizontalLetter);
  DDX_Text(dx, kVerticalField, m_VerticalLetters);
  // The letters are checked only when reading from the controls; on the way out to them, Fail
  // would stop the page from being filled.
  if (!dx->m_bSaveAndValidate) return;
  const struct {
    int id;
    CString& text;
    RCalibrationRefusal (*check)(CString&);
  } letters[] = {{kHorizontalField, m_HorizontalLetter, &CheckHorizontalLetter},
                 {kVerticalField, m_VerticalLetters, &CheckVerticalLetters}};
  for (const auto& letter : letters) {
    // Also rewrites the member itself, lowered and cut to length.
    const RCalibrationRefusal refusal = letter.check(letter.text);
    if (refusal.stringId == 0) continue;
    // Marks the field for Fail to return the focus to. The alert comes before Fail, which throws
    // and so ends the exchange at the first refused field.
    dx->PrepareEditCtrl(letter.id);
    RAlert().AlertUser(RMBCString(refusal.Message().GetString()));
    dx->Fail();
  }
}

BOOL PrinterTestPageThree::OnInitDialog() {
  PrintTestPage::OnInitDialog();
  m_ThreeLetters.SetCheck(BST_CHECKED);
  m_FourLetters.SetCheck(BST_UNCHECKED);
  CRect control;
  m_Animation.GetWindowRect(&control);
  // GetWindowRect gives screen coordinates, while SetWindowPos expects a child's position relative
  // to its parent.
  ScreenToClient(&control);
  const RRect<long> placed =
      FitClipToControl(RRect<long>(control.left, control.top, control.right, control.bottom), m_ClipRect);
  m_Animation.SetWindowPos(nullptr, int(placed.left), int(placed.top), int(placed.Width()), int(placed.Height()),
                           SWP_NOZORDER | SWP_NOACTIVATE);
  for (CSpinButtonCtrl& spin : m_Spins) spin.SetRange(kSpinLow, kSpinHigh);
  return TRUE;
}

BOOL PrinterTestPageThree::OnSetActive() {
  SetDlgItemText(kTitle, RResourceManager::GetResourceManager().GetResourceString(m_TitleString).GetBuffer());
  return PrintTestPage::OnSetActive();
}

BOOL PrinterTestPageThree::OnCommand(WPARAM wParam, LPARAM lParam) {
  const int id = LOWORD(wParam);
  const int code = HIWORD(wParam);
  // ClipOf gives 0 for controls without a clip. Fields play theirs on gaining focus, the two
  // letter buttons on a click.
  if (code == EN_SETFOCUS && ClipOf(id) != 0 && id != kThreeLetters && id != kFourLetters) PlayClip(ClipOf(id));
  if (code == BN_CLICKED && (id == kThreeLetters || id == kFourLetters)) PlayClip(ClipOf(id));
  return PrintTestPage::OnCommand(wParam, lParam);
}

void PrinterTestPageThree::PlayClip(UINT clipId) {
  if (m_Animation.GetSafeHwnd() == nullptr) return;
  // From the first frame to the last, repeated without end.
  if (m_Animation.Open(clipId)) m_Animation.Play(0, 0xFFFF, UINT(-1));
}

RRect<long> PrinterTestPageThree::GetCalibrationResult() {
  RPrintManager& manager = RPrintManager::GetPrintManager();
  const RRect<long> edges(static_cast<long>(m_Left), static_cast<long>(m_Top), static_cast<long>(m_Right),
                          static_cast<long>(m_Bottom));
  return manager.CompensatePrintableArea(edges, CalibrationFolds(m_HorizontalLetter, m_VerticalLetters),
                                         manager.GetDefaultPrinter());
}

LRESULT PrinterTestPageThree::OnWizardBack() {
  RestorePrinterSettings();
  return PrintTestPage::OnWizardBack();
}
