// Per-thread maps from Windows handles to the objects that wrap them.
//
// A permanent object is one the program made and attached; it stays in the map
// until it detaches. FromHandle of a handle with no permanent object makes a
// temporary one, owned by the map and deleted when the thread is idle
// (DeleteTemporaries), so callers must not keep it.
#pragma once

#include <memory>
#include <unordered_map>

namespace zyl::mfc {

template <class T, class H>
class HandleMap {
 public:
  // `setHandle` stores the handle into a new temporary object (or clears it, with a
  // null handle, before the object is deleted, so that nothing is destroyed).
  using SetHandle = void (*)(T&, H);

  explicit HandleMap(SetHandle setHandle) : m_setHandle(setHandle) {}
  ~HandleMap() { DeleteTemporaries(); }

  T* Permanent(H handle) const {
    auto it = m_permanent.find(handle);
    return it != m_permanent.end() ? it->second : nullptr;
  }
  T* FromHandle(H handle) {
    if (handle == nullptr) return nullptr;
    if (T* object = Permanent(handle)) return object;
    auto it = m_temporary.find(handle);
    if (it != m_temporary.end()) return it->second.get();
    auto object = std::make_unique<T>();
    m_setHandle(*object, handle);
    T* result = object.get();
    m_temporary.emplace(handle, std::move(object));
    return result;
  }
  // FALSE when another object already holds the handle.
  bool Add(H handle, T* object) {
    if (Permanent(handle) != nullptr && Permanent(handle) != object) return false;
    DropTemporary(handle);
    m_permanent[handle] = object;
    return true;
  }
  void Remove(H handle, const T* object) {
    auto it = m_permanent.find(handle);
    if (it != m_permanent.end() && it->second == object) m_permanent.erase(it);
  }
  // The first permanent object for which `match(handle, object)` holds, or null.
  template <class Match>
  T* FindPermanent(Match match) const {
    for (const auto& [handle, object] : m_permanent)
      if (match(handle, *object)) return object;
    return nullptr;
  }
  void DeleteTemporaries() {
    for (auto& [handle, object] : m_temporary) m_setHandle(*object, nullptr);
    m_temporary.clear();
  }

 private:
  void DropTemporary(H handle) {
    auto it = m_temporary.find(handle);
    if (it == m_temporary.end()) return;
    m_setHandle(*it->second, nullptr);
    m_temporary.erase(it);
  }

  SetHandle m_setHandle;
  std::unordered_map<H, T*> m_permanent;
  std::unordered_map<H, std::unique_ptr<T>> m_temporary;
};

}  // namespace zyl::mfc
