// The application object of the picture plug-in: it serves the picture component
// types and turns clipboard pictures into "Image" components.
#pragma once

#include "RComponentApplication.h"

class RImageApplication : public RComponentApplication {
 public:
  ~RImageApplication() override;
  RCommandMapBase* GetRCommandMap() override;
  void AppendComponentTypes(RArray<RMBCString>& types) override;
  // CF_METAFILEPICT, CF_DIB and CF_ENHMETAFILE give "Image".
  bool CanPasteDataFormat(YDataFormat format, RMBCString& type) const override;
  // A photo document for "Zyl Photo" and "Photo Frame", a picture document for any
  // other name; null when memory runs out.
  RComponentDocument* CreateNewDocument(const RComponentAttributes& attributes, const RMBCString& type,
                                        uint8_t flag) override;
};
