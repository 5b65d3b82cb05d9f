#include "RGroupView.h"

RGroupView::~RGroupView() = default;
