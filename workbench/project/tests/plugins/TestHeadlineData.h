// What the project tests see of the test headline plug-in's documents.
#pragma once

#include <cstdint>

#include "RColor.h"
#include "RDate.h"
#include "RMBCString.h"
#include "RPoint.h"

class __attribute__((visibility("default"))) ITestHeadlineData {
 public:
  virtual ~ITestHeadlineData() = default;
  // The size the headline's text would take; (0, 0) stands for no text at all.
  virtual void SetNaturalSize(const RRealSize& size) = 0;
  // What the last commit of the headline interface wrote.
  virtual int32_t GetCommitCount() const = 0;
  virtual int32_t GetOrientation() const = 0;
  virtual int32_t GetJustification() const = 0;
  virtual RColor GetFillColor() const = 0;
  virtual const RMBCString& GetHeadlineText() const = 0;
};

// The stand-in calendars' date, and how it was last set.
class __attribute__((visibility("default"))) ITestCalendarData {
 public:
  virtual ~ITestCalendarData() = default;
  virtual RDateTime GetDate() const = 0;
  virtual void SetDate(const RDateTime& date) = 0;
  virtual bool WasSetUndoably() const = 0;
};
