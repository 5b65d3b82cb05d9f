/*
 * Links class descriptors into one global list as they are constructed, then finds them by name to
 * create objects and to test kinds. Descriptors must live as long as the list is used, for nothing
 * takes them off it. CreateObject and operator new both draw on SCMemAlloc, so objects from either
 * are freed with a plain delete.
 */
#include "CT/SCOBJECT.h"

#include <cstring>

#include "CT/SCNSHMEM.h"
#include "CT/SCTYPES.h"

namespace {
// Constant-initialised, so that descriptors of any source can register
// during static construction.
const scClassInfo* gClassList = nullptr;
}

scClassInfo::scClassInfo(const char* n, size_t size, scCreator c, const scClassInfo* b, int s)
    : name(n), objectSize(size), creator(c), base(b), simple(s), next(gClassList) {
  gClassList = this;
}

const scClassInfo* scClassInfo::Find(const char* n) {
  if (n == nullptr) return nullptr;
  // The newest registration comes first, so it wins between equal names.
  for (const scClassInfo* info = gClassList; info; info = info->next)
    if (std::strcmp(info->name, n) == 0) return info;
  return nullptr;
}

scObject* scClassInfo::CreateObject() const {
  if (creator == nullptr) SCRaise(scERRabstract);
  void* memory = SCMemAlloc(objectSize);
  try {
    return creator(memory);
  } catch (...) {
    // A constructor that fails leaves no object: the caller gets null.
    SCMemFree(memory);
    return nullptr;
  }
}

const scClassInfo scObject::sClassInfo("scObject", sizeof(scObject), nullptr, nullptr, 0);
const scClassInfo scSimpleObject::sClassInfo("scSimpleObject", sizeof(scSimpleObject), nullptr,
                                             &scObject::sClassInfo, 1);

// Compares descriptor addresses up the base chain: an scMemArray asked for scAbstractArray matches
// at the second step. A class flagged simple, such as scSimpleObject, matches nothing, not even
// itself.
bool scObject::IsKindOf(const char* n) const {
  const scClassInfo* wanted = scClassInfo::Find(n);
  if (wanted == nullptr || wanted->simple) return false;
  for (const scClassInfo* info = GetClassInfo(); info; info = info->base)
    if (info == wanted) return true;
  return false;
}

void* scObject::operator new(size_t size) { return SCMemAlloc(size); }
void scObject::operator delete(void* memory) noexcept { SCMemFree(memory); }
