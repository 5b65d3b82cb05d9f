// Find over a text view: matches of a pattern in the selection (active document with
// text selected) or in the whole text, forward and ignoring case.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "RFindReplaceInterface.h"
#include "RMBCString.h"
#include "RTextScan.h"
#include "TextEngine.h"

class RTextView;

class RTextFindReplaceInterface : public RFindReplaceInterface {
 public:
  explicit RTextFindReplaceInterface(RTextView& view);
  ~RTextFindReplaceInterface() override;
  static RInterface* CreateInterface(RTextView& view) { return new RTextFindReplaceInterface(view); }

  void StartSearch() override {}
  void EndSearch() override;
  // The pattern is read when the first call makes the iterator; later calls go on
  // with it. False once the matches are used up, until the search ends.
  bool FindNext(uint32_t options, const RMBCString& pattern) override;
  // The text around the current match and the match's offset in it (empty when none).
  void GetCurrent(RMBCString& context, int& offset) override;
  // The current match replaced as one undo step; false without one or on an error.
  bool Replace(const RMBCString& found, const RMBCString& replacement) override;

 private:
  RTextScan m_Scan;
  std::unique_ptr<stFindIter> m_pIterator;
  std::vector<char16_t> m_Pattern;
  RTextView& m_View;
};
