/*
 * Overrides the component view's editing activation with an empty body.
 */
#include "RGroupView.h"

RGroupView::~RGroupView() = default;

void RGroupView::OnEditComponent(EActivationMethod, const RRealPoint&) {}
