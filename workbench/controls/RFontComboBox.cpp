/*
 * Lists the installed fonts, each name drawn as a sample taken from a strip that is shared between
 * font boxes and filled by a worker. Initialize fills the list, agrees on a row height with the
 * strip and may start the worker; DrawItem copies rows from the strip and renders a sample itself
 * where a row cannot be copied. Strip rows are addressed by list index, so RefreshFontList must
 * stop the worker and discard the rows before it changes the list.
 */
#include "RFontComboBox.h"

#include <cstring>

#include "CommandIds.h"
#include "ParseAndPutInComboBox.h"
#include "RAlert.h"
#include "RApplication.h"
#include "RApplicationGlobals.h"
#include "RFontSampleStrip.h"
#include "RScopedDrawing.h"
#include "RSettingsInterface.h"
#include "RShellViewTarget.h"
#include "mfc/CGdiObject.h"

namespace {

// Not owned; the destructor clears it when the registered box goes, so that it never points to a
// destroyed one.
RFontComboBox* gSecondFontCombo = nullptr;

RMBCString FontList() {
  // With no application globals the list is empty rather than an error.
  RApplicationGlobals* globals = RApplication::GetApplicationGlobals();
  return globals ? globals->m_FontList : RMBCString();
}

}  // namespace

RFontComboBox::RFontComboBox(bool ownsCache) : m_OwnsCache(ownsCache ? 1 : 0) { m_CommandId = kCmdBarFontName; }

RFontComboBox::~RFontComboBox() {
  RFontSampleStrip& strip = RFontSampleStrip::Get();
  // The worker this box started is stopped before the strip may be deleted and before the box
  // itself is gone.
  if (m_WorkerStarted) strip.StopWorkerStartedBy(this);
  if (m_OwnsCache) strip.DeleteStrip();
  if (gSecondFontCombo == this) gSecondFontCombo = nullptr;
}

void RFontComboBox::SetSecondFontCombo(RFontComboBox* combo) { gSecondFontCombo = combo; }
RFontComboBox* RFontComboBox::GetSecondFontCombo() { return gSecondFontCombo; }

bool RFontComboBox::Initialize() {
  try {
    if (!RCalimorComboBox::Initialize()) return false;
    ParseAndPutInComboBox(*this, FontList());
    const int listHeight = static_cast<int>(SendMessage(CB_GETITEMHEIGHT, 0, 0));
    // A quarter more room than the default row: 16 becomes 20, and 17 gives 21.25, cut to 21.
    const auto height = static_cast<int32_t>(listHeight * 1.25);
    RFontSampleStrip& strip = RFontSampleStrip::Get();
    // A strip being drawn keeps its height; this combo then draws at that height.
    strip.SetItemHeight(height);
    // The height is read back from the strip, as the one asked for may not have been taken.
    SendMessage(CB_SETITEMHEIGHT, 0, strip.GetItemHeight() & 0xFFFF);
    // Created once, so a second call of Initialize reuses the DC.
    if (!m_MemoryDC.GetSafeHdc() && !m_MemoryDC.CreateCompatibleDC(nullptr)) return false;
    m_SampleFont = LOGFONT{};
    m_SampleFont.lfHeight = strip.GetItemHeight();
    m_SampleFont.lfWeight = FW_NORMAL;
    m_SampleFont.lfCharSet = DEFAULT_CHARSET;
    // A box that does not own the cache starts a worker just when there is no strip yet. The
    // earlier flag is kept if this start fails, so the destructor still stops a worker started
    // before.
    if (m_OwnsCache || !strip.HasStrip()) m_WorkerStarted = strip.StartWorker(this) || m_WorkerStarted;
    return true;
  } catch (...) {
    // A box whose sample strip cannot start lists the names without samples.
    return false;
  }
}

// Left empty because Initialize sets the row height by message.
void RFontComboBox::MeasureItem(LPMEASUREITEMSTRUCT) {}

void RFontComboBox::UpdateFromSelection() { RCalimorComboBox::UpdateFromSelection(); }

void RFontComboBox::DrawItem(LPDRAWITEMSTRUCT drawItem) {
  if (drawItem->itemID == static_cast<UINT>(-1)) return;
  CDC* dc = CDC::FromHandle(drawItem->hDC);
  const CRect rect(drawItem->rcItem);
  const int index = static_cast<int>(drawItem->itemID);
  CString name;
  GetLBText(index, name);
  // The closed box's own field shows the plain name in the box's font; samples are for the dropped
  // list.
  if (drawItem->itemState & ODS_COMBOBOXEDIT) {
    CFont* font = GetFont();
    RSelectObject selected(*dc, font != nullptr ? font->GetSafeHandle() : nullptr);
    dc->TextOut(rect.left, rect.top, name);
    return;
  }
  const bool selected = (drawItem->itemState & ODS_SELECTED) != 0;
  COLORREF oldText = 0, oldBack = 0;
  if (selected) {
    oldText = dc->SetTextColor(::GetSysColor(COLOR_HIGHLIGHTTEXT));
    oldBack = dc->SetBkColor(::GetSysColor(COLOR_HIGHLIGHT));
  }
  RFontSampleStrip& strip = RFontSampleStrip::Get();
  // Falls back to rendering this one sample when the strip cannot supply the row.
  if (!strip.CopyRow(dc, rect.left, rect.top, index)) {
    CBitmap sample;
    if (RFontSampleStrip::RenderSingleSample(sample, m_MemoryDC, m_SampleFont, name)) {
      // Declared after `sample` and in an inner scope, so the bitmap is out of the memory DC
      // before it is destroyed.
      RSelectObject selected(m_MemoryDC, sample.GetSafeHandle());
      dc->BitBlt(rect.left, rect.top, strip.GetSampleWidth(), strip.GetItemHeight(), &m_MemoryDC, 0, 0, SRCCOPY);
    }
  }
  if (selected) {
    dc->SetTextColor(oldText);
    dc->SetBkColor(oldBack);
  }
}

void RFontComboBox::ShowValue(RInterface* settings) {
  auto* character = dynamic_cast<RCharacterSettingsInterface*>(settings);
  // The cast gives null both for a null argument and for settings of another kind; either way the
  // box is emptied and disabled.
  if (!character) {
    SetCurSel(-1);
    EnableWindow(FALSE);
    return;
  }
  EnableWindow(TRUE);
  RMBCString name;
  // Character settings without a font name to give: the box is blank but stays enabled, so a font
  // can still be chosen.
  if (!character->GetFontName(name)) {
    SetCurSel(-1);
    return;
  }
  // A font missing from the list is still shown, as text in the edit field without a selected
  // item.
  const int found = FindStringExact(-1, name);
  if (found != CB_ERR)
    SetCurSel(found);
  else
    SetWindowText(name);
}

void RFontComboBox::ApplyValue(uint32_t flags) {
  // A box that does not own the cache shows the font but does not apply one.
  if (!m_OwnsCache) return;
  const CString text = GetValueText(flags);
  if (text.IsEmpty()) return;
  // A name that is not in the list is reported and goes no further, so the view keeps its font.
  if (FindStringExact(-1, text) == CB_ERR) {
    RAlert().InformUser(RAlert::FormatAlertString(kFontMissingString, static_cast<const char*>(text)));
    return;
  }
  if (RShellViewTarget* view = GetTargetView()) view->ApplyFontName(RMBCString(static_cast<const char*>(text)));
}

void RFontComboBox::RefreshFontList() {
  RFontSampleStrip& strip = RFontSampleStrip::Get();
  // The worker goes before the list changes: its rows would no longer match the items.
  strip.StopWorker();
  strip.ForgetRows();
  if (RApplicationGlobals* globals = RApplication::GetApplicationGlobals()) globals->BuildFontList();
  ParseAndPutInComboBox(*this, FontList());
  // The other box is refreshed through its parent, by a posted message that is handled after this
  // method has returned. The comparison keeps a registered box from notifying its own parent.
  if (gSecondFontCombo && gSecondFontCombo != this)
    if (CWnd* parent = gSecondFontCombo->GetParent()) parent->PostMessage(WM_FONTCHANGE, 0, 0);
  // Started last, when the list holds the items that the new rows must match.
  m_WorkerStarted = strip.StartWorker(this) || m_WorkerStarted;
}
