// The list of printers: CUPS's, then the built-in "PDF".
#include <strings.h>

#include "printer_internal.h"

namespace win::printers {

namespace detail {

// Joins the CUPS destinations with a built-in PDF printer that is listed even when no server
// answers. Lookups by name ignore case and try the PDF name first, so they need no request to the
// server for it.
PrinterInfo PdfPrinter() {
  constexpr LONG kMargin = 360;  // a quarter of an inch
  PrinterInfo info;
  info.name = kPdfPrinterName;
  info.port = kPdfPrinterPort;
  info.defaultPaper = DMPAPER_A4;
  for (int16_t id : {DMPAPER_LETTER, DMPAPER_LEGAL, DMPAPER_A4, DMPAPER_B5, DMPAPER_TABLOID, DMPAPER_A3}) {
    Paper paper;
    paper.id = id;
    paper.size = PaperSize(id);
    // These are edges, not sizes: A4 runs from 360 to 11546 across and from 360 to 16478 down.
    paper.printable = {kMargin, kMargin, paper.size.cx - kMargin, paper.size.cy - kMargin};
    info.papers.push_back(paper);
  }
  return info;
}

}  // namespace detail

std::vector<PrinterInfo> EnumeratePrinters() {
  std::vector<PrinterInfo> printers;
  // Entries left by a listing that failed are dropped.
  if (!detail::ListCupsPrinters(printers)) printers.clear();
  printers.push_back(detail::PdfPrinter());
  bool haveDefault = false;
  for (PrinterInfo& p : printers) {
    // Keeps only the first default, should several be marked.
    p.isDefault = p.isDefault && !haveDefault;
    haveDefault = haveDefault || p.isDefault;
  }
  // The last entry is the PDF printer just added, so the list always has exactly one default.
  if (!haveDefault) printers.back().isDefault = true;
  return printers;
}

bool DescribePrinterChoices(const std::string& name, PrinterChoices& out) {
  out = {};
  if (strcasecmp(name.c_str(), kPdfPrinterName) == 0) return true;
  return detail::DescribeCupsChoices(name, out);
}

bool DescribePrinter(const std::string& name, PrinterInfo& out) {
  if (strcasecmp(name.c_str(), kPdfPrinterName) == 0) {
    out = detail::PdfPrinter();
    return true;
  }
  std::vector<PrinterInfo> printers;
  if (!detail::ListCupsPrinters(printers)) return false;
  for (PrinterInfo& p : printers) {
    if (strcasecmp(p.name.c_str(), name.c_str()) == 0) {
      out = std::move(p);
      return true;
    }
  }
  return false;
}

bool PrintsBothSides(const std::string& name) {
  return strcasecmp(name.c_str(), kPdfPrinterName) == 0 || detail::CupsPrintsBothSides(name);
}

}  // namespace win::printers
