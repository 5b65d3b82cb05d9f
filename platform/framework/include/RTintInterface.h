// The tint interface (id 1) that every component view serves: the component's tint in
// percent (100 draws its colours as they are), changed through an undoable action.
#pragma once

#include <cstdint>

#include "RInterface.h"

class RComponentView;

class RTintInterface : public RInterface {
 public:
  explicit RTintInterface(const RComponentView& view) : m_View(view) {}

  uint32_t GetTint() const;
  // Sends a tint action to the component's document; false when it changed nothing.
  bool SetTint(uint32_t tint);

 private:
  const RComponentView& m_View;
};
