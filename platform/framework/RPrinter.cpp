/*
 * Describes one printer: its device data, the paper and orientation chosen for it, its calibration
 * and its job settings. DescribeFromDevice fills the device data from the system, and a name the
 * system doesn't know becomes a template that keeps only what was recorded. Choices of paper go
 * through PreferPaper, where job settings outrank the caller's wishes. Areas are stored for the
 * tall sheet in units of 1/1440 inch, turned for the wide one on request, and scaled to device
 * pixels only by GetBaseTransform.
 */
#include "RPrinter.h"

#include <algorithm>
#include <cstring>
#include <strings.h>

#include "PrinterDevice.h"
#include "RPrintManager.h"
#include "RPrinterDrawingSurface.h"

namespace {

constexpr long kDefaultMargin = 360;  // a quarter of an inch
constexpr int kPaperSizes = 6;

// An unknown size counts as Letter, so the result can index the six-entry tables without a further
// check.
int ValidPaper(int paperSize) { return paperSize >= 0 && paperSize < kPaperSizes ? paperSize : RPrinter::kLetter; }

// Turns a tall-sheet rectangle onto the wide sheet (a quarter turn to the left).
RRect<long> TurnWide(const RRect<long>& r, long tallWidth) {
  // The tall sheet's top edge becomes the wide sheet's left, and its right edge the top. On a
  // sheet 12240 wide, (100, 200, 12000, 15000) turns into (200, 240, 15000, 12140).
  return RRect<long>(r.top, tallWidth - r.right, r.bottom, tallWidth - r.left);
}

}  // namespace

namespace framework {

int16_t DevicePaperOf(int paperSize) {
  static constexpr int16_t kDevicePapers[kPaperSizes] = {DMPAPER_LETTER, DMPAPER_LEGAL,   DMPAPER_A4,
                                                         DMPAPER_B5,     DMPAPER_TABLOID, DMPAPER_A3};
  return kDevicePapers[ValidPaper(paperSize)];
}

// Replaces name, port, resolution and papers but leaves the chosen paper, orientation,
// calibration, job settings and template reason alone, so it can also refresh a printer in use.
void DescribeFromDevice(RPrinter& printer, const win::printers::PrinterInfo& info) {
  printer.fName = info.name.c_str();
  printer.fPort = info.port.c_str();
  printer.fDPI = info.dpi;
  printer.fPapers.clear();
  // Going by our sizes rather than the device's list stores the papers in ascending order, which
  // IsSimilar's entry-by-entry comparison and the printer record both rely on. Papers outside the
  // six are left out.
  for (int size = 0; size < kPaperSizes; ++size) {
    for (const win::printers::Paper& paper : info.papers) {
      if (paper.id != DevicePaperOf(size)) continue;
      const RECT& p = paper.printable;
      printer.fPapers.push_back({RPrinter::EPaperSize(size), RRect<long>(p.left, p.top, p.right, p.bottom)});
      // If the device's default is not one of the six sizes, fDefaultPaper keeps its former value.
      if (paper.id == info.defaultPaper) printer.fDefaultPaper = RPrinter::EPaperSize(size);
    }
  }
}

win::printers::DeviceModeWithChoices DeviceModeOf(const RPrinter& printer) {
  win::printers::DeviceModeWithChoices withChoices;
  DEVMODEA& mode = withChoices.mode;
  std::strncpy(reinterpret_cast<char*>(mode.dmDeviceName), printer.GetPrinterName(), CCHDEVICENAME - 1);
  mode.dmSize = sizeof(DEVMODEA);
  mode.dmFields = DM_PAPERSIZE | DM_ORIENTATION | DM_PRINTQUALITY;
  mode.dmPaperSize = DevicePaperOf(printer.GetPaperSize());
  mode.dmOrientation = printer.GetOrientation() == RPrinter::kWide ? DMORIENT_LANDSCAPE : DMORIENT_PORTRAIT;
  mode.dmPrintQuality = int16_t(printer.GetResolution());
  // The colour and two-sided choices lie right behind the DEVMODEA; dmDriverExtra gives the number
  // of those extra bytes.
  mode.dmDriverExtra = sizeof(win::printers::JobChoices);
  const RPrinter::RJobSettings& job = printer.GetJobSettings();
  // Zero means the user chose nothing: without the flag in dmFields the field is not put forward
  // as a request.
  if (job.color != 0) mode.dmFields |= DM_COLOR;
  if (job.duplex != 0) mode.dmFields |= DM_DUPLEX;
  withChoices.choices = {int16_t(job.color), int16_t(job.duplex)};
  return withChoices;
}

}  // namespace framework

RPrinter::RPrinter() : RPrinter(RMBCString(win::printers::kPdfPrinterName)) {}

bool RPrinter::PrintsBothSides() const {
  return !IsTemplate() && win::printers::PrintsBothSides(static_cast<const char*>(fName));
}

// A printer that can't be described still gets its name, so a later Refresh can look for it again.
RPrinter::RPrinter(const RMBCString& name) {
  win::printers::PrinterInfo info;
  if (win::printers::DescribePrinter(name.GetBuffer(), info)) {
    framework::DescribeFromDevice(*this, info);
  } else {
    fName = name;
    MakeTemplate(1);
  }
  fPaperSize = fDefaultPaper;
}

const RPrinter::RPaperEntry* RPrinter::FindPaper(int paperSize) const {
  for (const RPaperEntry& entry : fPapers) {
    if (entry.paperSize == paperSize) return &entry;
  }
  return nullptr;
}

RRect<long> RPrinter::CalcPaperRect(int paperSize, bool wide) const {
  // DevicePaperOf maps a size out of range to Letter, so there is a sheet for any number passed
  // in.
  const SIZE s = win::printers::PaperSize(framework::DevicePaperOf(paperSize));
  return wide ? RRect<long>(0, 0, s.cy, s.cx) : RRect<long>(0, 0, s.cx, s.cy);
}

RMBCString RPrinter::GetPaperName(int paperSize) {
  static const char* const kNames[kPaperSizes] = {"Letter", "Legal", "A4", "B5", "Tabloid", "A3"};
  return kNames[ValidPaper(paperSize)];
}

bool RPrinter::IsPaperSupported(int paperSize) const {
  return paperSize >= 0 && paperSize < kPaperSizes && FindPaper(paperSize) != nullptr;
}

// A paper the device doesn't list gets the whole sheet less a quarter inch on each side. The turn
// for wide comes last, since both the stored areas and this fallback are for the tall sheet.
RRect<long> RPrinter::GetPrintableArea(int paperSize, int orientation) const {
  const RRect<long> tallSheet = CalcPaperRect(paperSize, false);
  RRect<long> tall(kDefaultMargin, kDefaultMargin, tallSheet.right - kDefaultMargin, tallSheet.bottom - kDefaultMargin);
  if (const RPaperEntry* entry = FindPaper(ValidPaper(paperSize))) tall = entry->printable;
  return orientation != kTall ? TurnWide(tall, tallSheet.right) : tall;
}

RRect<long> RPrinter::GetAdjustedPrintableArea(int paperSize, int orientation) const {
  const RRect<long> nominal = GetPrintableArea(paperSize, orientation);
  const RCalibration& c = GetCalibration(orientation);
  // Positive calibration moves an edge inwards, negative outwards. With a nominal left of 360, a
  // value of 25 gives 385, while -400 gives -40, which the intersection with the sheet brings back
  // to 0.
  RRect<long> adjusted(nominal.left + c.left, nominal.top + c.top, nominal.right - c.right, nominal.bottom - c.bottom);
  RRect<long> onSheet;
  onSheet.IntersectRect(adjusted, CalcPaperRect(paperSize, orientation != kTall));
  // A calibration that leaves no area at all is ignored in favour of the nominal area.
  return onSheet.IsEmpty() ? nominal : onSheet;
}

// Returns the preference in force before the call, which RPreferPaperScope later puts back. The
// two pointers may be null; they receive what was really chosen, which can differ from what was
// asked.
RPrinter::RPaperPreference RPrinter::PreferPaper(int paperSize, int orientation, int* chosenPaper,
                                                 int* chosenOrientation) {
  const RPaperPreference previous{fPaperSize, fOrientation};
  // A job setting that is zero or more wins over the argument; a negative one leaves the argument
  // in force.
  if (fJobSettings.paperSize >= 0) paperSize = fJobSettings.paperSize;
  if (fJobSettings.orientation >= 0) orientation = fJobSettings.orientation;
  // A paper number out of range keeps the present paper, while the orientation still changes.
  if (paperSize >= 0 && paperSize < kPaperSizes) fPaperSize = EPaperSize(paperSize);
  fOrientation = orientation != 0 ? kWide : kTall;
  if (chosenPaper) *chosenPaper = fPaperSize;
  if (chosenOrientation) *chosenOrientation = fOrientation;
  return previous;
}

// Compares just the aspects named in the mask, so an empty mask matches any printer that isn't
// null. Names ignore case, ports do not.
bool RPrinter::IsSimilar(const RPrinter* other, uint32_t mask) const {
  if (!other) return false;
  if (other == this) return true;
  if ((mask & kPrinterSameName) && strcasecmp(fName, other->fName) != 0) return false;
  if ((mask & kPrinterSamePort) && fPort != other->fPort) return false;
  if ((mask & kPrinterSameResolution) && fDPI != other->fDPI) return false;
  auto samePapers = [&](bool withAreas) {
    if (fPapers.size() != other->fPapers.size()) return false;
    for (size_t i = 0; i < fPapers.size(); ++i) {
      if (fPapers[i].paperSize != other->fPapers[i].paperSize) return false;
      if (withAreas && fPapers[i].printable != other->fPapers[i].printable) return false;
    }
    return true;
  };
  if ((mask & kPrinterSamePapers) && !samePapers(false)) return false;
  if ((mask & kPrinterSamePrintableAreas) && !samePapers(true)) return false;
  if ((mask & kPrinterSamePreference) && (fPaperSize != other->fPaperSize || fOrientation != other->fOrientation)) {
    return false;
  }
  return true;
}

// Copies the device's side only; the chosen paper, orientation, calibration, job settings and
// template reason stay this printer's own.
void RPrinter::CopyDeviceFrom(const RPrinter& other) {
  fName = other.fName;
  fPort = other.fPort;
  fDPI = other.fDPI;
  fDefaultPaper = other.fDefaultPaper;
  fPapers = other.fPapers;
}

void RPrinter::SetJobSettings(const RJobSettings& settings) {
  fJobSettings = settings;
  // Running the present choice through PreferPaper again lets the new settings override it at
  // once.
  PreferPaper(fPaperSize, fOrientation);
}

bool RPrinter::Refresh(bool resetPreference, bool reloadCalibration) {
  win::printers::PrinterInfo info;
  const bool attached = win::printers::DescribePrinter(fName.GetBuffer(), info);
  if (attached) {
    framework::DescribeFromDevice(*this, info);
    // A template whose printer has come back becomes an ordinary printer again.
    fTemplateReason = 0;
  } else {
    MakeTemplate(1);
  }
  // Job settings still take precedence here, so the result need not be the default paper on a tall
  // sheet.
  if (resetPreference) PreferPaper(fDefaultPaper, kTall);
  if (reloadCalibration) RPrintManager::GetPrintManager().UpdatePrinterFromDatabase(this);
  return attached;
}

// Sends nothing to the device; it only tells whether the chosen paper is among those it lists.
bool RPrinter::ApplyPreference(bool, bool) { return IsPaperSupported(fPaperSize); }

// The caller owns the surface and gives it back through DestroyDrawingSurface.
RPrinterDrawingSurface* RPrinter::CreateDrawingSurface(RCancelPrintingSignal* cancel) {
  return new RPrinterDrawingSurface(*this, cancel);
}

void RPrinter::DestroyDrawingSurface(RDrawingSurface* surface) { delete surface; }

void RPrinter::GetBaseTransform(R2dTransform& transform, const RDrawingSurface* surface) const {
  // An open surface reports the device's actual resolution; without one the printer's recorded
  // value is used. At 600 dpi, 1440 units become 600 pixels.
  const RIntSize dpi = surface ? surface->GetDPI() : RIntSize(fDPI, fDPI);
  transform.PostScale(float(dpi.width) / 1440.0f, float(dpi.height) / 1440.0f);
}

void RPrinter::CalcOrientationTransform(int orientation, R2dTransform& transform, int) const {
  if ((orientation != 0 ? kWide : kTall) == fOrientation) return;
  // A point (x, y) of the other sheet, moved by (-A.top, A.right - S.width), lands at
  // (A.width - y, x) from the printable area's corner.
  const RRect<long> area = GetPrintableArea();
  // Each Pre step acts before those already in the transform, so the rotation added last is
  // applied first. With an area 11520 wide, (100, 200) becomes (-200, 100) and then (11320, 100).
  transform.PreTranslate(float(area.Width()), 0.0f);
  transform.PreMultiply(R2dTransform(0, 1, -1, 0, 0, 0));
}

// Holds a paper choice for the length of a block. A null printer makes both ends do nothing.
RPreferPaperScope::RPreferPaperScope(RPrinter* printer, int paperSize, int orientation) : fPrinter(printer) {
  if (fPrinter) fPrevious = fPrinter->PreferPaper(paperSize, orientation);
}

RPreferPaperScope::~RPreferPaperScope() {
  if (fPrinter) fPrinter->PreferPaper(fPrevious);
}
