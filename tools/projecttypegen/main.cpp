// projecttypegen TABLE OUTPUT: writes the project-type list file from the readable table.
#include <cstdio>
#include <exception>

#include "project_type_table.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: projecttypegen TABLE OUTPUT\n");
    return 2;
  }
  try {
    zyl::tools::WriteProjectTypeList(zyl::tools::ReadProjectTypeTable(argv[1]), argv[2]);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "projecttypegen: %s\n", error.what());
    return 1;
  } catch (...) {
    // Anything else that stops the write is reported the same way.
    std::fprintf(stderr, "projecttypegen: cannot write %s\n", argv[2]);
    return 1;
  }
  return 0;
}
