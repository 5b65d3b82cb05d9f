// The print manager, one per process: the printers the system has (the CUPS
// destinations and "PDF"), the default printer, printers kept for documents whose own
// printer is not attached, the printer database (calibrations), the print status, and
// the test and confirmation pages of the calibration.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "RList.h"
#include "RMBCString.h"
#include "RPrinter.h"

class RPrinterStatus;

using RPrinterCollection = RList<RPrinter*>;

// AttachedPrintersChanged: what changed.
inline constexpr uint32_t kDefaultPrinterChanged = 0x01;
inline constexpr uint32_t kPrinterSettingsChanged = 0x04;
inline constexpr uint32_t kPrintersAddedOrRemoved = 0x08;

class RPrintManager {
 public:
  // Made on first use, from the system's printers.
  static RPrintManager& GetPrintManager();
  virtual ~RPrintManager();
  RPrintManager(const RPrintManager&) = delete;
  RPrintManager& operator=(const RPrintManager&) = delete;

  // Attached printers in the system's order, then added ones; the manager owns them.
  const RPrinterCollection& GetPrinterCollection() const { return fCollection; }
  // -1 for a printer not in the collection.
  int GetPrinterIndex(const RPrinter* printer) const;
  RPrinter* GetDefaultPrinter() const { return fDefault; }
  int GetDefaultPrinterIndex() const { return GetPrinterIndex(fDefault); }
  // An index outside the collection changes nothing.
  void SetDefaultPrinter(int index);

  // The first printer of the collection whose name agrees (case-insensitive); the
  // mask's other bits need a printer to compare with. Null when none agrees.
  RPrinter* FindPrinter(const RMBCString& name, uint32_t mask) const;
  RPrinter* FindPrinter(const RPrinter* printer, uint32_t mask) const;
  // Takes `printer` into the collection (the manager owns it from now on) and returns it.
  RPrinter* AddPrinter(RPrinter* printer);
  RPrinter* AddPrinterA(RPrinter* printer) { return AddPrinter(printer); }

  // Reads the system's printers again after the system said its printer section
  // changed. Printers still attached are refreshed in place; printers gone become
  // templates and stay alive for whoever holds them. Returns what changed.
  uint32_t AttachedPrintersChanged(const RMBCString& section);

  // The default printer can print its own paper.
  bool CanTestDefaultPrinter() const;
  // One page of edge boxes and fold letters for the calibration; true when printed.
  virtual bool PrintTestPage(RPrinter* printer, int copies, int reason);
  // One page that frames `printableArea` and marks its centre; true when printed.
  virtual bool PrintConfirmationPage(RPrinter* printer, const RRect<long>& printableArea, int copies, int reason);

  // The status window of the print run in progress (or of the next one).
  RPrinterStatus* GetStatus();

  // Gives the printer its stored calibration (none stored: none).
  void UpdatePrinterFromDatabase(RPrinter* printer);
  // Stores `printableArea`, a calibrated area of the printer's current paper and
  // orientation, as that orientation's calibration, and gives it to the printer.
  void UpdatePrinterFromDatabase(RPrinter* printer, const RRect<long>& printableArea);
  // The calibrated printable area of the printer's current paper and orientation from
  // the readings of a test page: `edges` holds the box numbers (1 to 32, 17 where the
  // nominal edge lies) read at the left, top, right and bottom edges, `folds` the fold
  // readings (-7 to 7) across (width) and down (height).
  RRect<long> CompensatePrintableArea(const RRect<long>& edges, const RSize<long>& folds, RPrinter* printer) const;

  // One step of a test page's boxes and fold letters, in local units.
  static constexpr long kCalibrationStep = 45;

 protected:
  RPrintManager();

 private:
  void LoadAttachedPrinters();

  RPrinterCollection fCollection;
  std::vector<std::unique_ptr<RPrinter>> fOwned;
  RPrinter* fDefault = nullptr;
  std::unique_ptr<RPrinterStatus> fStatus;
};
