/*
 * Registers six clipboard formats once and translates between them and component types. The
 * numbers are kept in one constant array indexed by EFormat, which the functions below only read.
 * On the way in, both formats of a shape lead to the same component type; on the way out, the use
 * of gradients picks one of the two.
 */
#include "GraphicClipboardFormats.h"

#include <array>

#include "ClipboardFormats.h"
#include "ComponentTypes.h"
#include "win/clipboard.h"

namespace graphic_formats {
namespace {

enum EFormat { kZyl3Square, kZyl5Square, kZyl3Column, kZyl5Column, kZyl3Row, kZyl5Row, kFormatCount };

// The order must be that of EFormat, since the array is indexed by it.
std::array<YDataFormat, kFormatCount> Register() {
  return {::RegisterClipboardFormatA(kZyl3SquareGraphicClipboardFormat),
          ::RegisterClipboardFormatA(kZyl5SquareGraphicClipboardFormat),
          ::RegisterClipboardFormatA(kZyl3ColumnGraphicClipboardFormat),
          ::RegisterClipboardFormatA(kZyl5ColumnGraphicClipboardFormat),
          ::RegisterClipboardFormatA(kZyl3RowGraphicClipboardFormat),
          ::RegisterClipboardFormatA(kZyl5RowGraphicClipboardFormat)};
}

// Filled as the library loads.
const std::array<YDataFormat, kFormatCount> gFormats = Register();

}  // namespace

bool IsGraphicFormat(YDataFormat format) {
  // Registration gives 0 when it fails, so without this test a 0 could match a failed entry.
  if (format == 0) return false;
  for (YDataFormat registered : gFormats)
    if (registered == format) return true;
  return false;
}

bool ComponentTypeOf(YDataFormat format, RMBCString& type) {
  if (format == 0) return false;
  if (format == gFormats[kZyl3Square] || format == gFormats[kZyl5Square]) {
    type = kSquareGraphicComponent;
  } else if (format == gFormats[kZyl3Column] || format == gFormats[kZyl5Column]) {
    type = kColumnGraphicComponent;
  } else if (format == gFormats[kZyl3Row] || format == gFormats[kZyl5Row]) {
    type = kRowGraphicComponent;
  } else {
    return false;
  }
  return true;
}

YDataFormat FormatForCopy(const RMBCString& type, bool usesGradients) {
  // A square graphic with gradients gives kZyl5Square, one without gives kZyl3Square.
  if (type == kSquareGraphicComponent) return gFormats[usesGradients ? kZyl5Square : kZyl3Square];
  if (type == kColumnGraphicComponent) return gFormats[usesGradients ? kZyl5Column : kZyl3Column];
  if (type == kRowGraphicComponent) return gFormats[usesGradients ? kZyl5Row : kZyl3Row];
  return 0;
}

}  // namespace graphic_formats
