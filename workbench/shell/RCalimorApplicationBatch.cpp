// Batch Process Templates: every project file of the program's templates folder saved
// as a ready-made into the folder beside it.
#include <algorithm>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "RAlert.h"
#include "RCalimorApplication.h"
#include "RCalimorDocument.h"
#include "RZyl5ReadyMadeFileFormat.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kTemplatesFolder = "templates";
constexpr const char* kReadyMadesFolder = "templates.rdy";
constexpr const char* kReadyMadeExtension = ".rdy";

// The files of the folder, by name.
std::vector<fs::path> FilesOf(const fs::path& folder) {
  std::vector<fs::path> files;
  std::error_code error;
  for (fs::directory_iterator entry(folder, error), end; !error && entry != end; entry.increment(error)) {
    if (!entry->is_directory(error)) files.push_back(entry->path());
  }
  std::sort(files.begin(), files.end());
  return files;
}

}  // namespace

void RCalimorApplication::OnBatchProcessTemplates() {
  const fs::path program(GetApplicationPath().GetBuffer());
  const fs::path target = program / kReadyMadesFolder;
  std::error_code error;
  fs::create_directory(target, error);
  for (const fs::path& file : FilesOf(program / kTemplatesFolder)) {
    const std::vector<RCalimorDocument*> open = GetProjectDocuments();
    RStandaloneDocument* document = OpenFile(RMBCString(file.string().c_str()));
    if (document == nullptr) continue;
    const fs::path readyMade = target / (file.stem().string() + kReadyMadeExtension);
    try {
      RZyl5ReadyMadeFileFormat(document).SaveForBatch(RMBCString(readyMade.string().c_str()));
    } catch (const YException& code) {
      ReportException(code);
    }
    // A template the user had open stays open.
    if (std::find(open.begin(), open.end(), document) == open.end()) document->OnCloseDocument();
  }
}
