// Makes the ready-made headlines of the resource library from the table of designs:
// for each design its resource (readymade_<id>.bin, readymade_writer.h gives the form)
// and its picture (readymade_<id>.bmp), then readymades.rc, the script that names
// them all. Arguments: the table, the output folder.
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "RImageLibrary.h"
#include "RResourceManager.h"
#include "design_table.h"
#include "readymade_writer.h"
#include "win/module.h"

namespace {

// Long and short side in pixels: a horizontal design gets a picture of 64 by 32, a vertical one 32
// by 64.
constexpr int32_t kPictureLong = 64, kPictureShort = 32;

// Replaces a file already there. The flush comes before the test because a failed write may show
// only when the buffer is emptied; a file that did not open gives false as well.
bool WriteFile(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(file.flush());
}

}  // namespace

// Returns 2 for wrong arguments and 1 at the first failure. The script is written last, so a run
// that stops early may leave the files of earlier designs but writes no readymades.rc.
int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: readymadegen <designs table> <output folder>\n");
    return 2;
  }
  // The warp and follow-path shapes are this program's own resources.
  RResourceManager::GetResourceManager().AddResourceFile(GetModuleHandleA(nullptr));
  std::ifstream table(argv[1]);
  if (!table) {
    std::fprintf(stderr, "readymadegen: cannot read %s\n", argv[1]);
    return 1;
  }
  std::vector<readymade::Design> designs;
  try {
    designs = readymade::ReadDesigns(table);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "readymadegen: %s: %s\n", argv[1], error.what());
    return 1;
  }
  const std::string folder = argv[2];
  std::ostringstream script;
  script << "// The ready-made headlines and their pictures, made by tools/readymadegen.\n";
  for (readymade::Design& design : designs) {
    try {
      // The settled record replaces the table's before anything is written, so the .bin and the
      // .bmp both come from the same record. A record that does not settle ends the run here.
      design.data = readymade::KeptRecord(design);
    } catch (const std::exception& error) {
      std::fprintf(stderr, "readymadegen: %s\n", error.what());
      return 1;
    }
    const std::string base = "readymade_" + std::to_string(design.id);
    if (!WriteFile(folder + "/" + base + ".bin", readymade::ReadyMadeBytes(design))) {
      std::fprintf(stderr, "readymadegen: cannot write %s.bin\n", base.c_str());
      return 1;
    }
    const int32_t width = design.IsVertical() ? kPictureShort : kPictureLong;
    const int32_t height = design.IsVertical() ? kPictureLong : kPictureShort;
    const RBitmapImage picture = readymade::DrawReadyMade(design, width, height);
    if (!RImageLibrary::ExportImage(picture, (folder + "/" + base + ".bmp").c_str(), kImageFormatBMP)) {
      std::fprintf(stderr, "readymadegen: cannot write %s.bmp\n", base.c_str());
      return 1;
    }
    // Both resources of a design share its id and differ by type: a horizontal design 5 gives `5
    // HEADLINE "readymade_5.bin"` and `5 BITMAP "readymade_5.bmp"`. The names carry no folder, as
    // the script lies beside the files.
    script << design.id << " " << design.ResourceType() << " \"" << base << ".bin\"\n";
    script << design.id << " BITMAP \"" << base << ".bmp\"\n";
  }
  const std::string text = script.str();
  // Goes through the same binary write as the records, so the line ends stay as the script has
  // them on each platform.
  if (!WriteFile(folder + "/readymades.rc", std::vector<uint8_t>(text.begin(), text.end()))) {
    std::fprintf(stderr, "readymadegen: cannot write readymades.rc\n");
    return 1;
  }
  return 0;
}
