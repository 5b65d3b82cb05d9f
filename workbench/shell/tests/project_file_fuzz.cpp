// libFuzzer entry for project files: any bytes opened through the program's own open
// path, with the text and group plug-ins loaded, give a project that is drawn and
// closed, or are refused with one message while the open documents stay. Seeds: the
// sample projects, a saved project of each layout and one holding a masked text.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "RAlert.h"
#include "RBitmapImage.h"
#include "RCalimorApplication.h"
#include "RCalimorDocument.h"
#include "RComponentAttributes.h"
#include "RComponentDocument.h"
#include "RComponentManager.h"
#include "RComponentView.h"
#include "RPanelView.h"
#include "RProject.h"
#include "RProjectParams.h"
#include "RProjectTypeList.h"
#include "mfc/CWnd.h"
#include "win/detail/headless.h"
#include "win/module.h"
#include "fuzz_program.h"
#include "zyl_testing/fuzz_seeds.h"

namespace {

namespace fs = std::filesystem;

using namespace fuzz_program;

// A text on the document's panel drawn through an edge mask.
void AddMaskedText(RCalimorDocument& document) {
  RPanelView* panel = document.GetActivePanelView();
  if (panel == nullptr) return;
  RComponentDocument* text = TheProgram().app->GetGlobals().m_pComponentManager->CreateNewComponent(
      "Text", panel->GetRDocument(), panel, MakeDefaultComponentAttributes("Text"),
      RRealVectorRect(RRealRect(720, 720, 2880, 1440)), false);
  if (text == nullptr) return;
  RBitmapImage mask;
  mask.Initialize(8, 6, 8);
  for (int32_t y = 0; y < 6; ++y)
    for (int32_t x = 0; x < 8; ++x) mask.SetPixelColor(x, y, RSolidColor(uint8_t(x * 36), uint8_t(x * 36), uint8_t(x * 36)));
  RSpecialEdgeSettings edge;
  edge.fMask = &mask;
  edge.fMaskItemValue = 6001001;
  edge.fKind = 2;
  if (auto* view = dynamic_cast<RComponentView*>(text->GetActiveView())) view->SetSpecialEdgeSettings(edge);
  panel->GetRDocument()->AddComponent(text);
}

void WriteSeeds() {
  const fs::path app(FUZZ_APP_DIR);
  for (const char* sample : {"Biglietto.zyl", "Striscione.zyl"}) {
    const std::string bytes = ReadFile((app / sample).string());
    if (!bytes.empty()) zyl::testing::WriteFuzzSeed(sample, bytes);
  }
  for (const int32_t type : {0, 7, 21, 43}) {
    const RProjectParams params(type, 0, 0, GetProjectTypeList().FindByType(type));
    RCalimorDocument* document = TheProgram().app->CreateProjectDocument(params, false);
    if (document == nullptr) continue;
    const std::string path = TheProgram().folder + "/seed.zyl";
    const auto save = [&](const std::string& name) {
      if (document->OnSaveDocument(path.c_str())) zyl::testing::WriteFuzzSeed(name, ReadFile(path));
    };
    save("type-" + std::to_string(type));
    if (type == 0) {
      AddMaskedText(*document);
      save("masked-text");
    }
    document->OnCloseDocument();
  }
}

}  // namespace

// The program runs until the process ends. A document frame belongs to its window,
// which the per-thread handle map names; that map goes before the leak check at
// exit, so the frame of a document still open then reads as lost. Frames lost while
// the program runs are the tests' to find.
extern "C" const char* __lsan_default_suppressions() { return "leak:RMdiChildFrame::CreateObject\n"; }

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  StartProgram("project-fuzz", {"Quorline.so", "Clustra.so"});
  if (zyl::testing::FuzzSeedsWanted()) WriteSeeds();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Program& program = TheProgram();
  const std::string path = WriteInput(data, size);
  auto* opened = dynamic_cast<RCalimorDocument*>(program.app->OpenFile(RMBCString(path.c_str())));
  if (opened == nullptr) return 0;
  // Shown: the frame and its view paint what was read.
  win::headless::PumpMessages();
  opened->OnCloseDocument();
  win::headless::PumpMessages();
  return 0;
}
