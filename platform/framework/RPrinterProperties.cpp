// The printer's own properties window.
#include "RPrinter.h"

bool RPrinter::ShowPropertiesWindow(HWND) { return false; }
