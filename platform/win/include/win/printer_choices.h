// What a printer offers besides its papers, and what a job asks of it: colour and
// two-sided printing. The choices of a job follow its DEVMODE as the printer area's
// own part (dmDriverExtra bytes), so that CreateDC takes them with paper and
// orientation.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "win/printing.h"

#define DM_COLOR 0x00000800
#define DM_DUPLEX 0x00001000

#define DMCOLOR_MONOCHROME 1
#define DMCOLOR_COLOR 2

#define DMDUP_SIMPLEX 1
#define DMDUP_VERTICAL 2  // turned on the long edge of a tall sheet
#define DMDUP_HORIZONTAL 3

namespace win::printers {

// 0: the printer's default.
struct JobChoices {
  int16_t color = 0;   // DMCOLOR_*
  int16_t duplex = 0;  // DMDUP_*
};

// A DEVMODE with the job's choices after it: dmDriverExtra is sizeof(JobChoices).
struct DeviceModeWithChoices {
  DEVMODEA mode{};
  JobChoices choices;
};

// The job choices following `mode`, when it carries them.
JobChoices JobChoicesOf(const DEVMODEA* mode);

// The colour and two-sided choices a printer offers, its default first; a list is
// empty when the printer offers no choice there ("PDF" offers none).
struct PrinterChoices {
  std::vector<int16_t> colors;
  std::vector<int16_t> duplexes;
};
// False when there is no such printer.
bool DescribePrinterChoices(const std::string& name, PrinterChoices& out);

}  // namespace win::printers
