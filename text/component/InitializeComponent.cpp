// The plug-in's one export.
#include "RTextApplication.h"

// Passes the text application and the caller's globals to the framework, returning its answer.
FRAMEWORK_COMPONENT_EXPORT RComponentApplication* InitializeComponent(RApplicationGlobals* globals) {
  return framework::InitializeComponentServer(RTextApplication::GetApplication(), globals);
}
