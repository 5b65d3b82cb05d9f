// Spell checking over a text view: the words of the selection (active document with
// text selected) or of the whole text, one at a time, with their context.
#pragma once

#include <cstdint>
#include <memory>

#include "RSpellCheckInterface.h"
#include "RMBCString.h"
#include "RTextScan.h"
#include "TextEngine.h"

class RTextView;

class RTextSpellCheckInterface : public RSpellCheckInterface {
 public:
  explicit RTextSpellCheckInterface(RTextView& view);
  ~RTextSpellCheckInterface() override;
  // Null for a block without text.
  static RInterface* CreateInterface(RTextView& view);

  void StartCheck() override;
  void EndCheck() override;
  // Words of any length come out whole: a word longer than the 1024-unit buffer is
  // fetched again into a buffer of its size.
  bool FindNext(RMBCString& word) override;
  // The text around the current word and the word's offset in it (empty when none).
  void GetCurrent(RMBCString& context, int& offset) override;
  // The current word replaced as one undo step; false without a current word or on
  // any error.
  bool Replace(const RMBCString& misspelled, const RMBCString& replacement) override;

 private:
  bool FetchWord(RMBCString& word);

  RTextScan m_Scan;
  std::unique_ptr<stContUnitIter> m_pParagraphs;
  std::unique_ptr<stTokenIter> m_pWords;
  RTextView& m_View;
};
