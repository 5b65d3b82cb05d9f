// A printer as the projects see it: its papers and printable areas in local units
// (1440 per inch), the paper and orientation it prefers now, its calibration, its
// stored record, and the drawing surface that prints on it.
//
// Areas are rectangles on the sheet as it lies in the given orientation, (0, 0) at
// its top-left corner. A wide sheet is the tall one turned a quarter to the left.
#pragma once

#include <cstdint>
#include <vector>

#include "R2dTransform.h"
#include "RMBCString.h"
#include "RRect.h"
#include "win/base.h"

class RArchive;
class RCancelPrintingSignal;
class RDrawingSurface;
class RPrinterDrawingSurface;
class RPrinter;
namespace win::printers {
struct PrinterInfo;
}
namespace framework {
void DescribeFromDevice(RPrinter& printer, const win::printers::PrinterInfo& info);
}

// IsSimilar and FindPrinter masks: which properties must agree.
inline constexpr uint32_t kPrinterSameName = 0x002;
inline constexpr uint32_t kPrinterSamePort = 0x004;
inline constexpr uint32_t kPrinterSamePapers = 0x008;
inline constexpr uint32_t kPrinterSameResolution = 0x010;
inline constexpr uint32_t kPrinterSamePrintableAreas = 0x020;
inline constexpr uint32_t kPrinterSamePreference = 0x400;

class RPrinter {
 public:
  enum EPaperSize { kLetter = 0, kLegal = 1, kA4 = 2, kB5 = 3, kTabloid = 4, kA3 = 5 };
  enum EOrientation { kTall = 0, kWide = 1 };

  // Calibration: how far each edge of the real printable area lies inside (positive)
  // or outside the nominal one, per orientation, in local units.
  struct RCalibration {
    int32_t left = 0, top = 0, right = 0, bottom = 0;
    bool operator==(const RCalibration&) const = default;
  };

  // The "PDF" printer until Refresh or a record says otherwise.
  RPrinter();
  // The printer of that name as the system describes it; a template when it is not
  // attached.
  explicit RPrinter(const RMBCString& name);
  virtual ~RPrinter() = default;
  RPrinter(const RPrinter&) = default;
  RPrinter& operator=(const RPrinter&) = default;

  const RMBCString& GetPrinterName() const { return fName; }
  const RMBCString& GetPortName() const { return fPort; }
  int32_t GetResolution() const { return fDPI; }

  // Paper sizes outside 0 to 5 count as Letter.
  RRect<long> CalcPaperRect(int paperSize, bool wide) const;
  static RMBCString GetPaperName(int paperSize);
  bool IsPaperSupported(int paperSize) const;
  // Prints both sides of a sheet by itself: the "PDF" printer, a destination set to
  // print both sides. A template never does.
  bool PrintsBothSides() const;

  // The nominal printable area; for a paper the printer does not take, the sheet less
  // a quarter of an inch on every side.
  RRect<long> GetPrintableArea(int paperSize, int orientation) const;
  RRect<long> GetPrintableArea() const { return GetPrintableArea(fPaperSize, fOrientation); }
  // The printable area with the calibration applied; the nominal one when the
  // calibration would leave nothing.
  RRect<long> GetAdjustedPrintableArea(int paperSize, int orientation) const;
  // The sheet of the preferred paper in the preferred orientation.
  RRect<long> GetPaperArea() const { return CalcPaperRect(fPaperSize, fOrientation == kWide); }

  EPaperSize GetPaperSize() const { return fPaperSize; }
  EOrientation GetOrientation() const { return fOrientation; }

  struct RPaperPreference {
    EPaperSize paperSize;
    EOrientation orientation;
  };
  // Makes the paper and orientation the preferred ones and returns the previous
  // preference. A paper size outside 0 to 5 leaves the paper as it was; any non-zero
  // orientation is wide. The preference taken goes to the out values when given.
  RPaperPreference PreferPaper(int paperSize, int orientation, int* chosenPaper = nullptr,
                               int* chosenOrientation = nullptr);
  void PreferPaper(const RPaperPreference& preference) { PreferPaper(preference.paperSize, preference.orientation); }

  // A template stands for a stored printer that is not attached: it lays out, never
  // prints. The reason (1 read from a file, 2 kept for a document) is kept.
  bool IsTemplate() const { return fTemplateReason != 0; }
  void MakeTemplate(int reason) { fTemplateReason = reason != 0 ? reason : 1; }
  int GetTemplateReason() const { return fTemplateReason; }

  // True when every property that `mask` names agrees with `other`'s.
  bool IsSimilar(const RPrinter* other, uint32_t mask) const;

  // Reads the papers and areas again from the system, keeping the preference; with
  // `reloadCalibration`, the stored calibration too. False when the printer is no
  // longer attached (it then becomes a template).
  virtual bool Refresh(bool resetPreference, bool reloadCalibration);
  // Hands the preference to the printer, which takes it when a job starts; true when
  // it takes the preferred paper. The preference stays as it is, so that callers can
  // still see a paper the printer lacks; the two values are the callers' own.
  virtual bool ApplyPreference(bool first, bool second);

  // The printer's own properties window over `owner` (paper, orientation, and colour and
  // two-sided printing where the printer offers them): true when the user changed a
  // setting, which this printer's later jobs then carry.
  virtual bool ShowPropertiesWindow(HWND owner);

  // The settings chosen for this printer's jobs. A chosen paper (0 to 5) and
  // orientation (kTall, kWide) stay preferred whatever is preferred later; colour
  // (DMCOLOR_*) and sides (DMDUP_*, win/printer_choices.h) go with each job. -1 and 0
  // choose nothing.
  struct RJobSettings {
    int paperSize = -1;
    int orientation = -1;
    int color = 0;
    int duplex = 0;
    bool operator==(const RJobSettings&) const = default;
  };
  const RJobSettings& GetJobSettings() const { return fJobSettings; }
  void SetJobSettings(const RJobSettings& settings);

  const RCalibration& GetCalibration(int orientation) const { return fCalibration[orientation == kWide]; }
  void SetCalibration(int orientation, const RCalibration& calibration) {
    fCalibration[orientation == kWide] = calibration;
  }

  // The stored record (format in printer-record.md). Read checks every field; a
  // record that is damaged inside its length makes this the default printer, one whose
  // length cannot be read throws kErrDamagedFile.
  void Write(RArchive& archive) const;
  void Read(RArchive& archive);

  // A surface that prints on this printer with the cancel signal; the caller gives it
  // back to DestroyDrawingSurface.
  RPrinterDrawingSurface* CreateDrawingSurface(RCancelPrintingSignal* cancel);
  void DestroyDrawingSurface(RDrawingSurface* surface);

  // Local units to the surface's device units.
  void GetBaseTransform(R2dTransform& transform, const RDrawingSurface* surface) const;
  // When `orientation` differs from the printer's, turns a sheet lying that way onto
  // the printer's: the caller's points are then relative to (A.top, S.width - A.right)
  // of the printer's printable area A and sheet S.
  void CalcOrientationTransform(int orientation, R2dTransform& transform, int reserved) const;

 private:
  friend class RPrintManager;
  friend void framework::DescribeFromDevice(RPrinter& printer, const win::printers::PrinterInfo& info);
  struct RPaperEntry {
    EPaperSize paperSize;
    RRect<long> printable;  // tall
  };
  void CopyDeviceFrom(const RPrinter& other);
  const RPaperEntry* FindPaper(int paperSize) const;
  bool ReadChecked(RArchive& archive, uint32_t length);

  RMBCString fName;
  RMBCString fPort;
  int32_t fDPI = 300;
  EPaperSize fDefaultPaper = kA4;
  std::vector<RPaperEntry> fPapers;
  EPaperSize fPaperSize = kA4;
  EOrientation fOrientation = kTall;
  int fTemplateReason = 0;
  RCalibration fCalibration[2];
  RJobSettings fJobSettings;
};

// Prefers a paper on a printer for the scope's lifetime and restores the previous
// preference when it ends, also when an exception passes. A null printer does nothing.
class RPreferPaperScope {
 public:
  RPreferPaperScope(RPrinter* printer, int paperSize, int orientation);
  ~RPreferPaperScope();
  RPreferPaperScope(const RPreferPaperScope&) = delete;
  RPreferPaperScope& operator=(const RPreferPaperScope&) = delete;

 private:
  RPrinter* fPrinter;
  RPrinter::RPaperPreference fPrevious{};
};
