// The seam between the drawing area and the printers: the drawing area makes printer
// device contexts and their page pixels, a printer device takes the pages.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "win/base.h"
#include "win/printing.h"

namespace win::detail {

// One page, in device pixels at `dpi`: the whole sheet and its printable part.
struct PageGeometry {
  int dpi = 300;
  SIZE sheet{0, 0};
  RECT printable{0, 0, 0, 0};
};

// A line of text as it was drawn on the page, in device pixels, for the document's
// text layer (search and copy); the pixels already show it.
struct PageText {
  std::string utf8;
  std::string family;  // as fontconfig names it
  int x = 0;
  int baseline = 0;
  int size = 0;   // em height
  int width = 0;  // advance of the whole line
};

// A job of one printer context. Calls come in the order of the spool calls; any
// failure leaves the job to be aborted.
class PrinterDevice {
 public:
  virtual ~PrinterDevice() = default;
  virtual PageGeometry Geometry() const = 0;
  // `name` and `output` are Windows-1252; `output` may be empty.
  virtual bool StartDoc(const std::string& name, const std::string& output) = 0;
  // The printable part of the page: 32-bit words 0x00RRGGBB, rows top-down, and the
  // text drawn on it.
  virtual bool EndPage(const uint32_t* pixels, int width, int height, int stride,
                       const std::vector<PageText>& text) = 0;
  virtual bool EndDoc() = 0;
  virtual void AbortDoc() = 0;
};

// Opens the printer `device` (Windows-1252) with the paper and orientation of `mode`
// (its defaults when null); nullptr when there is no such printer.
using PrinterDeviceOpener = std::unique_ptr<PrinterDevice> (*)(const char* device, const DEVMODEA* mode);

// Installed once by the printer area when it is loaded; without it CreateDC knows the
// display only.
void SetPrinterDeviceOpener(PrinterDeviceOpener opener);
PrinterDeviceOpener GetPrinterDeviceOpener();

}  // namespace win::detail
