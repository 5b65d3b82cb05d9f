/*
 * Shows a small window while a print job runs and lets the user ask for it to stop. StartStatus
 * builds a dialog template in memory, creates the window from it and keeps the cancel signal and
 * the totals. PrintElement and PrintPage then advance the counters, and each call pumps the
 * message queue so that the window can repaint and its button can answer. Pressing the button
 * raises the signal and changes the text, but the window stays until EndStatus destroys it.
 */
#include "RPrinterStatus.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "RCancelPrintingSignal.h"
#include "mfc/CDialog.h"
#include "win/codepage.h"

namespace {

constexpr int kDocumentText = 100;
constexpr int kPrinterText = 101;
constexpr int kPageText = 102;
constexpr int kPumpLimit = 1000;

// A dialog template in memory: caption, three static lines and Cancel.
class TemplateWriter {
 public:
  void Word(uint16_t w) { fWords.push_back(w); }
  void Dword(uint32_t d) {
    Word(uint16_t(d & 0xFFFF));
    Word(uint16_t(d >> 16));
  }
  // A dialog template holds its strings as zero-terminated UTF-16, so an empty text becomes a
  // single zero word.
  void Text(const char* ansi) {
    for (char16_t c : win::Utf16FromAnsi(ansi)) Word(uint16_t(c));
    Word(0);
  }
  // Each item must start on a 32-bit boundary. The vector counts 16-bit words, so an odd count
  // needs one word of padding: 27 words become 28.
  void Align() {
    if (fWords.size() % 2) Word(0);
  }
  void Item(uint32_t style, int16_t x, int16_t y, int16_t cx, int16_t cy, uint16_t id, uint16_t atom, const char* text) {
    Align();
    Dword(style | WS_CHILD | WS_VISIBLE);
    Dword(0);
    for (int16_t v : {x, y, cx, cy}) Word(uint16_t(v));
    Word(id);
    // 0xFFFF says that a predefined class atom follows in place of a class name.
    Word(0xFFFF);
    Word(atom);
    Text(text);
    // No creation data follows the item.
    Word(0);
  }
  const DLGTEMPLATE* Get() const { return reinterpret_cast<const DLGTEMPLATE*>(fWords.data()); }
  std::vector<uint16_t> fWords;
};

std::vector<uint16_t> StatusTemplate() {
  constexpr uint16_t kButton = 0x0080, kStatic = 0x0082;
  TemplateWriter t;
  t.Dword(WS_POPUP | WS_CAPTION | WS_VISIBLE | DS_MODALFRAME | DS_SETFONT);
  t.Dword(0);
  // The number of items, which must match the Item calls below.
  t.Word(4);
  for (int16_t v : {40, 40, 220, 80}) t.Word(uint16_t(v));
  // Two zero words: no menu and the default dialog class.
  t.Word(0);
  t.Word(0);
  t.Text("Stampa");
  // The point size and the typeface are read only because DS_SETFONT is set; flag and fields must
  // go together.
  t.Word(8);
  t.Text("MS Sans Serif");
  t.Item(0, 10, 8, 200, 10, kDocumentText, kStatic, "");
  t.Item(0, 10, 20, 200, 10, kPrinterText, kStatic, "");
  t.Item(0, 10, 32, 200, 10, kPageText, kStatic, "");
  t.Item(BS_PUSHBUTTON | WS_TABSTOP, 85, 56, 50, 14, IDCANCEL, kButton, "Annulla");
  return t.fWords;
}

}  // namespace

// Neither override calls the base class, so Enter and Escape do not close the window.
class RPrinterStatus::RStatusWindow : public CDialog {
 public:
  explicit RStatusWindow(RPrinterStatus& status) : fStatus(status) {}
  void OnCancel() override { fStatus.Cancel(); }
  void OnOK() override {}

 private:
  RPrinterStatus& fStatus;
};

RPrinterStatus::RPrinterStatus() = default;

RPrinterStatus::~RPrinterStatus() { EndStatus(); }

void RPrinterStatus::StartStatus(RDrawingSurface*, const RMBCString& printerName, const RMBCString& documentName,
                                 RCancelPrintingSignal* cancel, int totalElements, int totalPages) {
  // EndStatus clears fCancel and Reset clears the totals, so both must run before the new values
  // are stored.
  EndStatus();
  Reset();
  fCancel = cancel;
  fTotalElements = totalElements;
  fTotalPages = totalPages;
  fStarted = true;
  auto window = std::make_unique<RStatusWindow>(*this);
  const std::vector<uint16_t> words = StatusTemplate();
  // If the window cannot be created, fWindow stays null and the job runs without it; the other
  // methods test for that.
  if (window->CreateIndirect(reinterpret_cast<LPCDLGTEMPLATE>(words.data()))) {
    window->SetDlgItemText(kDocumentText, RMBCString("Documento: ") + documentName);
    window->SetDlgItemText(kPrinterText, RMBCString("Stampante: ") + printerName);
    fWindow = std::move(window);
  }
  ShowProgress();
  Pump();
}

void RPrinterStatus::PrintElement() {
  ++fElements;
  Pump();
}

void RPrinterStatus::PrintPage() {
  ++fPages;
  ShowProgress();
  Pump();
}

void RPrinterStatus::EndStatus() {
  if (fWindow) {
    fWindow->DestroyWindow();
    fWindow.reset();
  }
  fStarted = false;
  fCancel = nullptr;
}

void RPrinterStatus::Reset() {
  fElements = 0;
  fPages = 0;
  fTotalElements = 0;
  fTotalPages = 0;
}

HWND RPrinterStatus::GetWindow() const { return fWindow ? fWindow->m_hWnd : nullptr; }

void RPrinterStatus::Cancel() {
  if (fCancel) fCancel->SignalCancel();
  if (fWindow) fWindow->SetDlgItemText(kPageText, "Annullamento della stampa...");
}

void RPrinterStatus::ShowProgress() {
  if (!fWindow || (fCancel && fCancel->IsCanceled())) return;
  char text[64];
  // fPages counts finished pages, so the page in work is one more, held at the total. With 3 pages
  // the text goes from 1 to 2 to 3 and stays at 3 after the last; a total of 0 shows 1 of 1.
  std::snprintf(text, sizeof text, "Pagina %d di %d", std::min(fPages + 1, std::max(fTotalPages, 1)),
                std::max(fTotalPages, 1));
  fWindow->SetDlgItemText(kPageText, text);
}

// Lets the window take its input; bounded, so a flood of messages cannot hold the run.
void RPrinterStatus::Pump() {
  MSG msg;
  // The null window handle takes messages for every window of this thread, so other handlers can
  // run inside a print call.
  for (int i = 0; i < kPumpLimit && ::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE); ++i) {
    // The quit message is posted again for the outer message loop, and the loop must stop here or
    // it would fetch the same message again.
    if (msg.message == WM_QUIT) {
      ::PostQuitMessage(int(msg.wParam));
      break;
    }
    if (fWindow && ::IsDialogMessageA(fWindow->m_hWnd, &msg)) continue;
    ::TranslateMessage(&msg);
    ::DispatchMessageA(&msg);
  }
}
