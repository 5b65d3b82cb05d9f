/*
 * Gives objects run-time type information and creates them by class name. Each CRuntimeClass
 * points to its base, and type tests walk that chain. AFX_CLASSINIT objects enter classes into a
 * shared, locked registry when constructed and take them out when destroyed; FromName searches it.
 */
#include "mfc/CObject.h"

#include <cstring>
#include <mutex>
#include <new>
#include <vector>

#include "mfc/Exceptions.h"

namespace {

// Creatable classes of every loaded module; a module's entries leave with it.
struct ClassRegistry {
  std::mutex lock;
  std::vector<const CRuntimeClass*> classes;
};

ClassRegistry& Registry() {
  static ClassRegistry* registry = new ClassRegistry;  // outlives every module's statics
  return *registry;
}

}  // namespace

// The root of the chain: its null base ends the walk, its null factory makes CreateObject fail,
// and schema 0xFFFF marks it as not serializable.
const CRuntimeClass CObject::classCObject = {"CObject", static_cast<int>(sizeof(CObject)), 0xFFFF, nullptr, nullptr};

CRuntimeClass* PASCAL CObject::GetThisClass() { return const_cast<CRuntimeClass*>(&classCObject); }

CRuntimeClass* CObject::GetRuntimeClass() const { return GetThisClass(); }

BOOL CObject::IsKindOf(const CRuntimeClass* theClass) const {
  return GetRuntimeClass()->IsDerivedFrom(theClass);
}

BOOL CObject::IsSerializable() const { return GetRuntimeClass()->m_wSchema != 0xFFFF; }

void CObject::Serialize(CArchive&) {}

CObject* CRuntimeClass::CreateObject() const {
  if (m_pfnCreateObject == nullptr) return nullptr;
  // Running out of memory becomes a null result; other exceptions pass through to the caller.
  try {
    return m_pfnCreateObject();
  } catch (CMemoryException* e) {
    e->Delete();
  } catch (const std::bad_alloc&) {
  }
  return nullptr;
}

BOOL CRuntimeClass::IsDerivedFrom(const CRuntimeClass* baseClass) const {
  if (baseClass == nullptr) return FALSE;
  for (const CRuntimeClass* c = this; c != nullptr; c = c->m_pBaseClass)
    if (c == baseClass) return TRUE;
  return FALSE;
}

const CRuntimeClass* PASCAL CRuntimeClass::FromName(LPCSTR className) {
  if (className == nullptr) return nullptr;
  ClassRegistry& registry = Registry();
  std::lock_guard<std::mutex> guard(registry.lock);
  for (const CRuntimeClass* c : registry.classes)
    if (std::strcmp(c->m_lpszClassName, className) == 0) return c;
  return nullptr;
}

CObject* PASCAL CRuntimeClass::CreateObject(LPCSTR className) {
  const CRuntimeClass* c = FromName(className);
  // FromName has released the lock by now, so a constructor may itself look up classes without a
  // deadlock.
  return c != nullptr ? c->CreateObject() : nullptr;
}

AFX_CLASSINIT::AFX_CLASSINIT(const CRuntimeClass* newClass) : m_class(newClass) {
  ClassRegistry& registry = Registry();
  std::lock_guard<std::mutex> guard(registry.lock);
  registry.classes.push_back(newClass);
}

AFX_CLASSINIT::~AFX_CLASSINIT() {
  ClassRegistry& registry = Registry();
  std::lock_guard<std::mutex> guard(registry.lock);
  // Removes by address, so a class of the same name from another module stays registered.
  std::erase(registry.classes, m_class);
}
