/*
 * Tells the framework which component types the plug-in serves, which clipboard formats it takes,
 * and which document class stands behind a type name. Photo types get their own document class and
 * the other names share RImageDocument.
 */
#include "RImageApplication.h"

#include <new>

#include "ComponentTypes.h"
#include "RZylPhotoDocument.h"
#include "win/clipboard.h"

RImageApplication::~RImageApplication() = default;

RCommandMapBase* RImageApplication::GetRCommandMap() { return nullptr; }

void RImageApplication::AppendComponentTypes(RArray<RMBCString>& types) {
  for (const char* type : {kImageComponent, kPhotoComponent, kPhotoFrameComponent, kNavigationButtonSetsComponent,
                           kIconButtonsComponent, kBulletComponent, kPageDividerComponent, kAnimationComponent,
                           kBackgroundsComponent}) {
    types.InsertAtEnd(type);
  }
}

bool RImageApplication::CanPasteDataFormat(YDataFormat format, RMBCString& type) const {
  // On a refusal `type` keeps the value the caller gave it.
  if (format != CF_METAFILEPICT && format != CF_DIB && format != CF_ENHMETAFILE) return false;
  type = kImageComponent;
  return true;
}

// The nothrow form covers the allocation of the document itself; an exception from its constructor
// still reaches the caller.
RComponentDocument* RImageApplication::CreateNewDocument(const RComponentAttributes& attributes,
                                                         const RMBCString& type, uint8_t flag) {
  if (type == kPhotoComponent || type == kPhotoFrameComponent)
    return new (std::nothrow) RZylPhotoDocument(this, attributes, type, flag);
  return new (std::nothrow) RImageDocument(this, attributes, type, flag);
}
