#include "console/heap_pages.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

#if defined(__GLIBC__)
#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>
#endif

namespace talvex {

void preferLargeHeapPages() {
#if defined(__GLIBC__)
  constexpr std::uintptr_t kLargePage = std::uintptr_t{2} << 20;
  // The heap grows in steps of 256 MB of address space (pages become memory only when touched)
  // so that one piece of advice covers it; blocks up to 32 MB come from the heap, which is
  // where the C library's own threshold ends up once a large block has been freed.
  if (mallopt(M_MMAP_THRESHOLD, 32 << 20) == 0 || mallopt(M_TOP_PAD, 256 << 20) == 0) return;
  void* before = sbrk(0);
  void* probe = std::malloc(kLargePage);
  void* after = sbrk(0);
  // A heap that did not grow through sbrk (another allocator, as under a sanitizer) is left
  // as it is.
  if (probe != nullptr && before != reinterpret_cast<void*>(-1) && after > before) {
    std::uintptr_t begin =
        (reinterpret_cast<std::uintptr_t>(before) + kLargePage - 1) & ~(kLargePage - 1);
    std::uintptr_t end = reinterpret_cast<std::uintptr_t>(after) & ~(kLargePage - 1);
    if (end > begin) madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE);
  }
  std::free(probe);
#endif
}

}  // namespace talvex
