// The monochrome colour interface (id 61) of graphic component views: the colour a
// one-colour graphic is drawn in, changed through an undoable action. The caller
// deletes the object.
#pragma once

#include "RColor.h"
#include "RInterface.h"

class __attribute__((visibility("default"))) RGraphicColorInterface : public RInterface {
 public:
  virtual bool IsMonochrome() const = 0;
  virtual void GetMonochromeColor(RColor& color) const = 0;
  virtual void SetMonochromeColor(const RColor& color) = 0;
};
