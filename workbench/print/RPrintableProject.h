// What printing needs of a project and its panels. The project model implements
// these; the print preferences and print jobs see a project only through them.
#pragma once

#include <cstdint>

#include "RMBCString.h"
#include "RPoint.h"
#include "RRect.h"

class RDrawingSurface;
class RMergeData;
class RMergeEntry;
class RPrintPrefs;
class RPrinter;
class RPrinterStatus;
class R2dTransform;

class RPrintablePanel {
 public:
  virtual ~RPrintablePanel() = default;

  // Renders the panel at item position `itemIndex` through `transform`, clipped to
  // `clip`; failures are thrown codes.
  virtual void RenderForPrinting(RDrawingSurface& surface, const R2dTransform& transform, RPrinter* printer,
                                 const RIntRect& clip, int32_t itemIndex, RPrinterStatus* status,
                                 bool preview) = 0;
  // The project's paper's printable area on `printer`, in project units.
  virtual RRealRect GetPrintableArea(RPrinter* printer) const = 0;
  // Item positions on one sheet.
  virtual uint16_t GetMaxItemCount() const = 0;
  // The panel's item records: how many there are, and the state of one (an index
  // outside them is neither selected nor used).
  virtual int32_t GetItemInfoCount() const = 0;
  virtual bool IsItemSelected(int32_t index) const = 0;
  virtual bool IsItemUsed(int32_t index) const = 0;
  virtual void SelectItem(int32_t index) = 0;
  // Cuts or extends the item records to at least `count` positions.
  virtual void SetItemCount(int32_t count) = 0;
  // Binds the panel's view to `entry` (null clears); whether the view took it.
  virtual bool Associate(RMergeEntry* entry) = 0;
  virtual bool HasMergeFields() const = 0;
};

class RPrintableProject {
 public:
  // Of the project-type record, what printing reads.
  struct RPrintRecord {
    uint16_t panelCount = 1;
    uint16_t firstSidePanelCount = 1;
    uint16_t passCapacity = 0;
    // The type prints on a paper size of its own (`paperSize`).
    bool ownPaperSize = false;
    int32_t paperSize = 0;
  };

  virtual ~RPrintableProject() = default;

  virtual RPrintRecord GetPrintRecord() const = 0;
  // 2 when the record has more panels than it prints on the first side, else 1.
  int32_t GetPrintPassCount() const;
  virtual int32_t GetPanelCount() const = 0;
  // Null outside the panels.
  virtual RPrintablePanel* GetPrintPanel(int32_t index) const = 0;
  virtual int32_t GetOrientation() const = 0;
  virtual int32_t GetPaperSize() const = 0;
  // Sheets across and down.
  virtual RIntSize GetTileCount() const { return RIntSize(1, 1); }
  virtual int32_t GetPrintStepCount() const = 0;
  virtual void RenderPrintGuides(RDrawingSurface&, const R2dTransform&, RPrinter*, const RIntRect&) {}
  virtual RPrintPrefs* GetPrintPrefs() const = 0;

  // Of the document: its printer (null when none), its title, its merge list without
  // making one, and the list kind it records (0 none, 1 address, 2 custom).
  virtual RPrinter* GetDocumentPrinter() const = 0;
  virtual RMBCString GetDocumentTitle() const = 0;
  virtual RMergeData* GetMergeData() const = 0;
  virtual int32_t GetMergeListKind() const = 0;

  // True as soon as one panel holds merge fields.
  bool HasMergeFields() const;
  // Binds every panel to `entry` in panel order; false at the first that refuses it.
  bool Associate(RMergeEntry* entry);
};
