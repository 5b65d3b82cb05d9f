#include "PickerModule.h"

#include <string>

namespace {

HMODULE gPicker = nullptr;

}  // namespace

HMODULE LoadPickerModule() {
  // By absolute path: the module layer maps "Name.dll" to Name.so in the program folder.
  if (gPicker == nullptr) gPicker = ::LoadLibraryA((zyl::win::program_folder() + "/Picker.dll").c_str());
  return gPicker;
}

void FreePickerModule() {
  if (gPicker != nullptr) ::FreeLibrary(gPicker);
  gPicker = nullptr;
}

HMODULE PickerModule() { return gPicker; }
