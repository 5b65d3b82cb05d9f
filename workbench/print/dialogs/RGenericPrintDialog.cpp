/*
 * Holds the behaviour shared by the print dialogs: it binds the controls, lists the printers,
 * renders the preview and carries the dialog's values into the bound print settings. The generic
 * data exchange finishes in the virtual SetPrintPrefs, so a handler that calls UpdateData also
 * writes to the settings. Changes of printer, properties or merge list lead to UpdatePreview,
 * which runs another exchange before it renders. The bound settings may be null, which the methods
 * test before using them.
 */
#include "RGenericPrintDialog.h"

#include <cmath>
#include <cstdio>

#include "FrameworkUIHelpers.h"
#include "RAlert.h"
#include "RBitmapImage.h"
#include "RColor.h"
#include "RLabelFont.h"
#include "RPanel.h"
#include "RPreviewCtrl.h"
#include "RPrintManager.h"
#include "RPrintPrefs.h"
#include "RPrinter.h"
#include "RProject.h"
#include "RProjectDocument.h"
#include "RResourceManager.h"
#include "RSolidColor.h"
#include "RWaitCursor.h"
#include "ErrorCodes.h"
#include "StringIds.h"
#include "mfc/DataExchange.h"
#include "win/commctrl/bars.h"

namespace {

constexpr uint32_t kLabelScaledAlert = kStrLabelScaledAlert;
constexpr uint32_t kPanelsUnselectedAlert = kStrPanelsUnselectedAlert;
constexpr uint32_t kCloseString = kStrClosePrintDialog;
constexpr int kPrinterAdaptation = 0x28;
constexpr int kPrinterChangeReason = 4;
// Must stay in the order of the labels array in DoDataExchange, because the two are paired by
// index.
constexpr int kLabelIds[] = {1192, 1191, 1194, 2004};

RMBCString ResourceString(uint32_t id) { return RResourceManager::GetResourceManager().GetResourceString(id); }

// Halves move away from zero: 98.5 gives 99 and -2.5 gives -3.
int32_t RoundHalfAway(double value) {
  return static_cast<int32_t>(value < 0 ? std::ceil(value - 0.5) : std::floor(value + 0.5));
}

}  // namespace

BEGIN_MESSAGE_MAP(RGenericPrintDialog, RBitmapBackDlg)
  ON_CBN_SELCHANGE(RGenericPrintDialog::kPrinterListId, &RGenericPrintDialog::OnPrinterChanged)
  ON_BN_CLICKED(RGenericPrintDialog::kPropertiesId, &RGenericPrintDialog::OnProperties)
  ON_NOTIFY(UDN_DELTAPOS, RGenericPrintDialog::kCopiesSpinId, &RGenericPrintDialog::OnCopiesSpin)
  ON_BN_CLICKED(RMergeChoiceButton::kId, &RGenericPrintDialog::OnEditMergeList)
END_MESSAGE_MAP()

RGenericPrintDialog::RGenericPrintDialog(UINT templateId, RProject& project, RPrintPrefs& prefs)
    : RBitmapBackDlg(templateId, 10004, nullptr), m_Project(project), m_pPrintPrefs(&prefs) {}

// Defined here because the header only forward-declares RBitmapImage, and the unique_ptr needs the
// complete type to delete it.
RGenericPrintDialog::~RGenericPrintDialog() = default;

// Null detaches the dialog from its settings. Otherwise the copy count already in the settings is
// overwritten, on the first exchange with the dialog's initial 1.
void RGenericPrintDialog::SetPrintPrefs(RPrintPrefs* prefs) {
  m_pPrintPrefs = prefs;
  if (prefs == nullptr) return;
  prefs->m_Copies = m_Copies;
  prefs->m_fColoringBook = m_fColoringBook;
}

void RGenericPrintDialog::StorePrintPrefs(RPrintPrefs& prefs) {
  prefs.m_Copies = m_Copies;
  prefs.m_fColoringBook = m_fColoringBook;
}

// Gives a default rectangle while the dialog has no preview control or the control has no window
// yet.
RIntRect RGenericPrintDialog::GetPreviewArea() {
  RPreviewCtrl* preview = GetPreviewCtrl();
  if (preview == nullptr || preview->GetSafeHwnd() == nullptr) return RIntRect();
  CRect client;
  preview->GetClientRect(&client);
  return RIntRect(client.left, client.top, client.right, client.bottom);
}

void RGenericPrintDialog::DoDataExchange(CDataExchange* dx) {
  RBitmapBackDlg::DoDataExchange(dx);
  DDX_Control(dx, kCopiesSpinId, m_CopiesSpin);
  DDX_Control(dx, kPrinterListId, m_PrinterList);
  DDX_Text(dx, kCopiesEditId, m_Copies);
  // Has to follow the DDX_Text of the same field directly. On saving, a count such as 0 or 201
  // aborts the exchange, so UpdateData returns FALSE and the settings at the end are not written.
  DDV_MinMaxInt(dx, m_Copies, kMinCopies, kMaxCopies);
  if (RPreviewCtrl* preview = GetPreviewCtrl()) DDX_Control(dx, kPreviewId, *preview);
  RBitmapStatic* labels[] = {&m_PrinterNameLabel, &m_PageSetupLabel, &m_PreviewLabel, &m_CopiesLabel};
  for (int i = 0; i < 4; ++i) DDX_Control(dx, kLabelIds[i], *labels[i]);
  DDX_Control(dx, IDOK, m_PrintButton);
  DDX_Control(dx, kPropertiesId, m_PropertiesButton);
  DDX_Control(dx, IDCANCEL, m_CancelButton);
  // The call is virtual and runs before the DDX calls that a derived DoDataExchange makes after
  // this one. An override therefore sees the derived members as they were before this exchange.
  SetPrintPrefs(m_pPrintPrefs);
}

// Does nothing until OnInitDialog has created the font, or when the template lacks the control.
void RGenericPrintDialog::UseTextFont(int controlId) {
  if (CWnd* control = GetDlgItem(controlId); control != nullptr && m_TextFont.GetSafeHandle() != nullptr) {
    control->SetFont(&m_TextFont);
  }
}

// The order matters: the font must exist before the labels take it, and the printer list comes
// after the controls are bound because filling it also renders the first preview.
BOOL RGenericPrintDialog::OnInitDialog() {
  RBitmapBackDlg::OnInitDialog();
  framework::CreateLabelFont(m_TextFont);
  for (int id : kLabelIds) UseTextFont(id);
  m_PrintButton.LoadBitmaps(22230, 22228, 22229, -1, -1);
  m_PropertiesButton.LoadBitmaps(22233, 22231, 22232, -1, -1);
  m_CancelButton.LoadBitmaps(22209, 22207, 22208, -1, -1);
  m_MergeChoice.Place(*this, m_Project);
  FillPrinterList();
  ShowPanelWarnings();
  return TRUE;
}

void RGenericPrintDialog::ShowPanelWarnings() {
  RPanel* panel = m_Project.GetCurrentPanel();
  if (panel == nullptr) return;
  // A smallest scale of 0.985 is reported as 99 percent, while 0.995 is above the limit and raises
  // no alert.
  if (panel->GetLabelFlag() && panel->GetMinScale() <= 0.99f) {
    const RMBCString format = ResourceString(kLabelScaledAlert);
    char text[1024];
    std::snprintf(text, sizeof text, format.GetBuffer(), RoundHalfAway(panel->GetMinScale() * 100.0));
    RAlert().AlertUser(RMBCString(text));
  }
  if (panel->GetFlag()) RAlert().AlertUser(kPanelsUnselectedAlert);
  // Both flags are cleared after the alerts, so opening the dialog again stays quiet until
  // something sets them anew.
  panel->SetLabelFlag(false);
  panel->SetFlag(false);
}

void RGenericPrintDialog::FillPrinterList() {
  RProjectDocument* document = m_Project.GetDocument();
  // The document's printer replaces the one in the settings first, so that the selection below
  // shows the printer the document uses.
  if (document != nullptr && m_pPrintPrefs != nullptr) m_pPrintPrefs->m_pPrinter = document->GetPrinter();
  RPrintManager& printers = RPrintManager::GetPrintManager();
  if (m_PrinterList.GetSafeHwnd() != nullptr) {
    m_PrinterList.ResetContent();
    // List positions double as collection indexes in OnPrinterChanged and OnProperties, so the
    // entries must keep the collection's order.
    for (RPrinter* printer : printers.GetPrinterCollection()) m_PrinterList.AddString(printer->GetPrinterName().GetBuffer());
    // An index of -1 leaves the list without a selection.
    m_PrinterList.SetCurSel(m_pPrintPrefs != nullptr ? printers.GetPrinterIndex(m_pPrintPrefs->m_pPrinter) : -1);
  }
  UpdatePreview(false);
  UpdatePrintButton();
}

// A missing printer does not block printing here, but a template printer does, as does a project
// without a document.
void RGenericPrintDialog::UpdatePrintButton() {
  m_fMerge = m_pPrintPrefs != nullptr && m_pPrintPrefs->m_MergeKind != 0;
  const RPrinter* printer = m_pPrintPrefs != nullptr ? m_pPrintPrefs->m_pPrinter : nullptr;
  const bool canPrint = m_Project.CanPrint() && m_Project.GetDocument() != nullptr &&
                        (printer == nullptr || !printer->IsTemplate());
  if (m_PrintButton.GetSafeHwnd() != nullptr) m_PrintButton.EnableWindow(canPrint);
}

void RGenericPrintDialog::RenameCancelToClose() {
  if (m_CancelButton.GetSafeHwnd() != nullptr) m_CancelButton.SetWindowText(ResourceString(kCloseString).GetBuffer());
}

void RGenericPrintDialog::OnPrinterChanged() {
  RWaitCursor wait;
  // The dialog's values are saved before the printer changes. If the copy count is invalid, saving
  // is skipped but the change of printer still goes ahead.
  if (UpdateData(TRUE) && m_pPrintPrefs != nullptr) StorePrintPrefs(*m_pPrintPrefs);
  RPrintManager& printers = RPrintManager::GetPrintManager();
  printers.SetDefaultPrinter(m_PrinterList.GetCurSel());
  if (RProjectDocument* document = m_Project.GetDocument()) {
    // The document adapts here, which is why UpdatePreview is called with false below and does not
    // adapt it a second time.
    document->UpdateForPrinter(printers.GetDefaultPrinter(), kPrinterAdaptation);
  }
  if (m_pPrintPrefs != nullptr) m_pPrintPrefs->m_pPrinter = printers.GetDefaultPrinter();
  ApplyPaper();
  UpdatePreview(false);
  RenameCancelToClose();
  UpdatePrintButton();
}

void RGenericPrintDialog::OnProperties() {
  if (m_pPrintPrefs == nullptr) return;
  // The printer the list shows, which the project is laid out on.
  RPrinter* shown = m_pPrintPrefs->m_pPrinter;
  // With no selection the index is -1, which matches no printer in the loop, so the settings' own
  // printer stays the one shown.
  const int index = m_PrinterList.GetSafeHwnd() != nullptr ? m_PrinterList.GetCurSel() : -1;
  int i = 0;
  for (RPrinter* printer : RPrintManager::GetPrintManager().GetPrinterCollection()) {
    if (i++ == index) shown = printer;
  }
  // When the properties window reports no change, the project, the settings and the preview are
  // left alone.
  if (shown == nullptr || !shown->ShowPropertiesWindow(GetSafeHwnd())) return;
  m_Project.PrinterChanged(shown, kPrinterChangeReason);
  m_pPrintPrefs->m_pPrinter = shown;
  UpdatePreview(false);
}

void RGenericPrintDialog::OnCopiesSpin(NMHDR* header, LRESULT* result) {
  *result = 0;
  // Takes up a number typed by hand before stepping from it: with 12 in the field, a negative
  // delta gives 13. An invalid entry stops here and stays in the field.
  if (!UpdateData(TRUE)) return;
  const auto* step = reinterpret_cast<const NMUPDOWN*>(header);
  // Moves by one per notification whatever the size of the delta, and stays put at either limit.
  if (step->iDelta < 0 && m_Copies < kMaxCopies) ++m_Copies;
  if (step->iDelta > 0 && m_Copies > kMinCopies) --m_Copies;
  // Puts the new count in the edit field and, as this exchange also ends in SetPrintPrefs, in the
  // settings.
  UpdateData(FALSE);
}

void RGenericPrintDialog::OnEditMergeList() {
  if (m_MergeChoice.EditList(m_Project)) UpdatePreview(false);
}

// The project's paper and orientation are the starting values and stand unchanged when there is no
// printer to consult.
void RGenericPrintDialog::ChoosePaper(int& paper, int& orientation) {
  paper = m_Project.GetPaperSize();
  orientation = m_Project.GetOrientation();
  RPrinter* printer = m_pPrintPrefs != nullptr ? m_pPrintPrefs->m_pPrinter : nullptr;
  if (printer != nullptr) printer->PreferPaper(paper, orientation, &paper, &orientation);
}

void RGenericPrintDialog::ApplyPaper() {
  int paper = 0, orientation = 0;
  ChoosePaper(paper, orientation);
}

// Clears the old picture, saves the project's settings, exchanges the dialog's values and renders
// at the size of the preview area. Without bound settings it stops after clearing, with drawing
// still disabled.
void RGenericPrintDialog::UpdatePreview(bool printerChanged) {
  RWaitCursor wait;
  const RIntRect area = GetPreviewArea();
  RPreviewCtrl* preview = GetPreviewCtrl();
  if (preview != nullptr) {
    // The control was given a bare pointer to the bitmap, so it must drop it before the reset
    // below deletes the bitmap.
    preview->SetPreviewBitmap(nullptr, false);
    preview->DisableDrawing();
  }
  m_pPreviewBitmap.reset();
  if (m_pPrintPrefs == nullptr) return;

  RPrintPrefs saved(*m_pPrintPrefs);
  m_Project.GetPrintPrefsCopy(saved);
  // The destructor puts the settings back on every way out, including after an exception. It must
  // be declared after the saved copy, so that it runs while that copy still exists.
  struct RestoreSettings {
    RProject& project;
    RPrintPrefs& saved;
    ~RestoreSettings() { project.SetPrintPrefsFrom(saved); }
  } restore{m_Project, saved};

  bool failed = false;
  try {
    // Runs after the copy was taken, so what the exchange writes into the project's settings lasts
    // only for the rendering.
    UpdateData(TRUE);
    if (printerChanged) {
      if (RProjectDocument* document = m_Project.GetDocument()) {
        document->UpdateForPrinter(RPrintManager::GetPrintManager().GetDefaultPrinter(), kPrinterAdaptation);
      }
    }
    // Screens of 8 bits or fewer get an 8-bit bitmap; a 16-bit or 32-bit screen gets 24 bits.
    const int depth = GetScreenColorDepth() > 8 ? 24 : 8;
    m_pPreviewBitmap.reset(
        m_Project.CreatePreviewBitmap(RIntSize(area.Width(), area.Height()), RColor(RSolidColor(kWhite)), depth));
  } catch (YException code) {
    failed = true;
    ReportException(code);
  } catch (...) {
    // Any other failure is reported; the preview stays blank.
    failed = true;
    ReportException(kErrUnknownException);
  }
  if (preview == nullptr) return;
  if (m_pPreviewBitmap != nullptr) {
    preview->EnableDrawing();
    preview->SetPreviewBitmap(m_pPreviewBitmap.get(), false);
    preview->Invalidate();
  } else if (failed) {
    // A failed rendering leaves the control drawing again, without a picture.
    preview->EnableDrawing();
  }
}
