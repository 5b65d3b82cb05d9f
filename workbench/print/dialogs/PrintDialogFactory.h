// Makes the print dialog of a dialog template for a project, and installs that as the
// print settings' dialog factory.
#pragma once

#include "win/base.h"

class RGenericPrintDialog;
class RPrintPrefs;
class RProject;

// The dialog bound to `prefs`; null for a template that is no print dialog. The caller
// owns it.
RGenericPrintDialog* CreateProjectPrintDialog(UINT templateId, RProject& project, RPrintPrefs& prefs);
void InstallPrintDialogs();
