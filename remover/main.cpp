// Sweepor: started when the product is removed; everything it does is listed in
// SWEEPOR.INF beside it.
#include <string>

#include "inf_paths.h"
#include "remover.h"
#include "remover_prompts.h"
#include "win/module.h"
#include "win/window.h"

namespace {

std::string programFolder() {
  char path[MAX_PATH * 4] = {};
  const DWORD length = GetModuleFileNameA(nullptr, path, sizeof path);
  if (length == 0 || length >= sizeof path) return ".";
  return sweepor::folderOf(std::string(path, length));
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
  sweepor::RemoverRun run;
  run.instance = instance;
  run.programFolder = programFolder();
  run.prompt = sweepor::showPrompt;
  return sweepor::runRemover(run);
}

int main() {
  char noArguments[] = "";
  return WinMain(GetModuleHandleA(nullptr), nullptr, noArguments, SW_SHOWNORMAL);
}
