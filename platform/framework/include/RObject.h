// The root of the framework's class tree. The run-time class tests of the callers are
// dynamic_casts on it.
#pragma once

class RObject {
 public:
  virtual ~RObject() = default;
  // Debug builds check the object's invariants here; the base has none.
  virtual void Validate() const {}
};
