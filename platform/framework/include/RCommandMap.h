// RCommandMap<T, Base>: the static command map of class T. Handlers and updaters are
// member functions of T kept in two arrays in the order they were added; the first
// entry that answers ends the search, and what no entry knows goes on to the map of
// Base (Base::m_CommandMap, public and static) when Base has one.
//
// Header-only: plug-ins build their maps from it without linking the main program.
//
// Entries own nothing and are trivially destructible: the map frees their memory
// without running a destructor.
#pragma once

#include <new>
#include <type_traits>
#include <utility>

#include "RArray.h"
#include "RCommandMapBase.h"
#include "RCommandTarget.h"

template <class T, class Base>
class RCommandHandler {
 public:
  virtual bool Handle(YCommandID commandId, RCommandTarget* target, bool execute) = 0;
};

template <class T, class Base>
class RCommandUpdater {
 public:
  virtual bool Update(RMFCCommandUI& commandUI, RCommandTarget* target) = 0;
};

namespace framework::detail {

// The command target as the map's own class. The dispatch hands a map only the
// targets whose GetRCommandMap answered that map (or a map derived from it).
template <class T>
T* AsMapOwner(RCommandTarget* target) {
  return static_cast<T*>(target);
}

// Calls a member function of T on the target. The member pointer may carry a
// this-adjustment (classes with several bases); GCC's vptr check misreads such calls,
// so it is off here.
template <class T, class Member, class... Arguments>
__attribute__((no_sanitize("vptr"))) decltype(auto) CallMember(RCommandTarget* target, Member member,
                                                               Arguments&&... arguments) {
  return (AsMapOwner<T>(target)->*member)(std::forward<Arguments>(arguments)...);
}

// The target that a routing entry found, or null when it has no map.
template <class R>
RCommandMapBase* MapOfRoute(R* object) {
  return object == nullptr ? nullptr : static_cast<RCommandTarget*>(object)->GetRCommandMap();
}

}  // namespace framework::detail

template <class T, class Base>
class RHandleCommand : public RCommandHandler<T, Base> {
 public:
  using YHandler = void (T::*)();
  RHandleCommand(YCommandID commandId, YHandler handler) : m_CommandId(commandId), m_Handler(handler) {}
  bool Handle(YCommandID commandId, RCommandTarget* target, bool execute) override {
    if (commandId != m_CommandId) return false;
    if (execute) framework::detail::CallMember<T>(target, m_Handler);
    return true;
  }

 private:
  YCommandID m_CommandId;
  YHandler m_Handler;
};

template <class T, class Base>
class RHandleCommandRange : public RCommandHandler<T, Base> {
 public:
  using YHandler = void (T::*)(YCommandID);
  RHandleCommandRange(YCommandID firstId, YCommandID lastId, YHandler handler)
      : m_FirstId(firstId), m_LastId(lastId), m_Handler(handler) {}
  bool Handle(YCommandID commandId, RCommandTarget* target, bool execute) override {
    if (commandId < m_FirstId || commandId > m_LastId) return false;
    if (execute) framework::detail::CallMember<T>(target, m_Handler, commandId);
    return true;
  }

 private:
  YCommandID m_FirstId;
  YCommandID m_LastId;
  YHandler m_Handler;
};

// R: the class the route function answers (RCommandTarget or a class derived from it).
template <class T, class Base, class R = RCommandTarget>
class RRouteFunctionHandler : public RCommandHandler<T, Base> {
 public:
  using YRoute = R* (T::*)();
  explicit RRouteFunctionHandler(YRoute route) : m_Route(route) {}
  bool Handle(YCommandID commandId, RCommandTarget* target, bool execute) override {
    R* object = framework::detail::CallMember<T>(target, m_Route);
    RCommandMapBase* map = framework::detail::MapOfRoute(object);
    return map != nullptr && map->HandleCommand(commandId, object, execute);
  }

 private:
  YRoute m_Route;
};

template <class T, class Base, class R = RCommandTarget>
class RRoutePointerHandler : public RCommandHandler<T, Base> {
 public:
  using YMember = R* T::*;
  explicit RRoutePointerHandler(YMember member) : m_Member(member) {}
  bool Handle(YCommandID commandId, RCommandTarget* target, bool execute) override {
    R* object = framework::detail::AsMapOwner<T>(target)->*m_Member;
    RCommandMapBase* map = framework::detail::MapOfRoute(object);
    return map != nullptr && map->HandleCommand(commandId, object, execute);
  }

 private:
  YMember m_Member;
};

template <class T, class Base>
class RUpdateCommand : public RCommandUpdater<T, Base> {
 public:
  using YUpdater = void (T::*)(RMFCCommandUI&);
  RUpdateCommand(YCommandID commandId, YUpdater updater) : m_CommandId(commandId), m_Updater(updater) {}
  bool Update(RMFCCommandUI& commandUI, RCommandTarget* target) override {
    if (commandUI.GetCommandId() != m_CommandId) return false;
    framework::detail::CallMember<T>(target, m_Updater, commandUI);
    return true;
  }

 private:
  YCommandID m_CommandId;
  YUpdater m_Updater;
};

template <class T, class Base>
class RUpdateCommandRange : public RCommandUpdater<T, Base> {
 public:
  using YUpdater = void (T::*)(RMFCCommandUI&);
  RUpdateCommandRange(YCommandID firstId, YCommandID lastId, YUpdater updater)
      : m_FirstId(firstId), m_LastId(lastId), m_Updater(updater) {}
  bool Update(RMFCCommandUI& commandUI, RCommandTarget* target) override {
    const YCommandID commandId = commandUI.GetCommandId();
    if (commandId < m_FirstId || commandId > m_LastId) return false;
    framework::detail::CallMember<T>(target, m_Updater, commandUI);
    return true;
  }

 private:
  YCommandID m_FirstId;
  YCommandID m_LastId;
  YUpdater m_Updater;
};

template <class T, class Base, class R = RCommandTarget>
class RRouteFunctionUpdater : public RCommandUpdater<T, Base> {
 public:
  using YRoute = R* (T::*)();
  explicit RRouteFunctionUpdater(YRoute route) : m_Route(route) {}
  bool Update(RMFCCommandUI& commandUI, RCommandTarget* target) override {
    R* object = framework::detail::CallMember<T>(target, m_Route);
    RCommandMapBase* map = framework::detail::MapOfRoute(object);
    return map != nullptr && map->UpdateCommand(commandUI, object);
  }

 private:
  YRoute m_Route;
};

template <class T, class Base, class R = RCommandTarget>
class RRoutePointerUpdater : public RCommandUpdater<T, Base> {
 public:
  using YMember = R* T::*;
  explicit RRoutePointerUpdater(YMember member) : m_Member(member) {}
  bool Update(RMFCCommandUI& commandUI, RCommandTarget* target) override {
    R* object = framework::detail::AsMapOwner<T>(target)->*m_Member;
    RCommandMapBase* map = framework::detail::MapOfRoute(object);
    return map != nullptr && map->UpdateCommand(commandUI, object);
  }

 private:
  YMember m_Member;
};

template <class T, class Base>
class RCommandMap : public RCommandMapBase {
 public:
  using YHandler = void (T::*)();
  using YRangeHandler = void (T::*)(YCommandID);
  using YUpdater = void (T::*)(RMFCCommandUI&);
  using YBuilder = void (*)(RCommandMap&);

  // The builder adds the class's entries once, while the static map is constructed.
  explicit RCommandMap(YBuilder builder = nullptr) : m_Handlers(64), m_Updaters(64) {
    if (builder != nullptr) builder(*this);
  }

  ~RCommandMap() {
    for (RCommandHandler<T, Base>* handler : m_Handlers) ::operator delete(handler);
    for (RCommandUpdater<T, Base>* updater : m_Updaters) ::operator delete(updater);
  }

  RCommandMap(const RCommandMap&) = delete;
  RCommandMap& operator=(const RCommandMap&) = delete;

  bool HandleCommand(YCommandID commandId, RCommandTarget* target, bool execute) override {
    for (RCommandHandler<T, Base>* handler : m_Handlers) {
      if (handler->Handle(commandId, target, execute)) return true;
    }
    if constexpr (requires { Base::m_CommandMap; }) {
      return static_cast<RCommandMapBase&>(Base::m_CommandMap).HandleCommand(commandId, target, execute);
    }
    return false;
  }

  bool UpdateCommand(RMFCCommandUI& commandUI, RCommandTarget* target) override {
    for (RCommandUpdater<T, Base>* updater : m_Updaters) {
      if (updater->Update(commandUI, target)) return true;
    }
    if constexpr (requires { Base::m_CommandMap; }) {
      return static_cast<RCommandMapBase&>(Base::m_CommandMap).UpdateCommand(commandUI, target);
    }
    return false;
  }

  void AddHandler(YCommandID commandId, YHandler handler) {
    AddEntry<RHandleCommand<T, Base>>(m_Handlers, commandId, handler);
  }
  void AddHandlerAndUpdater(YCommandID commandId, YHandler handler, YUpdater updater) {
    AddHandler(commandId, handler);
    AddUpdater(commandId, updater);
  }
  void AddUpdater(YCommandID commandId, YUpdater updater) {
    AddEntry<RUpdateCommand<T, Base>>(m_Updaters, commandId, updater);
  }
  void AddRange(YCommandID firstId, YCommandID lastId, YRangeHandler handler, YUpdater updater) {
    AddRangeHandler(firstId, lastId, handler);
    AddRangeUpdater(firstId, lastId, updater);
  }
  void AddRangeHandler(YCommandID firstId, YCommandID lastId, YRangeHandler handler) {
    AddEntry<RHandleCommandRange<T, Base>>(m_Handlers, firstId, lastId, handler);
  }
  void AddRangeUpdater(YCommandID firstId, YCommandID lastId, YUpdater updater) {
    AddEntry<RUpdateCommandRange<T, Base>>(m_Updaters, firstId, lastId, updater);
  }
  // Routes to the command target that `route` answers (no map or null: not known). A
  // member of a base class of T serves as well.
  template <class R, class C>
  void AddRoute(R* (C::*route)()) {
    const typename RRouteFunctionHandler<T, Base, R>::YRoute ownRoute = route;
    AddEntry<RRouteFunctionHandler<T, Base, R>>(m_Handlers, ownRoute);
    AddEntry<RRouteFunctionUpdater<T, Base, R>>(m_Updaters, ownRoute);
  }
  template <class R, class C>
  void AddRoutePointer(R* C::*member) {
    const typename RRoutePointerHandler<T, Base, R>::YMember ownMember = member;
    AddEntry<RRoutePointerHandler<T, Base, R>>(m_Handlers, ownMember);
    AddEntry<RRoutePointerUpdater<T, Base, R>>(m_Updaters, ownMember);
  }

 private:
  template <class Entry, class Array, class... Arguments>
  static void AddEntry(Array& entries, Arguments&&... arguments) {
    static_assert(std::is_trivially_destructible_v<Entry>, "command map entries own nothing");
    void* memory = ::operator new(sizeof(Entry));
    Entry* entry = ::new (memory) Entry(std::forward<Arguments>(arguments)...);
    try {
      entries.InsertAtEnd(entry);
    } catch (...) {
      ::operator delete(memory);
      throw;
    }
  }

  RArray<RCommandHandler<T, Base>*> m_Handlers;
  RArray<RCommandUpdater<T, Base>*> m_Updaters;
};
