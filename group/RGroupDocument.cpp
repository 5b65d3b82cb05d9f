/*
 * Gives a group document its view, an RGroupView tied to this document.
 */
#include "RGroupDocument.h"

#include <new>

#include "RGroupView.h"

RGroupDocument::~RGroupDocument() = default;

RComponentView* RGroupDocument::CreateView(const RVectorRect<float>& bounds, RView* parent) {
  return new (std::nothrow) RGroupView(bounds, this, parent);
}
