// The engine's own run-time classes: descriptors found by name, objects
// created by class name, kind tests by name.
#pragma once

#include <cstddef>
#include <new>

class scObject;
typedef scObject* (*scCreator)(void* memory);

struct scClassInfo {
  // A null creator marks a class that cannot be created by name.
  scClassInfo(const char* name, size_t size, scCreator creator, const scClassInfo* base, int simple);

  static const scClassInfo* Find(const char* name);  // exact, case-sensitive; none for null
  // Allocates and constructs; throws -12 for a class without a creator and
  // answers none when the creator fails.
  scObject* CreateObject() const;

  const char* name;
  size_t objectSize;
  scCreator creator;
  const scClassInfo* base;
  int simple;
  const scClassInfo* next;
};

#define scDECLARE_CLASS()              \
 public:                               \
  static const scClassInfo sClassInfo; \
  const scClassInfo* GetClassInfo() const override { return &sClassInfo; }

class scObject {
 public:
  static const scClassInfo sClassInfo;
  virtual ~scObject() = default;
  virtual const scClassInfo* GetClassInfo() const { return &sClassInfo; }
  virtual int IsValid() const { return 1; }
  bool IsKindOf(const char* name) const;

  // Engine objects live in engine memory.
  static void* operator new(size_t size);
  static void* operator new(size_t, void* memory) noexcept { return memory; }
  static void operator delete(void* memory) noexcept;
  static void operator delete(void*, void*) noexcept {}
};

class scSimpleObject : public scObject {
  scDECLARE_CLASS()
};
