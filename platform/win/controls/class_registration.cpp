// Registers the control classes as the library loads, so that any module linking
// the controls area can create them by name.
#include "controls_internal.h"

namespace win::controls {

namespace {

struct ClassRegistration {
  ClassRegistration() {
    RegisterButtonClass();
    RegisterStaticClass();
    RegisterEditClass();
    RegisterListBoxClass();
    RegisterComboBoxClass();
    RegisterScrollBarClass();
    RegisterDialogClass();
    RegisterMenuClass();
  }
};

const ClassRegistration registration;

}  // namespace

}  // namespace win::controls
