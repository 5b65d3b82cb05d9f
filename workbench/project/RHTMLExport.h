// The export of a project as one HTML page with a JPEG picture per shown panel, the
// pictures beside the page.
#pragma once

#include <cstdint>
#include <functional>

#include "RMBCString.h"
#include "RRect.h"

class RBitmapImage;
class RProject;
class RSolidColor;

// The picture of the whole project at a size in pixels over a background, as its
// document draws it; the caller owns it, null when none can be made.
using RProjectPictureMaker = std::function<RBitmapImage*(const RIntSize& size, const RSolidColor& background, int bitDepth)>;

// Writes the page at `pagePath` and its pictures; throws the framework's code when a
// picture or the page cannot be written (the page is then left as it was). A banner's
// one picture is `wholeProject`'s.
void ExportProjectAsHTML(RProject& project, const RMBCString& title, const RMBCString& pagePath,
                         const RProjectPictureMaker& wholeProject);

// The picture size of a panel: its printable rectangle shrunk into `box` (for banners
// the box times the sheets across and down).
RIntSize ComputePictureSize(RProject& project, const RIntSize& box, int32_t panelIndex);

// The folder of the page (with its '/', "./" for none) and the picture's file name:
// the page's name up to its first '.', the panel's suffix and ".jpg".
void MakePictureNames(int32_t panelIndex, const RMBCString& pagePath, RMBCString& folder, RMBCString& name);

