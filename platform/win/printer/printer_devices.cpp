// The printer devices behind printer contexts: the "PDF" printer writes the job into
// the documents folder; a CUPS printer spools it in the temporary folder and hands it
// to the server at EndDoc.
#include <memory>

#include "printer_internal.h"
#include "win/codepage.h"
#include "win/detail/user_folders.h"

namespace win::printers::detail {

namespace {

// Lets printer contexts print through a PdfSpool. OpenPrinterDevice, registered by gInstaller
// during static initialization, finds the printer, lays out its page and returns a device.
// SpoolingDevice runs the job from StartDoc through EndPage to EndDoc, and its subclasses choose
// the spool folder and the delivery. PaperFor picks the paper for both the page layout and the job
// settings, so the two agree. Sizes arrive in twips and become device pixels with the fraction
// dropped: 12240 twips at 300 dpi are 2550 pixels.
LONG Pixels(LONG twips, int dpi) { return LONG((long long)twips * dpi / 1440); }

class SpoolingDevice : public win::detail::PrinterDevice {
 public:
  SpoolingDevice(PrinterInfo info, win::detail::PageGeometry page) : fInfo(std::move(info)), fPage(page) {}
  win::detail::PageGeometry Geometry() const override { return fPage; }

  bool StartDoc(const std::string& name, const std::string&) override {
    fJobName = name;
    return fSpool.Open(SpoolFolder(), fPage);
  }
  bool EndPage(const win::detail::PageContent& page) override { return fSpool.AddPage(page); }
  bool EndDoc() override {
    // Finish comes first, so the file is complete and closed before Deliver renames it or hands it
    // over; if it fails, nothing is delivered.
    const bool ok = fSpool.Finish() && Deliver();
    // Removes the spooled file of a CUPS job, sent or not. After a successful Commit there is
    // nothing left to remove.
    fSpool.Discard();
    return ok;
  }
  void AbortDoc() override { fSpool.Discard(); }

 protected:
  virtual std::string SpoolFolder() const = 0;
  virtual bool Deliver() = 0;

  PrinterInfo fInfo;
  win::detail::PageGeometry fPage;
  std::string fJobName;
  PdfSpool fSpool;
};

class PdfFileDevice : public SpoolingDevice {
 public:
  using SpoolingDevice::SpoolingDevice;

 private:
  // Spooling in the final folder lets Commit rename the file, which cannot be done across file
  // systems.
  std::string SpoolFolder() const override {
    const std::string folder = DocumentsFolder();
    win::detail::EnsureFolder(folder);
    return folder;
  }
  bool Deliver() override {
    std::string path;
    return fSpool.Commit(FileNameForJob(fJobName), path);
  }
};

class CupsDevice : public SpoolingDevice {
 public:
  CupsDevice(PrinterInfo info, win::detail::PageGeometry page, JobSettings settings)
      : SpoolingDevice(std::move(info), page), fSettings(settings) {}

 private:
  std::string SpoolFolder() const override { return win::detail::TemporaryFolder(); }
  bool Deliver() override {
    std::string title = win::Utf8FromAnsi(fJobName);
    if (title.empty()) title = "Documento";
    return SubmitCupsJob(fInfo.name, title, fSpool.TemporaryPath(), fSettings);
  }

  JobSettings fSettings;
};

std::unique_ptr<win::detail::PrinterDevice> OpenPrinterDevice(const char* device, const DEVMODEA* mode) {
  PrinterInfo info;
  // The test for papers matters: PaperFor and GeometryFor take the front of the list unchecked.
  if (!device || !DescribePrinter(device, info) || info.papers.empty()) return nullptr;
  const win::detail::PageGeometry page = GeometryFor(info, mode);
  // An exact comparison is enough, as DescribePrinter ignores case but fills in the name in its
  // own spelling.
  if (info.name == kPdfPrinterName) return std::make_unique<PdfFileDevice>(std::move(info), page);
  const JobSettings settings = JobSettingsFor(PaperFor(info, mode), mode);
  return std::make_unique<CupsDevice>(std::move(info), page, settings);
}

struct Installer {
  Installer() { win::detail::SetPrinterDeviceOpener(OpenPrinterDevice); }
} gInstaller;

}  // namespace

// Later choices win: the first paper, then the default if listed, then the mode's if listed. With
// Letter and A4, default A4, a mode asking for A3 gets A4.
int16_t PaperFor(const PrinterInfo& info, const DEVMODEA* mode) {
  int16_t id = info.papers.front().id;
  for (const Paper& p : info.papers) {
    if (p.id == info.defaultPaper) id = p.id;
  }
  if (mode && (mode->dmFields & DM_PAPERSIZE)) {
    for (const Paper& p : info.papers) {
      if (p.id == mode->dmPaperSize) id = p.id;
    }
  }
  return id;
}

JobSettings JobSettingsFor(int16_t paper, const DEVMODEA* mode) {
  JobSettings settings;
  settings.paper = paper;
  settings.choices = JobChoicesOf(mode);
  return settings;
}

win::detail::PageGeometry GeometryFor(const PrinterInfo& info, const DEVMODEA* mode) {
  const int16_t id = PaperFor(info, mode);
  Paper paper = info.papers.front();
  for (const Paper& p : info.papers) {
    if (p.id == id) paper = p;
  }
  // A null mode, or one without the orientation bit, gives an upright page.
  const bool wide = mode && (mode->dmFields & DM_ORIENTATION) && mode->dmOrientation == DMORIENT_LANDSCAPE;
  win::detail::PageGeometry g;
  g.dpi = info.dpi;
  const int d = g.dpi;
  if (!wide) {
    g.sheet = {Pixels(paper.size.cx, d), Pixels(paper.size.cy, d)};
    g.printable = {Pixels(paper.printable.left, d), Pixels(paper.printable.top, d), Pixels(paper.printable.right, d),
                   Pixels(paper.printable.bottom, d)};
  } else {
    // Turned a quarter to the left: the portrait left margin becomes the bottom one.
    g.sheet = {Pixels(paper.size.cy, d), Pixels(paper.size.cx, d)};
    // On a sheet 12240 wide with printable edges at 360 and 12060, the turned page runs from 180
    // down to 11880, leaving the old left margin of 360 below.
    g.printable = {Pixels(paper.printable.top, d), Pixels(paper.size.cx - paper.printable.right, d),
                   Pixels(paper.printable.bottom, d), Pixels(paper.size.cx - paper.printable.left, d)};
  }
  return g;
}

std::string FileNameForJob(const std::string& jobName) {
  std::string name;
  // Works on single Windows-1252 bytes, before the conversion to UTF-8. With the trimming below,
  // "../a/b" becomes "_a_b".
  for (unsigned char c : jobName) name += (c < 0x20 || c == '/' || c == 0x7F) ? '_' : char(c);
  while (!name.empty() && (name.front() == '.' || name.front() == ' ')) name.erase(name.begin());
  while (!name.empty() && name.back() == ' ') name.pop_back();
  if (name.empty()) name = "Documento";
  return win::Utf8FromAnsi(name);
}

}  // namespace win::printers::detail

namespace win::printers {

JobChoices JobChoicesOf(const DEVMODEA* mode) {
  // The choices lie right behind the DEVMODE, so they are read only when its extra size matches
  // exactly.
  if (!mode || mode->dmDriverExtra != sizeof(JobChoices)) return {};
  JobChoices choices = reinterpret_cast<const DeviceModeWithChoices*>(mode)->choices;
  // Without its field bit a stored value does not count and is cleared.
  if (!(mode->dmFields & DM_COLOR)) choices.color = 0;
  if (!(mode->dmFields & DM_DUPLEX)) choices.duplex = 0;
  return choices;
}

}  // namespace win::printers
