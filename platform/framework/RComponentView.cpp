#include "RComponentView.h"

RComponentView::RComponentView(const RVectorRect<float>& bounds, RComponentDocument* document, RView* parent)
    : m_BoundingRect(bounds), m_pDocument(document), m_pParentView(parent) {}
