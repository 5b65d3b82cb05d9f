// Finds the component plug-ins, loads them, and creates components by type name. See
// component-model.md for how a type name finds its plug-in.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "RComponentAttributes.h"
#include "RDataTransfer.h"
#include "RMBCString.h"
#include "RVectorRect.h"
#include "win/base.h"

class RComponentApplication;
class RComponentDocument;
class RDocument;
class RView;
struct RApplicationGlobals;

class RComponentManager {
 public:
  // Flags of LoadComponentServers.
  enum ELoadFlag : uint32_t {
    // The export is a plug-in's only entry, so every loaded plug-in is initialised;
    // the bit is accepted for the callers that pass it.
    kInitializeServers = 1,
    kContinueOnFailure = 2,  // a plug-in that fails is skipped and loading goes on
  };

  // The globals handed to the plug-ins; null gives the process's
  // (RApplication::m_gsApplicationGlobals) at load time.
  explicit RComponentManager(RApplicationGlobals* globals = nullptr);
  // Unloads what is still loaded.
  ~RComponentManager();
  RComponentManager(const RComponentManager&) = delete;
  RComponentManager& operator=(const RComponentManager&) = delete;

  // Loads every "*.so" of the folder (names compared without case, in name order) by
  // full path. A relative folder is taken in the program's folder. A file that does
  // not load, lacks InitializeComponent, or whose application fails Initialize is
  // skipped (without kContinueOnFailure loading stops there). Each type name belongs
  // to the first plug-in that appends it. The number of plug-ins loaded.
  uint32_t LoadComponentServers(const RMBCString& folder, uint32_t flags);
  // Shuts the plug-ins down in reverse load order and unloads them. Every document a
  // plug-in made must be gone by then.
  void UnloadComponentServers();

  // A new component of `type` whose view exists at once: the document is made with
  // (attributes, type, 0), gets `parentDocument` as parent and a view for `bounds`
  // under `parentView`. Neither joins the parent: the caller adds the component
  // (RDocument::AddComponent) or deletes it. Null when no plug-in serves the type or
  // the plug-in makes nothing; the last argument is kept for the callers' sake.
  RComponentDocument* CreateNewComponent(const RMBCString& type, RDocument* parentDocument, RView* parentView,
                                         const RComponentAttributes& attributes, const RVectorRect<float>& bounds,
                                         bool flag);
  // A document of `type` about to be read from a file (flag 1, default attributes);
  // null when no plug-in serves the type.
  RComponentDocument* CreateComponentForRead(const RMBCString& type);
  bool IsComponentAvailable(const RMBCString& type) const;
  // The plug-ins in load order; the first that takes the format answers.
  bool CanPasteDataFormat(YDataFormat format, RMBCString& type) const;

  // The plug-in that owns the type name, or null.
  RComponentApplication* GetComponentServer(const RMBCString& type) const;
  uint32_t GetComponentServerCount() const { return static_cast<uint32_t>(m_Servers.size()); }
  // The files that were skipped at the last load, in name order.
  const std::vector<std::string>& GetFailedComponentServers() const { return m_FailedFiles; }

 private:
  struct Server {
    HMODULE module;
    RComponentApplication* application;
  };

  bool LoadComponentServer(const std::string& path);

  RApplicationGlobals* m_pGlobals;
  std::vector<Server> m_Servers;
  std::map<std::string, RComponentApplication*> m_TypeOwners;
  std::vector<std::string> m_FailedFiles;
};
