// Questions a component asks of the document it lives in. Its virtual table is a
// contract between separately built modules: keep the order.
#pragma once

#include "RComponentAttributes.h"
#include "RMBCString.h"
#include "RPoint.h"

class RDocument;

class IComponentInfo {
 public:
  // The framework's answers where no document has its own, in local units (1440 to
  // the inch).
  static constexpr float kDefaultObjectSide = 2880.0f;
  static constexpr float kMinObjectSide = 144.0f;
  static constexpr float kMaxObjectSide = 144000.0f;

  virtual ~IComponentInfo() = default;

  virtual RRealSize GetMaxObjectSize(const RMBCString& componentType);
  virtual RRealSize GetMinObjectSize(const RMBCString& componentType, bool maintainAspectRatio);
  virtual RRealSize GetDefaultObjectSize(const RMBCString& componentType);
  virtual RComponentAttributes GetDefaultObjectAttributes(const RMBCString& componentType);
  // The document at the root of the component tree (the one that keeps the undo
  // history).
  virtual RDocument* GetTopLevelDocument() = 0;
};
