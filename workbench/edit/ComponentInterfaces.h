// The picture interfaces of a component's active view, owned by the caller; null when
// there is no view or it does not offer them.
#pragma once

#include <memory>

#include "InterfaceIds.h"
#include "RComponentDocument.h"
#include "RComponentView.h"
#include "REditImageInterface.h"
#include "RImageInterface.h"

inline RComponentView* ActiveComponentView(RComponentDocument* component) {
  return component != nullptr ? dynamic_cast<RComponentView*>(component->GetActiveView()) : nullptr;
}

template <class Interface>
std::unique_ptr<Interface> ViewInterface(const RComponentView* view, uint32_t id) {
  if (view == nullptr) return nullptr;
  std::unique_ptr<RInterface> found(view->GetInterface(id));
  auto* wanted = dynamic_cast<Interface*>(found.get());
  if (wanted == nullptr) return nullptr;
  found.release();
  return std::unique_ptr<Interface>(wanted);
}

inline std::unique_ptr<RImageInterface> ImageInterfaceOf(RComponentDocument* component) {
  return ViewInterface<RImageInterface>(ActiveComponentView(component), kImageInterfaceId);
}

inline std::unique_ptr<REditImageInterface> EditImageInterfaceOf(RComponentDocument* component) {
  return ViewInterface<REditImageInterface>(ActiveComponentView(component), kEditImageInterfaceId);
}

// The component's picture when it is a bitmap (the component keeps it), else null.
inline RBitmapImage* ComponentBitmap(RComponentDocument* component) {
  std::unique_ptr<RImageInterface> image = ImageInterfaceOf(component);
  return image != nullptr ? dynamic_cast<RBitmapImage*>(image->GetImage()) : nullptr;
}
