// The CUPS destinations: their papers from the destination's media, and jobs.
#include <cups/cups.h>
#include <cups/pwg.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <strings.h>

#include "cups_job_follow.h"
#include "cups_session.h"
#include "printer_internal.h"

namespace win::printers::detail {

namespace {

constexpr int16_t kKnownPapers[] = {DMPAPER_LETTER, DMPAPER_LEGAL, DMPAPER_A4, DMPAPER_B5, DMPAPER_TABLOID, DMPAPER_A3};
// Media sizes are hundredths of a millimetre; a sheet within 1 mm is the known sheet.
constexpr int kMatchTolerance = 100;

// There are 1440 twips and 2540 hundredths of a millimetre to the inch: 21000 gives 11905, the
// fraction dropped. The product is formed in long long so that it cannot overflow an int.
LONG Twips(int hundredthsOfMillimetre) { return LONG((long long)hundredthsOfMillimetre * 1440 / 2540); }

// Sizes are compared in hundredths of a millimetre: a width of 12240 twips becomes 21590, so media
// from 21490 to 21690 wide match. Width is held against width and length against length, so a
// sheet turned on its side does not match. The result is 0 when no known paper fits.
int16_t KnownPaperOf(const cups_size_t& media) {
  for (int16_t id : kKnownPapers) {
    SIZE s = PaperSize(id);
    const int w = int((long long)s.cx * 2540 / 1440), h = int((long long)s.cy * 2540 / 1440);
    if (std::abs(media.width - w) <= kMatchTolerance && std::abs(media.length - h) <= kMatchTolerance) return id;
  }
  return 0;
}

Paper PaperOf(int16_t id, const cups_size_t& media) {
  Paper paper;
  paper.id = id;
  paper.size = PaperSize(id);
  // The media gives margins, the paper wants a rectangle: right and bottom are measured back from
  // the far edges. On a sheet 12240 twips wide, a right margin of 635 is 360 twips and puts the
  // right edge at 11880.
  paper.printable = {Twips(media.left), Twips(media.top), paper.size.cx - Twips(media.right),
                     paper.size.cy - Twips(media.bottom)};
  // Margins that leave no area are dropped, and the whole sheet counts as printable.
  if (paper.printable.right <= paper.printable.left || paper.printable.bottom <= paper.printable.top) {
    paper.printable = {0, 0, paper.size.cx, paper.size.cy};
  }
  return paper;
}

// Called with the job's id once the server has created the job and before its document is sent;
// null when nobody listens.
void (*gJobCreated)(int job) = nullptr;

// Tells an empty answer from a failed one, since both give a count of 0.
bool ServerFailed() { return cupsLastError() > IPP_STATUS_OK_EVENTS_COMPLETE; }

std::string PortOf(const cups_dest_t& dest) {
  const char* uri = cupsGetOption("device-uri", dest.num_options, dest.options);
  return uri && *uri ? uri : std::string("CUPS:") + dest.name;
}

// Pairs a device mode value with its CUPS keyword. The tables serve both ways: ChoicesOf lists
// what a destination supports, and JobOptionsOf translates the chosen values for a job.
struct Keyword {
  int16_t value;
  const char* name;
};
constexpr Keyword kColors[] = {{DMCOLOR_COLOR, CUPS_PRINT_COLOR_MODE_COLOR},
                               {DMCOLOR_MONOCHROME, CUPS_PRINT_COLOR_MODE_MONOCHROME}};
constexpr Keyword kDuplexes[] = {{DMDUP_SIMPLEX, CUPS_SIDES_ONE_SIDED},
                                 {DMDUP_VERTICAL, CUPS_SIDES_TWO_SIDED_PORTRAIT},
                                 {DMDUP_HORIZONTAL, CUPS_SIDES_TWO_SIDED_LANDSCAPE}};

template <size_t N>
const char* KeywordOf(const Keyword (&table)[N], int16_t value) {
  for (const Keyword& k : table) {
    if (k.value == value) return k.name;
  }
  // JobOptionsOf leaves the option out for a value that is not in the table.
  return nullptr;
}

// The values of `option` the destination supports, among those `table` knows, its
// default first; none when it offers fewer than two.
template <size_t N>
std::vector<int16_t> ChoicesOf(http_t* http, cups_dest_t* dest, cups_dinfo_t* dinfo, const char* option,
                               const Keyword (&table)[N]) {
  std::vector<int16_t> values;
  for (const Keyword& k : table) {
    if (cupsCheckDestSupported(http, dest, dinfo, option, k.name)) values.push_back(k.value);
  }
  if (values.size() < 2) return {};
  ipp_attribute_t* found = cupsFindDestDefault(http, dest, dinfo, option);
  const char* name = found ? ippGetString(found, 0, nullptr) : nullptr;
  for (const Keyword& k : table) {
    auto at = std::find(values.begin(), values.end(), k.value);
    // The rotation moves the default to the front and keeps the order of the rest: with the second
    // of three values as default, 1, 2, 3 becomes 2, 1, 3.
    if (name && strcmp(name, k.name) == 0 && at != values.end()) std::rotate(values.begin(), at, at + 1);
  }
  return values;
}

// Reduces the destination's media to the known papers. Without destination information the printer
// keeps the papers it came with.
void AddPapers(http_t* http, cups_dest_t* dest, PrinterInfo& info) {
  cups_dinfo_t* dinfo = cupsCopyDestInfo(http, dest);
  if (!dinfo) return;
  const int count = cupsGetDestMediaCount(http, dest, dinfo, CUPS_MEDIA_FLAGS_DEFAULT);
  for (int i = 0; i < count; ++i) {
    cups_size_t media{};
    if (!cupsGetDestMediaByIndex(http, dest, dinfo, i, CUPS_MEDIA_FLAGS_DEFAULT, &media)) continue;
    const int16_t id = KnownPaperOf(media);
    if (id == 0) continue;
    bool listed = false;
    for (const Paper& p : info.papers) listed = listed || p.id == id;
    // Several media can match one paper, for example with different margins; the first one listed
    // supplies the printable area.
    if (!listed) info.papers.push_back(PaperOf(id, media));
  }
  cups_size_t media{};
  if (cupsGetDestMediaDefault(http, dest, dinfo, CUPS_MEDIA_FLAGS_DEFAULT, &media)) {
    if (int16_t id = KnownPaperOf(media); id != 0) info.defaultPaper = id;
  }
  cupsFreeDestInfo(dinfo);
  bool defaultListed = false;
  for (const Paper& p : info.papers) defaultListed = defaultListed || p.id == info.defaultPaper;
  // The default has to be one of the listed papers: otherwise the first one takes its place, or 0
  // when there are none.
  if (!defaultListed) info.defaultPaper = info.papers.empty() ? 0 : info.papers.front().id;
}

}  // namespace

// Appends to the list as it goes, so after a connection lost midway the result is false though
// some printers may already have been added.
bool ListCupsPrinters(std::vector<PrinterInfo>& out) {
  CupsSession session;
  if (!session) return false;
  cups_dest_t* dests = nullptr;
  const int count = cupsGetDests2(session.Http(), &dests);
  if ((count == 0 && ServerFailed()) || !session) {
    cupsFreeDests(count, dests);
    return false;
  }
  for (int i = 0; i < count && session; ++i) {
    cups_dest_t& dest = dests[i];
    // An instance is a saved set of options for the same queue, so listing it would show the
    // printer twice.
    if (dest.instance) continue;
    if (strcasecmp(dest.name, kPdfPrinterName) == 0) continue;
    PrinterInfo info;
    info.name = dest.name;
    info.port = PortOf(dest);
    info.isDefault = dest.is_default != 0;
    AddPapers(session.Http(), &dest, info);
    out.push_back(std::move(info));
  }
  cupsFreeDests(count, dests);
  return bool(session);
}

// An option set on the destination wins over the printer's default. When neither is known the text
// stays empty and the answer is false.
bool CupsPrintsBothSides(const std::string& printer) {
  CupsSession session;
  cups_dest_t* dest = session ? cupsGetNamedDest(session.Http(), printer.c_str(), nullptr) : nullptr;
  if (dest == nullptr) return false;
  std::string sides;
  if (const char* chosen = cupsGetOption(CUPS_SIDES, dest->num_options, dest->options)) {
    sides = chosen;
  } else if (cups_dinfo_t* dinfo = cupsCopyDestInfo(session.Http(), dest)) {
    if (ipp_attribute_t* fallback = cupsFindDestDefault(session.Http(), dest, dinfo, CUPS_SIDES)) {
      if (const char* value = ippGetString(fallback, 0, nullptr)) sides = value;
    }
    cupsFreeDestInfo(dinfo);
  }
  cupsFreeDests(1, dest);
  // The prefix covers both the long-edge and the short-edge keyword.
  return sides.rfind("two-sided", 0) == 0;
}

// The job's media, colour and sides as CUPS options, each where the destination takes
// it; the orientation is the PDF's own.
int JobOptionsOf(http_t* http, cups_dest_t* dest, cups_dinfo_t* dinfo, const JobSettings& settings,
                 cups_option_t** options) {
  // cupsAddOption may reallocate the array and returns the new count. The caller needs both to
  // free it with cupsFreeOptions.
  int count = 0;
  const SIZE sheet = PaperSize(settings.paper);
  // A paper without a known size sends no media option, which leaves the choice to the
  // destination.
  if (sheet.cx > 0) {
    pwg_media_t* media = pwgMediaForSize(int((long long)sheet.cx * 2540 / 1440), int((long long)sheet.cy * 2540 / 1440));
    if (media && media->pwg && cupsCheckDestSupported(http, dest, dinfo, CUPS_MEDIA, media->pwg)) {
      count = cupsAddOption(CUPS_MEDIA, media->pwg, count, options);
    }
  }
  // A value the destination does not take would make it refuse the job.
  const char* color = KeywordOf(kColors, settings.choices.color);
  if (color && cupsCheckDestSupported(http, dest, dinfo, CUPS_PRINT_COLOR_MODE, color)) {
    count = cupsAddOption(CUPS_PRINT_COLOR_MODE, color, count, options);
  }
  const char* sides = KeywordOf(kDuplexes, settings.choices.duplex);
  if (sides && cupsCheckDestSupported(http, dest, dinfo, CUPS_SIDES, sides)) {
    count = cupsAddOption(CUPS_SIDES, sides, count, options);
  }
  return count;
}

// True means the destination could be asked, not that it offers a choice: either list may be
// empty.
bool DescribeCupsChoices(const std::string& printer, PrinterChoices& out) {
  CupsSession session;
  cups_dest_t* dest = session ? cupsGetNamedDest(session.Http(), printer.c_str(), nullptr) : nullptr;
  cups_dinfo_t* dinfo = dest ? cupsCopyDestInfo(session.Http(), dest) : nullptr;
  if (dinfo) {
    out.colors = ChoicesOf(session.Http(), dest, dinfo, CUPS_PRINT_COLOR_MODE, kColors);
    out.duplexes = ChoicesOf(session.Http(), dest, dinfo, CUPS_SIDES, kDuplexes);
    cupsFreeDestInfo(dinfo);
  }
  if (dest) cupsFreeDests(1, dest);
  return dinfo != nullptr && session;
}

namespace {

// Kept per thread, so LastJobFailure() answers for the last SubmitCupsJob call on the calling
// thread.
thread_local JobFailure gLastFailure;

// Sends the file as the job's one document; true when the server has taken all of it.
bool SendDocument(CupsSession& session, cups_dest_t* dest, cups_dinfo_t* dinfo, int job, const char* title,
                  int fd) {
  if (cupsStartDestDocument(session.Http(), dest, dinfo, job, title, CUPS_FORMAT_PDF, 0, nullptr, 1) !=
      HTTP_STATUS_CONTINUE)
    return false;
  char buffer[65536];
  ssize_t n = 0;
  bool sent = true;
  // The loop ends with n at 0 only at the end of the file. A read error leaves it negative and a
  // failed write leaves it positive, so the final test on n rejects a document sent in part.
  while (sent && session && (n = ::read(fd, buffer, sizeof buffer)) > 0)
    sent = cupsWriteRequestData(session.Http(), buffer, size_t(n)) == HTTP_STATUS_CONTINUE;
  // The response to the last document is read even after a failed write: it ends the
  // request, and a server that timed out is not asked again.
  const bool finished = session && cupsFinishDestDocument(session.Http(), dest, dinfo) == IPP_STATUS_OK;
  return sent && n == 0 && finished && session;
}

// Creates the job, sends the document and follows the job, in that order, since each step needs
// the one before. Failures after the destination is found fall through to the common release at
// the end instead of returning early.
JobFailure HandOver(const std::string& printer, const std::string& title, int fd, const JobSettings& settings) {
  CupsSession session;
  if (!session) return FailureOf(session, printer.c_str());
  cups_dest_t* dest = cupsGetNamedDest(session.Http(), printer.c_str(), nullptr);
  if (!dest) return FailureOf(session, printer.c_str());
  JobFailure failure;
  cups_dinfo_t* dinfo = cupsCopyDestInfo(session.Http(), dest);
  cups_option_t* options = nullptr;
  const int optionCount = dinfo ? JobOptionsOf(session.Http(), dest, dinfo, settings, &options) : 0;
  int job = 0;
  if (!dinfo || !session) {
    failure = FailureOf(session, printer.c_str());
  } else if (cupsCreateDestJob(session.Http(), dest, dinfo, &job, title.c_str(), optionCount, options) !=
                 IPP_STATUS_OK ||
             job <= 0) {
    failure = FailureOf(session, printer.c_str());
  } else {
    if (gJobCreated) gJobCreated(job);
    if (!SendDocument(session, dest, dinfo, job, title.c_str(), fd)) {
      // Taken before the cancel, whose own request would replace the last CUPS error. The cancel
      // keeps a job with an incomplete document from staying on the server.
      failure = FailureOf(session, printer.c_str());
      if (session) cupsCancelDestJob(session.Http(), dest, job);
    } else {
      failure = FollowCupsJob(session, dest, job);
    }
  }
  cupsFreeOptions(optionCount, options);
  if (dinfo) cupsFreeDestInfo(dinfo);
  cupsFreeDests(1, dest);
  return failure;
}

}  // namespace

void SetCupsJobCreatedHook(void (*hook)(int job)) { gJobCreated = hook; }

bool SubmitCupsJob(const std::string& printer, const std::string& title, const std::string& pdfPath,
                   const JobSettings& settings) {
  // Cleared first so that an earlier job's failure is not reported for this one. A file that
  // cannot be opened gives false with no failure recorded.
  gLastFailure = JobFailure();
  // Close-on-exec keeps the descriptor out of programs started while the job is being followed,
  // which can take a minute.
  const int fd = ::open(pdfPath.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  gLastFailure = HandOver(printer, title, fd, settings);
  ::close(fd);
  return gLastFailure.kind == JobFailure::Kind::none;
}

}  // namespace win::printers::detail

namespace win::printers {

JobFailure LastJobFailure() { return detail::gLastFailure; }

}  // namespace win::printers
