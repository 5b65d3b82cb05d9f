// How the framework's printers meet the printers of the system.
#pragma once

#include "RPrinter.h"
#include "win/printer_choices.h"
#include "win/printers.h"
#include "win/printing.h"

namespace framework {

int16_t DevicePaperOf(int paperSize);
// A printer's papers, areas and defaults from the system's description.
void DescribeFromDevice(RPrinter& printer, const win::printers::PrinterInfo& info);
// The DEVMODE that asks a printer for its preferred paper and orientation, with the
// colour and sides chosen for its jobs.
win::printers::DeviceModeWithChoices DeviceModeOf(const RPrinter& printer);

}  // namespace framework
