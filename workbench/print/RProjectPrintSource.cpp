/*
 * Answers the print code's questions about a project by forwarding them to the live RProject, so
 * the answers follow its current state. The panel list is the exception: the constructor wraps
 * each panel once, and later changes to the project's panel collection do not show here. Questions
 * about the title, merge list and printer go through the project's document and give an empty or
 * null answer when there is none.
 */
#include "RProjectPrintSource.h"

#include "RPanel.h"
#include "RPrintPrefs.h"
#include "RProject.h"
#include "RProjectDocument.h"
#include "RDocument.h"
#include "RMergeData.h"
#include "mfc/CDocument.h"

// Holds a reference to the panel, not a copy, so selecting items or setting their count changes
// the project's own panel.
class RProjectPrintSource::RPanelSource : public RPrintablePanel {
 public:
  explicit RPanelSource(RPanel& panel) : fPanel(panel) {}

  // The unnamed last flag is ignored: the panel gets false whatever the caller passes.
  void RenderForPrinting(RDrawingSurface& surface, const R2dTransform& transform, RPrinter* printer,
                         const RIntRect& clip, int32_t itemIndex, RPrinterStatus* status, bool) override {
    fPanel.RenderAtItemPosition(surface, transform, printer, clip, itemIndex, status, false);
  }
  RRealRect GetPrintableArea(RPrinter* printer) const override { return fPanel.GetPrintableArea(printer); }
  uint16_t GetMaxItemCount() const override { return fPanel.GetMaxItemCount(); }
  int32_t GetItemInfoCount() const override { return fPanel.GetItemInfoArray().Count(); }
  // An index out of range reads as not selected, and likewise as not used in IsItemUsed, so
  // callers need no bounds check.
  bool IsItemSelected(int32_t index) const override {
    const RIInfo* info = Info(index);
    return info != nullptr && info->IsSelected();
  }
  bool IsItemUsed(int32_t index) const override {
    const RIInfo* info = Info(index);
    return info != nullptr && info->IsUsed();
  }
  // Only an available item becomes chosen; for one in another state, or a bad index, the call does
  // nothing.
  void SelectItem(int32_t index) override {
    RIInfo* info = Info(index);
    if (info != nullptr && info->IsAvailable()) info->fState = RIInfo::kChosen;
  }
  void SetItemCount(int32_t count) override { fPanel.SetItemCount(count); }
  bool Associate(RMergeEntry* entry) override { return fPanel.Associate(entry); }
  bool HasMergeFields() const override { return fPanel.HasMergeFields(); }

 private:
  // Guards the item array for the methods above: with 10 items, 0 to 9 give an entry, -1 and 10
  // give null.
  RIInfo* Info(int32_t index) const {
    RIInfoArray& items = fPanel.GetItemInfoArray();
    return index >= 0 && index < items.Count() ? items.GetAt(index) : nullptr;
  }
  RPanel& fPanel;
};

RProjectPrintSource::RProjectPrintSource(RProject& project) : fProject(project) {
  // The wrappers keep the collection's order, so an index in GetPrintPanel is the panel's place in
  // the collection.
  for (RPanel* panel : project.GetPanelCollection()) fPanels.push_back(std::make_unique<RPanelSource>(*panel));
}

// Defined here because deleting the wrappers needs the complete RPanelSource, which the header
// only declares.
RProjectPrintSource::~RProjectPrintSource() = default;

// The panel counts come from the project info, not from the wrappers that GetPanelCount counts.
RPrintableProject::RPrintRecord RProjectPrintSource::GetPrintRecord() const {
  const RProjInfo& info = fProject.GetProjInfo();
  RPrintRecord record;
  record.panelCount = info.fPanelCount;
  record.firstSidePanelCount = info.fFirstPassPanelCount;
  record.paperSize = fProject.GetPaperSize();
  return record;
}

RMBCString RProjectPrintSource::GetDocumentTitle() const {
  RProjectDocument* document = fProject.GetDocument();
  // The cast gives null for a document of another class, and for a null one, so both end in the
  // empty title.
  const auto* own = document != nullptr ? dynamic_cast<const CDocument*>(document->GetRDocument()) : nullptr;
  return own != nullptr ? RMBCString(static_cast<LPCSTR>(own->GetTitle())) : RMBCString();
}

int32_t RProjectPrintSource::GetPanelCount() const { return static_cast<int32_t>(fPanels.size()); }

// The wrapper stays owned by this object and must not be used after it is gone.
RPrintablePanel* RProjectPrintSource::GetPrintPanel(int32_t index) const {
  return index >= 0 && index < GetPanelCount() ? fPanels[index].get() : nullptr;
}

int32_t RProjectPrintSource::GetOrientation() const { return fProject.GetOrientation(); }
int32_t RProjectPrintSource::GetPaperSize() const { return fProject.GetPaperSize(); }
RIntSize RProjectPrintSource::GetTileCount() const { return fProject.GetTileCount(); }

int32_t RProjectPrintSource::GetPrintStepCount() const { return fProject.GetPrintStepCount(); }

void RProjectPrintSource::RenderPrintGuides(RDrawingSurface& surface, const R2dTransform& transform,
                                            RPrinter* printer, const RIntRect& rect) {
  fProject.RenderPrintGuides(surface, transform, printer, rect);
}

// Null when the project's settings are not an RPrintPrefs.
RPrintPrefs* RProjectPrintSource::GetPrintPrefs() const { return dynamic_cast<RPrintPrefs*>(fProject.GetPrintPrefs()); }

RMergeData* RProjectPrintSource::GetMergeData() const {
  return fProject.GetDocument() != nullptr ? fProject.GetDocument()->GetMergeData(false) : nullptr;
}

// Without a merge list the kind reads as 0.
int32_t RProjectPrintSource::GetMergeListKind() const {
  const RMergeData* list = GetMergeData();
  return list != nullptr ? list->GetListType() : 0;
}

RPrinter* RProjectPrintSource::GetDocumentPrinter() const {
  return fProject.GetDocument() != nullptr ? fProject.GetDocument()->GetPrinter() : nullptr;
}
