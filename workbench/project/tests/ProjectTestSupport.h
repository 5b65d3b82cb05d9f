// Shared set-up of the project tests: the resource library on the resource chain and
// alerts counted instead of shown.
#pragma once

#include <string>

#include "RAlert.h"

namespace project_test {

// Adds the resource library once per process and makes the application folder the
// one the build fills.
void UseResourceLibrary();

// Counts the alerts shown while it lives and keeps the last text.
class AlertCounter {
 public:
  AlertCounter();
  ~AlertCounter();
  int Count() const;
  const std::string& LastText() const;
};

}  // namespace project_test
