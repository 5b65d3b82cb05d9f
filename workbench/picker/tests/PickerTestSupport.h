// The program folder, the resource library and a private user folder for the tests.
#pragma once

#include <string>

#include "win/module.h"

namespace picker_test {

// Points the program folder at the application folder and adds the main resource
// library to the resource manager, once; returns that library.
HMODULE UseApplicationFolder();
// A fresh empty folder inside the test's user folder.
std::string FreshFolder(const std::string& name);
// Where pictures of the pages go.
std::string PictureFolder();

}  // namespace picker_test
