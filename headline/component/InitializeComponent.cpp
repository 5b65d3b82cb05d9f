// The plug-in's one export and its static application object.
#include "RHeadlineApplication.h"

namespace {

RHeadlineApplication gApplication;

}  // namespace

FRAMEWORK_COMPONENT_EXPORT RComponentApplication* InitializeComponent(RApplicationGlobals* globals) {
  return framework::InitializeComponentServer(gApplication, globals);
}
