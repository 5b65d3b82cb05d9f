// The view of one component document inside a parent view. Here only what the
// component model needs: the bounds it was made with, its document and its parent.
#pragma once

#include "RVectorRect.h"
#include "RView.h"

class RComponentDocument;

class RComponentView : public RView {
 public:
  // `parent` may be null (an unplaced component); the document lists the view when
  // the caller adds it (RDocument::AddRView).
  RComponentView(const RVectorRect<float>& bounds, RComponentDocument* document, RView* parent);

  RComponentDocument* GetComponentDocument() const { return m_pDocument; }
  RView* GetParentView() const { return m_pParentView; }
  const RVectorRect<float>& GetBoundingRect() const { return m_BoundingRect; }

 private:
  RVectorRect<float> m_BoundingRect;
  RComponentDocument* m_pDocument;
  RView* m_pParentView;
};
