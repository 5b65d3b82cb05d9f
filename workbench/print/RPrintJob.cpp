/*
 * Walks a project through sides, copies, merge cycles, repeats, panels and tiles, and renders each
 * panel to a surface. Prepare settles the preferences, printer, surface and merge list; Print then
 * runs the nested Print methods, each calling the next one in. They share the current side,
 * repeat, panel and tile through members, so the order of calls matters. Failures travel up as
 * exceptions to PrintAndReport, which turns them into alerts.
 */
#include "RPrintJob.h"

#include <cassert>
#include <cctype>
#include <string>

#include <cmath>

#include "RAlert.h"
#include "RDrawingSurface.h"
#include "RPrintManager.h"
#include "RPrintPrefs.h"
#include "RPrintableProject.h"
#include "RPrinter.h"
#include "RPrinterDrawingSurface.h"
#include "RPrinterStatus.h"
#include "mfc/CWinApp.h"
#include "mfc/CWnd.h"
#include "win/window.h"

namespace {

constexpr int kMaxReportedCodes = 4;

// Halves go up on both sides of zero: 2.5 becomes 3.0001 and is cut to 3, -2.5 becomes -2.9999 and
// is cut to -2.
long RoundCoordinate(float x) { return x >= 0 ? long(x + 0.5001f) : long(x - 0.4999f); }

RRect<long> RoundRect(const RRealRect& rect) {
  return RRect<long>(RoundCoordinate(rect.left), RoundCoordinate(rect.top), RoundCoordinate(rect.right),
                     RoundCoordinate(rect.bottom));
}

// A title taken from a file name ("Biglietto.zyl") names its job without the file's
// extension: one to four letters or digits after the last dot.
RMBCString WithoutExtension(const RMBCString& title) {
  const std::string text = static_cast<const char*>(title);
  const size_t dot = text.rfind('.');
  // A leading dot is not taken for an extension, as the job name would end up empty.
  // "Biglietto.zyl" has three characters after the dot and becomes "Biglietto".
  if (dot == std::string::npos || dot == 0 || text.size() - dot - 1 < 1 || text.size() - dot - 1 > 4) return title;
  for (size_t i = dot + 1; i < text.size(); ++i)
    if (!std::isalnum(static_cast<unsigned char>(text[i]))) return title;
  return RMBCString(text.substr(0, dot).c_str());
}

}  // namespace

RPrintJob::RPrintJob() = default;

RPrintJob::~RPrintJob() {
  // Only a surface made in Prepare goes back to the printer; one passed in by a caller stays the
  // caller's.
  if (m_fOwnsSurface && m_pPrinter != nullptr) m_pPrinter->DestroyDrawingSurface(m_pSurface);
}

void RPrintJob::PrepareForSurface(RPrintableProject* project, RDrawingSurface* surface, const R2dTransform& transform,
                                  RPrinter* printer, const RIntRect& rect, RPrinterStatus* status) {
  assert((m_State == EState::kMade || m_State == EState::kPrepared) && "a job is prepared before it prints");
  // These are set before Prepare, which looks for a printer, preferences or surface only where
  // none is set yet.
  m_pSurface = surface;
  m_BaseTransform = transform;
  m_pPrinter = printer;
  m_ClipRect = rect;
  m_pStatus = status;
  m_pPrintPrefs = project != nullptr ? project->GetPrintPrefs() : nullptr;
  Prepare(project, nullptr);
}

void RPrintJob::Prepare(RPrintableProject* project, RCancelPrintingSignal* cancel) {
  assert((m_State == EState::kMade || m_State == EState::kPrepared) && "a job is prepared before it prints");
  m_pProject = project;
  if (m_pPrintPrefs == nullptr && project != nullptr) m_pPrintPrefs = project->GetPrintPrefs();
  // Without a project, or with one that has no preferences, the job makes and owns a default set,
  // so later code can use the pointer unchecked.
  if (m_pPrintPrefs == nullptr) {
    m_pOwnPrintPrefs = std::make_unique<RPrintPrefs>();
    m_pPrintPrefs = m_pOwnPrintPrefs.get();
  }
  m_CurrentSide = m_pPrintPrefs->m_Side;

  // The printer is sought in order: the one already given, the document's, the one in the
  // preferences, then the default.
  if (m_pPrinter == nullptr && project != nullptr) m_pPrinter = project->GetDocumentPrinter();
  if (m_pPrinter == nullptr) m_pPrinter = m_pPrintPrefs->m_pPrinter;
  if (m_pPrinter == nullptr) m_pPrinter = RPrintManager::GetPrintManager().GetDefaultPrinter();
  // A surface made here prints; it must see the signal the status window sets, so the
  // job's own signal is chosen before the surface is made.
  const bool makesSurface = m_pSurface == nullptr;
  m_pCancelSignal = cancel != nullptr ? cancel : (makesSurface ? &m_OwnCancelSignal : nullptr);
  if (makesSurface) {
    m_pSurface = m_pPrinter->CreateDrawingSurface(m_pCancelSignal);
    m_fOwnsSurface = true;
  }
  m_pSurface->SetColoringBookMode(m_pPrintPrefs->m_fColoringBook);

  // Needs the surface, whose type decides it, and must precede SetUpMergeData, which counts
  // entries differently for a preview.
  m_fPreview = IsPreview();
  const int32_t tiles = m_pPrintPrefs->m_TileCount < 1 ? 1 : m_pPrintPrefs->m_TileCount;
  // The whole root of the tile count: 9 gives 3, and 5 gives 2. The small addition keeps a root
  // that lands just below a whole number from being cut one too low.
  m_TilesPerSide = static_cast<int32_t>(std::sqrt(static_cast<double>(tiles)) + 1e-9);
  SetUpMergeData();
  // A caller with its own cancel signal gets no status window fetched for it. On a second Prepare
  // the surface already exists, so the signal was set to null above and the job's own is put back
  // here.
  if (!m_fPreview && cancel == nullptr) {
    if (m_pStatus == nullptr) m_pStatus = RPrintManager::GetPrintManager().GetStatus();
    if (m_pCancelSignal == nullptr) m_pCancelSignal = &m_OwnCancelSignal;
  }
  m_State = EState::kPrepared;
}

RPrintablePanel* RPrintJob::GetCurrentPanel() const {
  return m_pProject != nullptr ? m_pProject->GetPrintPanel(m_CurrentPanelIndex) : nullptr;
}

void RPrintJob::ReportFailures() {
  if (m_Failures.Count() > 0 && !m_fPreview) RAlert().AlertUser(kMergeFailureAlert);
}

void RPrintJob::SeekMergeEntry() {
  if (!m_fMerging) return;
  m_fEntryReady = true;
  // The count starts afresh with each call, so the limit of 4001 holds for one search and not for
  // the whole list.
  for (int32_t examined = 0;; ++examined) {
    if (m_MergePosition == m_MergeEnd || examined == kMaxSeekEntries) {
      m_fEntryReady = false;
      return;
    }
    RMergeEntry* entry = *m_MergePosition;
    if (entry->IsSelected()) {
      // The project must accept the entry; a refused one is noted by name and passed over. Once as
      // many entries are done as were counted, the next selected one is taken without asking.
      if (m_EntriesDone >= m_SelectedEntryCount || m_pProject->Associate(entry)) return;
      m_Failures.InsertAtEnd(entry->GetDisplayName());
    }
    ++m_MergePosition;
  }
}

void RPrintJob::NextMergeEntry() { AdvanceMergeEntry(); }

// The finished entry is counted before the search, because SeekMergeEntry compares that count with
// the number selected. The search is virtual, so a derived job's own version runs here.
void RPrintJob::AdvanceMergeEntry() {
  if (!m_fMerging) return;
  ++m_EntriesDone;
  if (m_MergePosition != m_MergeEnd) ++m_MergePosition;
  SeekMergeEntry();
}

// Panels of both sides share one numbering. With 2 panels on the first side and 5 in all, side 0
// covers 0 and 1, and the other side covers 2 to 4.
int32_t RPrintJob::GetFirstPanelIndex() const {
  return m_CurrentSide == 0 ? 0 : m_pProject->GetPrintRecord().firstSidePanelCount;
}

int32_t RPrintJob::GetEndPanelIndex() const {
  return m_CurrentSide == 0 ? m_pProject->GetPrintRecord().firstSidePanelCount : m_pProject->GetPanelCount();
}

int32_t RPrintJob::GetPanelRange() const {
  const RPrintableProject::RPrintRecord record = m_pProject->GetPrintRecord();
  const int32_t onSide = m_CurrentSide == 0 ? record.firstSidePanelCount
                                            : int32_t(record.panelCount) - int32_t(record.firstSidePanelCount);
  return onSide > record.passCapacity ? onSide : record.passCapacity;
}

int32_t RPrintJob::GetPageCount() const {
  const int32_t end = GetEndPanelIndex();
  const int32_t range = GetPanelRange();
  const int32_t largest = end > range ? end : range;
  // How often the side's panels fit into the range. With an end of 1 and a range of 4, a sheet
  // takes 4 entries, so 10 entries need (10 + 4 - 1) / 4 = 3 sheets. An end of 0 gives 0 here and
  // counts as one sheet below.
  const int32_t perSheet = end > 0 ? largest / end : 0;
  const int32_t sheets = DivideRoundingUp(m_SelectedEntryCount, perSheet);
  const RIntSize tiles = m_pProject->GetTileCount();
  return GetPassCount() * m_pPrintPrefs->m_Copies * GetTileCount() * tiles.height * tiles.width *
         (sheets > 1 ? sheets : 1);
}

int32_t RPrintJob::GetTotalElementCount() const {
  return m_pProject->GetPrintStepCount() * m_pPrintPrefs->m_Copies * GetTileCount();
}

int32_t RPrintJob::CountSelectedItems() const {
  const RPrintablePanel* panel = GetCurrentPanel();
  if (panel == nullptr) return 0;
  int32_t count = 0;
  for (int32_t i = 0; i < panel->GetItemInfoCount(); ++i) count += panel->IsItemSelected(i) ? 1 : 0;
  return count;
}

bool RPrintJob::IsCurrentItemSelected() const {
  const RPrintablePanel* panel = GetCurrentPanel();
  return panel != nullptr && panel->IsItemSelected(GetCurrentRepeatIndex());
}

void RPrintJob::CountMergeEntries() {
  m_SelectedEntryCount = m_fPreview ? 1 : m_pMergeData->CountSelected();
  // With nothing selected the job prints as if it had no list: one cycle, and the panels are given
  // no entry.
  if (m_SelectedEntryCount < 1) m_fMerging = false;
}

int32_t RPrintJob::GetTileCount() const {
  if (m_fPreview) return 1;
  return m_pPrintPrefs->m_TileCount < 1 ? 1 : m_pPrintPrefs->m_TileCount;
}

int32_t RPrintJob::GetRepeatCount() const {
  const RPrintablePanel* panel = GetCurrentPanel();
  return panel != nullptr ? panel->GetMaxItemCount() : 0;
}

int32_t RPrintJob::GetCurrentRepeatIndex() const { return m_RepeatIndex; }

RPrinterDrawingSurface* RPrintJob::GetPrinterSurface() const {
  return dynamic_cast<RPrinterDrawingSurface*>(m_pSurface);
}

// Can be called for every panel, since it opens only what is not open yet. A refusal to open ends
// the run as a cancel, which is not reported as an error.
void RPrintJob::StartPage() {
  RPrinterDrawingSurface* surface = GetPrinterSurface();
  if (surface == nullptr) return;
  if (!surface->IsDocumentOpen() && !surface->OpenDocument()) throw YException(kErrPrintingCancelled);
  if (!surface->IsPageOpen() && !surface->OpenPage()) throw YException(kErrPrintingCancelled);
}

void RPrintJob::EndPage() {
  RPrinterDrawingSurface* surface = GetPrinterSurface();
  // Without an open page nothing is counted, so m_PagesPrinted and the status move once per page
  // really closed.
  if (surface == nullptr || !surface->IsPageOpen()) return;
  surface->ClosePage();
  ++m_PagesPrinted;
  if (m_pStatus != nullptr) m_pStatus->PrintPage();
}

void RPrintJob::EndDocument() {
  RPrinterDrawingSurface* surface = GetPrinterSurface();
  if (surface == nullptr) return;
  // The page has to be closed before the document that contains it.
  EndPage();
  if (surface->IsDocumentOpen()) surface->CloseDocument();
}

void RPrintJob::SetUpMergeData() {
  m_pPrintPrefs->m_MergeKind = m_pProject != nullptr ? m_pProject->GetMergeListKind() : 0;
  m_pPrintPrefs->m_pMergeData = m_pProject != nullptr ? m_pProject->GetMergeData() : nullptr;
  m_pMergeData = m_pPrintPrefs->m_pMergeData;
  // A list alone is not enough: the project must also hold merge fields. Otherwise the iterators
  // are left unset and the other methods must not touch them.
  m_fMerging = m_pMergeData != nullptr && m_pProject->HasMergeFields();
  if (!m_fMerging) return;
  m_MergePosition = m_pMergeData->GetMergeListStart();
  m_MergeEnd = m_pMergeData->GetMergeListEnd();
  // Counting comes first: it may switch merging off, and the search then returns at once.
  CountMergeEntries();
  SeekMergeEntry();
}

void RPrintJob::SetFirstPanel() { m_CurrentPanelIndex = GetFirstPanelIndex(); }

void RPrintJob::Reset() {
  m_EntriesDone = 0;
  m_CurrentPanelIndex = 0;
  m_RepeatIndex = 0;
  m_TileIndex = 0;
  // The side is read back from the preferences, so a caller that changes sides must store the new
  // one there before the copies start.
  m_CurrentSide = m_pPrintPrefs->m_Side;
  SetUpMergeData();
}

void RPrintJob::RecordException(uint32_t code) {
  m_Exceptions.InsertAtEnd(code);
  // Tells PrintAndReport that the exception now on its way up is already in the list.
  m_fRecordedInFlight = true;
}

void RPrintJob::RenderCurrentPanel() {
  assert((m_State == EState::kPrepared || m_State == EState::kPrinting) && "a panel is rendered by a prepared job");
  RPrintablePanel* panel = GetCurrentPanel();
  if (panel == nullptr) return;
  try {
    RIntRect scratch;
    m_pProject->RenderPrintGuides(*m_pSurface, m_PanelTransform, m_pPrinter, scratch);
    panel->RenderForPrinting(*m_pSurface, m_PanelTransform, m_pPrinter, m_ClipRect, m_RepeatIndex, m_pStatus,
                             m_fPreview);
    // Cancelling is noticed after a panel has been rendered, and the throw then unwinds the whole
    // run.
    if (m_pSurface->IsPrintingCanceled()) throw YException(kErrPrintingCancelled);
  } catch (YException code) {
    // A cancel is the user's choice and is passed on without being recorded.
    if (code != kErrPrintingCancelled) RecordException(code);
    throw;
  } catch (...) {
    RecordException(kErrUnknownException);
    throw;
  }
}

int32_t RPrintJob::GetPassCount() const { return m_fPreview ? 1 : m_pProject->GetPrintPassCount(); }

bool RPrintJob::AskToTurnPaper() const {
  CWnd* main = AfxGetMainWnd();
  HWND window = main != nullptr ? main->GetSafeHwnd() : nullptr;
  // The main window is asked first, and the call waits for its answer. Without a window the answer
  // is 0.
  const LRESULT answer = window != nullptr ? ::SendMessageA(window, kTurnPaperMessage, 0, 0) : 0;
  if (answer == kAlertOk) return true;
  if (answer == kAlertCancel) return false;
  // The main window is busy or missing: the job asks the question itself, once.
  return RAlert().AskUser(kTurnPaperPrompt) == kAlertOk;
}

bool RPrintJob::NeedsPaperTurned() const { return m_pPrinter != nullptr && !m_pPrinter->PrintsBothSides(); }

void RPrintJob::Print() {
  assert(m_State == EState::kPrepared && "a prepared job prints once");
  m_State = EState::kPrinting;
  const int32_t passes = GetPassCount();
  const RMBCString documentName = m_pProject->GetDocumentTitle();
  const int32_t firstSide = m_pPrintPrefs->m_Side;
  bool statusStarted = false;
  m_fHoldDocument = true;
  try {
    for (int32_t pass = 0; pass < passes; ++pass) {
      // Stored for Reset, which takes the side from the preferences at the start of each copy.
      m_pPrintPrefs->m_Side = m_CurrentSide;
      m_pPrintPrefs->m_CurrentPanelIndex = 0;
      // True at the earliest in the second pass, after the side has been switched at the end of
      // the loop.
      if (m_CurrentSide != firstSide && NeedsPaperTurned()) {
        // The first side goes out before the user turns the paper.
        EndDocument();
        if (!AskToTurnPaper()) throw YException(kErrPrintingCancelled);
      }

      const RPrintableProject::RPrintRecord record = m_pProject->GetPrintRecord();
      m_pPrinter->PreferPaper(record.ownPaperSize ? record.paperSize : m_pProject->GetPaperSize(),
                              m_pProject->GetOrientation());
      m_CurrentSide = m_pPrintPrefs->m_Side;
      // Started once for the whole run; the page count passed here already includes both passes.
      if (pass == 0 && m_pStatus != nullptr) {
        m_pStatus->StartStatus(m_pSurface, m_pPrinter->GetPrinterName(), documentName, m_pCancelSignal,
                               GetTotalElementCount(), GetPageCount());
        statusStarted = true;
      }
      // Set again in each pass, because a side printed after the paper was turned opens a new
      // document.
      SetJobName(documentName);
      PrintCopies();
      m_CurrentSide = m_CurrentSide == 1 ? 0 : 1;
    }
    // Released only after the last pass, so the copies and sides before it could share one
    // document.
    m_fHoldDocument = false;
    EndDocument();
  } catch (...) {
    // A failed run ends done as well, so Print cannot be entered again with this job. The status
    // is closed only if it was started.
    m_State = EState::kDone;
    m_fHoldDocument = false;
    if (statusStarted) m_pStatus->EndStatus();
    try {
      EndDocument();
    } catch (YException) {
      // The run's own failure is the one reported.
    }
    throw;
  }
  m_State = EState::kDone;
  if (statusStarted) m_pStatus->EndStatus();
}

void RPrintJob::PrintCopies() {
  for (m_CopyIndex = 0; m_CopyIndex < m_pPrintPrefs->m_Copies; ++m_CopyIndex) {
    // Every copy begins again with the first entry of the list.
    Reset();
    PrintMergeEntries();
    if (m_fPreview) break;
  }
  // Closes the document only when the copies are printed outside Print, which otherwise does so
  // itself.
  if (!m_fHoldDocument) EndDocument();
}

void RPrintJob::PrintMergeEntries() {
  int32_t cycles = 0;
  do {
    // PrintPanels leaves the panel index at the end of the side, so it must be set back before
    // PrintRepeats asks the current panel for its repeats.
    SetFirstPanel();
    PrintRepeats();
    // One cycle fills one page. The loop goes on while an entry is waiting, and the bound lets at
    // most 4001 cycles run.
    EndPage();
  } while (m_fMerging && !m_fPreview && m_fEntryReady && cycles++ < kMaxMergeCycles);
}

void RPrintJob::PrintRepeats() {
  // Read once before the loop, because the current panel changes while the panels are printed.
  const int32_t repeats = GetRepeatCount();
  for (m_RepeatIndex = 0; m_RepeatIndex < repeats; ++m_RepeatIndex) {
    PrintPanels();
    NextMergeEntry();
  }
}

void RPrintJob::PrintPanels() {
  const int32_t end = GetEndPanelIndex();
  for (m_CurrentPanelIndex = GetFirstPanelIndex(); m_CurrentPanelIndex < end; ++m_CurrentPanelIndex) {
    // A preview draws places that are not chosen and goes on when the entries have run out.
    if ((IsCurrentItemSelected() || m_fPreview) && (m_fEntryReady || m_fPreview)) PrintTiles();
  }
}

void RPrintJob::PrintTiles() {
  const int32_t tiles = GetTileCount();
  // Each tile gets a page of its own. The transform and the entry must be in place before
  // rendering, which uses both.
  for (m_TileIndex = 0; m_TileIndex < tiles; ++m_TileIndex) {
    StartPage();
    ComputePanelTransform();
    AssociateMergeEntry();
    RenderCurrentPanel();
    EndPage();
  }
}

void RPrintJob::AssociateMergeEntry() {
  RPrintablePanel* panel = GetCurrentPanel();
  if (panel == nullptr) return;
  if (!m_fMerging) {
    // Clears the panel's entry, so that it is not rendered with one from before.
    panel->Associate(nullptr);
    return;
  }
  // If the panel refuses an entry, its name is noted and the next one is tried, until one fits,
  // the list ends or 4000 tries are used up.
  for (int32_t attempt = 0; attempt < kMaxAssociationAttempts && m_MergePosition != m_MergeEnd; ++attempt) {
    RMergeEntry* entry = *m_MergePosition;
    if (panel->Associate(entry)) {
      m_fEntryReady = true;
      break;
    }
    m_Failures.InsertAtEnd(entry->GetDisplayName());
    AdvanceMergeEntry();
  }
  if (!m_fEntryReady && m_fPreview) panel->Associate(nullptr);
}

void RPrintJob::ComputePanelTransform() {
  RPrintablePanel* panel = GetCurrentPanel();
  if (panel == nullptr) return;
  R2dTransform t;
  const RRect<long> p = RoundRect(panel->GetPrintableArea(m_pPrinter));
  m_pPrinter->GetBaseTransform(t, m_pSurface);
  const RRect<long> a = m_pPrinter->GetPrintableArea();
  const RRect<long> sheet = m_pPrinter->GetPaperArea();
  const long sheetWidth = sheet.Width(), sheetHeight = sheet.Height();
  const int32_t orientation = m_pProject->GetOrientation();
  m_pPrinter->CalcOrientationTransform(orientation, t, 0);
  // When project and printer differ in orientation, the printable area's offsets change axes: its
  // top goes into x and its right edge into y.
  if ((orientation != 0) != (m_pPrinter->GetOrientation() != RPrinter::kTall)) {
    t.PreTranslate(float(-a.top), float(a.right - sheetWidth));
  } else {
    t.PreTranslate(float(-a.left), float(-a.top));
  }

  const RIntSize tiles = m_pProject->GetTileCount();
  AdjustForPrintableArea(t);
  const long n = m_fPreview ? 1 : m_TilesPerSide;
  const long span = n * tiles.width;
  // Tiles are numbered row by row. With n = 3 and one project tile across, span is 3 and tile 5
  // lies in column 2 of row 1. The test for a span of 0 avoids a division by zero.
  const long col = span > 0 ? m_TileIndex % span : 0;
  const long row = span > 0 ? m_TileIndex / span : 0;
  const RRect<long> q(p.left * n, p.top * n, p.right * n, p.bottom * n);
  const bool posterX = col > 0 && n > 1, posterY = row > 0 && n > 1;

  RRect<long> clip(posterX ? a.left : q.left, posterY ? a.top : q.top, a.right, a.bottom);
  // The first column starts at the panel's edge and is narrower than the later ones, which use the
  // full printable width. With n = 3, p.left = 20, a.left = 10 and a.right = 610, q.left is 60, w0
  // is 550 and stepX is 600.
  const long w0 = (n > 1 ? a.right : q.right) - q.left;
  const long h0 = (n > 1 ? a.bottom : q.bottom) - q.top;
  const long stepX = n > 1 ? a.right - a.left : w0;
  const long stepY = n > 1 ? a.bottom - a.top : h0;
  // Columns 0, 1 and 2 of that example begin at 0, 550 and 1150; rows work the same way.
  const long offX = col > 0 ? (col - 1) * stepX + w0 : 0;
  const long offY = row > 0 ? (row - 1) * stepY + h0 : 0;
  t.PreTranslate(float(-q.left), float(-q.top));
  // The unprintable margins at the seams, taken together. A sheet 620 wide with 600 printable and
  // a span of 3 gives 20 * 2 = 40, and half of it moves the poster left to stay centred.
  const long hm = n > 1 ? (sheetWidth - (a.right - a.left)) * (span - 1) : 0;
  const long vm = n > 1 ? (sheetHeight - (a.bottom - a.top)) * (tiles.height * n - 1) : 0;
  t.PreTranslate(float(clip.left - hm / 2), float(clip.top - vm / 2));
  t.PreTranslate(float(-offX), float(-offY));
  // The offsets above are measured on the enlarged panel, so exchanging the scale with the
  // translations would change the placement.
  t.PreScale(float(n), float(n));
  if (m_pPrintPrefs->m_fMirrorImage) {
    // Mirrors left to right about the middle of the printable area, which leaves that area in
    // place.
    t.PreScaleAboutPoint(float((a.left + a.right) / 2), float((a.top + a.bottom) / 2), -1.0f, 1.0f);
  }
  // The clip goes out in the panel's own, unenlarged coordinates, so p replaces q here; later
  // poster tiles begin at the printable edge.
  clip.left = posterX ? a.left : p.left;
  clip.top = posterY ? a.top : p.top;
  m_ClipRect = RIntRect(int32_t(clip.left), int32_t(clip.top), int32_t(clip.right), int32_t(clip.bottom));
  // The order of the factors matters: the panel's placement is combined with the transform the
  // caller gave for its surface.
  m_PanelTransform = t * m_BaseTransform;
}

bool RPrintJob::IsPreview() const { return GetPrinterSurface() == nullptr; }

void RPrintJob::SetJobName(const RMBCString& name) {
  RPrinterDrawingSurface* surface = GetPrinterSurface();
  if (surface == nullptr) return;
  surface->GetDocumentInfo().fDocumentName = WithoutExtension(name);
  surface->GetDocumentInfo().fOutput = m_pPrinter->GetPortName();
}

// The 0 for a divisor below 1 is raised to one sheet by the page counts.
int32_t RPrintJob::DivideRoundingUp(int32_t a, int32_t b) { return b < 1 ? 0 : (a + b - 1) / b; }

void RPrintJob::AdjustForPrintableArea(R2dTransform& transform) const {
  if (!m_fPreview) return;
  const RIntSize tiles = m_pProject->GetTileCount();
  const RRect<long> a = m_pPrinter->GetPrintableArea();
  const RRect<long> sheet = m_pPrinter->GetPaperArea();
  // Nothing moves for a single project tile. With two across, a sheet 620 wide and a right edge at
  // 610, the shift is 10.
  transform.PreTranslate(float((sheet.Width() - a.right) * (tiles.width - 1)),
                         float((sheet.Height() - a.bottom) * (tiles.height - 1)));
}

bool RPrintJob::PrintAndReport(RPrintableProject* project, RCancelPrintingSignal* cancel) {
  bool ended = false;
  try {
    // Inside the try, so a failure while preparing is reported like one while printing.
    Prepare(project, cancel);
    Print();
    ended = true;
  } catch (YException code) {
    // A code recorded where it was thrown is not added a second time.
    if (code != kErrPrintingCancelled && !m_fRecordedInFlight) m_Exceptions.InsertAtEnd(code);
  } catch (...) {
    // Any other failure ends the job with the unknown code, which the job reports.
    if (!m_fRecordedInFlight) m_Exceptions.InsertAtEnd(kErrUnknownException);
  }
  int reported = 0;
  for (uint32_t code : m_Exceptions) {
    if (reported++ == kMaxReportedCodes) break;
    ReportException(code);
  }
  ReportFailures();
  const bool printed = m_fPreview || m_PagesPrinted > 0;
  // Shown only when the run ended without an error, so a cancel or a reported failure brings no
  // second message. A preview closes no pages and counts as printed.
  if (ended && m_Exceptions.Count() == 0 && !printed) RAlert().AlertUser(kNothingPrintedAlert);
  return ended && m_Exceptions.Count() == 0 && printed;
}
