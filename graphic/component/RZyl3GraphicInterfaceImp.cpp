/*
 * Opens a graphic library from a path and hands graphics from it, or from raw data, to the
 * component's document. OpenLibrary must succeed before names can be listed or a graphic loaded by
 * name, and the stream is kept afterwards because LoadByName still reads from it. Loading from raw
 * data needs no library. Both loaders build the graphic first and end in GiveToDocument, so a load
 * that fails leaves the document's graphic alone.
 */
#include "RZyl3GraphicInterfaceImp.h"

#include <new>

#include "FrameworkErrors.h"
#include "LibraryGraphics.h"
#include "RComponentView.h"
#include "RGraphicDocument.h"

RZyl3GraphicInterfaceImp::~RZyl3GraphicInterfaceImp() = default;

RInterface* RZyl3GraphicInterfaceImp::CreateInterface(const RComponentView* view) {
  // A null view, or one whose document is no RGraphicDocument, gives a null interface.
  auto* document = view != nullptr ? dynamic_cast<RGraphicDocument*>(view->GetComponentDocument()) : nullptr;
  return document != nullptr ? new (std::nothrow) RZyl3GraphicInterfaceImp(*document) : nullptr;
}

bool RZyl3GraphicInterfaceImp::OpenLibrary(const RMBCString& path) {
  // A failed open also drops the library opened before, and the cleared flag makes the calls that
  // need one refuse.
  m_fOpen = false;
  m_pStream.reset();
  try {
    auto stream = std::make_unique<RFileStream>();
    stream->Open(path, RFileStream::kRead);
    RZyl3GraphicLibrary library;
    if (!library.Open(*stream)) return false;
    m_Library = std::move(library);
    m_pStream = std::move(stream);
    m_fOpen = true;
  } catch (YException) {
    return false;
  }
  return true;
}

const std::vector<std::string>* RZyl3GraphicInterfaceImp::GetGraphicNames(int16_t& count) {
  if (!m_fOpen) return nullptr;
  count = m_Library.GetCount();
  return &m_Library.GetNames();
}

void RZyl3GraphicInterfaceImp::GiveToDocument(std::unique_ptr<RZyl3Graphic> graphic) {
  m_Document.SetGraphic(library_graphics::Drawable(std::move(graphic)));
  m_Document.InvalidateAllViews(true);
}

bool RZyl3GraphicInterfaceImp::LoadGraphicByName(const RMBCString& name) {
  if (!m_fOpen) return false;
  std::unique_ptr<RZyl3Graphic> graphic;
  try {
    graphic = m_Library.LoadByName(*m_pStream, std::string(name.GetBuffer()));
  } catch (YException) {
    return false;
  }
  if (graphic == nullptr) return false;
  GiveToDocument(std::move(graphic));
  return true;
}

bool RZyl3GraphicInterfaceImp::LoadGraphicFromData(const uint8_t* data, uint32_t length, bool monochrome,
                                                   int32_t graphicType) {
  std::unique_ptr<RZyl3Graphic> graphic = RZyl3Graphic::Create(graphicType);
  if (graphic == nullptr || data == nullptr || !graphic->SetData(data, length, monochrome)) return false;
  GiveToDocument(std::move(graphic));
  return true;
}
