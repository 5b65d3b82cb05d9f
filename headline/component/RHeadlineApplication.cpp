/*
 * Lists the component type names of the plug-in and creates one document class for them, without
 * checking the name it is given.
 */
#include "RHeadlineApplication.h"

#include <new>

#include "ComponentTypes.h"
#include "RHeadlineDocument.h"

RHeadlineApplication::~RHeadlineApplication() = default;

RCommandMapBase* RHeadlineApplication::GetRCommandMap() { return nullptr; }

void RHeadlineApplication::AppendComponentTypes(RArray<RMBCString>& types) {
  for (const char* type : {kHeadlineComponent, kSpecialHeadlineComponent, kVerticalHeadlineComponent,
                           kVerticalSpecialHeadlineComponent})
    types.InsertAtEnd(type);
}

RComponentDocument* RHeadlineApplication::CreateNewDocument(const RComponentAttributes& attributes,
                                                            const RMBCString& type, uint8_t flag) {
  try {
    return new RHeadlineDocument(this, attributes, type, flag);
  } catch (const std::bad_alloc&) {
    // Only running out of memory becomes null; other exceptions from the document's constructor
    // reach the caller.
    return nullptr;
  }
}
