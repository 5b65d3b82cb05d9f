#include "ExportGraphic.h"

#include "RAlert.h"
#include "RExportGraphicDlg.h"
#include "ROffscreenDrawingSurface.h"
#include "RResourceManager.h"
#include "RVectorImage.h"
#include "UnitConversions.h"

namespace {

constexpr uint32_t kTitleString = 13213;
constexpr uint32_t kMetafileTypeString = 13245;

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

}  // namespace

RExportFileTypes GetExportFileTypes(const std::function<bool(EImageFormat)>& supported) {
  RExportFileTypes types;
  for (const RasterType& type : kRasterTypes) {
    if (!supported(type.format)) continue;
    types.filter += ResourceString(type.stringId);
    types.formats.push_back(type.format);
  }
  types.filter += ResourceString(kMetafileTypeString);
  types.formats.push_back(kImageFormatMetafile);
  types.filter += "|";
  return types;
}

void ExportGraphic(RImage& picture, CWnd* parent) {
  const RExportFileTypes types = GetExportFileTypes(&RImageLibrary::IsFormatSupported);
  RExportGraphicDlg dialog(picture, types.filter, parent);
  const CString title = ResourceString(kTitleString);
  dialog.m_ofn.lpstrTitle = title;
  if (dialog.DoModal() != IDOK) return;
  const CString path = dialog.GetPathName();
  const int index = static_cast<int>(dialog.m_ofn.nFilterIndex);
  if (index < 1 || index > static_cast<int>(types.formats.size())) return;
  const EImageFormat format = types.formats[static_cast<size_t>(index - 1)];
  if (format != kImageFormatMetafile) {
    RExportGraphicDlg::RememberFileType(index);
    if (auto* bitmap = dynamic_cast<RBitmapImage*>(&picture)) RImageLibrary::ExportImage(*bitmap, path, format);
  } else {
    RBuffer unused;
    RImageLibrary::ExportImage(picture, unused, kImageFormatMetafile);
  }
  const uint32_t error = RImageLibrary::GetLastException();
  if (error != kNoImageError) ReportException(static_cast<YException>(error));
}
