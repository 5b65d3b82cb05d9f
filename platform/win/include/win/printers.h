// The printers of the machine: the CUPS destinations, when a CUPS server answers, and
// the built-in printer "PDF", always there, which writes each job as a PDF file in the
// user's documents folder. Printer contexts for them come from CreateDC (printing.h).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "win/base.h"

namespace win::printers {

inline constexpr const char kPdfPrinterName[] = "PDF";
inline constexpr const char kPdfPrinterPort[] = "PDF:";

// A sheet a printer takes, portrait, in twips (1440 per inch): the whole sheet and the
// part the printer can print on.
struct Paper {
  int16_t id = 0;  // DMPAPER_*
  SIZE size{0, 0};
  RECT printable{0, 0, 0, 0};
};

struct PrinterInfo {
  std::string name;  // Windows-1252
  std::string port;
  bool isDefault = false;
  int dpi = 300;
  int16_t defaultPaper = 0;  // DMPAPER_*, one of `papers`
  std::vector<Paper> papers;
};

// The sheet sizes the system knows (DMPAPER_LETTER, _LEGAL, _A4, _B5, _TABLOID, _A3),
// portrait, in twips; a zero size for any other id.
SIZE PaperSize(int16_t id);

// The CUPS destinations in the server's order, then "PDF" (a CUPS destination of that
// name is left out). Exactly one is the default: CUPS's default when it names a
// listed destination, else "PDF". A CUPS server that is down or does not answer in
// time gives "PDF" alone, within a bounded wait.
std::vector<PrinterInfo> EnumeratePrinters();
// One printer by name (case-insensitive); false when it is not there.
bool DescribePrinter(const std::string& name, PrinterInfo& out);

// Whether the printer prints both sides of a sheet by itself: always for "PDF" (its
// pages are a file's), for a CUPS destination when its sides setting is two-sided.
bool PrintsBothSides(const std::string& name);

// The longest wait for one exchange with the CUPS server; 5 seconds unless changed.
void SetServerTimeout(int milliseconds);

// Where the "PDF" printer puts its files: the XDG documents folder (XDG_DOCUMENTS_DIR,
// then the user-dirs file, then ~/Documents), UTF-8.
std::string DocumentsFolder();

}  // namespace win::printers
