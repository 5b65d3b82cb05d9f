// fontconfig started with the program's own faces: the files of the "Fonts" folder
// beside the program, scanned with the rules of that folder's fonts.conf, so that a
// face the program's resources name can be an installed face under that name.
#pragma once

namespace win::gdi {

// Starts fontconfig once and loads the program folder's faces whenever that folder
// changed; false when fontconfig cannot start.
bool StartFontConfig();

}  // namespace win::gdi
