#include "analysis/pca/pca_computation.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "numeric/parallel_for.h"
#include "numeric/symmetric_eigen.h"

namespace talvex {
namespace {

// Below this many multiply-adds a second thread costs more than it saves.
constexpr double kWorkPerThread = 4.0e6;

// Runs body(begin, end) over [0, count) in contiguous ranges, one per thread, on as many
// threads as `work` multiply-adds keep busy. Each index is handled by exactly one call, so
// results do not depend on the number of threads.
template <class Body>
void inParallel(std::size_t count, double work, Body body) {
  const auto shares = static_cast<std::size_t>(work / kWorkPerThread + 1.0);
  parallelFor(count, {.threads = static_cast<int>(parallelThreads(0, shares))}, body);
}

// The two kernels below come in an AVX2 copy too, chosen at start-up on processors that have
// it. The vectors run across the entries of a result row, so each entry is the same sum of
// the same products in the same order either way: every processor gives the same bits.

// Rows [first, last) of the upper triangle of X'X (p x p, row-major), each entry summed over
// all n centred rows in order, so that the sums do not depend on how the rows of g are shared
// out. Four data rows at a time keep g's traffic down.
__attribute__((target_clones("avx2", "default"))) void crossProductRows(
    const double* x, std::size_t n, std::size_t p, std::size_t first, std::size_t last, double* g) {
  std::size_t i = 0;
  for (; i + 4 <= n; i += 4) {
    const double* r0 = x + i * p;
    const double* r1 = r0 + p;
    const double* r2 = r1 + p;
    const double* r3 = r2 + p;
    for (std::size_t a = first; a < last; ++a) {
      const double c0 = r0[a], c1 = r1[a], c2 = r2[a], c3 = r3[a];
      double* ga = g + a * p;
      for (std::size_t b = a; b < p; ++b)
        ga[b] += c0 * r0[b] + c1 * r1[b] + c2 * r2[b] + c3 * r3[b];
    }
  }
  for (; i < n; ++i) {
    const double* r = x + i * p;
    for (std::size_t a = first; a < last; ++a) {
      const double c = r[a];
      double* ga = g + a * p;
      for (std::size_t b = a; b < p; ++b) ga[b] += c * r[b];
    }
  }
}

// Replaces the first r values of each centred row in [begin, end) (p values each) by the row's
// scores x_i V, V stored p x r. Four rows at a time share each row of V, which is then read
// from the cache once per block instead of once per row; a block's rows are read whole before
// any of them is overwritten.
__attribute__((target_clones("avx2", "default"))) void scoresInPlace(double* x, const double* v,
                                                                     std::size_t p, std::size_t r,
                                                                     std::size_t begin,
                                                                     std::size_t end) {
  std::vector<double> block(4 * r);
  for (std::size_t i = begin; i < end; i += 4) {
    const std::size_t count = std::min<std::size_t>(4, end - i);
    std::fill(block.begin(), block.end(), 0.0);
    double* __restrict t0 = block.data();
    double* __restrict t1 = t0 + r;
    double* __restrict t2 = t1 + r;
    double* __restrict t3 = t2 + r;
    const double* x0 = x + i * p;
    if (count == 4) {
      for (std::size_t a = 0; a < p; ++a) {
        const double c0 = x0[a], c1 = x0[p + a], c2 = x0[2 * p + a], c3 = x0[3 * p + a];
        const double* __restrict va = v + a * r;
        for (std::size_t j = 0; j < r; ++j) {
          t0[j] += c0 * va[j];
          t1[j] += c1 * va[j];
          t2[j] += c2 * va[j];
          t3[j] += c3 * va[j];
        }
      }
    } else {
      for (std::size_t row = 0; row < count; ++row) {
        const double* xi = x0 + row * p;
        double* __restrict t = t0 + row * r;
        for (std::size_t a = 0; a < p; ++a) {
          const double c = xi[a];
          const double* __restrict va = v + a * r;
          for (std::size_t j = 0; j < r; ++j) t[j] += c * va[j];
        }
      }
    }
    for (std::size_t row = 0; row < count; ++row) {
      std::copy_n(t0 + row * r, r, x + (i + row) * p);
    }
  }
}

double dot(const double* a, const double* b, std::size_t n) {
  double s0 = 0.0, s1 = 0.0, s2 = 0.0, s3 = 0.0;
  std::size_t i = 0;
  for (; i + 4 <= n; i += 4) {
    s0 += a[i] * b[i];
    s1 += a[i + 1] * b[i + 1];
    s2 += a[i + 2] * b[i + 2];
    s3 += a[i + 3] * b[i + 3];
  }
  for (; i < n; ++i) s0 += a[i] * b[i];
  return (s0 + s1) + (s2 + s3);
}

}  // namespace

std::vector<double> PcaResult::pointAt(const std::vector<double>& weights) const {
  std::vector<double> point = mean;
  std::size_t p = static_cast<std::size_t>(variables);
  for (std::size_t j = 0; j < weights.size() && j < eigenvalues.size(); ++j) {
    const double* v = vectors.data() + j * p;
    for (std::size_t a = 0; a < p; ++a) point[a] += weights[j] * v[a];
  }
  return point;
}

PcaStatus computePca(std::vector<double> data, int n, int p, PcaResult& result) {
  result = PcaResult{};
  if (n < 2 || p < 1) return PcaStatus::kTooFewObjects;
  const std::size_t rows = static_cast<std::size_t>(n);
  const std::size_t cols = static_cast<std::size_t>(p);
  if (data.size() != rows * cols) return PcaStatus::kTooFewObjects;
  for (std::size_t e = 0; e < rows * cols; ++e) {
    if (!std::isfinite(data[e])) return PcaStatus::kNotFinite;
  }

  // Centre on the column means (each summed over the rows in order), in place: the data
  // can be large, and every fresh page costs.
  std::vector<double> mean(cols, 0.0);
  for (std::size_t i = 0; i < rows; ++i) {
    const double* r = data.data() + i * cols;
    for (std::size_t a = 0; a < cols; ++a) mean[a] += r[a];
  }
  for (double& m : mean) m /= static_cast<double>(n);
  std::vector<double> x = std::move(data);
  double total = 0.0;
  for (std::size_t i = 0; i < rows; ++i) {
    double* c = x.data() + i * cols;
    for (std::size_t a = 0; a < cols; ++a) {
      c[a] -= mean[a];
      total += c[a] * c[a];
    }
  }
  const double divisor = static_cast<double>(n - 1);
  if (!(total > 0.0)) return PcaStatus::kNoVariance;

  // The unit vectors of the components, p values each, from the smaller cross-product matrix.
  std::vector<std::vector<double>> directions;
  if (cols <= rows) {
    // Each thread owns rows of g; the rows are cut where the triangle's work is shared evenly.
    std::vector<double> g(cols * cols, 0.0);
    const double work = static_cast<double>(rows) * static_cast<double>(cols * cols) / 2.0;
    const std::size_t parts = parallelThreads();
    std::vector<std::size_t> cuts{0};
    const double perPart = static_cast<double>(cols * (cols + 1) / 2) / static_cast<double>(parts);
    double done = 0.0;
    for (std::size_t a = 0; a < cols; ++a) {
      done += static_cast<double>(cols - a);
      if (done >= perPart * static_cast<double>(cuts.size()) && cuts.size() < parts)
        cuts.push_back(a + 1);
    }
    if (cuts.back() != cols) cuts.push_back(cols);
    inParallel(cuts.size() - 1, work, [&](std::size_t first, std::size_t last) {
      crossProductRows(x.data(), rows, cols, cuts[first], cuts[last], g.data());
    });
    for (std::size_t a = 0; a < cols; ++a) {
      for (std::size_t b = a + 1; b < cols; ++b) g[b * cols + a] = g[a * cols + b];
    }
    std::vector<double> values;
    if (!symmetricEigen(g, p, values)) return PcaStatus::kNotConverged;
    for (std::size_t j = 0; j < cols; ++j) {
      if (!(values[j] > kPcaVarianceTolerance * values[0])) break;
      directions.emplace_back(g.begin() + static_cast<std::ptrdiff_t>(j * cols),
                              g.begin() + static_cast<std::ptrdiff_t>((j + 1) * cols));
    }
  } else {
    // Fewer objects than variables: the n x n matrix of inner products, whose eigenvectors u
    // give the components' directions X'u.
    std::vector<double> g(rows * rows);
    for (std::size_t i = 0; i < rows; ++i) {
      for (std::size_t k = i; k < rows; ++k) {
        double s = dot(x.data() + i * cols, x.data() + k * cols, cols);
        g[i * rows + k] = s;
        g[k * rows + i] = s;
      }
    }
    std::vector<double> values;
    if (!symmetricEigen(g, n, values)) return PcaStatus::kNotConverged;
    for (std::size_t j = 0; j < rows; ++j) {
      if (!(values[j] > kPcaVarianceTolerance * values[0])) break;
      std::vector<double> v(cols, 0.0);
      const double* u = g.data() + j * rows;
      for (std::size_t i = 0; i < rows; ++i) {
        const double* r = x.data() + i * cols;
        for (std::size_t a = 0; a < cols; ++a) v[a] += u[i] * r[a];
      }
      double length = std::sqrt(dot(v.data(), v.data(), cols));
      if (!(length > 0.0)) break;
      for (double& e : v) e /= length;
      directions.push_back(std::move(v));
    }
  }
  if (directions.empty()) return PcaStatus::kNoVariance;

  // Signs: the entry largest in absolute value (the first of equals) is positive.
  for (std::vector<double>& v : directions) {
    std::size_t big = 0;
    for (std::size_t a = 1; a < cols; ++a) {
      if (std::fabs(v[a]) > std::fabs(v[big])) big = a;
    }
    if (v[big] < 0.0) {
      for (double& e : v) e = -e;
    }
  }

  // Scores, and each component's variance measured on its own scores.
  const std::size_t r = directions.size();
  std::vector<double> byVariable(cols * r);  // p x r, so that a row's scores are one sweep
  for (std::size_t j = 0; j < r; ++j) {
    for (std::size_t a = 0; a < cols; ++a) byVariable[a * r + j] = directions[j][a];
  }
  inParallel(rows, static_cast<double>(rows) * static_cast<double>(cols * r),
             [&](std::size_t first, std::size_t last) {
               scoresInPlace(x.data(), byVariable.data(), cols, r, first, last);
             });
  // Each row's scores to the front, row after row: r <= p, so a row never lands on a later one.
  for (std::size_t i = 1; i < rows; ++i) {
    std::copy_n(x.begin() + static_cast<std::ptrdiff_t>(i * cols), r,
                x.begin() + static_cast<std::ptrdiff_t>(i * r));
  }
  x.resize(rows * r);
  std::vector<double> scores = std::move(x);
  std::vector<double> variances(r, 0.0);
  for (std::size_t i = 0; i < rows; ++i) {
    const double* t = scores.data() + i * r;
    for (std::size_t j = 0; j < r; ++j) variances[j] += t[j] * t[j];
  }
  for (double& v : variances) v /= divisor;

  // Descending variance; a stable order keeps ties as the decomposition gave them.
  std::vector<std::size_t> order(r);
  std::iota(order.begin(), order.end(), std::size_t{0});
  std::stable_sort(order.begin(), order.end(),
                   [&](std::size_t a, std::size_t b) { return variances[a] > variances[b]; });

  result.observations = n;
  result.variables = p;
  result.mean = std::move(mean);
  result.totalVariance = total / divisor;
  result.eigenvalues.resize(r);
  result.vectors.resize(r * cols);
  const bool inOrder = std::is_sorted(order.begin(), order.end());
  if (inOrder) {
    result.scores = std::move(scores);
  } else {
    result.scores.resize(rows * r);
  }
  for (std::size_t j = 0; j < r; ++j) {
    std::size_t from = order[j];
    result.eigenvalues[j] = variances[from];
    std::copy(directions[from].begin(), directions[from].end(),
              result.vectors.begin() + static_cast<std::ptrdiff_t>(j * cols));
    if (!inOrder) {
      for (std::size_t i = 0; i < rows; ++i) result.scores[i * r + j] = scores[i * r + from];
    }
  }
  return PcaStatus::kOk;
}

}  // namespace talvex
