// Find, replace (10, 11) and spell check (3) over a working copy of a headline's
// text. Positions count characters from 0.
#pragma once

#include <cstdint>

#include "RFindReplaceInterface.h"
#include "RMBCString.h"
#include "RSpellCheckInterface.h"

class RHeadlineDocument;
class RHeadlineView;

// What both interfaces share: the working text and the current find's start and end.
class RHLTextWalk {
 public:
  explicit RHLTextWalk(RHeadlineView& view);

  void Start();
  // Up to 128 characters around the current find, and where it starts.
  void GetCurrent(RMBCString& context, int& offset) const;
  // The working text with `found` at the current start replaced; false, with nothing
  // changed, when `found` is not there.
  bool Splice(const RMBCString& found, const RMBCString& replacement, RMBCString& result) const;
  // After a replacement: the new working text, the end after the replacement.
  void Replaced(const RMBCString& text, const RMBCString& replacement);
  void InvalidateActiveViewCache();

  RHeadlineDocument* m_pDocument;
  RMBCString m_Text;
  uint32_t m_Start = 0;
  uint32_t m_End = 0;
};

class RHLFindReplaceInterface : public RFindReplaceInterface {
 public:
  // Options: 1 whole words (the match ends the text or a space follows), 2 match case.
  static constexpr uint32_t kWholeWord = 1;
  static constexpr uint32_t kMatchCase = 2;

  explicit RHLFindReplaceInterface(RHeadlineView& view) : m_Walk(view) {}
  void StartSearch() override { m_Walk.Start(); }
  void EndSearch() override {}
  // From the end of the last match; an empty pattern finds nothing.
  bool FindNext(uint32_t options, const RMBCString& pattern) override;
  void GetCurrent(RMBCString& context, int& offset) override { m_Walk.GetCurrent(context, offset); }
  // Changes the headline at once, not undoably.
  bool Replace(const RMBCString& found, const RMBCString& replacement) override;

 private:
  RHLTextWalk m_Walk;
};

class RHLSpellCheckInterface : public RSpellCheckInterface {
 public:
  explicit RHLSpellCheckInterface(RHeadlineView& view) : m_Walk(view) {}
  void StartCheck() override { m_Walk.Start(); }
  void EndCheck() override {}
  // The next run of characters between spaces.
  bool FindNext(RMBCString& word) override;
  void GetCurrent(RMBCString& context, int& offset) override { m_Walk.GetCurrent(context, offset); }
  // Changes the headline through an undoable action.
  bool Replace(const RMBCString& misspelled, const RMBCString& replacement) override;

 private:
  RHLTextWalk m_Walk;
};
