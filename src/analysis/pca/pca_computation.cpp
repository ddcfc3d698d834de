#include "analysis/pca/pca_computation.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <thread>

#include "numeric/decompositions.h"
#include "numeric/matrix.h"

namespace talvex {
namespace {

// Below this many multiply-adds a second thread costs more than it saves.
constexpr double kWorkPerThread = 4.0e6;

// Runs body(begin, end) over [0, count) in contiguous ranges, one per thread. Each index is
// handled by exactly one call, so results do not depend on the number of threads.
template <class Body>
void inParallel(std::size_t count, double work, Body body) {
  std::size_t threads = std::max(1u, std::thread::hardware_concurrency());
  threads = std::min<std::size_t>(threads, static_cast<std::size_t>(work / kWorkPerThread) + 1);
  threads = std::min(threads, std::max<std::size_t>(count, 1));
  if (threads <= 1) {
    body(std::size_t{0}, count);
    return;
  }
  std::vector<std::thread> pool;
  std::size_t step = (count + threads - 1) / threads;
  for (std::size_t begin = step; begin < count; begin += step) {
    pool.emplace_back(body, begin, std::min(count, begin + step));
  }
  body(std::size_t{0}, std::min(count, step));
  for (std::thread& t : pool) t.join();
}

// The upper triangle of X'X for the centred rows [begin, end), added into g (p x p). Four rows
// at a time keep g's traffic down.
void addCrossProducts(const double* x, std::size_t p, std::size_t begin, std::size_t end,
                      double* g) {
  std::size_t i = begin;
  for (; i + 4 <= end; i += 4) {
    const double* r0 = x + i * p;
    const double* r1 = r0 + p;
    const double* r2 = r1 + p;
    const double* r3 = r2 + p;
    for (std::size_t a = 0; a < p; ++a) {
      const double c0 = r0[a], c1 = r1[a], c2 = r2[a], c3 = r3[a];
      double* ga = g + a * p;
      for (std::size_t b = a; b < p; ++b)
        ga[b] += c0 * r0[b] + c1 * r1[b] + c2 * r2[b] + c3 * r3[b];
    }
  }
  for (; i < end; ++i) {
    const double* r = x + i * p;
    for (std::size_t a = 0; a < p; ++a) {
      const double c = r[a];
      double* ga = g + a * p;
      for (std::size_t b = a; b < p; ++b) ga[b] += c * r[b];
    }
  }
}

// Scores of the centred rows [begin, end): t_i = x_i V with V stored p x r. Four rows at a time
// share each row of V, which is read from the cache once per block instead of once per row.
void addScores(const double* x, const double* v, std::size_t p, std::size_t r, std::size_t begin,
               std::size_t end, double* scores) {
  std::size_t i = begin;
  for (; i + 4 <= end; i += 4) {
    const double* x0 = x + i * p;
    double* __restrict t0 = scores + i * r;
    double* __restrict t1 = t0 + r;
    double* __restrict t2 = t1 + r;
    double* __restrict t3 = t2 + r;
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
  }
  for (; i < end; ++i) {
    const double* xi = x + i * p;
    double* __restrict t = scores + i * r;
    for (std::size_t a = 0; a < p; ++a) {
      const double c = xi[a];
      const double* __restrict va = v + a * r;
      for (std::size_t j = 0; j < r; ++j) t[j] += c * va[j];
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

// The symmetric matrix's eigenvectors (columns of `vectors`, k x k) with their eigenvalues in
// descending order, through the singular value decomposition (for a positive semi-definite
// matrix the two coincide).
bool eigenOfCrossProducts(UiHooks& ui, const Matrix& g, Matrix& vectors,
                          std::vector<double>& values) {
  MatrixSlot u, d, v;
  if (!SVD(ui, u, d, v, &g)) return false;
  int k = g.rows();
  values.resize(static_cast<std::size_t>(k));
  for (int j = 1; j <= k; ++j) values[static_cast<std::size_t>(j - 1)] = (*d)(1, j);
  vectors = std::move(*v);
  return true;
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

PcaStatus computePca(UiHooks& ui, std::vector<double> data, int n, int p, PcaResult& result) {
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
    Matrix g(p, p);
    std::vector<std::vector<double>> partial;
    const double work = static_cast<double>(rows) * static_cast<double>(cols * cols) / 2.0;
    // A fixed number of ranges, each with its p x p partial sum added in range order: the
    // same sums on every machine, whatever its cores, and memory that does not grow with them.
    const std::size_t threads = 4;
    std::vector<std::pair<std::size_t, std::size_t>> ranges;
    std::size_t step = (rows + threads - 1) / threads;
    for (std::size_t b = 0; b < rows; b += step) ranges.emplace_back(b, std::min(rows, b + step));
    partial.assign(ranges.size(), std::vector<double>(cols * cols, 0.0));
    inParallel(ranges.size(), work, [&](std::size_t first, std::size_t last) {
      for (std::size_t r = first; r < last; ++r) {
        addCrossProducts(x.data(), cols, ranges[r].first, ranges[r].second, partial[r].data());
      }
    });
    for (std::size_t a = 0; a < cols; ++a) {
      for (std::size_t b = a; b < cols; ++b) {
        double s = 0.0;
        for (const std::vector<double>& part : partial) s += part[a * cols + b];
        g(static_cast<int>(a + 1), static_cast<int>(b + 1)) = s;
        g(static_cast<int>(b + 1), static_cast<int>(a + 1)) = s;
      }
    }
    Matrix vectors;
    std::vector<double> values;
    if (!eigenOfCrossProducts(ui, g, vectors, values)) return PcaStatus::kFailed;
    for (int j = 1; j <= p; ++j) {
      if (!(values[static_cast<std::size_t>(j - 1)] > kPcaVarianceTolerance * values[0])) break;
      std::vector<double> v(cols);
      for (int a = 1; a <= p; ++a) v[static_cast<std::size_t>(a - 1)] = vectors(a, j);
      directions.push_back(std::move(v));
    }
  } else {
    // Fewer objects than variables: the n x n matrix of inner products, whose eigenvectors u
    // give the components' directions X'u.
    Matrix g(n, n);
    for (std::size_t i = 0; i < rows; ++i) {
      for (std::size_t k = i; k < rows; ++k) {
        double s = dot(x.data() + i * cols, x.data() + k * cols, cols);
        g(static_cast<int>(i + 1), static_cast<int>(k + 1)) = s;
        g(static_cast<int>(k + 1), static_cast<int>(i + 1)) = s;
      }
    }
    Matrix vectors;
    std::vector<double> values;
    if (!eigenOfCrossProducts(ui, g, vectors, values)) return PcaStatus::kFailed;
    for (int j = 1; j <= n; ++j) {
      if (!(values[static_cast<std::size_t>(j - 1)] > kPcaVarianceTolerance * values[0])) break;
      std::vector<double> v(cols, 0.0);
      for (std::size_t i = 0; i < rows; ++i) {
        double u = vectors(static_cast<int>(i + 1), j);
        const double* r = x.data() + i * cols;
        for (std::size_t a = 0; a < cols; ++a) v[a] += u * r[a];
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
  std::vector<double> scores(rows * r, 0.0);
  inParallel(rows, static_cast<double>(rows) * static_cast<double>(cols * r),
             [&](std::size_t first, std::size_t last) {
               addScores(x.data(), byVariable.data(), cols, r, first, last, scores.data());
             });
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
