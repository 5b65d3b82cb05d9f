/*
 * Turns a dialog template id into a new print dialog bound to the print settings.
 * InstallPrintDialogs must run before the print settings can reach these dialogs; the function it
 * registers finds the project through the settings' RProjectPrintSource and hands over to
 * CreateProjectPrintDialog.
 */
#include "PrintDialogFactory.h"

#include "RFeedPrintDialogs.h"
#include "RPagePrintDialogs.h"
#include "RPrintPrefs.h"
#include "RProjectPrintSource.h"
#include "RSheetPrintDialogs.h"

namespace {

// A new dialog class needs a case here, or its template gives null. The kTemplate values must
// differ, since equal case labels do not compile.
RGenericPrintDialog* MakeDialog(UINT templateId, RProject& project, RPrintPrefs& prefs) {
  switch (templateId) {
    case RSignPrintDialog::kTemplate: return new RSignPrintDialog(project, prefs);
    case RLabelPrintDialog::kTemplate: return new RLabelPrintDialog(project, prefs);
    case RCertificatePrintDialog::kTemplate: return new RCertificatePrintDialog(project, prefs);
    case RCalendarPrintDialog::kTemplate: return new RCalendarPrintDialog(project, prefs);
    case RLetterheadPrintDialog::kTemplate: return new RLetterheadPrintDialog(project, prefs);
    case RHalfPageCardPrintDialog::kTemplate: return new RHalfPageCardPrintDialog(project, prefs);
    case RBusinessCardPrintDialog::kTemplate: return new RBusinessCardPrintDialog(project, prefs);
    case RPostCardPrintDialog::kTemplate: return new RPostCardPrintDialog(project, prefs);
    case REnvelopePrintDialog::kTemplate: return new REnvelopePrintDialog(project, prefs);
    case RBannerPrintDialog::kTemplate: return new RBannerPrintDialog(project, prefs);
    case RPhotoPrintDialog::kTemplate: return new RPhotoPrintDialog(project, prefs);
    case RStatementPrintDialog::kTemplate: return new RStatementPrintDialog(project, prefs);
    default: return nullptr;
  }
}

}  // namespace

RGenericPrintDialog* CreateProjectPrintDialog(UINT templateId, RProject& project, RPrintPrefs& prefs) {
  RGenericPrintDialog* dialog = MakeDialog(templateId, project, prefs);
  // Binding follows construction, when a virtual call reaches the most derived class; from a base
  // constructor it would not.
  if (dialog != nullptr) dialog->SetPrintPrefs(&prefs);
  return dialog;
}

void InstallPrintDialogs() {
  SetPrintDialogFactory([](UINT templateId, RPrintPrefs& prefs) -> RPrintDialogInterface* {
    // The settings may point to no project or to another kind of printable project; the cast then
    // gives null and no dialog is made.
    auto* source = dynamic_cast<RProjectPrintSource*>(prefs.m_pProject);
    return source != nullptr ? CreateProjectPrintDialog(templateId, source->GetProject(), prefs) : nullptr;
  });
}
