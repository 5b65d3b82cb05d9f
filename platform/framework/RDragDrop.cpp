/*
 * Runs a drag inside the process with its own message loop and carries a small record that
 * describes what is dragged. Copy must come first: it notes the source view and a new drag number
 * in a shared static state and writes the record to the data target. DoDragDrop then captures the
 * mouse for that view's window, looks up the view under each mouse message among the registered
 * windows, and calls its enter, over, leave and drop methods. Paste reads the record back and
 * names the source view only while that same drag is running.
 */
#include "RDragDrop.h"

#include <cstring>
#include <map>

#include "ClipboardFormats.h"
#include "RBuffer.h"
#include "RBufferStream.h"
#include "RView.h"
#include "win/clipboard.h"
#include "win/window.h"

namespace {

// Stored form of the drag information, little-endian: u32 mark, u64 drag number,
// f32 x, f32 y, f32 width, f32 height, u8 flag.
constexpr uint32_t kInfoMark = 0x5A444E44;  // "ZDND"
// 29 bytes, summed field by field because the record is packed and a struct of the same fields
// could hold padding.
constexpr size_t kInfoSize = 4 + 8 + 4 * 4 + 1;

struct DragState {
  uint64_t number = 0;
  RView* source = nullptr;
  bool running = false;
};

DragState& Drag() {
  static DragState state;
  return state;
}

std::map<HWND, RView*>& DropTargets() {
  static std::map<HWND, RView*> targets;
  return targets;
}

// Copies by memcpy because the fields are not aligned: the 64-bit drag number starts at byte 4.
// The cursor moves on, so the order of calls is the stored layout.
template <class T>
void Put(uint8_t*& at, T value) {
  std::memcpy(at, &value, sizeof value);
  at += sizeof value;
}

// Does no bounds check; the caller must have checked the size first, and must take the fields in
// the order they were put.
template <class T>
T Take(const uint8_t*& at) {
  T value;
  std::memcpy(&value, at, sizeof value);
  at += sizeof value;
  return value;
}

uint32_t KeyFlags() {
  uint32_t flags = 0;
  if ((::GetKeyState(VK_SHIFT) & 0x8000) != 0) flags |= kDragShiftKey;
  if ((::GetKeyState(VK_CONTROL) & 0x8000) != 0) flags |= kDragControlKey;
  return flags;
}

// The view under a message's point, with that point in the view's local units.
RView* ViewUnder(const MSG& message, RDataTransferSource& source, RRealPoint& local) {
  // With the mouse captured the point can lie left of or above the window, so each half is read as
  // signed: 0xFFFF is -1, not 65535.
  POINT point{static_cast<int16_t>(LOWORD(message.lParam)), static_cast<int16_t>(HIWORD(message.lParam))};
  ::ClientToScreen(message.hwnd, &point);
  HWND under = ::WindowFromPoint(point);
  RView* root = framework::FindDropTargetView(under);
  if (root == nullptr || root->GetViewWindow() == nullptr) return nullptr;
  ::ScreenToClient(root->GetViewWindow(), &point);
  const RRealPoint rootPoint =
      root->ConvertPointToLocalCoordinateSystem(RRealPoint(static_cast<float>(point.x), static_cast<float>(point.y)));
  return root->GetLowestViewSupportingData(source, rootPoint, local);
}

// An effect the drag allows: the one asked when allowed, else move or copy, else none.
uint32_t Allowed(uint32_t effect, uint32_t allowedEffects) {
  const uint32_t plain = effect & ~kDropEffectScroll;
  if ((plain & allowedEffects) != 0) return plain & allowedEffects;
  return kDropEffectNone;
}

}  // namespace

namespace framework {

void RegisterDropTargetView(HWND window, RView* view) {
  // A null view removes the entry, so the map holds no null views.
  if (view == nullptr) DropTargets().erase(window);
  else DropTargets()[window] = view;
}

void RevokeDropTargetView(const RView* view) {
  std::erase_if(DropTargets(), [view](const auto& entry) { return entry.second == view; });
}

RView* FindDropTargetView(HWND window) {
  // The window under the mouse may be a child of a registered one, so the search climbs the
  // parents; the nearest registered window wins.
  for (HWND at = window; at != nullptr; at = ::GetParent(at)) {
    const auto found = DropTargets().find(at);
    if (found != DropTargets().end()) return found->second;
  }
  return nullptr;
}

}  // namespace framework

RDragDropDataTarget::RDragDropDataTarget(void*) {}

uint32_t RDragDropDataTarget::DoDragDrop(uint32_t allowedEffects) {
  DragState& drag = Drag();
  RView* sourceView = drag.source;
  HWND window = sourceView != nullptr ? sourceView->GetViewWindow() : nullptr;
  // Without a source view set by Copy there is no window to capture. The running test stops a
  // second drag that a message dispatched by the loop below might start.
  if (window == nullptr || drag.running) return kDropEffectNone;
  drag.running = true;
  m_pDropTarget = nullptr;
  ::SetCapture(window);
  RView* target = nullptr;
  RRealPoint local;
  uint32_t effect = kDropEffectNone;
  uint32_t result = kDropEffectNone;
  MSG message{};
  while (true) {
    // WM_QUIT is posted again with its exit code, since this loop has taken it from the queue and
    // the outer loop still needs it.
    if (!::GetMessageA(&message, nullptr, 0, 0)) {
      ::PostQuitMessage(static_cast<int>(message.wParam));
      break;
    }
    if (message.message == WM_MOUSEMOVE || message.message == WM_LBUTTONUP) {
      RRealPoint point;
      RView* under = ViewUnder(message, *this, point);
      // The old view is left before the new one is entered, so at most one view is entered at a
      // time.
      if (under != target) {
        if (target != nullptr) target->OnXDragLeave();
        target = under;
        effect = target != nullptr ? target->OnXDragEnter(*this, KeyFlags(), point) : kDropEffectNone;
      } else if (target != nullptr) {
        effect = target->OnXDragOver(*this, KeyFlags(), point);
      }
      local = point;
      effect = Allowed(effect, allowedEffects);
      if (message.message == WM_LBUTTONUP) {
        if (target != nullptr && effect != kDropEffectNone) {
          // A view that refuses the drop turns the result into none, and m_pDropTarget then stays
          // null.
          result = target->OnXDrop(*this, local, effect) ? effect : kDropEffectNone;
          if (result != kDropEffectNone) m_pDropTarget = target;
        } else if (target != nullptr) {
          target->OnXDragLeave();
        }
        break;
      }
      continue;
    }
    // Reached by messages other than mouse moves and left button releases. Losing the capture to
    // another window ends the drag as Escape does.
    if ((message.message == WM_KEYDOWN && message.wParam == VK_ESCAPE) || message.message == WM_CANCELMODE ||
        message.message == WM_RBUTTONDOWN || ::GetCapture() != window) {
      if (target != nullptr) target->OnXDragLeave();
      break;
    }
    // Key messages are swallowed so that typing starts nothing during a drag; Shift and Control
    // are read through KeyFlags at the next mouse message.
    if (message.message == WM_KEYDOWN || message.message == WM_KEYUP) continue;
    ::TranslateMessage(&message);
    ::DispatchMessageA(&message);
  }
  if (::GetCapture() == window) ::ReleaseCapture();
  drag.running = false;
  drag.source = nullptr;
  return result;
}

RDragDropInfo::RDragDropInfo(RView* view, const RRealPoint& point, const RRealSize& size, bool flag)
    : m_pView(view), m_Point(point), m_Size(size), m_fFlag(flag) {}

YDataFormat RDragDropInfo::GetFormat() {
  static const YDataFormat format = ::RegisterClipboardFormatA(kDragDropClipboardFormat);
  return format;
}

RView* RDragDropInfo::GetDragSourceView() { return Drag().source; }

void RDragDropInfo::ForgetView(const RView* view) {
  // Keeps the shared state from pointing at a view that is going away. A running drag goes on, as
  // its loop works with the window handle it took at the start.
  if (Drag().source == view) Drag().source = nullptr;
}

void RDragDropInfo::Copy(RDataTransferTarget& target) const {
  DragState& drag = Drag();
  // A new number for each copy makes records left over from earlier drags recognisable in Paste.
  drag.number += 1;
  drag.source = m_pView;
  uint8_t bytes[kInfoSize];
  uint8_t* at = bytes;
  Put(at, kInfoMark);
  Put(at, drag.number);
  Put(at, m_Point.x);
  Put(at, m_Point.y);
  Put(at, m_Size.width);
  Put(at, m_Size.height);
  Put(at, static_cast<uint8_t>(m_fFlag ? 1 : 0));
  target.SetData(GetFormat(), bytes, static_cast<YDataLength>(kInfoSize));
}

bool RDragDropInfo::Paste(RDataTransferSource& source) {
  RBuffer data;
  // The size must match exactly, which is what makes the unchecked reads below stay inside the
  // buffer.
  if (!source.GetData(GetFormat(), data) || data.GetBufferSize() != kInfoSize) return false;
  const uint8_t* at = data.GetBuffer();
  if (Take<uint32_t>(at) != kInfoMark) return false;
  const uint64_t number = Take<uint64_t>(at);
  m_Point.x = Take<float>(at);
  m_Point.y = Take<float>(at);
  m_Size.width = Take<float>(at);
  m_Size.height = Take<float>(at);
  m_fFlag = Take<uint8_t>(at) != 0;
  const DragState& drag = Drag();
  // A record from an earlier drag, or one read when no drag runs, still gives its point, size and
  // flag, but no source view.
  m_pView = drag.running && number == drag.number ? drag.source : nullptr;
  return true;
}
