/*
 * Builds the save dialog's type filter, runs the dialog and hands the picture to the image library
 * in the chosen type. The filter text and the format list grow in step, so the dialog's filter
 * index leads straight to a format. Raster types are exported from the picture itself, while the
 * metafile type first has the picture drawn into a vector picture of the dialog's width and
 * height. Both routes end at the same check of the library's last exception.
 */
#include "ExportGraphic.h"

#include "RAlert.h"
#include "RExportGraphicDlg.h"
#include "ROffscreenDrawingSurface.h"
#include "RResourceManager.h"
#include "RVectorImage.h"
#include "StringIds.h"
#include "UnitConversions.h"

namespace {

constexpr uint32_t kTitleString = kStrExportPictureTitle;
constexpr uint32_t kMetafileTypeString = kStrMetafileType;

struct RasterType {
  EImageFormat format;
  uint32_t stringId;
};
constexpr RasterType kRasterTypes[] = {{kImageFormatBMP, 13240},
                                       {kImageFormatJPEG, 13241},
                                       {kImageFormatTIFF, 13242},
                                       {kImageFormatFlashPix, 13243},
                                       {kImageFormatGIF, 13244}};

CString ResourceString(uint32_t id) {
  return CString(RResourceManager::GetResourceManager().GetResourceString(id).GetBuffer());
}

// The picture drawn into a vector picture of `pixels` at the screen's resolution.
RVectorImage DrawIntoVectorImage(RImage& picture, const RIntSize& pixels) {
  const RRealSize screen = GetScreenDPI();
  const float screenX = static_cast<float>(static_cast<int32_t>(screen.width));
  const float screenY = static_cast<float>(static_cast<int32_t>(screen.height));
  RVectorImage vector;
  // Pixels over dots per inch give inches, and the frame takes 1440 units to the inch: 192 pixels
  // at 96 dpi are 2 inches, so 2880 units.
  vector.SetFrameSize(RRealSize(static_cast<float>(pixels.width) / screenX * 1440.0f,
                                static_cast<float>(pixels.height) / screenY * 1440.0f));
  const RRealSize size = picture.GetSizeInLogicalUnits();
  // The size is a divisor in the scaling below. The frame is already set, so the vector picture
  // still has the requested extent.
  if (size.width <= 0 || size.height <= 0) return vector;  // a picture without a size draws nothing
  ROffscreenDrawingSurface surface(false, true, nullptr);
  surface.SetImage(&vector);
  const RIntSize surfaceDpi = surface.GetDPI();
  R2dTransform transform = R2dTransform::Scaling(static_cast<float>(surfaceDpi.width) / screen.width,
                                                 static_cast<float>(surfaceDpi.height) / screen.height);
  transform.PostScale(static_cast<float>(pixels.width) / size.width, static_cast<float>(pixels.height) / size.height);
  RRealRect local(0, 0, static_cast<float>(pixels.width), static_cast<float>(pixels.height));
  ScreenRectToLocalUnits(local);
  const RRealPoint topLeft = local.m_TopLeft * transform, bottomRight = local.m_BottomRight * transform;
  picture.Render(surface, RIntRect(RoundToLong(topLeft.x), RoundToLong(topLeft.y), RoundToLong(bottomRight.x),
                                   RoundToLong(bottomRight.y)));
  // The surface was given the address of a local picture, so it lets go before that picture is
  // returned.
  surface.ReleaseImage();
  return vector;
}

}  // namespace

RExportFileTypes GetExportFileTypes(const std::function<bool(EImageFormat)>& supported) {
  RExportFileTypes types;
  for (const RasterType& type : kRasterTypes) {
    // A skipped type adds neither text nor format, which keeps the two aligned. With only BMP and
    // GIF supported, index 2 is GIF and index 3 the metafile.
    if (!supported(type.format)) continue;
    types.filter += ResourceString(type.stringId);
    types.formats.push_back(type.format);
  }
  types.filter += ResourceString(kMetafileTypeString);
  types.formats.push_back(kImageFormatMetafile);
  // This extra bar makes the double bar that ends the filter.
  types.filter += "|";
  return types;
}

void ExportGraphic(RImage& picture, CWnd* parent) {
  const RExportFileTypes types = GetExportFileTypes(&RImageLibrary::IsFormatSupported);
  RExportGraphicDlg dialog(picture, types.filter, parent);
  // The dialog structure stores only the pointer, so the title has to live until DoModal returns.
  const CString title = ResourceString(kTitleString);
  dialog.m_ofn.lpstrTitle = title;
  if (dialog.DoModal() != IDOK) return;
  const CString path = dialog.GetPathName();
  const int index = static_cast<int>(dialog.m_ofn.nFilterIndex);
  // The filter index counts from 1. Anything outside the list has no format, and nothing is
  // written.
  if (index < 1 || index > static_cast<int>(types.formats.size())) return;
  const EImageFormat format = types.formats[static_cast<size_t>(index - 1)];
  // Only a raster choice is remembered as the file type; a metafile export leaves the remembered
  // one alone.
  if (format != kImageFormatMetafile) {
    RExportGraphicDlg::RememberFileType(index);
    RImageLibrary::ExportImage(picture, path, format);
  } else {
    const RVectorImage vector = DrawIntoVectorImage(picture, RIntSize(dialog.GetWidth(), dialog.GetHeight()));
    RImageLibrary::ExportImage(vector, path, kImageFormatMetafile);
  }
  const uint32_t error = RImageLibrary::GetLastException();
  if (error != kNoImageError) ReportException(static_cast<YException>(error));
}
