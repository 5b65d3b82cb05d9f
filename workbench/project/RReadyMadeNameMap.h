// The name maps beside the program (fmap0.txt, fmap1.txt, ...): for a document's file
// name, the title and theme a ready-made of it is offered under.
#pragma once

#include <vector>

#include "RMBCString.h"

struct RNameMapEntry {
  RMBCString fKey;  // a file name without folder and extension
  RMBCString fTitle;
  RMBCString fTheme;
};

class RReadyMadeNameMap {
 public:
  // Reads fmap0.txt, fmap1.txt, ... of `folder` up to the first that does not open.
  void Load(const RMBCString& folder);
  // The first entry whose key equals `key` exactly; null when none does.
  const RNameMapEntry* Find(const RMBCString& key) const;
  const std::vector<RNameMapEntry>& GetEntries() const { return fEntries; }

  // The process's map, loaded from `folder` on the first call only.
  static const RReadyMadeNameMap& Get(const RMBCString& folder);

 private:
  void LoadFile(const std::string& text);

  std::vector<RNameMapEntry> fEntries;
};

// The file name of `path` without its folder and extension.
RMBCString GetFileKey(const RMBCString& path);
