// The font samples shared by every font combo box: one monochrome strip with a row
// per font of the framework's font list, drawn by one worker thread at a time.
//
// Shared with the worker: the strip (guarded by the lock around drawing one row and
// around copying one row), the finished-rows count (written by the worker after a row
// is complete, read by the user-interface thread, which copies only rows below it),
// the item height and sample width (set before a worker starts) and the stop flag.
#pragma once

#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>

#include "mfc/CDC.h"
#include "mfc/CGdiObject.h"
#include "mfc/CWinThread.h"

class RFontSampleStrip {
 public:
  static RFontSampleStrip& Get();

  // 32 x the horizontal dialog base unit, rounded up to even when used.
  int32_t GetSampleWidth() const;
  int32_t GetItemHeight() const { return m_ItemHeight.load(); }
  // Refused (false) while a worker runs: the strip's rows depend on it.
  bool SetItemHeight(int32_t height);
  uint32_t GetFinishedCount() const { return m_Finished.load(std::memory_order_acquire); }
  bool HasStrip();

  // Stops a running worker first (so that one at most runs), then starts one that
  // draws the font list as it is now into a new strip. `starter` is remembered for
  // StopWorkerStartedBy. False when the thread cannot be started.
  bool StartWorker(const void* starter);
  // Asks the running worker to stop before its next sample and waits until it ends.
  void StopWorker();
  void StopWorkerStartedBy(const void* starter);
  bool IsWorkerRunning();
  // Rows already drawn no longer count (the font list is about to change).
  void ForgetRows();
  // Stops any worker and deletes the strip; the finished count goes back to 0.
  void DeleteStrip();

  // Copies finished row `row` (sample width x item height) to (x, y) of `dc`; false
  // when that row is not finished.
  bool CopyRow(CDC* dc, int x, int y, int row);
  // Draws `name` as a sample into a monochrome bitmap of one row, at (0, 0).
  static bool RenderSingleSample(CBitmap& bitmap, CDC& dc, const LOGFONT& font, const char* name);

 private:
  RFontSampleStrip() = default;
  static UINT RenderFontSamples(LPVOID);
  UINT Render(const std::string& fontList);
  UINT RenderRows(const std::string& fontList, HDC dc, const LOGFONT& font);
  bool CreateSampleStrip(uint32_t rows);
  void RenderSample(uint32_t row, HDC dc, const LOGFONT& font);
  void ReleaseStrip();  // with the strip lock held

  std::mutex m_StripLock;  // the strip bitmap and its row count
  HBITMAP m_hStrip = nullptr;
  uint32_t m_StripRows = 0;
  std::atomic<uint32_t> m_Finished{0};
  std::atomic<uint32_t> m_Stop{0};
  std::atomic<int32_t> m_ItemHeight{0};

  std::mutex m_WorkerLock;  // the worker's thread object, on the user-interface side
  CWinThread* m_pWorker = nullptr;
  const void* m_pStarter = nullptr;
  std::string m_WorkerFontList;
};
