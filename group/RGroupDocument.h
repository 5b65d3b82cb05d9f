// The document of a group component: it holds nothing of its own; its members are the
// component documents it keeps as any document does.
#pragma once

#include "RComponentDocument.h"

class RGroupDocument : public RComponentDocument {
 public:
  using RComponentDocument::RComponentDocument;
  ~RGroupDocument() override;
  // A new group view, or null when memory runs out.
  RComponentView* CreateView(const RVectorRect<float>& bounds, RView* parent) override;
};
