/*
 * Lists the component types of the plug-in and builds the document for each. The type name is only
 * handed on to the document and chooses nothing here.
 */
#include "RGroupApplication.h"

#include <new>

#include "ComponentTypes.h"
#include "RGroupDocument.h"

RGroupApplication::~RGroupApplication() = default;

RCommandMapBase* RGroupApplication::GetRCommandMap() { return nullptr; }

void RGroupApplication::AppendComponentTypes(RArray<RMBCString>& types) {
  // Types go behind those already in the array, in this order.
  for (const char* type : {kGroupComponent, kLogoComponent, kInitCapComponent, kSmartNumberComponent, kSealComponent,
                           kTimepieceComponent, kSignatureComponent}) {
    types.InsertAtEnd(type);
  }
}

RComponentDocument* RGroupApplication::CreateNewDocument(const RComponentAttributes& attributes,
                                                         const RMBCString& type, uint8_t flag) {
  return new (std::nothrow) RGroupDocument(this, attributes, type, flag);
}
