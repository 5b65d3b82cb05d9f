// The preview pane of the art, border and line browsers: one component (owned) drawn
// as large as fits inside a sunken frame.
#pragma once

#include <memory>

#include "mfc/CWnd.h"

class RComponentDocument;

class RSingleGraphicPreview : public CWnd {
 public:
  RSingleGraphicPreview();
  ~RSingleGraphicPreview() override;

  // Frees the component shown so far and shows `component` (may be null).
  void SetComponent(RComponentDocument* component);
  RComponentDocument* GetComponent() const { return m_pComponent.get(); }

  // The frame's width inside the client area.
  static constexpr int kInset = 4;

 protected:
  afx_msg void OnPaint();
  DECLARE_MESSAGE_MAP()

 private:
  std::unique_ptr<RComponentDocument> m_pComponent;
};
