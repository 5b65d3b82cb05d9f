// A project of panels that record what printing asks of them, for the preferences and
// print job tests.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "R2dTransform.h"
#include "RMergeData.h"
#include "RPrinterDrawingSurface.h"
#include "RPrintPrefs.h"
#include "RPrintableProject.h"

// One logged call. StubPanel::RenderForPrinting fills it by position, so the member order here
// must match the braces there.
struct StubRender {
  int32_t panel;
  int32_t item;
  RIntRect clip;
  bool preview;
  std::string entry;  // display name of the bound entry, empty for none
  R2dTransform transform;
  int document;  // on a spooling surface: the document and page it went to, from 1
  int page;
};

// A printer surface that only counts the documents and pages it spools.
class FakePrinterSurface : public RPrinterDrawingSurface {
 public:
  FakePrinterSurface() : RPrinterDrawingSurface(RIntSize(300, 300)) {}
  // A second open without a close in between is refused and not counted.
  bool OpenDocument() override {
    if (fDocumentOpen) return false;
    fDocumentOpen = true;
    ++fDocuments;
    return true;
  }
  // Needs an open document and no open page. The count runs on across documents: after two
  // documents of two pages each, fPages is 4, so StubRender::page is not a number within its
  // document.
  bool OpenPage() override {
    if (!fDocumentOpen || fPageOpen) return false;
    fPageOpen = true;
    ++fPages;
    return true;
  }
  void ClosePage() override { fPageOpen = false; }
  // Closes the page too; a page left open would make the first OpenPage of the next document fail.
  void CloseDocument() override {
    ClosePage();
    fDocumentOpen = false;
  }
  bool IsDocumentOpen() const override { return fDocumentOpen; }
  bool IsPageOpen() const override { return fPageOpen; }
  // Numbering starts again at 1 with the next document and page, whatever was open before.
  void Restart() {
    fDocuments = fPages = 0;
    fDocumentOpen = fPageOpen = false;
  }

  int fDocuments = 0;
  int fPages = 0;
  bool fDocumentOpen = false;
  bool fPageOpen = false;
};

// Answers printing from public fields that a test sets directly. The list behind fRenders belongs
// to the caller and must outlive the panel.
class StubPanel : public RPrintablePanel {
 public:
  StubPanel(int32_t index, std::vector<StubRender>* renders) : fIndex(index), fRenders(renders) {}

  void RenderForPrinting(RDrawingSurface& surface, const R2dTransform& transform, RPrinter* printer,
                         const RIntRect& clip, int32_t itemIndex, RPrinterStatus* status, bool preview) override;
  RRealRect GetPrintableArea(RPrinter*) const override { return fPrintableArea; }
  uint16_t GetMaxItemCount() const override { return static_cast<uint16_t>(fItems.size()); }
  int32_t GetItemInfoCount() const override { return static_cast<int32_t>(fItems.size()); }
  bool IsItemSelected(int32_t index) const override { return InRange(index) && fItems[index] == 1; }
  bool IsItemUsed(int32_t index) const override { return InRange(index) && fItems[index] == 2; }
  // Sets the state to chosen whatever it was, so a used item becomes chosen again. An index out of
  // range is ignored.
  void SelectItem(int32_t index) override {
    if (InRange(index)) fItems[index] = 1;
  }
  // Records each request but only ever grows the list, with new items chosen. From one item, a
  // count of 3 gives three; a later count of 2 leaves three items and fItemCountSet at 2. The
  // signed comparison makes a negative count change no items.
  void SetItemCount(int32_t count) override {
    fItemCountSet = count;
    if (count > static_cast<int32_t>(fItems.size())) fItems.resize(count, 1);
  }
  bool Associate(RMergeEntry* entry) override;
  bool HasMergeFields() const override { return fMergeFields; }

  // Item states: 0 free, 1 chosen, 2 used.
  std::vector<int> fItems{1};
  bool fMergeFields = false;
  // Display names this panel refuses.
  std::vector<std::string> fRefused;
  // 8 by 10 inches at 1440 units to the inch.
  RRealRect fPrintableArea{0, 0, 1440 * 8, 1440 * 10};
  // Not owned; it must stay alive while bound, because rendering asks it for its name.
  RMergeEntry* fEntry = nullptr;
  // Stays -1 until SetItemCount is called, which tells no request from a request for 0.
  int32_t fItemCountSet = -1;
  // Thrown from the rendering when not 0.
  uint32_t fThrow = 0;
  // Draws a line of text naming panel, item and entry, so a PDF shows what printed.
  bool fDrawText = false;

 private:
  bool InRange(int32_t index) const { return index >= 0 && index < static_cast<int32_t>(fItems.size()); }
  int32_t fIndex;
  std::vector<StubRender>* fRenders;
};

// Owns its panels and preferences, but only borrows the printer and merge data, which a test must
// keep alive.
class StubProject : public RPrintableProject {
 public:
  StubProject(int panels, RPrintRecord record);

  RPrintRecord GetPrintRecord() const override { return fRecord; }
  int32_t GetPanelCount() const override { return static_cast<int32_t>(fPanels.size()); }
  RPrintablePanel* GetPrintPanel(int32_t index) const override {
    return index >= 0 && index < GetPanelCount() ? fPanels[index].get() : nullptr;
  }
  // Unlike GetPrintPanel, does no range check: the index must be from 0 to GetPanelCount() - 1. It
  // gives the concrete type, so tests can reach the stub's fields.
  StubPanel& Panel(int index) { return *fPanels[index]; }
  int32_t GetOrientation() const override { return fOrientation; }
  int32_t GetPaperSize() const override { return fPaperSize; }
  RIntSize GetTileCount() const override { return fTiles; }
  int32_t GetPrintStepCount() const override { return fSteps; }
  RPrintPrefs* GetPrintPrefs() const override { return fPrefs.get(); }
  RPrinter* GetDocumentPrinter() const override { return fPrinter; }
  RMBCString GetDocumentTitle() const override { return fTitle; }
  RMergeData* GetMergeData() const override { return fMergeData; }
  int32_t GetMergeListKind() const override { return fMergeData ? fMergeData->GetListType() : 0; }

  // Filled by all the panels in call order, so it shows the sequence of printing across panels as
  // well as within one.
  std::vector<StubRender> fRenders;
  std::vector<std::unique_ptr<StubPanel>> fPanels;
  RPrintRecord fRecord;
  int32_t fOrientation = 0;
  int32_t fPaperSize = 0;
  RIntSize fTiles{1, 1};
  int32_t fSteps = 1;
  std::unique_ptr<RPrintPrefs> fPrefs;
  RPrinter* fPrinter = nullptr;
  RMBCString fTitle = "Progetto";
  RMergeData* fMergeData = nullptr;
};
