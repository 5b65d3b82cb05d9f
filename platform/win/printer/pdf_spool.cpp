// Pages into a Cairo PDF document written to a temporary file beside its final name.
#include <cairo-pdf.h>
#include <cairo.h>
#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cmath>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "printer_internal.h"

namespace win::printers::detail {

namespace {

// Draws recorded page items or finished pixels into a PDF that grows on disk and takes its final
// name only once complete. The calls run Open, AddPage for the pages in order, Finish, then Commit
// or Discard. AddPage draws through cairo, which pushes bytes into WriteToSink; they gather in the
// Sink's block until Flush writes them to the descriptor. A write error sticks in the Sink, so it
// may show only in a later AddPage or in Finish. The drawing helpers leave the cairo context
// changed and count on their callers to restore or drop it.
std::atomic<long long> gFailAfter{-1};

// Cairo hands the document over in small pieces: they are gathered and written in
// blocks.
constexpr size_t kSinkBlock = 64 * 1024;

struct Sink {
  int fd = -1;
  // Counts bytes taken from cairo, including those still waiting in `block`.
  long long accepted = 0;
  std::vector<unsigned char> block;
  bool failed = false;
};

bool WriteAll(Sink& sink, const unsigned char* data, size_t length) {
  while (length > 0) {
    // A write may take only part of the data, so the loop goes on from where it stopped; an
    // interrupted one is simply repeated.
    ssize_t n = ::write(sink.fd, data, length);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    data += n;
    length -= size_t(n);
  }
  return true;
}

// The block is emptied even on failure. Once `failed` is set nothing more is written, so the file
// never gets a later piece after a gap.
bool Flush(Sink& sink) {
  if (!sink.failed && !WriteAll(sink, sink.block.data(), sink.block.size())) sink.failed = true;
  sink.block.clear();
  return !sink.failed;
}

cairo_status_t WriteToSink(void* closure, const unsigned char* data, unsigned int length) {
  Sink& sink = *static_cast<Sink*>(closure);
  const long long limit = gFailAfter.load();
  // With a limit of 100 and pieces of 60 bytes, the first is accepted and the second refused, as
  // 120 passes the limit.
  if (limit >= 0 && sink.accepted + length > limit) sink.failed = true;
  if (sink.failed) return CAIRO_STATUS_WRITE_ERROR;
  sink.accepted += length;
  sink.block.insert(sink.block.end(), data, data + length);
  if (sink.block.size() >= kSinkBlock && !Flush(sink)) return CAIRO_STATUS_WRITE_ERROR;
  return CAIRO_STATUS_SUCCESS;
}

// A point is 1/72 inch: 2550 pixels at 300 dpi give 612 points.
double Points(long pixels, int dpi) { return double(pixels) * 72.0 / dpi; }

// Moves `from` to `to` unless `to` exists.
bool MoveWithoutReplacing(const std::string& from, const std::string& to, bool& exists) {
  exists = false;
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
  if (errno == EEXIST) {
    exists = true;
    return false;
  }
  // Only these two errors mean that the flag or the call is unsupported; after another one the
  // move has failed and `exists` stays false.
  if (errno != EINVAL && errno != ENOSYS) return false;
  // File systems without the no-replace rename: a hard link fails on an existing name.
  if (::link(from.c_str(), to.c_str()) == 0) {
    ::unlink(from.c_str());
    return true;
  }
  exists = errno == EEXIST;
  return false;
}

using win::detail::PageItem;

// The rectangles form one path, so the clip is their union. An empty list clips everything away.
void Clip(cairo_t* cr, const std::vector<RECT>& clip) {
  for (const RECT& r : clip) cairo_rectangle(cr, r.left, r.top, r.right - r.left, r.bottom - r.top);
  cairo_clip(cr);
}

void SetColor(cairo_t* cr, COLORREF c, double alpha = 1.0) {
  cairo_set_source_rgba(cr, GetRValue(c) / 255.0, GetGValue(c) / 255.0, GetBValue(c) / 255.0, alpha);
}

// Text placed character by character at the advances it was drawn with, so that
// spaced-out or justified lines keep their places. False when the font's glyphs do not
// match the characters one to one.
bool ShowPlacedText(cairo_t* cr, const PageItem& item) {
  cairo_scaled_font_t* font = cairo_get_scaled_font(cr);
  cairo_glyph_t* glyphs = nullptr;
  int glyphCount = 0;
  cairo_text_cluster_t* clusters = nullptr;
  int clusterCount = 0;
  cairo_text_cluster_flags_t flags{};
  if (cairo_scaled_font_text_to_glyphs(font, 0, 0, item.utf8.c_str(), int(item.utf8.size()), &glyphs, &glyphCount,
                                       &clusters, &clusterCount, &flags) != CAIRO_STATUS_SUCCESS) {
    return false;
  }
  // Each advance must belong to exactly one glyph. A font that joins two characters into one glyph
  // gives fewer glyphs than advances, and nothing is drawn here.
  const bool placed = glyphCount == int(item.advances.size()) && clusterCount == glyphCount;
  if (placed) {
    double x = 0;
    for (int i = 0; i < glyphCount; ++i) {
      // Advances of 10, 12 and 8 put the glyphs at 0, 10 and 22.
      glyphs[i].x = x;
      glyphs[i].y = 0;
      x += item.advances[size_t(i)];
    }
    // Passing the UTF-8 text and its clusters along with the glyphs lets the PDF keep the
    // characters for search and copy.
    cairo_show_text_glyphs(cr, item.utf8.c_str(), int(item.utf8.size()), glyphs, glyphCount, clusters, clusterCount,
                           flags);
  }
  cairo_glyph_free(glyphs);
  cairo_text_cluster_free(clusters);
  return placed;
}

// Draws in the colour already set on `cr`, which lets DrawTextLayer share it. The origin moves to
// the start of the baseline, so both ways of showing the text begin at 0, 0.
void DrawText(cairo_t* cr, const PageItem& item) {
  if (item.utf8.empty() || item.size <= 0) return;
  cairo_select_font_face(cr, item.family.c_str(), item.italic ? CAIRO_FONT_SLANT_ITALIC : CAIRO_FONT_SLANT_NORMAL,
                         item.bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(cr, item.size);
  cairo_translate(cr, item.x, item.baseline);
  // Counter-clockwise on the page is towards smaller y.
  if (item.escapement % 3600 != 0) cairo_rotate(cr, -item.escapement * 3.14159265358979323846 / 1800.0);
  if (!item.advances.empty() && ShowPlacedText(cr, item)) return;
  cairo_text_extents_t extents;
  cairo_text_extents(cr, item.utf8.c_str(), &extents);
  // Without placed glyphs the whole string is stretched to its recorded width: a natural advance
  // of 80 and a width of 100 scale x by 1.25. The test on the advance also avoids dividing by
  // zero.
  if (extents.x_advance > 0 && item.width > 0) cairo_scale(cr, item.width / extents.x_advance, 1.0);
  cairo_move_to(cr, 0, 0);
  cairo_show_text(cr, item.utf8.c_str());
}

void DrawPolygons(cairo_t* cr, const PageItem& item) {
  win::detail::AddPolygons(cr, item);
  SetColor(cr, item.color);
  cairo_fill(cr);
}

void AddLine(cairo_t* cr, const PageItem& item) {
  for (size_t i = 0; i < item.points.size(); ++i) {
    if (i == 0) {
      cairo_move_to(cr, item.points[i].x, item.points[i].y);
    } else {
      cairo_line_to(cr, item.points[i].x, item.points[i].y);
    }
  }
  // Without the test for points, an empty closed item would close the line of the item before it
  // in the shared path.
  if (item.closed && !item.points.empty()) cairo_close_path(cr);
}

// Compares the rectangles in order. The same region cut up differently counts as different, which
// only costs a separate stroke.
bool SameClip(const PageItem& a, const PageItem& b) {
  if (a.clip.size() != b.clip.size()) return false;
  for (size_t i = 0; i < a.clip.size(); ++i) {
    const RECT &p = a.clip[i], &q = b.clip[i];
    if (p.left != q.left || p.top != q.top || p.right != q.right || p.bottom != q.bottom) return false;
  }
  return true;
}

// Lines that the next one can join in one stroke: same pen and clip.
bool StrokesAlike(const PageItem& a, const PageItem& b) {
  // The kind of `a` is not tested: DrawLines passes the stroke it began with.
  return b.kind == PageItem::Kind::stroke && a.color == b.color && a.width == b.width && SameClip(a, b);
}

// The lines from `first` on that stroke alike, as one path; the index after them.
size_t DrawLines(cairo_t* cr, const std::vector<PageItem>& items, size_t first) {
  const PageItem& item = items[first];
  // A line of pixels runs through their centres.
  cairo_translate(cr, 0.5, 0.5);
  // The first item is taken unconditionally, so the result is always past `first` and DrawItems
  // moves on. Joining only neighbours keeps the painting order against other kinds of item.
  size_t next = first;
  do AddLine(cr, items[next++]);
  while (next < items.size() && StrokesAlike(item, items[next]));
  cairo_set_line_width(cr, item.width);
  // Square caps add half a pixel at each end: a thin line from 0 to 9 runs from 0.5 to 9.5 after
  // the shift and covers 0 to 10.
  cairo_set_line_cap(cr, item.width > 1 ? CAIRO_LINE_CAP_ROUND : CAIRO_LINE_CAP_SQUARE);
  cairo_set_line_join(cr, item.width > 1 ? CAIRO_LINE_JOIN_ROUND : CAIRO_LINE_JOIN_MITER);
  SetColor(cr, item.color);
  cairo_stroke(cr);
  return next;
}

bool DrawImage(cairo_t* cr, const PageItem& item) {
  // Cairo's words are those of the item: 0x00RRGGBB, or premultiplied 0xAARRGGBB.
  cairo_surface_t* image = cairo_image_surface_create(item.alpha ? CAIRO_FORMAT_ARGB32 : CAIRO_FORMAT_RGB24,
                                                      item.imageWidth, item.imageHeight);
  if (cairo_surface_status(image) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(image);
    return false;
  }
  // Writing to the pixels directly needs a flush before and mark_dirty after, or cairo may work
  // from stale contents.
  cairo_surface_flush(image);
  unsigned char* data = cairo_image_surface_get_data(image);
  const int stride = cairo_image_surface_get_stride(image);
  for (int y = 0; y < item.imageHeight; ++y) {
    // Rows are copied one by one because cairo's stride may be longer than the row.
    std::memcpy(data + size_t(y) * stride, item.pixels.data() + size_t(y) * item.imageWidth, size_t(item.imageWidth) * 4);
  }
  cairo_surface_mark_dirty(image);
  const RECT& d = item.destination;
  cairo_translate(cr, d.left, d.top);
  cairo_scale(cr, double(d.right - d.left) / item.imageWidth, double(d.bottom - d.top) / item.imageHeight);
  cairo_set_source_surface(cr, image, 0, 0);
  // Repeats the edge pixels outward, so a scaled image does not fade into transparency at its
  // border.
  cairo_pattern_set_extend(cairo_get_source(cr), CAIRO_EXTEND_PAD);
  cairo_rectangle(cr, 0, 0, item.imageWidth, item.imageHeight);
  cairo_fill(cr);
  // The source pattern holds its own reference to the surface, so this only gives up ours.
  cairo_surface_destroy(image);
  return true;
}

// True when the clip is one rectangle holding all of `page`: the page's own clip says it.
bool WholePage(const std::vector<RECT>& clip, const RECT& page) {
  return clip.size() == 1 && clip[0].left <= page.left && clip[0].top <= page.top && clip[0].right >= page.right &&
         clip[0].bottom >= page.bottom;
}

bool DrawItems(cairo_t* cr, const std::vector<PageItem>& items, const RECT& page) {
  for (size_t at = 0; at < items.size();) {
    const PageItem& item = items[at];
    // Each item starts from the page's own transformation and clip; the shifts, scales and clips
    // set while drawing it end at the restore.
    cairo_save(cr);
    if (!WholePage(item.clip, page)) Clip(cr, item.clip);
    bool ok = true;
    size_t next = at + 1;
    switch (item.kind) {
      case PageItem::Kind::fill: DrawPolygons(cr, item); break;
      case PageItem::Kind::stroke: next = DrawLines(cr, items, at); break;
      case PageItem::Kind::image: ok = DrawImage(cr, item); break;
      case PageItem::Kind::text:
        SetColor(cr, item.color);
        DrawText(cr, item);
        break;
      case PageItem::Kind::shading: win::detail::DrawShading(cr, item); break;
    }
    cairo_restore(cr);
    if (!ok) return false;
    at = next;
  }
  return true;
}

// The text of a picture page over its pixels: nearly transparent (a fully transparent
// drawing would be left out of the document), for search and copy.
void DrawTextLayer(cairo_t* cr, const std::vector<PageItem>& items) {
  for (const PageItem& item : items) {
    if (item.kind != PageItem::Kind::text) continue;
    cairo_save(cr);
    Clip(cr, item.clip);
    // Set before DrawText, which takes the current colour: the item's own is not used here.
    SetColor(cr, 0, 0.01);
    DrawText(cr, item);
    cairo_restore(cr);
  }
}

bool PaintPicture(cairo_t* cr, const win::detail::PageContent& page) {
  // A copy cairo owns: the caller's pixels are drawn over for the next page.
  cairo_surface_t* image = cairo_image_surface_create(CAIRO_FORMAT_RGB24, page.width, page.height);
  if (cairo_surface_status(image) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(image);
    return false;
  }
  cairo_surface_flush(image);
  unsigned char* data = cairo_image_surface_get_data(image);
  const int imageStride = cairo_image_surface_get_stride(image);
  for (int y = 0; y < page.height; ++y) {
    // `page.stride` counts bytes, hence the byte pointer; source and copy may have different
    // strides.
    std::memcpy(data + size_t(y) * imageStride,
                reinterpret_cast<const uint8_t*>(page.pixels) + size_t(y) * page.stride, size_t(page.width) * 4);
  }
  cairo_surface_mark_dirty(image);
  cairo_set_source_surface(cr, image, 0, 0);
  cairo_paint(cr);
  cairo_surface_destroy(image);
  return true;
}

}  // namespace

// The limit holds for the whole process and is read at every piece, so it also reaches spools
// already open and stays until it is set again. Each spool counts its own bytes against it.
void FailPdfWritesAfter(long long bytes) { gFailAfter = bytes; }

struct PdfSpool::State {
  // Cairo keeps the address of this member as its stream closure, so the State must stay in place
  // until the surface is finished.
  Sink sink;
  cairo_surface_t* pdf = nullptr;
  win::detail::PageGeometry page;
  bool finished = false;
};

PdfSpool::~PdfSpool() { Discard(); }

bool PdfSpool::Open(const std::string& folder, const win::detail::PageGeometry& page) {
  // Reusing a spool first drops its unfinished job and temporary file.
  Discard();
  std::string pattern = folder + "/.print-XXXXXX.part";
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');
  // The 5 is the length of ".part", which mkstemps leaves alone while it replaces the X's in the
  // writable copy.
  int fd = ::mkstemps(name.data(), 5);
  if (fd < 0) return false;
  fFolder = folder;
  // Set before the surface is created, so that Discard can remove the file if that fails.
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

bool PdfSpool::AddPage(const win::detail::PageContent& page) {
  if (!fState || fState->finished) return false;
  const win::detail::PageGeometry& g = fState->page;
  cairo_t* cr = cairo_create(fState->pdf);
  // From here on one unit is a device pixel and the origin is the corner of the printable area; at
  // 300 dpi, 300 units make 72 points.
  cairo_scale(cr, 72.0 / g.dpi, 72.0 / g.dpi);
  cairo_translate(cr, g.printable.left, g.printable.top);
  cairo_rectangle(cr, 0, 0, g.printable.right - g.printable.left, g.printable.bottom - g.printable.top);
  cairo_clip(cr);
  static const std::vector<PageItem> kNoItems;
  const std::vector<PageItem>& items = page.items ? *page.items : kNoItems;
  bool ok;
  if (page.pictureOnly) {
    ok = PaintPicture(cr, page);
    DrawTextLayer(cr, items);
  } else {
    ok = DrawItems(cr, items, RECT{0, 0, g.printable.right - g.printable.left, g.printable.bottom - g.printable.top});
  }
  // The page is ended even when drawing failed, and before the status is read, so errors raised
  // while it is written out count too.
  cairo_show_page(cr);
  ok = ok && cairo_status(cr) == CAIRO_STATUS_SUCCESS && !fState->sink.failed;
  cairo_destroy(cr);
  return ok;
}

bool PdfSpool::Finish() {
  if (!fState || fState->finished) return false;
  // Cairo sends the rest of the document to WriteToSink here, so the last Flush must come after
  // it.
  cairo_surface_finish(fState->pdf);
  fState->finished = true;
  bool ok = cairo_surface_status(fState->pdf) == CAIRO_STATUS_SUCCESS && Flush(fState->sink);
  ok = ok && ::fsync(fState->sink.fd) == 0;
  // The close stands first so that it happens even after an earlier failure. Its own error also
  // fails the document.
  ok = ::close(fState->sink.fd) == 0 && ok;
  fState->sink.fd = -1;
  return ok;
}

bool PdfSpool::Commit(const std::string& baseName, std::string& path) {
  if (!fState || !fState->finished || fTemporaryPath.empty()) return false;
  for (int n = 1; n <= 9999; ++n) {
    // For the base name "a" the tries are "a.pdf", "a (2).pdf", "a (3).pdf" and so on.
    std::string candidate = fFolder + "/" + baseName + (n == 1 ? "" : " (" + std::to_string(n) + ")") + ".pdf";
    bool exists = false;
    if (MoveWithoutReplacing(fTemporaryPath, candidate, exists)) {
      path = candidate;
      // Cleared first, so that Discard has no name to unlink.
      fTemporaryPath.clear();
      Discard();
      return true;
    }
    // Only a taken name is worth another try. After other errors the temporary file stays until
    // Discard.
    if (!exists) break;
  }
  return false;
}

void PdfSpool::Discard() {
  if (fState) {
    if (fState->pdf) {
      // Finishing can still call WriteToSink, so the surface goes before the descriptor is closed
      // and the State deleted.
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
