// Run with LD_LIBRARY_PATH naming a folder that holds the module: exits 0 when the
// dynamic linker finds the module there but LoadLibrary still refuses it, as it
// must look in the program's folder only.
#include <dlfcn.h>

#include <string>

#include "win/module.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    return 2;
  }
  const std::string name = argv[1];
  void* found = ::dlopen((name + ".so").c_str(), RTLD_NOW);
  if (!found) {
    return 3;  // The environment did not take effect: the check would prove nothing.
  }
  ::dlclose(found);
  if (LoadLibraryA((name + ".dll").c_str()) != nullptr || GetLastError() != ERROR_MOD_NOT_FOUND) {
    return 1;
  }
  return 0;
}
