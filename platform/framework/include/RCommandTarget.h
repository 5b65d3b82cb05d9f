// Something that answers commands through a command map.
#pragma once

#include "RObject.h"

class RCommandMapBase;
class RMFCCommandUI;

class RCommandTarget : public RObject {
 public:
  // The class's static command map; null here: a target without a map answers nothing.
  virtual RCommandMapBase* GetRCommandMap();

  // Shared updaters for commands that are always on or always off in a context.
  void AlwaysEnableCommand(RMFCCommandUI& commandUI);
  void DisableCommand(RMFCCommandUI& commandUI);
};
