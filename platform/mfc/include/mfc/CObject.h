// The root of the class tree: run-time class information, dynamic creation and the
// class registry that finds a class by name.
#pragma once

#include "win/base.h"

#ifndef PASCAL
#define PASCAL
#endif

class CObject;
class CArchive;

// Marks a schema number whose readers accept older versions.
#define VERSIONABLE_SCHEMA (0x80000000)

// One per class that declares itself dynamic. Instances are static and constant; the
// registry link is the only part written after start-up.
struct CRuntimeClass {
  LPCSTR m_lpszClassName;
  int m_nObjectSize;
  UINT m_wSchema;  // 0xFFFF for classes that are not serializable
  CObject*(PASCAL* m_pfnCreateObject)();  // null unless the class is DYNCREATE or SERIAL
  const CRuntimeClass* m_pBaseClass;       // null for CObject

  // A new object of this class, or null when the class cannot be created dynamically
  // (no creator, or the creator threw a memory exception).
  CObject* CreateObject() const;
  BOOL IsDerivedFrom(const CRuntimeClass* baseClass) const;

  // Classes registered with IMPLEMENT_DYNCREATE or IMPLEMENT_SERIAL, by exact name.
  // Null when no loaded module registered it.
  static const CRuntimeClass* PASCAL FromName(LPCSTR className);
  static CObject* PASCAL CreateObject(LPCSTR className);
};

// Registers a creatable class for FromName while the module that holds it is loaded.
struct AFX_CLASSINIT {
  explicit AFX_CLASSINIT(const CRuntimeClass* newClass);
  ~AFX_CLASSINIT();
  AFX_CLASSINIT(const AFX_CLASSINIT&) = delete;
  AFX_CLASSINIT& operator=(const AFX_CLASSINIT&) = delete;

 private:
  const CRuntimeClass* m_class;
};

class CObject {
 public:
  virtual ~CObject() = default;

  virtual CRuntimeClass* GetRuntimeClass() const;
  BOOL IsKindOf(const CRuntimeClass* theClass) const;
  BOOL IsSerializable() const;
  // Nothing is stored for a plain object.
  virtual void Serialize(CArchive& archive);
  virtual void AssertValid() const {}

  static const CRuntimeClass classCObject;
  static CRuntimeClass* PASCAL GetThisClass();

 protected:
  CObject() = default;

 private:
  // Objects have identity: copies are made on purpose by the classes that allow them.
  CObject(const CObject&) = delete;
  CObject& operator=(const CObject&) = delete;
};

#define RUNTIME_CLASS(class_name) (class_name::GetThisClass())

#define DECLARE_DYNAMIC(class_name)                        \
 public:                                                   \
  static const CRuntimeClass class##class_name;            \
  static CRuntimeClass* PASCAL GetThisClass();             \
  CRuntimeClass* GetRuntimeClass() const override;

#define DECLARE_DYNCREATE(class_name) \
  DECLARE_DYNAMIC(class_name)         \
  static CObject* PASCAL CreateObject();

#define DECLARE_SERIAL(class_name) DECLARE_DYNCREATE(class_name)

#define ZYL_IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, schema, creator)                     \
  const CRuntimeClass class_name::class##class_name = {#class_name, static_cast<int>(sizeof(class_name)), \
                                                       schema, creator, &base_class_name::class##base_class_name};  \
  CRuntimeClass* PASCAL class_name::GetThisClass() {                                                 \
    return const_cast<CRuntimeClass*>(&class_name::class##class_name);                               \
  }                                                                                                  \
  CRuntimeClass* class_name::GetRuntimeClass() const { return GetThisClass(); }

#define IMPLEMENT_DYNAMIC(class_name, base_class_name) \
  ZYL_IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, 0xFFFF, nullptr)

#define IMPLEMENT_DYNCREATE(class_name, base_class_name)                              \
  CObject* PASCAL class_name::CreateObject() { return new class_name; }              \
  ZYL_IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, 0xFFFF, class_name::CreateObject) \
  static const AFX_CLASSINIT zylClassInit##class_name(&class_name::class##class_name);

#define IMPLEMENT_SERIAL(class_name, base_class_name, wSchema)                             \
  CObject* PASCAL class_name::CreateObject() { return new class_name; }                   \
  ZYL_IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, wSchema, class_name::CreateObject) \
  static const AFX_CLASSINIT zylClassInit##class_name(&class_name::class##class_name);

namespace zyl::mfc {

template <class T>
T* DynamicDownCast(CObject* object) {
  return object != nullptr && object->IsKindOf(T::GetThisClass()) ? static_cast<T*>(object) : nullptr;
}
template <class T>
const T* DynamicDownCast(const CObject* object) {
  return object != nullptr && object->IsKindOf(T::GetThisClass()) ? static_cast<const T*>(object) : nullptr;
}

}  // namespace zyl::mfc

// Null when the object is null or of another class.
#define DYNAMIC_DOWNCAST(class_name, object) (zyl::mfc::DynamicDownCast<class_name>(object))
#define STATIC_DOWNCAST(class_name, object) (static_cast<class_name*>(object))
