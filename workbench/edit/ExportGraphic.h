// The picture editor's Save As: asks for a file name and type (RExportGraphicDlg) and
// writes the picture through the image library, a raster type straight from the
// picture, the metafile type from a vector picture it is drawn into. A failure is
// reported to the user with its code; the file it was to replace keeps what it held.
#pragma once

#include <functional>
#include <vector>

#include "RImage.h"
#include "RImageLibrary.h"
#include "mfc/CString.h"

class CWnd;

struct RExportFileTypes {
  CString filter;                     // "Name|*.ext|...||"
  std::vector<EImageFormat> formats;  // one for each type, in the filter's order
};

// The raster types `supported` accepts (BMP, JPEG, TIFF, FlashPix, GIF in that order),
// then the metafile type, always.
RExportFileTypes GetExportFileTypes(const std::function<bool(EImageFormat)>& supported);

void ExportGraphic(RImage& picture, CWnd* parent = nullptr);
