/*
 * Connects each kind of preferences to its dialog: every override passes its class's template
 * number and the object itself to CreatePrintDialogFor. The base RunPrintDialog calls these
 * overrides, runs the dialog returned and deletes it. The test page has no override here, as it
 * replaces RunPrintDialog itself.
 */
#include "RPrintPrefsKinds.h"

#include "RPrintDialogInterface.h"

// The same name gives a different number in each class, since it is looked up there first: 1510
// here, 1509 for signs.
RPrintDialogInterface* RLabelPrintPrefs::CreatePrintDialog() { return CreatePrintDialogFor(kDialogTemplate, *this); }
RPrintDialogInterface* RSignPrintPrefs::CreatePrintDialog() { return CreatePrintDialogFor(kDialogTemplate, *this); }
RPrintDialogInterface* RCertificatePrintPrefs::CreatePrintDialog() {
  return CreatePrintDialogFor(kDialogTemplate, *this);
}
RPrintDialogInterface* RCalendarPrintPrefs::CreatePrintDialog() { return CreatePrintDialogFor(kDialogTemplate, *this); }
RPrintDialogInterface* RLetterheadPrintPrefs::CreatePrintDialog() {
  return CreatePrintDialogFor(kDialogTemplate, *this);
}
RPrintDialogInterface* RHalfPageCardPrintPrefs::CreatePrintDialog() {
  return CreatePrintDialogFor(kDialogTemplate, *this);
}
RPrintDialogInterface* RBusinessCardPrintPrefs::CreatePrintDialog() {
  return CreatePrintDialogFor(kDialogTemplate, *this);
}
RPrintDialogInterface* RPostCardPrintPrefs::CreatePrintDialog() { return CreatePrintDialogFor(kDialogTemplate, *this); }
RPrintDialogInterface* RPhotoPrintPrefs::CreatePrintDialog() { return CreatePrintDialogFor(kDialogTemplate, *this); }
RPrintDialogInterface* REnvelopePrintPrefs::CreatePrintDialog() { return CreatePrintDialogFor(kDialogTemplate, *this); }
RPrintDialogInterface* RStatementPrintPrefs::CreatePrintDialog() {
  return CreatePrintDialogFor(kDialogTemplate, *this);
}
RPrintDialogInterface* RBannerPrintPrefs::CreatePrintDialog() { return CreatePrintDialogFor(kDialogTemplate, *this); }
