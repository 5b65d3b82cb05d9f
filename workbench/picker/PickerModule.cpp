#include "PickerModule.h"

#include "RAlert.h"

namespace {
constexpr uint32_t kMissingPickerAlert = 10345;
}

HMODULE PickerModule() {
  static HMODULE module = nullptr;
  if (!module) {
    module = LoadLibraryA("Picker.dll");
    if (!module) RAlert().AlertUser(kMissingPickerAlert);
  }
  return module;
}
