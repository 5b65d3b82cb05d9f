// The date/time interface (id 5) of calendar component views (timepiece graphics
// offer it too). The caller deletes the object.
#pragma once

#include <cstdint>

#include "RDate.h"
#include "RInterface.h"

class __attribute__((visibility("default"))) RDateTimeInterface : public RInterface {
 public:
  virtual RDateTime GetDateTime() const = 0;
  // With `undoable` the change is an undoable action of the component.
  virtual void SetDateTime(const RDateTime& dateTime, bool undoable) = 0;
  // The resource string id of the kind's title format.
  virtual uint32_t GetTitleFormatId() const = 0;
};
