// The seam between the drawing area and the printers: the drawing area makes printer
// device contexts and their page pixels, a printer device takes the pages.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "win/base.h"
#include "win/gdi/shading.h"
#include "win/printing.h"

typedef struct _cairo cairo_t;

namespace win::detail {

// One page, in device pixels at `dpi`: the whole sheet and its printable part.
struct PageGeometry {
  int dpi = 300;
  SIZE sheet{0, 0};
  RECT printable{0, 0, 0, 0};
};

// What was drawn on a page, in drawing order and device pixels, for the drawing calls
// that a vector says exactly: filled polygons, lines, pictures, text and shadings. A page that
// some other call painted on (raster operations, hatched brushes, dashed pens) is a
// picture: `pictureOnly` is set and its text items are only its text layer.
struct PageItem {
  enum class Kind { fill, stroke, image, text, shading };
  Kind kind = Kind::fill;
  std::vector<RECT> clip;  // the drawable area when it was drawn
  COLORREF color = 0;
  // fill and shading: polygons (`counts` points each), winding or alternate; stroke:
  // one line.
  std::vector<POINT> points;
  std::vector<int> counts;
  bool winding = false;
  bool closed = false;
  int width = 1;
  // image: 0x00RRGGBB words, rows top-down, drawn into `destination`; with `alpha`,
  // 0xAARRGGBB words whose colours are premultiplied by their opacity.
  std::vector<uint32_t> pixels;
  bool alpha = false;
  int imageWidth = 0;
  int imageHeight = 0;
  RECT destination{0, 0, 0, 0};
  // text: a line from `x` on its baseline, stretched to `width`, or with each
  // character's advance when `advances` has one per character.
  std::string utf8;
  std::vector<int> advances;
  std::string family;  // as fontconfig names it
  bool bold = false;
  bool italic = false;
  int x = 0;
  int baseline = 0;
  int size = 0;  // em height
  // The line's direction, tenths of a degree counter-clockwise from the x axis, about
  // its start (x, baseline).
  int escapement = 0;
  // shading: its frame in device pixels.
  Shading shading;
};

// A fill or shading item's polygons as the path, with its fill rule.
void AddPolygons(cairo_t* cr, const PageItem& item);
// Paints a shading item's polygons, clipped as the caller set, in device pixels.
void DrawShading(cairo_t* cr, const PageItem& item);

struct PageContent {
  const uint32_t* pixels = nullptr;  // the printable part: 0x00RRGGBB words, rows top-down
  int width = 0;
  int height = 0;
  int stride = 0;
  const std::vector<PageItem>* items = nullptr;
  bool pictureOnly = true;
};

// A job of one printer context. Calls come in the order of the spool calls; any
// failure leaves the job to be aborted.
class PrinterDevice {
 public:
  virtual ~PrinterDevice() = default;
  virtual PageGeometry Geometry() const = 0;
  // `name` and `output` are Windows-1252; `output` may be empty.
  virtual bool StartDoc(const std::string& name, const std::string& output) = 0;
  virtual bool EndPage(const PageContent& page) = 0;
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
