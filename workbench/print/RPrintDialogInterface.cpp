/*
 * Holds one replaceable factory and asks it for print dialogs; an empty factory is tested first,
 * since calling it would throw.
 */
#include "RPrintDialogInterface.h"

namespace {
YPrintDialogFactory& Factory() {
  static YPrintDialogFactory factory;
  return factory;
}
}  // namespace

void SetPrintDialogFactory(YPrintDialogFactory factory) { Factory() = std::move(factory); }

RPrintDialogInterface* CreatePrintDialogFor(UINT templateId, RPrintPrefs& prefs) {
  return Factory() ? Factory()(templateId, prefs) : nullptr;
}
