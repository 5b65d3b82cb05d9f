/*
 * Gives callers access to a graphic document through small objects made from a view: one moves the
 * graphic itself in and out, the others reach its colour, time and placement. Each factory finds
 * the document behind the view and gives null when it is not a graphic document. The data
 * interface replaces the document's graphic through SetGraphic and keeps an unowned pointer,
 * m_pWorking, to the graphic that WriteData and RenderData use. That pointer is set by the calls
 * that load, convert or take a graphic, so one of them has to come before writing or drawing.
 */
#include "RGraphicInterfaces.h"

#include <new>
#include <vector>

#include "ErrorCodes.h"
#include "FrameworkErrors.h"
#include "LibraryGraphics.h"
#include "RComponentView.h"
#include "RGraphicActions.h"
#include "RGraphicDocument.h"
#include "RStorage.h"
#include "RZyl3SingleGraphic.h"
#include "RZyl3TimepieceGraphic.h"

namespace {

RGraphicDocument* DocumentOf(const RComponentView* view) {
  return view != nullptr ? dynamic_cast<RGraphicDocument*>(view->GetComponentDocument()) : nullptr;
}

// The item header before a collection graphic's data.
constexpr int32_t kHeaderSkip = 16;
// These bytes follow the one-byte flag, so the lengths start at 16 + 1 + 3 = 20 bytes into the
// item.
constexpr int32_t kAfterFlagSkip = 3;

// Checks without moving the position. The position is compared first so that the subtraction
// cannot go below zero: at 80 of 100 bytes, a count of 20 passes and 21 throws.
void RequireBytes(RStorage& storage, uint64_t count) {
  const YStreamLength size = storage.GetSize();
  const YStreamPosition position = storage.GetPosition();
  if (position > size || count > uint64_t(size - position)) throw YException(kErrDamagedFile);
}

}  // namespace

RGraphicHolderImp::~RGraphicHolderImp() = default;

RGraphicInterfaceImp::~RGraphicInterfaceImp() = default;

RInterface* RGraphicInterfaceImp::CreateInterface(const RComponentView* view) {
  RGraphicDocument* document = DocumentOf(view);
  return document != nullptr ? new (std::nothrow) RGraphicInterfaceImp(*document) : nullptr;
}

RComponentDataHolder* RGraphicInterfaceImp::CreateDataHolder() { return CreateDataHolderDetached(false); }

// Detaching moves the document's own graphic into the holder and leaves the document empty;
// otherwise the holder gets a copy and the document is unchanged. m_pWorking is cleared on
// detaching because the holder then decides how long that graphic lives. An empty document gives
// null.
RComponentDataHolder* RGraphicInterfaceImp::CreateDataHolderDetached(bool detach) {
  RGraphic* graphic = m_Document.GetGraphic();
  if (graphic == nullptr) return nullptr;
  const RColor color = graphic->GetMonochromeColor();
  if (detach) {
    m_pWorking = nullptr;
    return new RGraphicHolderImp(m_Document.SetGraphic(nullptr), color);
  }
  return new RGraphicHolderImp(library_graphics::Copy(*graphic), color);
}

// After this call m_pWorking is the graphic from before the edit, kept alive by m_pReplaced, while
// the document holds the copy that the action works on. WriteData and RenderData therefore still
// give the earlier graphic. With an empty document only the action runs.
void RGraphicInterfaceImp::ConvertData() {
  if (RGraphic* graphic = m_Document.GetGraphic()) {
    m_pWorking = graphic;
    m_pReplaced = m_Document.SetGraphic(library_graphics::Copy(*graphic));
  }
  REditGraphicAction action(m_Document);
  action.Do();
}

// A holder of another type, or one whose graphic was already taken, only clears m_pWorking; the
// document keeps its graphic. A holder can thus fill a document once.
void RGraphicInterfaceImp::SetDataFromHolder(RComponentDataHolder* holder) {
  auto* graphicHolder = dynamic_cast<RGraphicHolderImp*>(holder);
  if (graphicHolder == nullptr || graphicHolder->GetGraphic() == nullptr) {
    m_pWorking = nullptr;
    return;
  }
  const RColor color = graphicHolder->GetColor();
  std::unique_ptr<RGraphic> graphic = graphicHolder->TakeGraphic();
  graphic->SetMonochromeColor(color);
  // The pointer is taken before the move, which leaves the local one null.
  m_pWorking = graphic.get();
  m_Document.SetGraphic(std::move(graphic));
}

void RGraphicInterfaceImp::ClearData() {
  m_pWorking = nullptr;
  m_Document.SetGraphic(nullptr);
}

void RGraphicInterfaceImp::ReadData(RArchive& archive) {
  auto graphic = std::make_unique<RZyl3SingleGraphic>();
  RColor color;
  try {
    graphic->Read(archive);
    color.Read(archive);
  } catch (YException code) {
    // An archive that ends early is reported as a damaged file; other codes pass through. In both
    // cases the document and m_pWorking are untouched.
    throw YException(code == kErrEndOfData ? kErrDamagedFile : code);
  }
  graphic->SetMonochromeColor(color);
  m_pWorking = graphic.get();
  m_Document.SetGraphic(library_graphics::Drawable(std::move(graphic)));
}

// Writes the data and then the colour, the order in which ReadData expects them. Without a working
// graphic that has library data, nothing is written.
void RGraphicInterfaceImp::WriteData(RArchive& archive) {
  const RZyl3Graphic* data = library_graphics::DataOf(m_pWorking);
  if (data == nullptr) return;
  data->Write(archive);
  m_pWorking->GetMonochromeColor().Write(archive);
}

void RGraphicInterfaceImp::RenderData(RDrawingSurface& surface, const R2dTransform& transform,
                                      const RIntRect& renderRect, const RIntRect& targetRect) {
  if (m_pWorking == nullptr) return;
  R2dTransform placed = transform;
  // The graphic draws from its own origin, so the target's corner becomes a shift and its extent
  // the size: a target from (10, 20) to (110, 70) gives a shift of (10, 20) and a size of 100 by
  // 50.
  placed.PreTranslate(float(targetRect.left), float(targetRect.top));
  m_pWorking->Render(surface, RRealSize(float(targetRect.Width()), float(targetRect.Height())), placed, renderRect,
                     m_pWorking->GetMonochromeColor(), false);
}

bool RGraphicInterfaceImp::LoadGraphic(RStorage& storage, int32_t graphicType) {
  std::unique_ptr<RZyl3Graphic> graphic = RZyl3Graphic::Create(graphicType);
  if (graphic == nullptr) return false;
  uint8_t monochrome = 0;
  uint32_t length = 0, extra = 0;
  // The fixed part is 16 header bytes, the flag, 3 skipped bytes and two 4-byte lengths, 28 in
  // all.
  RequireBytes(storage, 28);
  storage.SeekRelative(kHeaderSkip);
  storage >> monochrome;
  storage.SeekRelative(kAfterFlagSkip);
  storage >> length >> extra;
  // The sum is made in 64 bits so that two large lengths cannot wrap round to a small one.
  // Checking before the vector is made also keeps a false length from causing a huge allocation.
  RequireBytes(storage, uint64_t(extra) + length);
  storage.SeekRelative(int32_t(extra));
  std::vector<uint8_t> data(length);
  if (length > 0) storage.Read(length, data.data());
  // Data that the graphic refuses gives false with the document unchanged, though the storage
  // position has moved past the item.
  if (!graphic->SetData(data.data(), length, monochrome != 0)) return false;
  m_pWorking = graphic->GetGraphic();
  m_Document.SetGraphic(library_graphics::Drawable(std::move(graphic)));
  return true;
}

RGraphicColorInterfaceImp::~RGraphicColorInterfaceImp() = default;

RInterface* RGraphicColorInterfaceImp::CreateInterface(const RComponentView* view) {
  return DocumentOf(view) != nullptr ? new (std::nothrow) RGraphicColorInterfaceImp(*view) : nullptr;
}

RGraphicDocument* RGraphicColorInterfaceImp::Document() const { return DocumentOf(&m_View); }

bool RGraphicColorInterfaceImp::IsMonochrome() const {
  // Document() is used without a null check here and below because CreateInterface makes this
  // object only for a view with a graphic document.
  RGraphic* graphic = Document()->GetGraphic();
  return graphic != nullptr && graphic->IsMonochrome();
}

void RGraphicColorInterfaceImp::GetMonochromeColor(RColor& color) const {
  RGraphic* graphic = Document()->GetGraphic();
  // An empty document reports black.
  color = graphic != nullptr ? graphic->GetMonochromeColor() : RColor(RSolidColor(kBlack));
}

void RGraphicColorInterfaceImp::SetMonochromeColor(const RColor& color) {
  RGraphicDocument* document = Document();
  RGraphic* graphic = document->GetGraphic();
  if (graphic == nullptr) return;
  document->SendAction(new RChangeColorAction(*document, *graphic, color));
}

// The timepiece is looked up once, so this object must not be used after the document's graphic
// has been replaced.
RGraphicDateTimeInterfaceImp::RGraphicDateTimeInterfaceImp(const RComponentView& view)
    : m_View(view), m_pTimepiece(DocumentOf(&view)->GetTimepiece()) {}

RGraphicDateTimeInterfaceImp::~RGraphicDateTimeInterfaceImp() = default;

RInterface* RGraphicDateTimeInterfaceImp::CreateInterface(const RComponentView* view) {
  return DocumentOf(view) != nullptr ? new (std::nothrow) RGraphicDateTimeInterfaceImp(*view) : nullptr;
}

RDateTime RGraphicDateTimeInterfaceImp::GetDateTime() const {
  // Only the time part is refreshed; the date stays as m_DateTime was constructed, since
  // SetDateTime does not store one.
  if (m_pTimepiece != nullptr) m_DateTime.SetTime(m_pTimepiece->GetTime());
  return m_DateTime;
}

void RGraphicDateTimeInterfaceImp::SetDateTime(const RDateTime& dateTime, bool) {
  if (m_pTimepiece == nullptr) return;
  m_pTimepiece->SetTime(dateTime.GetTime());
  RGraphicDocument* document = DocumentOf(&m_View);
  document->InvalidateAllViews(true);
  if (auto* active = dynamic_cast<RComponentView*>(document->GetActiveView())) active->InvalidateRenderCache();
}

uint32_t RGraphicDateTimeInterfaceImp::GetTitleFormatId() const { return 0; }

RTimepiecePlacementInterfaceImp::~RTimepiecePlacementInterfaceImp() = default;

RInterface* RTimepiecePlacementInterfaceImp::CreateInterface(const RComponentView* view) {
  RGraphicDocument* document = DocumentOf(view);
  // The object is made even when the graphic is no timepiece; GetPlacement then returns null.
  return document != nullptr ? new (std::nothrow) RTimepiecePlacementInterfaceImp(document->GetTimepiece()) : nullptr;
}

YTimepiecePlacement* RTimepiecePlacementInterfaceImp::GetPlacement() {
  return m_pTimepiece != nullptr ? &m_pTimepiece->GetPlacement() : nullptr;
}
