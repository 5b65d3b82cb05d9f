// The application object of a component plug-in. Its virtual table is a contract
// between separately built modules: keep the order of the operations.
//
// The plug-in's one export, with C linkage:
//   extern "C" RComponentApplication* InitializeComponent(RApplicationGlobals* globals);
// calls Initialize(globals) on the static application object and returns that object,
// the same one on every call, or null when Initialize failed
// (framework::InitializeComponentServer).
#pragma once

#include <cstdint>

#include "RApplication.h"
#include "RArray.h"
#include "RDataTransfer.h"

class RComponentAttributes;
class RComponentDocument;
class RMenu;

class RComponentApplication : public RApplication {
 public:
  // Appends the served component-type names behind those already in `types`.
  virtual void AppendComponentTypes(RArray<RMBCString>& types) = 0;
  // Does nothing here.
  virtual void AppendToComponentMenu(RMenu& menu);
  // True, with the type to create in `type`, when data in `format` can become a
  // component; false here, with `type` left alone.
  virtual bool CanPasteDataFormat(YDataFormat format, RMBCString& type) const;
  // A new document of `type` (flag 0: a new component; non-zero: one about to be
  // read), or null when the type is not served or memory runs out.
  virtual RComponentDocument* CreateNewDocument(const RComponentAttributes& attributes, const RMBCString& type,
                                                uint8_t flag) = 0;
};

typedef RComponentApplication* (*YInitializeComponentFunction)(RApplicationGlobals* globals);
inline constexpr char kInitializeComponentExport[] = "InitializeComponent";

namespace framework {

// The body of a plug-in's InitializeComponent: the application object, or null when its
// Initialize failed (the component manager then skips the plug-in).
inline RComponentApplication* InitializeComponentServer(RComponentApplication& application,
                                                        RApplicationGlobals* globals) {
  return application.Initialize(globals) ? &application : nullptr;
}

}  // namespace framework

// Marks a plug-in's InitializeComponent as its one export.
#define FRAMEWORK_COMPONENT_EXPORT extern "C" __attribute__((visibility("default")))
