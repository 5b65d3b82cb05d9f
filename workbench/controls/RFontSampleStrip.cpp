/*
 * Draws the name of each listed font in its own face into a tall one-bit bitmap on a worker
 * thread, while callers copy the rows done so far. StartWorker ends the previous worker, copies
 * the '|'-separated list and resumes a new thread; Render counts the names, CreateSampleStrip
 * makes a white bitmap of that many rows, and RenderRows fills it, raising the finished count
 * after each row. One mutex guards the strip, another the thread object. The worker takes only the
 * strip's, so StopWorker can wait for it while holding the other.
 */
#include "RFontSampleStrip.h"

#include <cstring>

#include "RApplication.h"
#include "RApplicationGlobals.h"
#include "RScopedDrawing.h"

namespace {

int32_t EvenUp(int32_t value) { return (value + 1) & ~1; }

// A positive lfHeight asks for a cell height, not a character height, so the text fits a strip row
// of the same height.
LOGFONT SampleFont(int32_t height) {
  LOGFONT font{};
  font.lfHeight = height;
  font.lfWeight = FW_NORMAL;
  font.lfCharSet = DEFAULT_CHARSET;
  return font;
}

// Raw calls only: the worker thread uses no class-library objects, whose temporary
// handle maps belong to the user-interface thread.
void DrawName(HDC dc, const LOGFONT& base, const char* name, int y) {
  LOGFONT face = base;
  // Names over 31 characters are cut, and strncpy then writes no terminator.
  std::strncpy(face.lfFaceName, name, LF_FACESIZE - 1);
  face.lfFaceName[LF_FACESIZE - 1] = '\0';
  HFONT font = ::CreateFontIndirectA(&face);
  if (!font) return;
  {
    RSelectObject selected(dc, font);
    const COLORREF oldText = ::SetTextColor(dc, RGB(0, 0, 0));
    const COLORREF oldBack = ::SetBkColor(dc, RGB(255, 255, 255));
    ::TextOutA(dc, 0, y, name, static_cast<int>(std::strlen(name)));
    ::SetBkColor(dc, oldBack);
    ::SetTextColor(dc, oldText);
  }
  ::DeleteObject(font);
}

}  // namespace

RFontSampleStrip& RFontSampleStrip::Get() {
  static RFontSampleStrip strip;
  return strip;
}

int32_t RFontSampleStrip::GetSampleWidth() const { return EvenUp(32 * LOWORD(::GetDialogBaseUnits())); }

bool RFontSampleStrip::SetItemHeight(int32_t height) {
  if (height == m_ItemHeight.load()) return true;
  if (IsWorkerRunning()) return false;
  m_ItemHeight.store(height);
  return true;
}

bool RFontSampleStrip::HasStrip() {
  std::lock_guard<std::mutex> lock(m_StripLock);
  return m_hStrip != nullptr;
}

// The zero timeout only polls. A worker that has ended keeps its thread object until StopWorker
// deletes it, so m_pWorker alone does not tell whether one runs.
bool RFontSampleStrip::IsWorkerRunning() {
  std::lock_guard<std::mutex> lock(m_WorkerLock);
  if (!m_pWorker) return false;
  return ::WaitForSingleObject(m_pWorker->m_hThread, 0) == WAIT_TIMEOUT;
}

void RFontSampleStrip::StopWorker() {
  std::lock_guard<std::mutex> lock(m_WorkerLock);
  if (!m_pWorker) return;
  // The flag goes back to 0 only after the thread has ended: cleared sooner, it could be missed,
  // and left at 1 it would stop the next worker at its first row.
  m_Stop.store(1);
  ::WaitForSingleObject(m_pWorker->m_hThread, INFINITE);
  delete m_pWorker;
  m_pWorker = nullptr;
  m_pStarter = nullptr;
  m_Stop.store(0);
}

void RFontSampleStrip::StopWorkerStartedBy(const void* starter) {
  bool mine = false;
  {
    // StopWorker takes the same lock and std::mutex is not recursive, so the block releases it
    // before the call.
    std::lock_guard<std::mutex> lock(m_WorkerLock);
    mine = m_pWorker && m_pStarter == starter;
  }
  if (mine) StopWorker();
}

void RFontSampleStrip::ForgetRows() { m_Finished.store(0, std::memory_order_release); }

bool RFontSampleStrip::StartWorker(const void* starter) {
  // The old worker must end first: it reads m_WorkerFontList and raises m_Finished, and both are
  // rewritten here.
  StopWorker();
  ForgetRows();
  std::lock_guard<std::mutex> lock(m_WorkerLock);
  RApplicationGlobals* globals = RApplication::GetApplicationGlobals();
  // The worker's private copy of the list, taken before it starts.
  m_WorkerFontList = globals ? std::string(globals->m_FontList.GetBuffer()) : std::string();
  // Suspended first, so that the thread object is kept for the wait before it can end.
  CWinThread* worker = AfxBeginThread(RenderFontSamples, nullptr, THREAD_PRIORITY_NORMAL, 0, CREATE_SUSPENDED);
  if (!worker) return false;
  // Set before ResumeThread: with auto-delete on, MFC would delete the object when the thread ends
  // and leave m_pWorker dangling.
  worker->m_bAutoDelete = FALSE;
  m_pWorker = worker;
  m_pStarter = starter;
  worker->ResumeThread();
  return true;
}

UINT RFontSampleStrip::RenderFontSamples(LPVOID) {
  RFontSampleStrip& self = Get();
  return self.Render(self.m_WorkerFontList);
}

UINT RFontSampleStrip::Render(const std::string& fontList) {
  m_Finished.store(0, std::memory_order_release);
  uint32_t rows = 0;
  // Empty entries make no row, so "Arial||Courier" counts 2. RenderRows has to split the list in
  // the same way, or its rows would not match the bitmap.
  for (size_t start = 0; start <= fontList.size();) {
    size_t end = fontList.find('|', start);
    if (end == std::string::npos) end = fontList.size();
    if (end > start) ++rows;
    start = end + 1;
  }
  HDC dc = ::CreateCompatibleDC(nullptr);
  if (!dc) return 0;
  const LOGFONT font = SampleFont(GetItemHeight());
  const UINT result = CreateSampleStrip(rows) ? RenderRows(fontList, dc, font) : 0;
  ::DeleteDC(dc);
  return result;
}

UINT RFontSampleStrip::RenderRows(const std::string& fontList, HDC dc, const LOGFONT& font) {
  for (size_t start = 0; start <= fontList.size();) {
    size_t end = fontList.find('|', start);
    if (end == std::string::npos) end = fontList.size();
    if (end > start) {
      if (m_Stop.load()) return 1;
      LOGFONT face = font;
      const std::string name = fontList.substr(start, end - start);
      std::strncpy(face.lfFaceName, name.c_str(), LF_FACESIZE - 1);
      RenderSample(m_Finished.load(std::memory_order_relaxed), dc, face);
      // Counted even when the font could not be created, which leaves a white row, so that row
      // numbers stay in step with the names.
      m_Finished.fetch_add(1, std::memory_order_release);
    }
    start = end + 1;
  }
  return 0;
}

bool RFontSampleStrip::CreateSampleStrip(uint32_t rows) {
  std::lock_guard<std::mutex> lock(m_StripLock);
  ReleaseStrip();
  const int32_t height = GetItemHeight() * static_cast<int32_t>(rows);
  if (rows == 0 || height <= 0 || !(m_hStrip = ::CreateBitmap(GetSampleWidth(), height, 1, 1, nullptr))) return false;
  {
    // A bitmap created without data has undefined bits, so it is cleared to white before any row
    // is drawn.
    RBitmapDC dc(nullptr, m_hStrip);
    ::PatBlt(dc.Get(), 0, 0, GetSampleWidth(), height, WHITENESS);
  }
  m_StripRows = rows;
  return true;
}

void RFontSampleStrip::RenderSample(uint32_t row, HDC dc, const LOGFONT& font) {
  std::lock_guard<std::mutex> lock(m_StripLock);
  if (row + 1 > m_StripRows || !m_hStrip) return;
  // A bitmap can be selected into only one DC at a time, and CopyRow selects it too. Declared
  // after the lock, this selection ends before the lock is released.
  RSelectObject strip(dc, m_hStrip);
  DrawName(dc, font, font.lfFaceName, static_cast<int>(row) * GetItemHeight());
}

bool RFontSampleStrip::CopyRow(CDC* dc, int x, int y, int row) {
  // With 5 rows finished, rows 0 to 4 pass and row 5 is refused. The strip can change before the
  // lock is taken, hence the second test under it.
  if (row < 0 || static_cast<uint32_t>(row) >= GetFinishedCount()) return false;
  std::lock_guard<std::mutex> lock(m_StripLock);
  if (!m_hStrip || static_cast<uint32_t>(row) >= m_StripRows) return false;
  // Copied to a colour DC, 0 bits take the text colour of `dc` and 1 bits its background colour,
  // so the caller's colours decide the look.
  RBitmapDC source(*dc, m_hStrip);
  ::BitBlt(*dc, x, y, GetSampleWidth(), GetItemHeight(), source.Get(), 0, row * GetItemHeight(), SRCCOPY);
  return true;
}

bool RFontSampleStrip::RenderSingleSample(CBitmap& bitmap, CDC& dc, const LOGFONT& font, const char* name) {
  RFontSampleStrip& self = Get();
  if (!bitmap.CreateBitmap(self.GetSampleWidth(), self.GetItemHeight(), 1, 1, nullptr)) return false;
  RSelectObject selected(dc, bitmap.GetSafeHandle());
  dc.PatBlt(0, 0, self.GetSampleWidth(), self.GetItemHeight(), WHITENESS);
  DrawName(dc, font, name, 0);
  return true;
}

void RFontSampleStrip::ReleaseStrip() {
  if (m_hStrip) ::DeleteObject(m_hStrip);
  m_hStrip = nullptr;
  m_StripRows = 0;
}

void RFontSampleStrip::DeleteStrip() {
  // Must come before the strip lock is taken: the worker needs that lock to finish its row, so
  // waiting while holding it would deadlock.
  StopWorker();
  std::lock_guard<std::mutex> lock(m_StripLock);
  ReleaseStrip();
  m_Finished.store(0, std::memory_order_release);
}
