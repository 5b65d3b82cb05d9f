/*
 * Carries out a removal from the INF file: runRemover checks that the file exists, asks the
 * opening question, walks the numbered sections and finally starts the installer's removal
 * program. Values are fetched from the file through Inf at the moment they are needed, and
 * questions go through the prompt in RemoverRun. Within a section, files go first, then registry
 * keys, then the listed programs start. The results of these actions are ignored, so one that
 * reports failure does not stop the rest.
 */
#include "remover.h"

#include <string>
#include <utility>
#include <vector>

#include "file_sweep.h"
#include "program_runs.h"
#include "registry_sweep.h"
#include "remover_resources.h"
#include "win/codepage.h"
#include "win/resource.h"
#include "win/system/files.h"
#include "win/system/profile.h"

namespace sweepor {
namespace {

constexpr const char* kMainSection = "UNINST";
// Buffer sizes, terminator included.
constexpr DWORD kValueSize = 260;
constexpr DWORD kSwitchSize = 10;
constexpr int kStringSize = 512;

class Inf {
 public:
  explicit Inf(std::string path) : path_(std::move(path)) {}

  // A missing key or section reads as an empty string, the default given to the call, so callers
  // cannot tell it from an empty value. Longer text is cut to size - 1 characters, 259 by default.
  std::string value(const std::string& section, const std::string& key, DWORD size = kValueSize) const {
    std::vector<char> buffer(size);
    GetPrivateProfileStringA(section.c_str(), key.c_str(), "", buffer.data(), size, path_.c_str());
    return buffer.data();
  }

  // Calls `action` with key1, key2 ... of the section up to the first missing or empty one.
  template <typename Action>
  void forEachNumbered(const std::string& section, const std::string& key, Action action) const {
    for (int n = 1;; ++n) {
      const std::string entry = value(section, key + std::to_string(n));
      if (entry.empty()) return;
      action(entry);
    }
  }

 private:
  std::string path_;
};

std::string loadString(HINSTANCE instance, UINT id) {
  char text[kStringSize] = {};
  LoadStringA(instance, id, text, sizeof text);
  return text;
}

bool isYes(std::string text) {
  // CharUpperA works in place, here on this function's own copy.
  CharUpperA(text.data());
  return text == "YES";
}

void processSection(const RemoverRun& run, const Inf& inf, const std::string& section, const std::string& caption) {
  const std::string question = inf.value(section, "UNINSTMES");
  if (!question.empty() && run.prompt(PromptKind::plainQuestion, caption, question) != PromptAnswer::yes) return;
  inf.forEachNumbered(section, "UNINSTFIL", [&](const std::string& value) { removeFilesByPattern(value, run.programFolder); });
  inf.forEachNumbered(section, "UNINSTREG", [](const std::string& value) { deleteRegistryKey(value); });
  inf.forEachNumbered(section, "UNINSTEXE", [&](const std::string& value) { startListedProgram(value, run.programFolder); });
}

}  // namespace

std::string infPathIn(const std::string& programFolder) { return programFolder + "/SWEEPOR.INF"; }

int runRemover(const RemoverRun& run) {
  const std::string caption = loadString(run.instance, IDS_REMOVER_CAPTION);
  const std::string infPath = infPathIn(run.programFolder);
  const DWORD attributes = GetFileAttributesA(infPath.c_str());
  // A folder of that name counts as a missing file.
  if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY)) {
    run.prompt(PromptKind::error, caption, loadString(run.instance, IDS_INF_MISSING));
    return 0;
  }
  const Inf inf(infPath);

  Confirmation confirmation = Confirmation::notAsked;
  const std::string opening = inf.value(kMainSection, "UNINSTMES");
  if (!opening.empty()) {
    if (run.prompt(PromptKind::question, caption, opening) != PromptAnswer::yes) return 0;
    confirmation = Confirmation::confirmed;
  }

  for (int n = 1;; ++n) {
    const std::string section = kMainSection + std::to_string(n);
    const std::string onOff = inf.value(section, "UNINST", kSwitchSize);
    // A switch such as "NO" only skips its section; an absent or empty one ends the walk.
    if (onOff.empty()) break;
    if (isYes(onOff)) processSection(run, inf, section, caption);
  }

  // Reached even when every section was declined; without ISFILENAME the empty value is refused
  // and nothing starts.
  startRemovalProgram(inf.value(kMainSection, "ISFILENAME"), confirmation, run.programFolder);
  return 0;
}

}  // namespace sweepor
