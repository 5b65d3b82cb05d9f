// The application object of the group plug-in: it serves the group-like component
// types and makes a group document for each of them.
#pragma once

#include "RComponentApplication.h"

class RGroupApplication : public RComponentApplication {
 public:
  ~RGroupApplication() override;
  RCommandMapBase* GetRCommandMap() override;
  void AppendComponentTypes(RArray<RMBCString>& types) override;
  // A group document whatever the name; null when memory runs out.
  RComponentDocument* CreateNewDocument(const RComponentAttributes& attributes, const RMBCString& type,
                                        uint8_t flag) override;
};
