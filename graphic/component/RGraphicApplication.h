// The application object of the graphic plug-in: it serves the graphic component
// types and turns the graphic clipboard formats into graphic components.
#pragma once

#include "RComponentApplication.h"

class RGraphicApplication : public RComponentApplication {
 public:
  ~RGraphicApplication() override;
  RCommandMapBase* GetRCommandMap() override;
  void AppendComponentTypes(RArray<RMBCString>& types) override;
  bool CanPasteDataFormat(YDataFormat format, RMBCString& type) const override;
  // A graphic document for the eight names appended and for "Timepiece"; null for any
  // other name or when memory runs out.
  RComponentDocument* CreateNewDocument(const RComponentAttributes& attributes, const RMBCString& type,
                                        uint8_t flag) override;
};
