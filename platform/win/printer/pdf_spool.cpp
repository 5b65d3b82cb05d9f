// Pages into a Cairo PDF document written to a temporary file beside its final name.
#include <cairo-pdf.h>
#include <cairo.h>
#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "printer_internal.h"

namespace win::printers::detail {

namespace {

std::atomic<long long> gFailAfter{-1};

struct Sink {
  int fd = -1;
  long long written = 0;
  bool failed = false;
};

cairo_status_t WriteToSink(void* closure, const unsigned char* data, unsigned int length) {
  Sink& sink = *static_cast<Sink*>(closure);
  const long long limit = gFailAfter.load();
  while (length > 0 && !sink.failed) {
    if (limit >= 0 && sink.written + length > limit) {
      sink.failed = true;
      break;
    }
    ssize_t n = ::write(sink.fd, data, length);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      sink.failed = true;
      break;
    }
    data += n;
    length -= unsigned(n);
    sink.written += n;
  }
  return sink.failed ? CAIRO_STATUS_WRITE_ERROR : CAIRO_STATUS_SUCCESS;
}

double Points(long pixels, int dpi) { return double(pixels) * 72.0 / dpi; }

// Moves `from` to `to` unless `to` exists.
bool MoveWithoutReplacing(const std::string& from, const std::string& to, bool& exists) {
  exists = false;
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
  if (errno == EEXIST) {
    exists = true;
    return false;
  }
  if (errno != EINVAL && errno != ENOSYS) return false;
  // File systems without the no-replace rename: a hard link fails on an existing name.
  if (::link(from.c_str(), to.c_str()) == 0) {
    ::unlink(from.c_str());
    return true;
  }
  exists = errno == EEXIST;
  return false;
}

// The page's text, over the picture that already shows it: nearly transparent (a fully
// transparent drawing would be left out of the document), each line stretched to the
// width it had on the page.
void AddTextLayer(cairo_t* cr, const win::detail::PageGeometry& g, const std::vector<win::detail::PageText>& text) {
  cairo_set_source_rgba(cr, 0, 0, 0, 0.01);
  for (const win::detail::PageText& line : text) {
    if (line.utf8.empty() || line.size <= 0) continue;
    cairo_save(cr);
    cairo_select_font_face(cr, line.family.c_str(), CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, line.size);
    cairo_text_extents_t extents;
    cairo_text_extents(cr, line.utf8.c_str(), &extents);
    cairo_translate(cr, g.printable.left + line.x, g.printable.top + line.baseline);
    if (extents.x_advance > 0 && line.width > 0) cairo_scale(cr, line.width / extents.x_advance, 1.0);
    cairo_move_to(cr, 0, 0);
    cairo_show_text(cr, line.utf8.c_str());
    cairo_restore(cr);
  }
}

}  // namespace

void FailPdfWritesAfter(long long bytes) { gFailAfter = bytes; }

struct PdfSpool::State {
  Sink sink;
  cairo_surface_t* pdf = nullptr;
  win::detail::PageGeometry page;
  bool finished = false;
};

PdfSpool::~PdfSpool() { Discard(); }

bool PdfSpool::Open(const std::string& folder, const win::detail::PageGeometry& page) {
  Discard();
  std::string pattern = folder + "/.print-XXXXXX.part";
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');
  int fd = ::mkstemps(name.data(), 5);
  if (fd < 0) return false;
  fFolder = folder;
  fTemporaryPath = name.data();
  fState = new State;
  fState->sink.fd = fd;
  fState->page = page;
  fState->pdf = cairo_pdf_surface_create_for_stream(WriteToSink, &fState->sink, Points(page.sheet.cx, page.dpi),
                                                    Points(page.sheet.cy, page.dpi));
  if (cairo_surface_status(fState->pdf) != CAIRO_STATUS_SUCCESS) {
    Discard();
    return false;
  }
  return true;
}

bool PdfSpool::AddPage(const uint32_t* pixels, int width, int height, int stride,
                       const std::vector<win::detail::PageText>& text) {
  if (!fState || fState->finished) return false;
  const win::detail::PageGeometry& g = fState->page;
  // A copy cairo owns: the caller's pixels are drawn over for the next page.
  cairo_surface_t* image = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
  if (cairo_surface_status(image) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(image);
    return false;
  }
  cairo_surface_flush(image);
  unsigned char* data = cairo_image_surface_get_data(image);
  const int imageStride = cairo_image_surface_get_stride(image);
  for (int y = 0; y < height; ++y) {
    std::memcpy(data + size_t(y) * imageStride, reinterpret_cast<const uint8_t*>(pixels) + size_t(y) * stride,
                size_t(width) * 4);
  }
  cairo_surface_mark_dirty(image);

  cairo_t* cr = cairo_create(fState->pdf);
  cairo_scale(cr, 72.0 / g.dpi, 72.0 / g.dpi);
  cairo_set_source_surface(cr, image, g.printable.left, g.printable.top);
  cairo_paint(cr);
  AddTextLayer(cr, g, text);
  cairo_show_page(cr);
  const bool ok = cairo_status(cr) == CAIRO_STATUS_SUCCESS && !fState->sink.failed;
  cairo_destroy(cr);
  cairo_surface_destroy(image);
  return ok;
}

bool PdfSpool::Finish() {
  if (!fState || fState->finished) return false;
  cairo_surface_finish(fState->pdf);
  fState->finished = true;
  bool ok = cairo_surface_status(fState->pdf) == CAIRO_STATUS_SUCCESS && !fState->sink.failed;
  ok = ok && ::fsync(fState->sink.fd) == 0;
  ok = ::close(fState->sink.fd) == 0 && ok;
  fState->sink.fd = -1;
  return ok;
}

bool PdfSpool::Commit(const std::string& baseName, std::string& path) {
  if (!fState || !fState->finished || fTemporaryPath.empty()) return false;
  for (int n = 1; n <= 9999; ++n) {
    std::string candidate = fFolder + "/" + baseName + (n == 1 ? "" : " (" + std::to_string(n) + ")") + ".pdf";
    bool exists = false;
    if (MoveWithoutReplacing(fTemporaryPath, candidate, exists)) {
      path = candidate;
      fTemporaryPath.clear();
      Discard();
      return true;
    }
    if (!exists) break;
  }
  return false;
}

void PdfSpool::Discard() {
  if (fState) {
    if (fState->pdf) {
      if (!fState->finished) cairo_surface_finish(fState->pdf);
      cairo_surface_destroy(fState->pdf);
    }
    if (fState->sink.fd >= 0) ::close(fState->sink.fd);
    delete fState;
    fState = nullptr;
  }
  if (!fTemporaryPath.empty()) ::unlink(fTemporaryPath.c_str());
  fTemporaryPath.clear();
}

}  // namespace win::printers::detail
