// The application object of the headline plug-in: it serves the four headline kinds,
// all with one document class.
#pragma once

#include "RComponentApplication.h"

class RHeadlineApplication : public RComponentApplication {
 public:
  ~RHeadlineApplication() override;
  RCommandMapBase* GetRCommandMap() override;
  // "Headline", "SpecialHeadline", "VerticalHeadline", "VerticalSpecialHeadline".
  void AppendComponentTypes(RArray<RMBCString>& types) override;
  // A headline document whatever the name; null when memory runs out.
  RComponentDocument* CreateNewDocument(const RComponentAttributes& attributes, const RMBCString& type,
                                        uint8_t flag) override;
};
