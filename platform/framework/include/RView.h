// A view of a document. Here only the root of the view classes, so that documents can
// own and delete their views; geometry, drawing, input and the component views' own
// operations come with the view classes.
#pragma once

#include "RCommandTarget.h"

class RView : public RCommandTarget {};
