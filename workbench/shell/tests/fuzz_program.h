// The program as the project-file fuzz targets run it: started once in a folder of its
// own with its resources, fonts and the plug-ins asked for, on a sign, answering every
// alert at once; printed PDFs go to a folder of their own and no print server is reached.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <string>

#include "RAlert.h"
#include "RCalimorApplication.h"
#include "win/detail/headless.h"
#include "win/module.h"

namespace fuzz_program {

struct Program {
  std::string folder;
  std::unique_ptr<RCalimorApplication> app;
};

// Never destroyed: the program runs until the process ends.
inline Program& TheProgram() {
  static Program* const program = new Program;
  return *program;
}

// The program's folder goes with the process.
inline void RemoveProgramFolder() {
  std::error_code ignored;
  std::filesystem::remove_all(TheProgram().folder, ignored);
}

// Starts the program with the named plug-ins, or with every plug-in when none is named.
inline void StartProgram(const char* folderPrefix, std::initializer_list<const char*> plugins) {
  namespace fs = std::filesystem;
  Program& program = TheProgram();
  std::string pattern = (fs::temp_directory_path() / (std::string(folderPrefix) + "-XXXXXX")).string();
  if (::mkdtemp(pattern.data()) == nullptr) std::abort();
  program.folder = pattern;
  if (std::getenv("ZYL_USER_DATA") == nullptr) ::setenv("ZYL_USER_DATA", program.folder.c_str(), 1);
  ::setenv("XDG_DOCUMENTS_DIR", (program.folder + "/printed").c_str(), 1);
  ::setenv("CUPS_SERVER", (program.folder + "/no-cups.sock").c_str(), 1);
  const fs::path app(FUZZ_APP_DIR);
  const fs::path folder(program.folder);
  for (const char* file : {"Resource.so", "Picker.so", "QVTAProjects.dat"}) fs::copy_file(app / file, folder / file);
  if (plugins.size() == 0) {
    fs::copy(app / "Components", folder / "Components", fs::copy_options::recursive);
  } else {
    fs::create_directory(folder / "Components");
    for (const char* plugin : plugins) fs::copy_file(app / "Components" / plugin, folder / "Components" / plugin);
  }
  fs::copy(app / "Fonts", folder / "Fonts", fs::copy_options::copy_symlinks | fs::copy_options::recursive);
  zyl::win::set_program_folder_for_testing(program.folder.c_str());
  win::headless::SetScreen(1024, 768, 32);
  RAlert::SetPresenter([](const char*, const char*, UINT) { return IDOK; });
  program.app = std::make_unique<RCalimorApplication>();
  static char commandLine[] = "/Sign";
  program.app->m_lpCmdLine = commandLine;
  if (program.app->InitInstance() == FALSE) std::abort();
  win::headless::PumpMessages();
  std::atexit(RemoveProgramFolder);
}

inline std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The input bytes in the program's folder, as a project file.
inline std::string WriteInput(const uint8_t* data, size_t size) {
  const std::string path = TheProgram().folder + "/input.zyl";
  std::ofstream(path, std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  return path;
}

}  // namespace fuzz_program
