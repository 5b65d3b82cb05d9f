// A yearly calendar of 2024 and the twelve monthly calendars of 2024 drawn to the
// framework's "PDF" printer, against the same grids (lines, day numbers, week-day
// and month names, in the same face and sizes) drawn with Cairo into a Cairo PDF
// surface. Goal: at most twice Cairo's time.
#include <benchmark/benchmark.h>
#include <cairo-pdf.h>
#include <cairo.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "FrameworkUIHelpers.h"
#include "RCalendarDocuments.h"
#include "RDrawingSurface.h"
#include "RPrinter.h"
#include "RPrinterDrawingSurface.h"

namespace {

// Two benchmarks produce the same thirteen pages from one shared set of calendar documents, whose
// dates and fonts are laid out once, before timing. The framework side lets each document render
// itself through a transform from layout units to device pixels. The Cairo side reads the
// geometry, fonts and dates from the same grids, converts layout units to points and draws the
// lines and text itself. Layout units are 1440 to the inch, so both sides depend on the documents
// having been laid out for kSize.
constexpr float kInch = 1440.0f;
const RRealSize kSize(7.5f * kInch, 10.0f * kInch);

// Makes the folder on the first call and returns the same one afterwards. The first call also
// points XDG_DOCUMENTS_DIR at it; if the folder can't be made, that variable stays as it was and
// /tmp is returned.
std::string ScratchFolder() {
  static const std::string folder = [] {
    std::string pattern = (std::filesystem::temp_directory_path() / "calendar-bench-XXXXXX").string();
    // mkdtemp replaces the X characters in the string itself, so pattern holds the real folder
    // name afterwards.
    if (::mkdtemp(pattern.data()) == nullptr) return std::string("/tmp");
    ::setenv("XDG_DOCUMENTS_DIR", pattern.c_str(), 1);
    return pattern;
  }();
  return folder;
}

// The thirteen pages: the year, then each month.
struct Calendars {
  RYearlyCalendarDocument year{nullptr, RComponentAttributes(), "Yearly Calendar", 0};
  RMonthlyCalendarDocument months[12] = {
      {nullptr, RComponentAttributes(), "Monthly Calendar", 0}, {nullptr, RComponentAttributes(), "Monthly Calendar", 0},
      {nullptr, RComponentAttributes(), "Monthly Calendar", 0}, {nullptr, RComponentAttributes(), "Monthly Calendar", 0},
      {nullptr, RComponentAttributes(), "Monthly Calendar", 0}, {nullptr, RComponentAttributes(), "Monthly Calendar", 0},
      {nullptr, RComponentAttributes(), "Monthly Calendar", 0}, {nullptr, RComponentAttributes(), "Monthly Calendar", 0},
      {nullptr, RComponentAttributes(), "Monthly Calendar", 0}, {nullptr, RComponentAttributes(), "Monthly Calendar", 0},
      {nullptr, RComponentAttributes(), "Monthly Calendar", 0}, {nullptr, RComponentAttributes(), "Monthly Calendar", 0}};

  // The year grid is laid out for the page before its fonts are. BM_CairoPdf later reads the cell
  // rectangles and fonts settled here, so a change of size must reach both sides.
  Calendars() {
    year.GetGrid().SetDateTime(RDateTime(RDate(1, 1, 2024), RTime()));
    year.GetYearGrid().SetLayoutFor(kSize);
    year.LayoutFonts(kSize);
    for (int month = 0; month < 12; ++month) {
      months[month].GetGrid().SetDateTime(RDateTime(RDate(month + 1, 1, 2024), RTime()));
      months[month].LayoutFonts(kSize);
    }
  }
};

Calendars& TheCalendars() {
  static Calendars calendars;
  return calendars;
}

void BM_FrameworkPdfPrinter(benchmark::State& state) {
  // Called for its effect on the environment, before the printer is created; the returned path
  // isn't needed here.
  ScratchFolder();
  Calendars& calendars = TheCalendars();
  RPrinter printer;
  for (auto _ : state) {
    RPrinterDrawingSurface* surface = printer.CreateDrawingSurface(nullptr);
    surface->GetDocumentInfo().fDocumentName = "Calendario 2024";
    surface->OpenDocument();
    const RIntSize dpi = surface->GetDPI();
    // Scales 1440 units to one inch of device pixels: at 300 dots per inch, 1440 units become 300
    // pixels.
    const R2dTransform transform = R2dTransform::Scaling(dpi.width / kInch, dpi.height / kInch);
    // Nine by eleven inches, larger than the 7.5 by 10 inch layout, so the clip cuts nothing off
    // it.
    const RIntRect clip(0, 0, dpi.width * 9, dpi.height * 11);
    surface->OpenPage();
    calendars.year.Render(*surface, transform, clip, kSize);
    surface->ClosePage();
    for (RMonthlyCalendarDocument& month : calendars.months) {
      surface->OpenPage();
      month.Render(*surface, transform, clip, kSize);
      surface->ClosePage();
    }
    surface->CloseDocument();
    // A surface serves one document only, so creating and destroying it counts in each iteration's
    // time.
    printer.DestroyDrawingSurface(surface);
  }
}
BENCHMARK(BM_FrameworkPdfPrinter)->Unit(benchmark::kMillisecond);

// The same month grid in Cairo: lines, header names and day numbers, fonts of the
// sizes the calendar's layout gave.
void CairoMonth(cairo_t* cr, const RMonthGrid& grid, double x, double y, double width, double height, bool small) {
  // Line widths and font heights are in layout units. For a full page 540 points wide this is 540
  // / 10800 = 0.05, so the 22.5 unit line becomes 1.125 points.
  const double scale = width / kSize.width;
  const int rows = grid.GetRows(), columns = grid.GetColumns();
  // The header and title heights are counted in rows. With 6 rows, a header of 0.5 and a title of
  // 1, a height of 720 gives rows of 720 / 7.5 = 96, and the days start 144 below y.
  const double headerRows = grid.GetHeaderHeight() + grid.GetTitleHeight();
  const double rowHeight = height / (rows + headerRows), columnWidth = width / columns;
  const double top = y + headerRows * rowHeight;
  cairo_set_line_width(cr, (small ? 1.0 : 22.5) * scale);
  cairo_set_source_rgb(cr, 0, 0, 0);
  cairo_rectangle(cr, x, y, width, height);
  // Only inner lines are added, since the rectangle gives the outer edges. The column lines start
  // at top, which leaves the title and header undivided, and one stroke then draws the whole path.
  for (int r = 1; r < rows; ++r) {
    cairo_move_to(cr, x, top + r * rowHeight);
    cairo_line_to(cr, x + width, top + r * rowHeight);
  }
  for (int c = 1; c < columns; ++c) {
    cairo_move_to(cr, x + c * columnWidth, top);
    cairo_line_to(cr, x + c * columnWidth, y + height);
  }
  cairo_stroke(cr);
  const std::string face = GetDefaultFont().GetStdString();
  cairo_select_font_face(cr, face.c_str(), CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
  YFont font;
  // A negative result from GetItemFont, or a height of zero, leaves the title out.
  if (grid.GetTitleHeight() > 0 && grid.GetItemFont(RMonthGrid::kTitleItem, font) >= 0) {
    cairo_set_font_size(cr, font.info.height * scale);
    const RMBCString name = RDate::GetMonthName(grid.GetDateTime().GetDate().GetMonth(), RDate::kFullName);
    cairo_move_to(cr, x + width / 3, y + rowHeight * 0.8);
    cairo_show_text(cr, name.GetBuffer());
  }
  if (grid.GetItemFont(RMonthGrid::kHeaderItem, font) >= 0 && grid.GetHeaderHeight() > 0) {
    cairo_set_font_size(cr, font.info.height * scale);
    for (int c = 0; c < columns; ++c) {
      // Day numbers run from 1 to 7 and wrap around: with a first day of 2, column 0 gives 2 and
      // column 6 gives (2 + 6 - 1) % 7 + 1 = 1.
      const RMBCString name = RDate::GetDayName((RDate::GetFirstDayOfWeek() + c - 1) % 7 + 1, RDate::ENameStyle(grid.GetWeekdayStyle()));
      cairo_move_to(cr, x + c * columnWidth + columnWidth * 0.4, top - rowHeight * 0.05);
      cairo_show_text(cr, name.GetBuffer());
    }
  }
  if (grid.GetItemFont(RMonthGrid::kNumberItem, font) >= 0) {
    cairo_set_font_size(cr, font.info.height * scale);
    const int32_t days = RDate::GetDaysInMonth(grid.GetDateTime().GetDate().GetMonth(), grid.GetDateTime().GetDate().GetYear());
    for (int32_t day = 1; day <= days; ++day) {
      // Cells are numbered row by row from 0: with seven columns, cell 9 is column 2 of row 1.
      const int32_t cell = grid.GetCellOfDay(day);
      const std::string number = std::to_string(day);
      // Cairo places text by its baseline, so the font height is added to the cell's top to keep
      // the number inside the cell.
      cairo_move_to(cr, x + (cell % columns) * columnWidth + columnWidth * 0.4,
                    top + (cell / columns) * rowHeight + font.info.height * scale);
      cairo_show_text(cr, number.c_str());
    }
  }
}

void BM_CairoPdf(benchmark::State& state) {
  const std::string path = ScratchFolder() + "/cairo.pdf";
  Calendars& calendars = TheCalendars();
  // There are 20 layout units to a point, 1440 / 72, which makes the drawing 540 by 720 points.
  const double width = kSize.width / 20.0, height = kSize.height / 20.0;  // points
  for (auto _ : state) {
    cairo_surface_t* surface = cairo_pdf_surface_create(path.c_str(), 8.5 * 72, 11 * 72);
    cairo_t* cr = cairo_create(surface);
    RYearGrid& year = calendars.year.GetYearGrid();
    // A copy, so that setting each month's date in the loop leaves the shared year document
    // unchanged.
    RMonthGrid month(year.GetMonthGrid());
    for (int i = 0; i < 12; ++i) {
      const RRealRect cell = year.GetItemRect(kSize, kGridCell, i);
      month.SetDateTime(RDateTime(RDate(i + 1, 1, 2024), RTime()));
      CairoMonth(cr, month, cell.left / 20.0, cell.top / 20.0, cell.Width() / 20.0, cell.Height() / 20.0, true);
    }
    // The twelve small months share this first page; each monthly calendar below ends a page of
    // its own.
    cairo_show_page(cr);
    for (const RMonthlyCalendarDocument& document : calendars.months) {
      CairoMonth(cr, static_cast<const RMonthGrid&>(document.GetGrid()), 0, 0, width, height, false);
      cairo_show_page(cr);
    }
    cairo_destroy(cr);
    // Finishing writes out the rest of the PDF, so the file output falls within the timed loop.
    cairo_surface_finish(surface);
    cairo_surface_destroy(surface);
  }
}
BENCHMARK(BM_CairoPdf)->Unit(benchmark::kMillisecond);

}  // namespace
