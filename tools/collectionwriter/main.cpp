// collectionwriter DESCRIPTION OUTPUT: writes the collection file a description gives.
#include <cstdio>
#include <fstream>

#include "collection_writer.h"
#include "description_reader.h"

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
    if (!collection_tool::WriteCollectionFile(collection, argv[2])) {
      std::fprintf(stderr, "collectionwriter: cannot write %s\n", argv[2]);
      return 1;
    }
  } catch (const collection_tool::DescriptionError& error) {
    std::fprintf(stderr, "%s: %s\n", argv[1], error.what());
    return 1;
  }
  return 0;
}
