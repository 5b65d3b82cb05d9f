// The library graphic interface (id 92): a graphic library file opened by path, its
// names listed, and a graphic of it (or one from raw data) given to the component.
#pragma once

#include <memory>

#include "RFileStream.h"
#include "RZyl3GraphicInterface.h"
#include "RZyl3GraphicLibrary.h"

class RComponentView;
class RGraphicDocument;

class RZyl3GraphicInterfaceImp : public RZyl3GraphicInterface {
 public:
  explicit RZyl3GraphicInterfaceImp(RGraphicDocument& document) : m_Document(document) {}
  ~RZyl3GraphicInterfaceImp() override;
  static RInterface* CreateInterface(const RComponentView* view);

  bool OpenLibrary(const RMBCString& path) override;
  const std::vector<std::string>* GetGraphicNames(int16_t& count) override;
  bool LoadGraphicByName(const RMBCString& name) override;
  bool LoadGraphicFromData(const uint8_t* data, uint32_t length, bool monochrome, int32_t graphicType) override;

 private:
  // The graphic replaces the document's, which is deleted.
  void GiveToDocument(std::unique_ptr<RZyl3Graphic> graphic);

  RGraphicDocument& m_Document;
  std::unique_ptr<RFileStream> m_pStream;
  RZyl3GraphicLibrary m_Library;
  bool m_fOpen = false;
};
