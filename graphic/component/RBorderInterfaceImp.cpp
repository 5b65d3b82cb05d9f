/*
 * Hands out an object that forwards the border width to a border view; it holds a reference, so
 * the view must outlive it.
 */
#include "RBorderInterfaceImp.h"

#include <new>

#include "RBorderView.h"

RBorderInterfaceImp::~RBorderInterfaceImp() = default;

RInterface* RBorderInterfaceImp::CreateInterface(const RComponentView* view) {
  // The interface changes the view it was asked of.
  auto* border = dynamic_cast<RBorderView*>(const_cast<RComponentView*>(view));
  // Null stands both for a view that is no border and for a failed allocation.
  return border != nullptr ? new (std::nothrow) RBorderInterfaceImp(*border) : nullptr;
}

void RBorderInterfaceImp::SetBorderProperty(uint8_t wide) { m_View.SetWideBorder(wide); }
