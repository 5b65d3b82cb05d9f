/*
 * Edits a headline shape: one of seven modes, and for two of them a shape id picked from a grid of
 * bitmap buttons. A mode click decides which buttons and edit boxes are visible and can reset the
 * angles, percentage and distortion; a shape click maps the button's position to an id through the
 * table of the current mode. Typed angles and percentages reach the members only through a data
 * exchange. m_ShapeType must be set before SelectShape runs, since the picture shown depends on
 * it.
 */
#include "CShapeTab.h"

#include <cstdlib>

#include "RHeadlineGraphic.h"
#include "mfc/DataExchange.h"

namespace {

constexpr int kFollowPathButtons = 10;  // 1014..1023
constexpr int kWarpButtons = 13;        // 1014..1026
// Shape ids of buttons 1014..1028 by mode.
constexpr int32_t kFollowPathIds[CShapeTab::kShapeButtons] = {3, 4, 5, 6, 7, 23, 24, 25, 26, 27, 28, 0, 0, 8, 13};
constexpr int32_t kWarpIds[CShapeTab::kShapeButtons] = {1, 12, 9, 16, 17, 8, 13, 10, 18, 19, 15, 14, 11, 8, 13};
constexpr UINT kFollowPathBitmaps[kFollowPathButtons] = {14000, 14001, 14003, 14002, 14002,
                                                         14002, 14002, 14002, 14002, 14002};
// For the 13 buttons shown, each picture is the one ChosenBitmap gives for the same index in
// kWarpIds: index 2 is id 9, picture 14024 in both.
constexpr UINT kWarpBitmaps[CShapeTab::kShapeButtons] = {14018, 14021, 14024, 14030, 14027, 14019, 14022, 14025,
                                                         14028, 14031, 14020, 14023, 14026, 14029, 14032};
// Checked in place of a text that is empty or no number: outside the range.
constexpr int32_t kNoAngle = -90;

// The bitmap of button 1029 for a shape id; 0 keeps the last one.
UINT ChosenBitmap(int32_t id, bool followPath) {
  // Id 3 is the one whose picture depends on the mode. Ids without a case, such as 2 and 20, give
  // 0.
  switch (id) {
    case 1: return 14018;
    case 3: return followPath ? 14000 : 14025;
    case 4: return 14001;
    case 5: return 14003;
    case 6: case 7: case 23: case 24: case 25: case 26: case 27: case 28: return 14002;
    case 8: return 14019;
    case 9: return 14024;
    case 10: return 14025;
    case 11: return 14026;
    case 12: return 14021;
    case 13: return 14022;
    case 14: return 14023;
    case 15: return 14020;
    case 16: return 14030;
    case 17: return 14027;
    case 18: return 14028;
    case 19: return 14031;
    default: return 0;
  }
}

}  // namespace

BEGIN_MESSAGE_MAP(CShapeTab, CHeadlineTab)
  ON_CONTROL_RANGE(BN_CLICKED, CShapeTab::kNonDistort, CShapeTab::kShearShear, &CShapeTab::OnMode)
  ON_CONTROL_RANGE(BN_CLICKED, CShapeTab::kFirstShape, CShapeTab::kLastShape, &CShapeTab::OnShapeButton)
  ON_BN_CLICKED(CShapeTab::kDistort, &CShapeTab::OnDistort)
END_MESSAGE_MAP()

CShapeTab::CShapeTab() : CHeadlineTab(kTemplateId, kShapeTab) {}

CShapeTab::CShapeTab(const YHeadlineShapeData& shape) : CShapeTab() { SetFromData(shape); }

void CShapeTab::SetFromData(const YHeadlineShapeData& shape) {
  m_ShapeType = shape.shapeType;
  m_ShapeId = shape.shapeId;
  m_Distort = shape.distort ? 1 : 0;
  m_Angle = shape.shearAngle;
  m_Rotation = shape.shearRotation;
  const float percent = shape.alternationAmount * 100.0f;
  // The cast drops the fraction, so the offsets turn it into rounding to nearest, with halves
  // going up: 25.5 becomes 26.0001 and then 26, and -10.5 becomes -10.9999 and then -10.
  m_Percent = static_cast<int>(percent >= 0.0f ? percent + 0.5001f : percent - 0.4999f);
}

void CShapeTab::GetToData(YHeadlineShapeData& shape) const {
  shape.shapeType = m_ShapeType;
  shape.shapeId = m_ShapeId;
  shape.shearAngle = m_Angle;
  shape.shearRotation = m_Rotation;
  shape.alternationAmount = static_cast<float>(m_Percent) * 0.01f;
  shape.distort = m_Distort != 0;
}

void CShapeTab::ExchangeAngle(CDataExchange* dx, int id, int32_t& value) {
  CString text;
  if (!dx->m_bSaveAndValidate) text.Format("%d", value);
  DDX_Text(dx, id, text);
  if (!dx->m_bSaveAndValidate) return;
  const char* digits = static_cast<LPCSTR>(text);
  const int converted = std::atoi(digits);
  // atoi gives 0 both for a zero and for text that is no number, so a 0 counts only when the text
  // begins with that digit: "0" passes, while "abc" and "-0" become -90 and fail the check.
  const bool number = text.GetLength() > 0 && (converted != 0 || digits[0] == '0');
  DDV_MinMaxInt(dx, number ? converted : kNoAngle, -89, 89);
  // Not reached when the check fails, as DDV_MinMaxInt then leaves by an exception; the previous
  // angle stays.
  value = converted;
}

void CShapeTab::DoDataExchange(CDataExchange* dx) {
  CHeadlineTab::DoDataExchange(dx);
  for (int i = 0; i < kShapeButtons; ++i) DDX_Control(dx, kFirstShape + i, m_ShapeButtons[i]);
  DDX_Control(dx, kChosenShape, m_Chosen);
  DDX_Radio(dx, kNonDistort, m_ShapeType);
  DDX_Check(dx, kDistort, m_Distort);
  // The edits are checked even while hidden, so an unusable leftover in one of them stops the
  // save. Type and distortion are already stored by then.
  ExchangeAngle(dx, kAngle, m_Angle);
  ExchangeAngle(dx, kRotation, m_Rotation);
  DDX_Text(dx, kPercent, m_Percent);
  DDV_MinMaxInt(dx, m_Percent, 0, 100);
}

void CShapeTab::ShowShapeButtons(int32_t mode) {
  for (CBitmapButton& button : m_ShapeButtons) button.ShowWindow(SW_HIDE);
  if (mode == kFollowPathShape) {
    for (int i = 0; i < kFollowPathButtons; ++i) {
      m_ShapeButtons[i].LoadBitmaps(kFollowPathBitmaps[i]);
      m_ShapeButtons[i].ShowWindow(SW_SHOW);
    }
  } else if (mode == kWarpShape) {
    for (int i = 0; i < kShapeButtons; ++i) m_ShapeButtons[i].LoadBitmaps(kWarpBitmaps[i]);
    for (int i = 0; i < kWarpButtons; ++i) m_ShapeButtons[i].ShowWindow(SW_SHOW);
  }
}

void CShapeTab::ShowEdits(int32_t mode) {
  ShowControl(*this, kPercent, mode == kAlternateBaselineShape);
  ShowControl(*this, kAngle, mode == kShearShape || mode == kAlternateShearRotateShape ||
                                 mode == kAlternateShearShearShape);
  ShowControl(*this, kRotation, mode == kAlternateShearRotateShape);
}

void CShapeTab::SelectShape(int32_t id) {
  m_ShapeId = id;
  m_Chosen.Invalidate();
  if (const UINT bitmap = ChosenBitmap(id, m_ShapeType == kFollowPathShape)) m_Chosen.LoadBitmaps(bitmap);
  m_Chosen.ShowWindow(SW_SHOW);
}

BOOL CShapeTab::OnInitDialog() {
  CHeadlineTab::OnInitDialog();
  ShowShapeButtons(m_ShapeType);
  ShowEdits(m_ShapeType);
  if (m_ShapeType == kFollowPathShape || m_ShapeType == kWarpShape)
    SelectShape(m_ShapeId);
  else
    m_Chosen.ShowWindow(SW_HIDE);
  // A path shape counts as distorted whatever the record said, so the box is checked and locked.
  if (m_ShapeType == kFollowPathShape) {
    m_Distort = 1;
    CheckDlgButton(kDistort, BST_CHECKED);
    GetDlgItem(kDistort)->EnableWindow(FALSE);
  }
  return TRUE;
}

void CShapeTab::OnMode(UINT id) {
  // Button order and the shape constants must agree: id 1002 gives 2, which is compared with
  // kWarpShape and later stored as the record's shapeType.
  const int mode = static_cast<int>(id) - kNonDistort;
  const bool changed = mode != m_ShapeType;
  m_ShapeType = mode;
  if (changed) {
    ShowShapeButtons(mode);
    SetModified(TRUE);
  }
  CWnd* distort = GetDlgItem(kDistort);
  ShowEdits(mode);
  switch (mode) {
    case kNonDistortShape:
      if (changed) m_Chosen.ShowWindow(SW_HIDE);
      distort->EnableWindow(TRUE);
      SetModified(TRUE);
      return;
    case kFollowPathShape:
      // Each grid starts at the shape of its first button: 3 here, 1 for warps. A repeated click
      // on the mode keeps the current choice.
      if (changed) SelectShape(3);
      m_Distort = 1;
      distort->EnableWindow(FALSE);
      m_Angle = 45, m_Rotation = 30, m_Percent = 25;
      break;
    case kWarpShape:
      if (changed) SelectShape(1);
      m_Distort = 0;
      distort->EnableWindow(FALSE);
      m_Angle = 45, m_Rotation = 30, m_Percent = 25;
      break;
    case kAlternateBaselineShape:
      if (changed) m_Chosen.ShowWindow(SW_HIDE);
      distort->EnableWindow(TRUE);
      m_Angle = 45, m_Rotation = 30;
      break;
    case kShearShape:
      if (changed) m_Chosen.ShowWindow(SW_HIDE);
      distort->EnableWindow(TRUE);
      m_Angle = 45, m_Rotation = 30, m_Percent = 25;
      break;
    case kAlternateShearRotateShape:
      if (changed) m_Chosen.ShowWindow(SW_HIDE);
      distort->EnableWindow(TRUE);
      m_Angle = 30, m_Percent = 25;
      break;
    default:
      if (changed) m_Chosen.ShowWindow(SW_HIDE);
      distort->EnableWindow(TRUE);
      m_Angle = 30, m_Rotation = 30, m_Percent = 25;
      break;
  }
  // The modes that get here give each hidden box a value in range; writing the members out
  // replaces bad text left in such a box, which would otherwise fail the next exchange.
  UpdateData(FALSE);
}

void CShapeTab::OnShapeButton(UINT id) {
  const int index = static_cast<int>(id) - kFirstShape;
  SelectShape(m_ShapeType == kFollowPathShape ? kFollowPathIds[index] : kWarpIds[index]);
  SetModified(TRUE);
}

void CShapeTab::OnDistort() {
  // Member and box are both set here, without reading the box, so they agree whether or not the
  // button checks itself.
  m_Distort = m_Distort != 0 ? 0 : 1;
  CheckDlgButton(kDistort, m_Distort);
  SetModified(TRUE);
}
