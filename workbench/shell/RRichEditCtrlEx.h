// RRichEditCtrlEx: a rich-edit control that can take its background from the parent
// dialog and can act as a display-only surface that never takes the focus.
#pragma once

#include <cstdint>

#include "mfc/CRichEditCtrl.h"

class RRichEditCtrlEx : public CRichEditCtrl {
 public:
  enum Behaviour : uint32_t { kParentBackground = 1, kDisplayOnly = 2 };

  explicit RRichEditCtrlEx(uint32_t behaviour = 0) : m_Behaviour(behaviour) {}
  void SetBehaviour(uint32_t behaviour) { m_Behaviour = behaviour; }
  uint32_t GetBehaviour() const { return m_Behaviour; }

 protected:
  afx_msg BOOL OnEraseBkgnd(CDC* dc);
  afx_msg void OnSetFocus(CWnd* oldWnd);
  afx_msg BOOL OnSetCursor(CWnd* wnd, UINT hitTest, UINT message);
  afx_msg void OnLButtonDblClk(UINT flags, CPoint point);
  DECLARE_MESSAGE_MAP()

 private:
  static constexpr int64_t kSystemBackground = -1;
  static constexpr int64_t kNotSet = -2;

  uint32_t m_Behaviour = 0;
  int64_t m_Background = kNotSet;  // the colour last set from the parent
};
