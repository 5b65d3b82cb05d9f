// libFuzzer entry for project files that hold every component kind: any bytes opened
// through the program's own open path, with every component plug-in loaded, give a
// project that is drawn, printed to the "PDF" printer, saved and opened again, or are
// refused with one message while the open documents stay. Seeds: a project with one
// component of each kind the plug-ins serve, and one project per kind, made by the
// component manager and saved by the program.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "ComponentTypes.h"
#include "RAlert.h"
#include "RCalimorApplication.h"
#include "RCalimorDocument.h"
#include "RComponentAttributes.h"
#include "RComponentDocument.h"
#include "RComponentManager.h"
#include "RPanelView.h"
#include "RProject.h"
#include "RProjectParams.h"
#include "RProjectPrinting.h"
#include "RProjectTypeList.h"
#include "win/detail/headless.h"
#include "win/module.h"
#include "fuzz_program.h"
#include "zyl_testing/fuzz_seeds.h"

namespace {

namespace fs = std::filesystem;

using namespace fuzz_program;

// A component of `type` on the document's panel, made as the program makes one; false
// when no plug-in serves the type.
bool AddComponent(RCalimorDocument& document, const char* type, int32_t slot) {
  RPanelView* panel = document.GetActivePanelView();
  RComponentManager* manager = TheProgram().app->GetGlobals().m_pComponentManager;
  if (panel == nullptr || !manager->IsComponentAvailable(type)) return false;
  const float left = 360.0f + 720.0f * float(slot % 8), top = 360.0f + 1080.0f * float(slot / 8);
  RComponentDocument* component =
      manager->CreateNewComponent(type, panel->GetRDocument(), panel, MakeDefaultComponentAttributes(type),
                                  RRealVectorRect(RRealRect(left, top, left + 1440.0f, top + 1080.0f)), false);
  if (component == nullptr) return false;
  panel->GetRDocument()->AddComponent(component);
  return true;
}

void SaveSeed(RCalimorDocument& document, const std::string& name) {
  const std::string path = TheProgram().folder + "/seed.zyl";
  if (document.OnSaveDocument(path.c_str())) zyl::testing::WriteFuzzSeed(name, ReadFile(path));
}

RCalimorDocument* NewSign() {
  const RProjectParams params(0, 0, 0, GetProjectTypeList().FindByType(0));
  return TheProgram().app->CreateProjectDocument(params, false);
}

void WriteSeeds() {
  if (RCalimorDocument* every = NewSign()) {
    int32_t slot = 0;
    for (const char* type : kComponentTypeNames) AddComponent(*every, type, slot++);
    SaveSeed(*every, "every-kind");
    every->OnCloseDocument();
  }
  for (const char* type : kComponentTypeNames) {
    RCalimorDocument* document = NewSign();
    if (document == nullptr) continue;
    std::string name = std::string("kind-") + type;
    std::replace(name.begin(), name.end(), ' ', '-');
    if (AddComponent(*document, type, 0)) SaveSeed(*document, name);
    document->OnCloseDocument();
  }
  win::headless::PumpMessages();
}

void PrintToPdf(RCalimorDocument& document) {
  RProjectPrinting* printing = RProjectPrinting::Get();
  if (printing != nullptr && document.GetProject() != nullptr) printing->Print(*document.GetProject(), nullptr);
  std::error_code ignored;
  fs::remove_all(TheProgram().folder + "/printed", ignored);
}

}  // namespace

// As in the project file target: a document frame still open at exit reads as lost.
extern "C" const char* __lsan_default_suppressions() { return "leak:RMdiChildFrame::CreateObject\n"; }

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  StartProgram("component-fuzz", {});
  if (zyl::testing::FuzzSeedsWanted()) WriteSeeds();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Program& program = TheProgram();
  const std::string path = WriteInput(data, size);
  auto* opened = dynamic_cast<RCalimorDocument*>(program.app->OpenFile(RMBCString(path.c_str())));
  if (opened == nullptr) return 0;
  win::headless::PumpMessages();
  PrintToPdf(*opened);
  const std::string saved = program.folder + "/saved.zyl";
  const bool wasSaved = opened->OnSaveDocument(saved.c_str());
  opened->OnCloseDocument();
  win::headless::PumpMessages();
  if (!wasSaved) return 0;
  // What the program saved opens again.
  auto* again = dynamic_cast<RCalimorDocument*>(program.app->OpenFile(RMBCString(saved.c_str())));
  if (again == nullptr) std::abort();
  win::headless::PumpMessages();
  again->OnCloseDocument();
  win::headless::PumpMessages();
  return 0;
}
