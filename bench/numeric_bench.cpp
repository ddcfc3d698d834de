// Kernels of the numerical library against LAPACK's dgesvd, and the regression of one
// permutation-test step. Run with --benchmark_repetitions and random interleaving so that the
// ratios come from one run on a noisy machine (see RESULTS.md for the command).

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <new>
#include <random>
#include <vector>

#include "core/context.h"
#include "numeric/decompositions.h"
#include "numeric/statistics.h"
#include "ui/front_end.h"

extern "C" void dgesvd_(const char* jobu, const char* jobvt, const int* m, const int* n, double* a,
                        const int* lda, double* s, double* u, const int* ldu, double* vt,
                        const int* ldvt, double* work, const int* lwork, int* info,
                        std::size_t jobuLength, std::size_t jobvtLength);

namespace {
// Heap allocations of the whole benchmark program, reported per iteration.
long allocationCount = 0;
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

class SilentFrontEnd : public FrontEnd {
 public:
  void write(std::string_view) override {}
  std::optional<std::string> readLine(std::string_view, InputKind) override { return std::nullopt; }
};

Matrix randomMatrix(int rows, int cols, unsigned seed) {
  std::mt19937 engine(seed);
  std::uniform_real_distribution<double> uniform(-1.0, 1.0);
  Matrix m(rows, cols);
  for (int i = 1; i <= rows; ++i) {
    for (int j = 1; j <= cols; ++j) m(i, j) = uniform(engine);
  }
  return m;
}

void reportAllocations(benchmark::State& state, long before) {
  state.counters["allocs/iter"] = benchmark::Counter(static_cast<double>(allocationCount - before),
                                                     benchmark::Counter::kAvgIterations);
}

void BM_SVD(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  SilentFrontEnd frontEnd;
  Context context(frontEnd);
  const Matrix a = randomMatrix(n, n, 1);
  MatrixSlot u, d, v;
  SVD(context.ui, u, d, v, &a);  // warm slots, as a superimposition keeps them
  const long before = allocationCount;
  for (auto _ : state) {
    if (!SVD(context.ui, u, d, v, &a)) state.SkipWithError("SVD failed");
    benchmark::DoNotOptimize(d->row(1));
  }
  reportAllocations(state, before);
}

// The same decomposition by LAPACK: thin U (m x n), V' and the values, from a fresh copy of A
// each time as dgesvd destroys its input (SVD copies A as well).
void BM_LapackDgesvd(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  const Matrix a = randomMatrix(n, n, 1);
  std::vector<double> columnMajor(static_cast<std::size_t>(n) * n);
  for (int i = 1; i <= n; ++i) {
    for (int j = 1; j <= n; ++j)
      columnMajor[static_cast<std::size_t>(j - 1) * n + (i - 1)] = a(i, j);
  }
  std::vector<double> work(columnMajor), s(n), u(columnMajor.size()), vt(columnMajor.size());
  int lwork = -1;
  int info = 0;
  double optimal = 0.0;
  dgesvd_("S", "A", &n, &n, work.data(), &n, s.data(), u.data(), &n, vt.data(), &n, &optimal,
          &lwork, &info, 1, 1);
  lwork = static_cast<int>(optimal);
  std::vector<double> scratch(static_cast<std::size_t>(lwork));
  const long before = allocationCount;
  for (auto _ : state) {
    std::copy(columnMajor.begin(), columnMajor.end(), work.begin());
    dgesvd_("S", "A", &n, &n, work.data(), &n, s.data(), u.data(), &n, vt.data(), &n,
            scratch.data(), &lwork, &info, 1, 1);
    if (info != 0) state.SkipWithError("dgesvd failed");
    benchmark::DoNotOptimize(s.data());
  }
  reportAllocations(state, before);
}

// One regression of a permutation test: n = 200 cases, p = 120 shape variables, k = 3 group
// columns. With the multivariate tests (the observed data) and without (every permutation).
void BM_mxREGRE(benchmark::State& state) {
  const bool withTests = state.range(0) != 0;
  SilentFrontEnd frontEnd;
  Context context(frontEnd);
  const Matrix y = randomMatrix(200, 120, 2);
  Matrix x(200, 3);
  for (int i = 1; i <= 200; ++i) x(i, 1 + i % 3) = 1.0;
  MatrixStats h, e;
  RegressionTests tests;
  MatrixSlot yhat, b;
  for (auto _ : state) {
    if (!mxREGRE(context.ui, h, e, withTests ? &tests : nullptr, yhat, b, &y, &x, 1e-9)) {
      state.SkipWithError("mxREGRE failed");
    }
    benchmark::DoNotOptimize(h.det);
  }
}

BENCHMARK(BM_SVD)->Arg(2)->Arg(3)->Arg(100)->Arg(300)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LapackDgesvd)->Arg(2)->Arg(3)->Arg(100)->Arg(300)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_mxREGRE)->ArgName("tests")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace talvex

BENCHMARK_MAIN();
