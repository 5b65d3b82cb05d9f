// The printer database: one registry key per printer below the program's key, one
// value per orientation ("Tall", "Wide") holding "left,top,right,bottom" of the
// calibration in local units.
#include <algorithm>
#include <cstdio>

#include "RConfiguration.h"
#include "RPrintManager.h"

namespace {

constexpr long kNominalBox = 17;
constexpr int32_t kCalibrationLimit = 2500;
const char* const kOrientationValues[2] = {"Tall", "Wide"};

RMBCString DatabaseKey(const RPrinter& printer) {
  RMBCString key = RMBCString(RCalimorConfiguration::kKeyName) + "\\Printers\\";
  for (const char* c = printer.GetPrinterName(); *c; ++c) key += RCharacter(*c == '\\' ? '_' : *c);
  return key;
}

int32_t Clamped(long value) { return int32_t(std::clamp<long>(value, -kCalibrationLimit, kCalibrationLimit)); }

}  // namespace

void RPrintManager::UpdatePrinterFromDatabase(RPrinter* printer) {
  if (!printer) return;
  TConfiguration<RTopLevelConfiguration> database(DatabaseKey(*printer), TConfiguration<RTopLevelConfiguration>::kReadOnly);
  for (int orientation = 0; orientation < 2; ++orientation) {
    RPrinter::RCalibration calibration;
    RMBCString stored;
    long l = 0, t = 0, r = 0, b = 0;
    char extra = 0;
    if (database.GetStringValue(kOrientationValues[orientation], stored) &&
        std::sscanf(stored, "%ld,%ld,%ld,%ld%c", &l, &t, &r, &b, &extra) == 4) {
      calibration = {Clamped(l), Clamped(t), Clamped(r), Clamped(b)};
    }
    printer->SetCalibration(orientation, calibration);
  }
}

void RPrintManager::UpdatePrinterFromDatabase(RPrinter* printer, const RRect<long>& printableArea) {
  if (!printer) return;
  const RRect<long> nominal = printer->GetPrintableArea();
  const RPrinter::RCalibration calibration{Clamped(printableArea.left - nominal.left),
                                           Clamped(printableArea.top - nominal.top),
                                           Clamped(nominal.right - printableArea.right),
                                           Clamped(nominal.bottom - printableArea.bottom)};
  printer->SetCalibration(printer->GetOrientation(), calibration);
  char text[64];
  std::snprintf(text, sizeof text, "%d,%d,%d,%d", calibration.left, calibration.top, calibration.right,
                calibration.bottom);
  TConfiguration<RTopLevelConfiguration> database(DatabaseKey(*printer), TConfiguration<RTopLevelConfiguration>::kReadWrite);
  database.SetStringValue(kOrientationValues[printer->GetOrientation()], text);
}

RRect<long> RPrintManager::CompensatePrintableArea(const RRect<long>& edges, const RSize<long>& folds,
                                                   RPrinter* printer) const {
  if (!printer) return RRect<long>();
  const RRect<long> a = printer->GetPrintableArea();
  auto box = [](long reading) { return std::clamp<long>(reading, 1, 32) - kNominalBox; };
  auto fold = [](long reading) { return std::clamp<long>(reading, -7, 7); };
  const long s = kCalibrationStep;
  RRect<long> result(a.left + box(edges.left) * s, a.top + box(edges.top) * s, a.right - box(edges.right) * s,
                     a.bottom - box(edges.bottom) * s);
  // A printer that prints d to the right of where it is asked shows the fold d to the
  // left of the centre letters: move the area back by what the folds read.
  result.Offset(RPoint<long>(-fold(folds.width) * s, -fold(folds.height) * s));
  return result;
}
