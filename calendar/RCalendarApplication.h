// The application object of the calendar plug-in: it serves the four calendar kinds.
#pragma once

#include "RComponentApplication.h"

class RCalendarApplication : public RComponentApplication {
 public:
  ~RCalendarApplication() override;
  RCommandMapBase* GetRCommandMap() override;
  // "Yearly Calendar", "Monthly Calendar", "Weekly Calendar", "Daily Calendar".
  void AppendComponentTypes(RArray<RMBCString>& types) override;
  // The kind's document; null for another name or when memory runs out.
  RComponentDocument* CreateNewDocument(const RComponentAttributes& attributes, const RMBCString& type,
                                        uint8_t flag) override;
};
