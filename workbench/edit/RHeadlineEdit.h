// The headline dialog's text box: at most the set number of lines (3 unless set) and
// 100 characters on a line; a key or a paste that would pass either beeps and puts in
// nothing.
#pragma once

#include <cstddef>

#include "mfc/CEdit.h"

class RHeadlineEdit : public CEdit {
 public:
  static constexpr int kMaxLineLength = 100;

  RHeadlineEdit() = default;

  void SetMaxLines(int lines) { m_MaxLines = lines; }
  int GetMaxLines() const { return m_MaxLines; }

 protected:
  afx_msg void OnChar(UINT character, UINT repeat, UINT flags);
  afx_msg LRESULT OnPaste(WPARAM, LPARAM);
  DECLARE_MESSAGE_MAP()

 private:
  // The length of the line that holds the caret.
  int CaretLineLength() const;

  int m_MaxLines = 3;
};
