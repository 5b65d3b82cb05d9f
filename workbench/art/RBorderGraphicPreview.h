// The border browser's preview pane: it keeps the band width in step with the grid's.
// The browser never shows it (its grid has no list display).
#pragma once

#include <cstdint>

#include "RSingleGraphicPreview.h"

class RBorderGraphicPreview : public RSingleGraphicPreview {
 public:
  RBorderGraphicPreview() = default;
  ~RBorderGraphicPreview() override;

  void SetWide(uint32_t wide) { m_Wide = wide; }
  uint32_t GetWide() const { return m_Wide; }

 private:
  uint32_t m_Wide = 0;
};
