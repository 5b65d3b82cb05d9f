// What the framework's command dispatch asks of every command map.
#pragma once

#include "RMFCCommandUI.h"

class RCommandTarget;

class RCommandMapBase {
 public:
  // True when an entry of this map or of a base map knows the command. With execute
  // false nothing is called: the caller only asks whether a handler exists.
  virtual bool HandleCommand(YCommandID commandId, RCommandTarget* target, bool execute) = 0;
  // True when an updater took the command; the map itself never changes the state.
  virtual bool UpdateCommand(RMFCCommandUI& commandUI, RCommandTarget* target) = 0;

 protected:
  // Maps are static objects of their classes, never deleted through this base.
  ~RCommandMapBase() = default;
};
