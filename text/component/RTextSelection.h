// The selection that the text view, its actions and its interfaces share: the
// engine's selection and the locations kept beside it.
#pragma once

#include "TextEngine.h"

class scSelection;

struct RTextSelection {
  scSelection* fSelection = nullptr;
  // The mark as last stored (written with the text).
  scTextLocation fStoredMark;
  // Where the selection was anchored when the block was last activated.
  scTextLocation fAnchor;
};
