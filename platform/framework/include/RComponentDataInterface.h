// The data interfaces of components whose content can be taken out and put back (text,
// headline, graphic). The order of the operations is a contract between modules.
#pragma once

#include "R2dTransform.h"
#include "RArchive.h"
#include "RInterface.h"
#include "RObject.h"
#include "RRect.h"

class RDrawingSurface;

// A snapshot of a component's data, made by CreateDataHolder.
class RComponentDataHolder : public RObject {};

class RComponentDataInterface : public RInterface {
 public:
  // A new holder with the component's data, or null when there is none. The caller
  // owns it.
  virtual RComponentDataHolder* CreateDataHolder() = 0;
  virtual void ConvertData() = 0;
  // Replaces the data with the holder's (null clears it). The holder stays the
  // caller's, who deletes it; an implementation that keeps part of it takes that part
  // out of the holder, so that deleting the holder never frees what the component uses.
  virtual void SetDataFromHolder(RComponentDataHolder* holder) = 0;
  virtual void ClearData() = 0;
  virtual void ReadData(RArchive& archive) = 0;
  virtual void WriteData(RArchive& archive) = 0;
  virtual void RenderData(RDrawingSurface& surface, const R2dTransform& transform, const RIntRect& renderRect,
                          const RIntRect& targetRect) = 0;
};
