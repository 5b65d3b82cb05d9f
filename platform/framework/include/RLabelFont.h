// The point font of the dialogs' labels, one rule for every dialog: the face of string
// kStrLabelFace, the size in tenths of a point of string kStrLabelSize, 120 (12 points)
// when that string names none.
#pragma once

#include "mfc/CGdiObject.h"

namespace framework {

// The label font's size in tenths of a point.
int LabelFontSize();

// Makes `font` the label font; false when the face string is empty or the font cannot
// be made (the labels keep the dialog's own font then).
bool CreateLabelFont(CFont& font);

}  // namespace framework
