// The plug-in's one export and its static application object.
#include "RGraphicApplication.h"

namespace {

RGraphicApplication gApplication;

}  // namespace

FRAMEWORK_COMPONENT_EXPORT RComponentApplication* InitializeComponent(RApplicationGlobals* globals) {
  return framework::InitializeComponentServer(gApplication, globals);
}
