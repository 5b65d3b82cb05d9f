// The root of the framework's class tree. Run-time class tests use dynamic_cast.
#pragma once

class RObject {
 public:
  RObject() = default;
  virtual ~RObject() = default;
  RObject(const RObject&) = default;
  RObject& operator=(const RObject&) = default;
};
