// graphicwriter headers FOLDER: writes the 'PHDR' graphic header resources as
//   phdr_<id>.bin for the resource library.
// graphicwriter libraries FOLDER: writes the sample graphic libraries, one per suffix.
#include <cstdio>
#include <string>

#include "sample_graphics.h"

namespace {

bool WriteFile(const std::string& path, const graphic_tool::Bytes& bytes) {
  FILE* file = std::fopen(path.c_str(), "wb");
  bool ok = file && std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  if (file) ok = std::fclose(file) == 0 && ok;
  if (!ok) std::fprintf(stderr, "graphicwriter: cannot write %s\n", path.c_str());
  return ok;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string what = argc == 3 ? argv[1] : "";
  if (what != "headers" && what != "libraries") {
    std::fprintf(stderr, "usage: graphicwriter headers|libraries FOLDER\n");
    return 2;
  }
  const std::string folder = argv[2];
  bool ok = true;
  if (what == "headers") {
    for (const auto& resource : graphic_tool::SampleHeaderResources())
      ok = WriteFile(folder + "/phdr_" + std::to_string(resource.id) + ".bin",
                     graphic_tool::SampleHeaderResourceFile(resource)) && ok;
  } else {
    for (const auto& library : graphic_tool::SampleLibraries())
      ok = WriteFile(folder + "/" + library.file, graphic_tool::SampleLibraryFile(library)) && ok;
  }
  return ok ? 0 : 1;
}
