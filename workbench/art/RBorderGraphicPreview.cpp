/*
 * Gives the preview pane's defaulted virtual destructor its out-of-line definition.
 */
#include "RBorderGraphicPreview.h"

RBorderGraphicPreview::~RBorderGraphicPreview() = default;
