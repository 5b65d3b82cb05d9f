// The path component: one vector path in local units, drawn as a crop outline (a plain
// line with a dotted line over it that shows on light and dark pictures). Its type is
// "Path"; it is made directly, not through the component manager.
//
// Stored form: the component's base data, then a 'PATH' chunk holding the path as
// RPath::Write stores it.
#pragma once

#include "RChunkStorage.h"
#include "RComponentDocument.h"
#include "RPath.h"

inline constexpr YChunkTag kPathChunkTag = MakeChunkTag("PATH");

class RPathDocument : public RComponentDocument {
 public:
  RPathDocument(RApplication* application, const RComponentAttributes& attributes, const RMBCString& type,
                uint8_t flag);
  ~RPathDocument() override;

  void Render(RDrawingSurface& surface, const R2dTransform& transform, const RIntRect& clip,
              const RRealSize& size) override;
  // A component chunk without a 'PATH' chunk leaves the path as it was. A damaged
  // path throws kErrDamagedFile or kErrEndOfData and leaves the path as it was.
  void Read(RChunkStorage& storage, EReadReason reason) override;
  void Write(RChunkStorage& storage, EWriteReason reason) override;
  RComponentView* CreateView(const RVectorRect<float>& bounds, RView* parent) override;
  // The active view takes the path's size.
  void ResetToDefaultSize(RDocument* parentDocument) override;
  // The path becomes `path` through `transform`; with `resize`, the active view takes
  // its size.
  virtual void SetPath(const RPath& path, const R2dTransform& transform, bool resize);

  RPath& GetPath() { return m_Path; }
  const RPath& GetPath() const { return m_Path; }

 private:
  void ResizeToPath();

  RPath m_Path;
};
