// The selection that the text view, its actions and its interfaces share: the
// engine's selection and the locations kept beside it. Changes are bracketed by
// BeginChange/EndChange, which repaint only the difference between the range on
// the screen and the new one.
#pragma once

#include <utility>
#include <vector>

#include "TextEngine.h"

class RTextDocument;
class scSelection;

// Paragraph first, then offset: negative, zero or positive.
int CompareLocations(const scTextLocation& a, const scTextLocation& b);

struct RTextSelection {
  using Range = std::pair<scTextLocation, scTextLocation>;

  // The ranges whose highlight changes between the shown range and the new one,
  // each smaller end first.
  static std::vector<Range> DifferenceRanges(const Range& shown, const Range& next);

  void SetEngineSelection(scSelection* selection) { fSelection = selection; }
  // Before the selection or the text changes; `erase` takes the highlight away
  // whole, so that the next EndChange draws the new range whole.
  void BeginChange(bool erase);
  void EndChange();
  // What the last outermost EndChange repainted, in text units.
  const std::vector<scRect>& GetLastRepaint() const { return fLastRepaint; }

  RTextDocument* fOwner = nullptr;
  scSelection* fSelection = nullptr;
  // The mark as last stored (written with the text).
  scTextLocation fStoredMark;
  // The fixed end for Shift-extension.
  scTextLocation fAnchor;
  bool fErased = true;
  int fShownLevel = 0;
  scTextLocation fShownMark;
  scTextLocation fShownPoint;
  std::vector<scRect> fLastRepaint;

 private:
  void Repaint(const scTextLocation& from, const scTextLocation& to);
  void PlaceCaret();
};

// BeginChange(true) for the scope of a change of the text; the EndChange also
// when an error leaves.
class RSelectionChange {
 public:
  explicit RSelectionChange(RTextSelection& record) : m_Record(record) { m_Record.BeginChange(true); }
  ~RSelectionChange() {
    try {
      m_Record.EndChange();
    } catch (...) {
      // A destructor never throws: a change the engine refuses keeps the selection it had.
    }
  }
  RSelectionChange(const RSelectionChange&) = delete;
  RSelectionChange& operator=(const RSelectionChange&) = delete;

 private:
  RTextSelection& m_Record;
};

// Restores the selection it was made with when it goes, unless disarmed.
class RSelectionSaver {
 public:
  explicit RSelectionSaver(scSelection* selection);
  ~RSelectionSaver();
  RSelectionSaver(const RSelectionSaver&) = delete;
  RSelectionSaver& operator=(const RSelectionSaver&) = delete;
  void Disarm() { m_fArmed = false; }

 private:
  bool m_fArmed = true;
  scSelection* m_pSelection;
  scTextLocation m_Mark;
  scTextLocation m_Point;
};
