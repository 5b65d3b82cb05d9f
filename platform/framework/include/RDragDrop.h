// Drag and drop inside the program. The source fills an RDragDropDataTarget (its
// formats plus an RDragDropInfo naming the view the drag started in) and runs
// DoDragDrop: a modal loop under mouse capture that offers the data to the view under
// the mouse (the window's registered root view, then GetLowestViewSupportingData)
// through OnXDragEnter, OnXDragOver, OnXDragLeave and OnXDrop. It ends at the button's
// release, at Escape, when the capture is lost or when the program quits. Nothing
// leaves the program.
#pragma once

#include <cstdint>

#include "RMemoryDataTransfer.h"
#include "RPoint.h"
#include "win/base.h"

class RView;

enum EDropEffect : uint32_t { kDropEffectNone = 0, kDropEffectCopy = 1, kDropEffectMove = 2 };
// Added to an effect when the target will scroll.
inline constexpr uint32_t kDropEffectScroll = 0x80000000u;
// Key flags the drop targets see (those of mouse messages).
inline constexpr uint32_t kDragShiftKey = 4;
inline constexpr uint32_t kDragControlKey = 8;

class RDragDropDataTarget : public RMemoryDataTransfer {
 public:
  // `renderer` renders formats on request; none is needed here.
  explicit RDragDropDataTarget(void* renderer = nullptr);
  // Runs the drag; the effect the target took (0 when nothing was dropped). Without a
  // source view in a window, nothing happens and the answer is 0.
  uint32_t DoDragDrop(uint32_t allowedEffects);
  // The view that took the drop (null when none did); valid until the next drag.
  RView* GetDropTargetView() const { return m_pDropTarget; }

 private:
  RView* m_pDropTarget = nullptr;
};

// The drag information ("Zyl 5.0 Drag&Drop"): the view the drag started in, the
// press point and size in its local units, and a flag. The view is found again only
// while its drag runs and the view is alive; foreign or stale data names no view.
class RDragDropInfo {
 public:
  RDragDropInfo() = default;
  RDragDropInfo(RView* view, const RRealPoint& point, const RRealSize& size, bool flag);

  void Copy(RDataTransferTarget& target) const;
  // False when the source offers no (sound) drag information.
  bool Paste(RDataTransferSource& source);

  RView* GetView() const { return m_pView; }
  const RRealPoint& GetPoint() const { return m_Point; }
  const RRealSize& GetSize() const { return m_Size; }
  bool GetFlag() const { return m_fFlag; }

  // The clipboard format number of the drag information.
  static YDataFormat GetFormat();
  // The view whose drag runs now, or null.
  static RView* GetDragSourceView();
  // Forgets a view that goes away while it is the drag's source.
  static void ForgetView(const RView* view);

 private:
  RView* m_pView = nullptr;
  RRealPoint m_Point;
  RRealSize m_Size;
  bool m_fFlag = false;
};

namespace framework {
// The root view that takes drops in a window (and its child windows); registering
// again replaces, null revokes.
void RegisterDropTargetView(HWND window, RView* view);
RView* FindDropTargetView(HWND window);
// Drops every registration of a view.
void RevokeDropTargetView(const RView* view);
}  // namespace framework
