// Counted objects and the counted pointer that holds them.
#pragma once

#include <cstdint>

#include "CT/SCTYPES.h"

class RefCount {
 public:
  RefCount() = default;
  RefCount(const RefCount&) : refCount_(0) {}
  RefCount& operator=(const RefCount&) { return *this; }
  // An object destroyed while still referenced is a broken rule; it is
  // reported as the assertion status of the running entry function, never
  // thrown out of a destructor.
  virtual ~RefCount() {
    if (refCount_ != 0) SCAssertLater("refCount_ == 0", "SPECMGR\\REFCOUNT", 40);
  }

  void AddRef() { ++refCount_; }
  // Gives back one reference; the object deletes itself below 1.
  void Release() {
    if (--refCount_ < 1) {
      refCount_ = 0;
      delete this;
    }
  }
  int32_t RefCountValue() const { return refCount_; }

 private:
  int32_t refCount_ = 0;
};

template <class T>
class RefCountPtr {
 public:
  RefCountPtr() = default;
  RefCountPtr(T* object) : ptr_(object) {
    if (ptr_) ptr_->AddRef();
  }
  RefCountPtr(const RefCountPtr& other) : RefCountPtr(other.ptr_) {}
  RefCountPtr(RefCountPtr&& other) noexcept : ptr_(other.ptr_) { other.ptr_ = nullptr; }
  ~RefCountPtr() { release(); }

  RefCountPtr& operator=(const RefCountPtr& other) { return *this = other.ptr_; }
  RefCountPtr& operator=(T* object) {
    if (object) object->AddRef();
    T* old = ptr_;
    ptr_ = object;
    if (old) old->Release();
    return *this;
  }

  void release() {
    T* old = ptr_;
    ptr_ = nullptr;
    if (old) old->Release();
  }
  T* ptr() const { return ptr_; }
  T* operator->() const { return ptr_; }
  T& operator*() const { return *ptr_; }
  explicit operator bool() const { return ptr_ != nullptr; }
  bool operator==(const RefCountPtr& other) const { return ptr_ == other.ptr_; }
  bool operator==(const T* other) const { return ptr_ == other; }

 private:
  T* ptr_ = nullptr;
};
