// Picture files and sizes for the picture documents.
#pragma once

#include "RBuffer.h"
#include "RImage.h"
#include "RMBCString.h"
#include "RPath.h"
#include "RPoint.h"

namespace pictures {

// Local units (1440 to the inch) per bitmap pixel: pictures are taken at 96 pixels
// to the inch.
inline constexpr float kUnitsPerPixel = 1440.0f / 96.0f;

// The natural size of a picture in local units: a bitmap's pixels at 96 to the inch,
// a vector picture's frame.
RRealSize PictureSizeInUnits(const RImage& image);
// The whole file; throws kErrPathNotFound, kErrFileOpen or kErrFileRead.
RBuffer ReadImageFile(const RMBCString& path);
// True when every point of `path` is finite and lies within 16 picture sizes of the
// picture (a path read from a file farther out is damaged).
bool PathFitsPicture(const RPath& path, const RIntSize& picture);
// Writes the bytes to the file; false when it cannot be written.
bool SaveImageData(const RMBCString& path, const RBuffer& data);

}  // namespace pictures
