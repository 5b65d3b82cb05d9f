// The font of the collection grids ("Gilliam 2" at 11 points) and their scroll
// caption: a bordered child of the grid that shows, while the scroll thumb is
// dragged, the name of the first item of the row under the thumb, beside the thumb.
#pragma once

#include "YFont.h"
#include "mfc/CGdiObject.h"
#include "mfc/CStatic.h"

class CWnd;
class RCollectionGridBase;

// The grid font into `font`, then `caption` made a hidden bordered child of `grid` in
// that font (the grid clips its children from then on), `letters` letters wide and
// one line high; false when the caption could not be made.
bool CreateGridCaption(CWnd& grid, CStatic& caption, CFont& font, int letters);

class RGridScrollCaption {
 public:
  ~RGridScrollCaption();

  // Makes the font and the caption in `grid`, sixty letters wide (CreateGridCaption).
  void Create(RCollectionGridBase& grid);
  bool IsCreated() const { return m_Caption.GetSafeHwnd() != nullptr; }
  // A scroll message of the grid: while the thumb is dragged the caption follows it
  // and true says the grid does not scroll yet; the thumb let go hides it.
  bool OnScroll(RCollectionGridBase& grid, UINT code, UINT position);

  CFont& GetFont() { return m_Font; }
  // The created font's face, height and width; empty when it could not be made.
  const YFontInfo& GetFontInfo() const { return m_FontInfo; }
  const CStatic& GetCaption() const { return m_Caption; }

 private:
  // Shows the caption at the thumb's place for `row`, with that row's first name.
  void Track(RCollectionGridBase& grid, int row);
  void Hide(RCollectionGridBase& grid);
  void InvalidateBehind(RCollectionGridBase& grid);

  CStatic m_Caption;
  CFont m_Font;
  YFontInfo m_FontInfo;
};
