// What the printer area's sources share.
#pragma once

#include <string>
#include <vector>

#include "win/detail/printer_device.h"
#include "win/print_failure.h"
#include "win/printer_choices.h"
#include "win/printers.h"

namespace win::printers::detail {

int ServerTimeoutMilliseconds();

// The destinations of the CUPS server with their papers; false when the server could
// not be reached or did not answer in time.
bool ListCupsPrinters(std::vector<PrinterInfo>& out);
// Whether the destination's sides setting (the user's, else the server's default) is
// one of the two-sided ones; false when the server cannot tell.
bool CupsPrintsBothSides(const std::string& printer);
// What a job asks of the destination besides its pages: the paper (DMPAPER_*), and
// colour and sides where chosen.
struct JobSettings {
  int16_t paper = 0;
  JobChoices choices;
};
// The settings of a job opened with `mode` on the paper `paper`.
JobSettings JobSettingsFor(int16_t paper, const DEVMODEA* mode);

// The colour and two-sided choices of the destination; false when it cannot be asked.
bool DescribeCupsChoices(const std::string& printer, PrinterChoices& out);
// Hands a finished PDF file to the destination as one job titled `title` (UTF-8) and
// follows it until the server has taken it; false when the server is unreachable, slow,
// refuses the job or fails it (LastJobFailure says why).
bool SubmitCupsJob(const std::string& printer, const std::string& title, const std::string& pdfPath,
                   const JobSettings& settings);
// Test seam: called with the job's number between its creation and its document.
void SetCupsJobCreatedHook(void (*hook)(int job));

// The built-in printer: every known sheet, quarter-inch margins.
PrinterInfo PdfPrinter();

// A page of `info` with the paper and orientation of `mode` (its defaults where the
// mode leaves them out or names a paper the printer does not take).
win::detail::PageGeometry GeometryFor(const PrinterInfo& info, const DEVMODEA* mode);
// The paper (DMPAPER_*) GeometryFor lays the page on.
int16_t PaperFor(const PrinterInfo& info, const DEVMODEA* mode);

// A file name for a job (Windows-1252 in, UTF-8 out): no folder separators or control
// characters; "Documento" when nothing is left.
std::string FileNameForJob(const std::string& jobName);

// Pages into a PDF file. The file is made in `folder` under a temporary name and is
// removed again unless Commit or Keep succeeds.
class PdfSpool {
 public:
  PdfSpool() = default;
  ~PdfSpool();
  PdfSpool(const PdfSpool&) = delete;
  PdfSpool& operator=(const PdfSpool&) = delete;

  bool Open(const std::string& folder, const win::detail::PageGeometry& page);
  // A page of vectors, or of its pixels (with its text as a text layer) when it is a
  // picture.
  bool AddPage(const win::detail::PageContent& page);
  // Ends the document; false when anything could not be written.
  bool Finish();
  // Gives the finished file the name `baseName`.pdf in its folder, or `baseName` (2).pdf
  // and so on: an existing file is never replaced. The final path in `path`.
  bool Commit(const std::string& baseName, std::string& path);
  const std::string& TemporaryPath() const { return fTemporaryPath; }
  void Discard();

 private:
  struct State;
  State* fState = nullptr;
  std::string fFolder;
  std::string fTemporaryPath;
};

// Test seam: every PDF write fails once `bytes` bytes have been written (negative: never).
void FailPdfWritesAfter(long long bytes);

}  // namespace win::printers::detail
