// The calibration's test and confirmation pages.
//
// Test page: at each edge of the nominal printable area a staircase of 32 numbered
// boxes, box k lying (k - 17) steps inside the edge (a step is kCalibrationStep), so the
// first whole box tells where the printer really stops; across the sheet's two folds
// a staircase of 16 lettered boxes, a to p, lying (i - 8) steps from the centre, so the
// box under the fold tells how far the printer shifts the page. Below the folds the
// line "Che cosa vedi?" with a series of letters, which the user reads back.
#include <cstdio>

#include "FrameworkErrors.h"
#include "RCancelPrintingSignal.h"
#include "RPrintManager.h"
#include "RPrinterDrawingSurface.h"
#include "RPrinterStatus.h"
#include "RSolidColor.h"

namespace {

constexpr long kRowHeight = 216;   // 0.15 in
constexpr long kColumnWidth = 288;  // 0.2 in
constexpr int kBoxes = 32;
constexpr int kLetters = 16;

class PageWriter {
 public:
  PageWriter(RPrinter& printer, RPrinterDrawingSurface& surface)
      : fSurface(surface), fArea(printer.GetPrintableArea()), fSheet(printer.GetPaperArea()) {
    printer.GetBaseTransform(fTransform, &surface);
    fTransform.PreTranslate(float(-fArea.left), float(-fArea.top));
    LOGFONTA font{};
    font.lfHeight = -LONG(surface.GetDPI().height / 14);
    std::snprintf(font.lfFaceName, sizeof font.lfFaceName, "%s", "Arial");
    surface.SetFont(font);
    surface.SetPenColor(RSolidColor(kBlack));
  }
  // A rectangle in sheet coordinates (local units).
  void Box(long left, long top, long right, long bottom) {
    fSurface.FrameRectangle(RRealRect(float(left), float(top), float(right), float(bottom)), fTransform);
  }
  void Text(long x, long y, const char* text) {
    RRealPoint p{float(x), float(y)};
    p *= fTransform;
    fSurface.DrawString(RIntPoint(int32_t(p.x), int32_t(p.y)), text);
  }
  const RRect<long>& Area() const { return fArea; }
  const RRect<long>& Sheet() const { return fSheet; }

 private:
  RPrinterDrawingSurface& fSurface;
  RRect<long> fArea;
  RRect<long> fSheet;
  R2dTransform fTransform;
};

void DrawEdgeBoxes(PageWriter& w) {
  const RRect<long>& a = w.Area();
  const long s = RPrintManager::kCalibrationStep;
  const long y0 = (a.top + a.bottom) / 2 - kBoxes * kRowHeight / 2;
  const long x0 = (a.left + a.right) / 2 - kBoxes * kColumnWidth / 2;
  char number[8];
  for (int k = 1; k <= kBoxes; ++k) {
    std::snprintf(number, sizeof number, "%d", k);
    const long inset = (k - 17) * s;
    const long row = y0 + (k - 1) * kRowHeight;
    const long column = x0 + (k - 1) * kColumnWidth;
    w.Box(a.left + inset, row, a.left + inset + s, row + kRowHeight);
    w.Text(a.left + 16 * s + s, row + kRowHeight, number);
    w.Box(a.right - inset - s, row, a.right - inset, row + kRowHeight);
    w.Text(a.right - 16 * s - 4 * s, row + kRowHeight, number);
    w.Box(column, a.top + inset, column + kColumnWidth, a.top + inset + s);
    w.Text(column, a.top + 17 * s + kRowHeight, number);
    w.Box(column, a.bottom - inset - s, column + kColumnWidth, a.bottom - inset);
    w.Text(column, a.bottom - 17 * s - s, number);
  }
}

void DrawFoldLetters(PageWriter& w) {
  const RRect<long>& sheet = w.Sheet();
  const long s = RPrintManager::kCalibrationStep;
  const long cx = sheet.Width() / 2, cy = sheet.Height() / 2;
  char letter[3] = {0, 0, 0};
  for (int i = 0; i < kLetters; ++i) {
    const long offset = (i - 8) * s;
    const long along = (i - kLetters / 2) * kColumnWidth;
    letter[0] = char('a' + i);
    letter[1] = 0;
    w.Box(cx + kColumnWidth + along, cy + offset, cx + kColumnWidth + along + kColumnWidth, cy + offset + s);
    // Above the column of the vertical letters, so that no two labels share a line.
    w.Text(cx + kColumnWidth + along, cy - (kLetters / 2 + 3) * kRowHeight, letter);
    letter[1] = char('a' + i);
    w.Box(cx + offset, cy + kRowHeight + (i - kLetters / 2) * kRowHeight, cx + offset + s,
          cy + kRowHeight + (i - kLetters / 2 + 1) * kRowHeight);
    w.Text(cx + 9 * s, cy + kRowHeight + (i - kLetters / 2 + 1) * kRowHeight, letter);
  }
}

void DrawQuestionLine(PageWriter& w) {
  const RRect<long>& sheet = w.Sheet();
  const long cx = sheet.Width() / 2, cy = sheet.Height() / 2;
  w.Text(cx + 2 * kColumnWidth, cy + (kLetters / 2 + 3) * kRowHeight, "Che cosa vedi?  A B C D");
}

template <class Draw>
bool PrintOnePage(RPrinter* printer, const char* name, Draw draw) {
  if (!printer || printer->IsTemplate()) return false;
  RCancelPrintingSignal cancel;
  RPrinterDrawingSurface* surface = printer->CreateDrawingSurface(&cancel);
  bool printed = false;
  try {
    surface->GetDocumentInfo().fDocumentName = name;
    if (surface->OpenDocument() && surface->OpenPage()) {
      PageWriter writer(*printer, *surface);
      draw(writer);
      surface->ClosePage();
      surface->CloseDocument();
      printed = true;
    }
  } catch (YException) {
    printed = false;
  }
  printer->DestroyDrawingSurface(surface);
  return printed;
}

}  // namespace

bool RPrintManager::PrintTestPage(RPrinter* printer, int, int) {
  return PrintOnePage(printer, "Pagina test", [](PageWriter& w) {
    DrawEdgeBoxes(w);
    DrawFoldLetters(w);
    DrawQuestionLine(w);
  });
}

bool RPrintManager::PrintConfirmationPage(RPrinter* printer, const RRect<long>& printableArea, int, int) {
  return PrintOnePage(printer, "Pagina conferma stampa", [&](PageWriter& w) {
    const RRect<long>& r = printableArea;
    w.Box(r.left, r.top, r.right, r.bottom);
    const long cx = (r.left + r.right) / 2, cy = (r.top + r.bottom) / 2, arm = 360;
    w.Box(cx - arm, cy, cx + arm, cy + 1);
    w.Box(cx, cy - arm, cx + 1, cy + arm);
  });
}
