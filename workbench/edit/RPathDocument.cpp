/*
 * Keeps one path and draws it stretched to whatever size the caller asks for, so the stored points
 * stay in their own units. SetPath replaces the path, Read and Write move it through its own chunk
 * after the base data, and ResizeToPath carries its extent to the active view.
 */
#include "RPathDocument.h"

#include "RChunkStorage.h"
#include "RComponentView.h"
#include "RDrawingSurface.h"
#include "RPathView.h"
#include "RSolidColor.h"
#include "SurfaceState.h"

namespace {

// Exclusive-nor: the dots invert what lies under them.
constexpr YDrawMode kDotsMode = R2_NOTXORPEN;

}  // namespace

RPathDocument::RPathDocument(RApplication* application, const RComponentAttributes& attributes,
                             const RMBCString& type, uint8_t flag)
    : RComponentDocument(application, attributes, type, flag) {}

RPathDocument::~RPathDocument() = default;

void RPathDocument::Render(RDrawingSurface& surface, const R2dTransform& transform, const RIntRect& clip,
                           const RRealSize& size) {
  // The factor on each axis is the wanted size over the path's size: a path 200 wide drawn at
  // width 100 is scaled by 0.5. An axis without extent, such as the width of a vertical line,
  // keeps factor 1 instead of dividing by zero.
  const RRealSize pathSize = m_Path.GetPathSize();
  const R2dTransform scaled =
      R2dTransform::Scaling(pathSize.width > 0.0f ? size.width / pathSize.width : 1.0f,
                            pathSize.height > 0.0f ? size.height / pathSize.height : 1.0f) *
      transform;
  const RColor outline{RSolidColor(kBlack)};
  const RColor none;
  m_Path.Render(surface, scaled, clip, kStroked, outline, 1, none);
  // The saver comes after the plain pass and before the mode and pen style change, so both changes
  // stay within the dotted pass.
  const RSurfaceStateSaver saved(surface);
  surface.SetForegroundMode(kDotsMode);
  surface.SetPenStyle(kDotPen);
  m_Path.Render(surface, scaled, clip, kStroked, outline, 1, none);
}

void RPathDocument::Write(RChunkStorage& storage, EWriteReason reason) {
  RComponentDocument::Write(storage, reason);
  storage.AddChunk(kPathChunkTag);
  m_Path.Write(storage);
  storage.SelectParentChunk();
}

void RPathDocument::Read(RChunkStorage& storage, EReadReason reason) {
  RComponentDocument::Read(storage, reason);
  RChunkStorage::RChunkSearcher searcher;
  InitEmptyChunkMarker(searcher);
  searcher = storage.Start(kPathChunkTag, false);
  if (searcher.AtEnd()) return;
  try {
    m_Path.Read(storage);
  } catch (...) {
    // The parent chunk is selected again on failure too, so the caller that catches the error
    // finds the storage at the component's level.
    storage.SelectParentChunk();
    throw;
  }
  storage.SelectParentChunk();
}

RComponentView* RPathDocument::CreateView(const RVectorRect<float>& bounds, RView* parent) {
  return new RPathView(bounds, this, parent);
}

void RPathDocument::ResetToDefaultSize(RDocument*) { ResizeToPath(); }

void RPathDocument::SetPath(const RPath& path, const R2dTransform& transform, bool resize) {
  m_Path.Undefine();
  m_Path.Append(path, transform);
  if (resize) ResizeToPath();
}

void RPathDocument::ResizeToPath() {
  auto* view = dynamic_cast<RComponentView*>(GetActiveView());
  if (view == nullptr) return;
  const RRealSize size = m_Path.GetPathSize();
  // The casts drop fractions, so a path of 120.7 by 80.2 gives the view 120 by 80.
  view->Resize(RRealSize(static_cast<float>(static_cast<int32_t>(size.width)),
                         static_cast<float>(static_cast<int32_t>(size.height))));
}
