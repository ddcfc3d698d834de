// The superimposition decomposes a 2 x 2 or 3 x 3 matrix per object per iteration; with its
// result slots kept from one call to the next, SVD must not touch the heap. This file counts
// the allocations of the whole test program through replaced global operators new.

#include <gtest/gtest.h>

#include <cstdlib>
#include <new>

#include "numeric/decompositions.h"
#include "numeric/numeric_checks.h"
#include "support/recording_front_end.h"

namespace {
long allocationCount = 0;  // the tests run on one thread
}  // namespace

// Not inlined, so that the compiler does not pair the replaced operators with malloc and
// free itself and warn about a mismatch.
[[gnu::noinline]] void* operator new(std::size_t size) {
  ++allocationCount;
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
  return operator new(size);
}
// std::stable_sort takes its buffer through the nothrow forms; left to the library, they would
// allocate with one heap and the replaced delete would free with another.
[[gnu::noinline]] void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  ++allocationCount;
  return std::malloc(size == 0 ? 1 : size);
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept {
  return operator new(size, tag);
}
[[gnu::noinline]] void operator delete(void* p) noexcept {
  std::free(p);
}
[[gnu::noinline]] void operator delete[](void* p) noexcept {
  std::free(p);
}
[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept {
  std::free(p);
}
[[gnu::noinline]] void operator delete[](void* p, std::size_t) noexcept {
  std::free(p);
}

namespace talvex {
namespace {

TEST(SvdAllocations, SmallDecompositionsWithWarmSlotsAllocateNothing) {
  testing::TestContext t;
  for (int n : {2, 3}) {
    const Matrix a = testing::randomMatrix(n, n, 90 + n);
    MatrixSlot u, d, v;
    ASSERT_TRUE(SVD(t.ui(), u, d, v, &a));  // the first call makes the slots
    const long before = allocationCount;
    for (int repeat = 0; repeat < 10; ++repeat) ASSERT_TRUE(SVD(t.ui(), u, d, v, &a));
    EXPECT_EQ(allocationCount - before, 0) << n << " x " << n;
  }
  // The counter does count: a larger decomposition needs its scratch.
  const Matrix big = testing::randomMatrix(kSvdInlineColumns + 1, kSvdInlineColumns + 1, 99);
  MatrixSlot u, d, v;
  ASSERT_TRUE(SVD(t.ui(), u, d, v, &big));
  const long before = allocationCount;
  ASSERT_TRUE(SVD(t.ui(), u, d, v, &big));
  EXPECT_GT(allocationCount - before, 0);
}

}  // namespace
}  // namespace talvex
