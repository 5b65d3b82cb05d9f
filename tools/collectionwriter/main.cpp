// collectionwriter DESCRIPTION OUTPUT: writes the collection file a description gives.
// Pictures kept by reference go below the collection's root: the folder that holds
// OUTPUT's "Collections" folder, else OUTPUT's own folder.
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "collection_writer.h"
#include "description_reader.h"

namespace {

std::string PictureRoot(const std::filesystem::path& output) {
  const std::filesystem::path folder = std::filesystem::absolute(output).parent_path();
  for (std::filesystem::path at = folder; at.has_relative_path(); at = at.parent_path())
    if (at.filename() == "Collections") return at.parent_path().string();
  return folder.string();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: collectionwriter DESCRIPTION OUTPUT\n");
    return 2;
  }
  std::ifstream in(argv[1]);
  if (!in) {
    std::fprintf(stderr, "collectionwriter: cannot read %s\n", argv[1]);
    return 1;
  }
  try {
    const collection_tool::Collection collection = collection_tool::ReadDescription(in);
    if (!collection_tool::WriteCollectionFile(collection, argv[2], PictureRoot(argv[2]))) {
      std::fprintf(stderr, "collectionwriter: cannot write %s\n", argv[2]);
      return 1;
    }
  } catch (const collection_tool::DescriptionError& error) {
    std::fprintf(stderr, "%s: %s\n", argv[1], error.what());
    return 1;
  }
  return 0;
}
