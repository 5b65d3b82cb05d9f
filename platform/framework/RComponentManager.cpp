/*
 * Loads component plug-ins from a folder and routes requests for a component type to the plug-in
 * that registered it. LoadComponentServers finds the files in a stable order and hands them to
 * LoadComponentServer, which fills two tables: m_Servers in load order and m_TypeOwners from type
 * name to application. Creation and availability look in m_TypeOwners, while paste questions go
 * through m_Servers. Application pointers are usable only while their modules stay loaded, so
 * unloading clears the type table first.
 */
#include "RComponentManager.h"

#include <algorithm>
#include <filesystem>
#include <memory>
#include <system_error>

#include "RApplication.h"
#include "RArray.h"
#include "RComponentApplication.h"
#include "RComponentDocument.h"
#include "RComponentView.h"
#include "RDocument.h"
#include "win/module.h"

namespace {

// Changes ASCII letters only, so the result does not depend on the locale.
char AsciiLower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

std::string Lowered(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), AsciiLower);
  return text;
}

bool HasPluginEnding(const std::string& name) {
  // The size test refuses a bare ".so"; "Shape.SO" passes.
  return name.size() > 3 && Lowered(name.substr(name.size() - 3)) == ".so";
}

// The plug-in files of a folder (UTF-8 paths), by name without case, then exact name.
std::vector<std::string> FindPluginFiles(const std::filesystem::path& folder) {
  std::vector<std::string> names;
  std::error_code error;
  // The overloads taking an error code turn an absent or unreadable folder into an empty list
  // instead of an exception.
  for (std::filesystem::directory_iterator entry(folder, error), end; !error && entry != end; entry.increment(error)) {
    std::error_code typeError;
    if (!entry->is_regular_file(typeError)) continue;
    const std::string name = entry->path().filename().string();
    if (HasPluginEnding(name)) names.push_back(name);
  }
  // Names that differ only in case fall back to the exact text, so A.so comes before a.so however
  // the folder lists them.
  std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
    const std::string la = Lowered(a), lb = Lowered(b);
    return la != lb ? la < lb : a < b;
  });
  std::vector<std::string> paths;
  for (const std::string& name : names) paths.push_back((folder / name).string());
  return paths;
}

}  // namespace

RComponentManager::RComponentManager(RApplicationGlobals* globals) : m_pGlobals(globals) {}

RComponentManager::~RComponentManager() { UnloadComponentServers(); }

// Returns how many files loaded. Without kContinueOnFailure the first failure ends the scan, but
// the plug-ins loaded before it stay loaded.
uint32_t RComponentManager::LoadComponentServers(const RMBCString& folder, uint32_t flags) {
  std::filesystem::path path(folder.ToUtf8());
  if (path.is_relative()) path = std::filesystem::path(zyl::win::program_folder()) / path;
  m_FailedFiles.clear();
  uint32_t loaded = 0;
  for (const std::string& file : FindPluginFiles(path)) {
    if (LoadComponentServer(file)) {
      ++loaded;
    } else {
      m_FailedFiles.push_back(file);
      if ((flags & kContinueOnFailure) == 0) break;
    }
  }
  return loaded;
}

bool RComponentManager::LoadComponentServer(const std::string& path) {
  HMODULE module = ::LoadLibraryA(RMBCString::FromUtf8(path).GetBuffer());
  if (module == nullptr) return false;
  auto initialize = reinterpret_cast<YInitializeComponentFunction>(::GetProcAddress(module, kInitializeComponentExport));
  RApplicationGlobals* globals = m_pGlobals != nullptr ? m_pGlobals : RApplication::GetApplicationGlobals();
  RComponentApplication* application = nullptr;
  RArray<RMBCString> types;
  try {
    // A null answer is a plug-in whose Initialize failed.
    if (initialize != nullptr) application = initialize(globals);
    if (application != nullptr) application->AppendComponentTypes(types);
  } catch (...) {
    // A plug-in that throws while it starts is unloaded and listed as failed, as one that answers null.
    application = nullptr;
  }
  // The module is freed only after the catch block is over, so a thrown object whose code lives in
  // the plug-in is destroyed while that code is still mapped.
  if (application == nullptr) {
    ::FreeLibrary(module);
    return false;
  }
  for (const Server& server : m_Servers) {
    if (server.application == application) {
      // Loaded before under another name: keep the one reference and registration.
      ::FreeLibrary(module);
      return true;
    }
  }
  m_Servers.push_back(Server{module, application});
  // emplace does not replace an entry: when two plug-ins name the same type, the one loaded first
  // keeps it.
  for (const RMBCString& type : types) m_TypeOwners.emplace(type.GetStdString(), application);
  return true;
}

void RComponentManager::UnloadComponentServers() {
  m_TypeOwners.clear();
  while (!m_Servers.empty()) {
    // Newest first. The entry is copied and removed before Shutdown, so the list no longer shows a
    // server that is going down.
    const Server server = m_Servers.back();
    m_Servers.pop_back();
    // Must come before FreeLibrary, because the application's code lies in the module.
    server.application->Shutdown();
    ::FreeLibrary(server.module);
  }
}

RComponentDocument* RComponentManager::CreateNewComponent(const RMBCString& type, RDocument* parentDocument,
                                                          RView* parentView, const RComponentAttributes& attributes,
                                                          const RVectorRect<float>& bounds, bool) {
  RComponentApplication* server = GetComponentServer(type);
  if (server == nullptr) return nullptr;
  std::unique_ptr<RComponentDocument> component(server->CreateNewDocument(attributes, type, 0));
  if (component == nullptr) return nullptr;
  // Set before CreateView, so the view is built for a component that already knows its parent.
  component->SetParentDocument(parentDocument);
  std::unique_ptr<RComponentView> view(component->CreateView(bounds, parentView));
  // Returning here deletes the component, and its destructor takes it out of the parent again.
  if (view == nullptr) return nullptr;
  component->AddRView(view.release());
  return component.release();
}

// Passes creation flag 1 where CreateNewComponent passes 0, and sets neither parent nor view. The
// caller owns the result.
RComponentDocument* RComponentManager::CreateComponentForRead(const RMBCString& type) {
  RComponentApplication* server = GetComponentServer(type);
  return server != nullptr
             ? server->CreateNewDocument(RComponentAttributes::GetDefaultComponentAttributes(type), type, 1)
             : nullptr;
}

bool RComponentManager::IsComponentAvailable(const RMBCString& type) const { return GetComponentServer(type) != nullptr; }

bool RComponentManager::CanPasteDataFormat(YDataFormat format, RMBCString& type) const {
  for (const Server& server : m_Servers) {
    // The first server in load order that accepts the format wins, and its answer is what type
    // holds.
    if (server.application->CanPasteDataFormat(format, type)) return true;
  }
  return false;
}

RComponentApplication* RComponentManager::GetComponentServer(const RMBCString& type) const {
  const auto owner = m_TypeOwners.find(type.GetStdString());
  return owner != m_TypeOwners.end() ? owner->second : nullptr;
}
