// The two lists a print job collects: the error codes thrown while it printed, and the
// display names of merge entries that could not be put into the project.
#pragma once

#include <cstdint>

#include "RList.h"
#include "RMBCString.h"

class RExceptionCollection : public RList<uint32_t> {
 public:
  ~RExceptionCollection() override = default;
};

class RFailureList : public RList<RMBCString> {
 public:
  ~RFailureList() override = default;
};
