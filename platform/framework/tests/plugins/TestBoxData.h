// What the framework tests see of the test plug-ins' documents.
#pragma once

#include <cstdint>

#include "RMBCString.h"

// The clipboard format that the plug-ins turn into components.
inline constexpr uint32_t kTestBoxFormat = 0xC123;

class __attribute__((visibility("default"))) ITestBoxData {
 public:
  virtual ~ITestBoxData() = default;
  // The plug-in that made the document.
  virtual RMBCString GetServerName() const = 0;
  virtual uint32_t GetValue() const = 0;
  virtual void SetValue(uint32_t value) = 0;
  virtual const RMBCString& GetLabel() const = 0;
  virtual void SetLabel(const RMBCString& label) = 0;
};
