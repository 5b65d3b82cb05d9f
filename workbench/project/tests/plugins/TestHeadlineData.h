// What the project tests see of the test headline plug-in's documents.
#pragma once

#include <cstdint>

#include "RColor.h"
#include "RPoint.h"

class __attribute__((visibility("default"))) ITestHeadlineData {
 public:
  virtual ~ITestHeadlineData() = default;
  // The size the headline's text would take; (0, 0) stands for no text at all.
  virtual void SetNaturalSize(const RRealSize& size) = 0;
  // What the last commit of the headline interface wrote.
  virtual int32_t GetCommitCount() const = 0;
  virtual uint8_t GetSnapshotFlag() const = 0;
  virtual int32_t GetOrientation() const = 0;
  virtual int32_t GetDirection() const = 0;
  virtual RColor GetFillColor() const = 0;
};
