/*
 * Answers the host's questions about which component types and clipboard formats are handled, and
 * creates the documents. Creation checks the name first, so an unknown type gives null.
 */
#include "RGraphicApplication.h"

#include <new>

#include "ComponentTypes.h"
#include "GraphicClipboardFormats.h"
#include "RGraphicDocument.h"

namespace {

// This table feeds both the announced list and the check at creation. A type added here alone gets
// a plain RGraphicView and no placeholder, since RGraphicDocument chooses those by name.
const char* const kServedTypes[] = {kSquareGraphicComponent, kRowGraphicComponent,     kColumnGraphicComponent,
                                    kBackdropComponent,      kHorizontalLineComponent, kVerticalLineComponent,
                                    kBorderComponent,        kMiniBorderComponent};

}  // namespace

RGraphicApplication::~RGraphicApplication() = default;

RCommandMapBase* RGraphicApplication::GetRCommandMap() { return nullptr; }

void RGraphicApplication::AppendComponentTypes(RArray<RMBCString>& types) {
  for (const char* type : kServedTypes) types.InsertAtEnd(type);
}

bool RGraphicApplication::CanPasteDataFormat(YDataFormat format, RMBCString& type) const {
  return graphic_formats::ComponentTypeOf(format, type);
}

RComponentDocument* RGraphicApplication::CreateNewDocument(const RComponentAttributes& attributes,
                                                           const RMBCString& type, uint8_t flag) {
  // Tested apart because the timepiece is not in the table: it can be created but is not
  // announced.
  bool served = type == kTimepieceComponent;
  for (const char* name : kServedTypes) served = served || type == name;
  if (!served) return nullptr;
  return new (std::nothrow) RGraphicDocument(this, attributes, type, flag);
}
