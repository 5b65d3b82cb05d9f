// The live preview of a calendar cell in a day editor: the grid copy drawn around the
// cell, the note as a real text component in the cell's text area and the illustration
// in its illustration area, fitted into the dialog's control.
#pragma once

#include <cstdint>
#include <memory>

#include "RControlDocument.h"
#include "RControlView.h"

class CWnd;
class RCellContents;
class RComponentDocument;
class RComponentView;
class RGrid;

// What the preview is drawn from: the dialog's grid copy, the calendar view's reference
// size and the edited contents (whose cell index names the cell).
struct RDayPreviewSource {
  RGrid* grid = nullptr;
  RRealSize referenceSize;
  RCellContents* contents = nullptr;
};

class RDayPreviewDocument : public RControlDocument {
 public:
  RControlView* CreateView(CWnd* dialog, UINT controlId) override;
  void SetPreviewSource(const RDayPreviewSource& source) { m_Source = source; }
  const RDayPreviewSource& GetPreviewSource() const { return m_Source; }

 private:
  RDayPreviewSource m_Source;
};

class RDayPreviewView : public RControlView {
 public:
  RDayPreviewView(CWnd* dialog, UINT controlId, RDayPreviewDocument* document);
  ~RDayPreviewView() override;

  // Every command but Help goes to the active component first.
  BOOL OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* handlerInfo) override;
  // The window's transform, then the cell's scale and offset.
  void ApplyTransform(R2dTransform& transform, bool includeParents, bool keepPosition) const override;
  // The window's background, then the grid copy (lines, fills, dates, the circle).
  void RenderBackground(RDrawingSurface& surface, const R2dTransform& transform, const RIntRect& rect) override;
  // A click on the note edits it in place.
  void OnXLButtonDown(const RRealPoint& point, YModifierKey modifiers) override;

  // Fits item 18 of the cell into the control, centred, the longer side filling it.
  void FitCell();
  RRealSize GetScale() const { return m_Scale; }
  RRealSize GetOffset() const { return m_Offset; }

 private:
  RDayPreviewDocument* m_pPreviewDocument;
  RRealSize m_Scale{1.0f, 1.0f};
  RRealSize m_Offset{0.0f, 0.0f};
};

class RDayPreview {
 public:
  // Builds the document and the view in the dialog's control, fits the cell, makes the
  // text component from the contents' text and, when the contents have one, shows their
  // illustration. A missing control or text plug-in leaves the preview without them.
  RDayPreview(CWnd* dialog, UINT controlId, const RDayPreviewSource& source);
  ~RDayPreview();
  RDayPreview(const RDayPreview&) = delete;
  RDayPreview& operator=(const RDayPreview&) = delete;

  // Takes `illustration` in place of the present one, placed in item 17.
  void SetIllustration(RComponentDocument* illustration);
  // A placeholder graphic in item 17 handed to `choose` (the main view's art browser);
  // answers whether a graphic was chosen. A cancelled choice keeps the old one.
  bool ChooseIllustration(RView* chooser);
  void RemoveIllustration();
  RComponentDocument* GetIllustration() const;
  void Refresh();
  // The note's text component into the contents (its text holder replaces theirs) and
  // the illustration moved from the preview into them (none when there is none).
  void Commit();

  RDayPreviewView* GetView() const { return m_pView; }
  RComponentView* GetTextView() const { return m_pTextView; }

 private:
  RComponentDocument* MakeComponent(const RMBCString& type, int32_t item);
  RRealRect ItemRect(int32_t item) const;

  RComponentView* m_pTextView = nullptr;
  RComponentView* m_pIllustrationView = nullptr;
  std::unique_ptr<RDayPreviewDocument> m_pDocument;
  RDayPreviewView* m_pView = nullptr;
};
