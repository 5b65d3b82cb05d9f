// The most heap memory a piece of code held at once, counted by the sanitizer's
// allocation hooks: a bound on memory that a test checks without timing anything.
// Outside the checked build no hooks exist and Available() is false.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ZYL_TESTING_HAS_ALLOCATION_HOOKS 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define ZYL_TESTING_HAS_ALLOCATION_HOOKS 1
#endif

#ifdef ZYL_TESTING_HAS_ALLOCATION_HOOKS
#include <sanitizer/allocator_interface.h>
#endif

namespace zyl::testing {

namespace detail {
inline std::atomic<int64_t> gAllocatedNow{0};
inline std::atomic<int64_t> gAllocatedPeak{0};

#ifdef ZYL_TESTING_HAS_ALLOCATION_HOOKS
inline void OnAllocate(const volatile void*, size_t size) {
  const int64_t now = gAllocatedNow.fetch_add(static_cast<int64_t>(size)) + static_cast<int64_t>(size);
  int64_t peak = gAllocatedPeak.load();
  while (now > peak && !gAllocatedPeak.compare_exchange_weak(peak, now)) {
  }
}
inline void OnFree(const volatile void* pointer) {
  if (!pointer) return;
  gAllocatedNow.fetch_sub(static_cast<int64_t>(__sanitizer_get_allocated_size(const_cast<const void*>(pointer))));
}
#endif
}  // namespace detail

// Counts from construction: Peak() is the most bytes held at once above what was
// held when it started.
class PeakAllocation {
 public:
  PeakAllocation() {
#ifdef ZYL_TESTING_HAS_ALLOCATION_HOOKS
    [[maybe_unused]] static const int installed =
        __sanitizer_install_malloc_and_free_hooks(detail::OnAllocate, detail::OnFree);
#endif
    start_ = detail::gAllocatedNow.load();
    detail::gAllocatedPeak.store(start_);
  }

  static bool Available() {
#ifdef ZYL_TESTING_HAS_ALLOCATION_HOOKS
    return true;
#else
    return false;
#endif
  }

  int64_t Peak() const { return detail::gAllocatedPeak.load() - start_; }

 private:
  int64_t start_ = 0;
};

}  // namespace zyl::testing
