// One printing run of a project: over sides (one or two passes, the paper turned in
// between), copies, merge cycles, repeats (item positions of a sheet), the panels of
// the side and the tiles of a panel, each panel rendered into a printer surface (or a
// caller's surface, for previews). The kinds change parts of that walk.
//
// States of one run (EState; each entry point asserts the one before it):
//   made --Prepare/PrepareForSurface--> prepared --Print--> printing: pass 1
//   pass 1 --(one question: turn the paper; Cancel throws 61470)--> pass 2 --> done
// Preparing again before Print fills in only what is still missing (PrintAndReport
// prepares a job made ready for a surface). A run that throws ends done too;
// rendering a panel needs a prepared job.
// A run spools one document: pages open and close per sheet, the document closes when
// the run ends (also early). Only a printer that needs the paper turned by hand gets
// one document per side, the first out before the question.
#pragma once

#include <cstdint>
#include <memory>

#include "R2dTransform.h"
#include "RCancelPrintingSignal.h"
#include "RMergeData.h"
#include "RPrintJobLists.h"
#include "RRect.h"
#include "StringIds.h"
#include "win/base.h"

class RDrawingSurface;
class RPrintPrefs;
class RPrintablePanel;
class RPrintableProject;
class RPrinter;
class RPrinterDrawingSurface;
class RPrinterStatus;

class RPrintJob {
 public:
  // The turn-paper question between passes.
  static constexpr UINT kTurnPaperMessage = 0x8000;
  static constexpr uint32_t kTurnPaperPrompt = kStrTurnPaperMessage;
  static constexpr uint32_t kMergeFailureAlert = kStrMergeFailureAlert;
  static constexpr uint32_t kNothingPrintedAlert = kStrNothingPrintedAlert;
  // Merge loops are bounded.
  static constexpr int32_t kMaxMergeCycles = 4000;
  static constexpr int32_t kMaxSeekEntries = 4001;
  static constexpr int32_t kMaxAssociationAttempts = 4000;

  enum class EState : uint8_t { kMade, kPrepared, kPrinting, kDone };

  RPrintJob();
  // Destroys a printer surface the job made.
  virtual ~RPrintJob();
  RPrintJob(const RPrintJob&) = delete;
  RPrintJob& operator=(const RPrintJob&) = delete;

  virtual void PrepareForSurface(RPrintableProject* project, RDrawingSurface* surface, const R2dTransform& transform,
                                 RPrinter* printer, const RIntRect& rect, RPrinterStatus* status);
  virtual void Prepare(RPrintableProject* project, RCancelPrintingSignal* cancel);
  virtual RPrintablePanel* GetCurrentPanel() const;
  virtual void ReportFailures();
  virtual void SeekMergeEntry();
  virtual void NextMergeEntry();
  virtual void AdvanceMergeEntry();
  virtual int32_t GetFirstPanelIndex() const;
  virtual int32_t GetEndPanelIndex() const;
  virtual int32_t GetPanelRange() const;
  virtual int32_t GetPageCount() const;
  virtual int32_t GetTotalElementCount() const;
  virtual int32_t CountSelectedItems() const;
  virtual bool IsCurrentItemSelected() const;
  virtual void CountMergeEntries();
  virtual int32_t GetTileCount() const;
  virtual int32_t GetRepeatCount() const;
  virtual int32_t GetCurrentRepeatIndex() const;
  virtual void StartPage();
  virtual void EndPage();
  virtual void SetUpMergeData();
  virtual void SetFirstPanel();
  virtual void Reset();
  virtual void RenderCurrentPanel();
  virtual void Print();
  virtual void PrintCopies();
  virtual void PrintMergeEntries();
  virtual void PrintRepeats();
  virtual void PrintPanels();
  virtual void PrintTiles();
  virtual void AssociateMergeEntry();
  virtual void ComputePanelTransform();
  virtual bool IsPreview() const;
  virtual void SetJobName(const RMBCString& name);
  // (a + b - 1) / b; 0 when b is below 1.
  static int32_t DivideRoundingUp(int32_t a, int32_t b);
  virtual void AdjustForPrintableArea(R2dTransform& transform) const;

  // The whole print entry of a project: Prepare and Print, every code recorded once
  // (61470, a cancel, never), the first four reported, then the merge failures.
  // A run that ends without a page says so. Nothing is thrown; true when pages
  // were printed and nothing failed.
  bool PrintAndReport(RPrintableProject* project, RCancelPrintingSignal* cancel);

  RExceptionCollection& GetExceptionCollection() { return m_Exceptions; }
  const RFailureList& GetFailureList() const { return m_Failures; }
  const R2dTransform& GetPanelTransform() const { return m_PanelTransform; }
  const RIntRect& GetClipRect() const { return m_ClipRect; }
  int32_t GetSelectedEntryCount() const { return m_SelectedEntryCount; }
  bool IsMerging() const { return m_fMerging; }
  EState GetState() const { return m_State; }

 protected:
  RPrinterDrawingSurface* GetPrinterSurface() const;
  // Closes the page and the document that are open on a printer surface.
  void EndDocument();
  int32_t GetPassCount() const;
  void RecordException(uint32_t code);
  // Asks once whether the paper has been turned; false when the user cancels.
  bool AskToTurnPaper() const;
  // Between the sides of a run: false for a printer that prints both sides itself
  // (the "PDF" printer, a destination set to print both sides).
  virtual bool NeedsPaperTurned() const;

  RExceptionCollection m_Exceptions;
  RCancelPrintingSignal m_OwnCancelSignal;
  RCancelPrintingSignal* m_pCancelSignal = nullptr;
  RDrawingSurface* m_pSurface = nullptr;
  R2dTransform m_BaseTransform;
  R2dTransform m_PanelTransform;
  RPrinter* m_pPrinter = nullptr;
  RIntRect m_ClipRect;
  RPrinterStatus* m_pStatus = nullptr;
  RMergeData* m_pMergeData = nullptr;
  RMergeEntryList::YIterator m_MergePosition;
  RMergeEntryList::YIterator m_MergeEnd;
  RFailureList m_Failures;
  bool m_fMerging = false;
  int32_t m_SelectedEntryCount = 0;
  int32_t m_EntriesDone = 0;
  int32_t m_CurrentPanelIndex = 0;
  int32_t m_CurrentSide = 0;
  int32_t m_CopyIndex = 0;
  int32_t m_RepeatIndex = 0;
  int32_t m_TileIndex = 0;
  RPrintableProject* m_pProject = nullptr;
  RPrintPrefs* m_pPrintPrefs = nullptr;
  bool m_fEntryReady = true;
  int32_t m_TilesPerSide = 1;
  bool m_fOwnsSurface = false;
  bool m_fPreview = false;
  // Pages closed on a printer surface.
  int32_t m_PagesPrinted = 0;
  // While Print runs, the copies of a pass leave the document open: one run is one
  // document, except that a printer that needs the paper turned gets one per side.
  bool m_fHoldDocument = false;

 private:
  // Preferences for a project that has none of its own.
  std::unique_ptr<RPrintPrefs> m_pOwnPrintPrefs;
  // The code in flight was recorded where it was thrown.
  bool m_fRecordedInFlight = false;
  EState m_State = EState::kMade;
};
