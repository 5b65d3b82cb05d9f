// An object that a component view hands out by interface id. It belongs to the
// caller, who uses it for one operation and deletes it; callers test what they got
// with dynamic_cast.
#pragma once

class RInterface {
 public:
  virtual ~RInterface() = default;
};
