#include "ui/heap_pages.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#if defined(__GLIBC__)
#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>
#endif

namespace talvex {
namespace {

bool largePagesWanted() {
  const char* value = std::getenv(kLargePagesVariable);
  if (value == nullptr) return true;
  const std::string_view text(value);
  return text != "0" && text != "off" && text != "no";
}

#if defined(__GLIBC__)
constexpr std::uintptr_t kLargePage = std::uintptr_t{2} << 20;
// The stretch of address space advised at a time: pages become memory only when touched.
constexpr int kLargePageRegion = 256 << 20;
// What the heap grows by beyond a request, once the advised stretch is in place: small, so that
// the heap never keeps much more than it has used.
constexpr int kTopPad = 1 << 20;

// Grows the heap by one large stretch of address space and advises it; the kernel gives no
// advice to growth that comes later, so the stretch is taken in one piece.
void adviseLargeStretch() {
  if (mallopt(M_TOP_PAD, kLargePageRegion) == 0) return;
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
  // Freed while the pad is still large, so that the stretch stays.
  std::free(probe);
  mallopt(M_TOP_PAD, kTopPad);
}
#endif

}  // namespace

void setUpHeap() {
#if defined(__GLIBC__)
  if (!largePagesWanted()) return;
  // Blocks up to 32 MB come from the heap, where the pages are large (the C library's own
  // threshold ends up there too once a large block has been freed). Free memory at the top is
  // handed back by itself only when there is more of it than the advised stretch holds (handing
  // back the stretch would lose its advice); the rest when the data set is closed
  // (giveBackFreedMemory).
  if (mallopt(M_MMAP_THRESHOLD, 32 << 20) == 0 ||
      mallopt(M_TRIM_THRESHOLD, 2 * kLargePageRegion) == 0) {
    return;
  }
  adviseLargeStretch();
#endif
}

void giveBackFreedMemory() {
#if defined(__GLIBC__)
  malloc_trim(0);
  if (largePagesWanted()) adviseLargeStretch();
#endif
}

}  // namespace talvex
