#pragma once

// Helpers for checking numerical results against identities: plain products written here
// (not the library's), norms and deterministic test matrices.

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <limits>
#include <random>

#include "numeric/matrix.h"

namespace talvex::testing {

inline constexpr double kEpsilon = std::numeric_limits<double>::epsilon();

inline Matrix fromRows(std::initializer_list<std::initializer_list<double>> rows) {
  Matrix m(static_cast<int>(rows.size()), static_cast<int>(rows.begin()->size()));
  int i = 1;
  for (const auto& row : rows) {
    int j = 1;
    for (double value : row) m(i, j++) = value;
    ++i;
  }
  return m;
}

// Entries uniform in [-1, 1), the same for every run.
inline Matrix randomMatrix(int rows, int cols, unsigned seed, double scale = 1.0) {
  std::mt19937 engine(seed);
  std::uniform_real_distribution<double> uniform(-1.0, 1.0);
  Matrix m(rows, cols);
  for (int i = 1; i <= rows; ++i) {
    for (int j = 1; j <= cols; ++j) m(i, j) = scale * uniform(engine);
  }
  return m;
}

// A' B when `transposeA`, else A B.
inline Matrix product(const Matrix& a, const Matrix& b, bool transposeA = false) {
  const int rows = transposeA ? a.cols() : a.rows();
  const int inner = transposeA ? a.rows() : a.cols();
  Matrix r(rows, b.cols());
  for (int i = 1; i <= rows; ++i) {
    for (int j = 1; j <= b.cols(); ++j) {
      long double sum = 0.0L;
      for (int k = 1; k <= inner; ++k) sum += (transposeA ? a(k, i) : a(i, k)) * b(k, j);
      r(i, j) = static_cast<double>(sum);
    }
  }
  return r;
}

inline double maxAbs(const Matrix& m) {
  double big = 0.0;
  for (int i = 1; i <= m.rows(); ++i) {
    for (int j = 1; j <= m.cols(); ++j) big = std::max(big, std::fabs(m(i, j)));
  }
  return big;
}

inline double frobenius(const Matrix& m) {
  long double sum = 0.0L;
  for (int i = 1; i <= m.rows(); ++i) {
    for (int j = 1; j <= m.cols(); ++j) sum += static_cast<long double>(m(i, j)) * m(i, j);
  }
  return static_cast<double>(std::sqrt(sum));
}

// The largest |A - B| over all elements; infinity when the shapes differ.
inline double maxDifference(const Matrix& a, const Matrix& b) {
  if (a.rows() != b.rows() || a.cols() != b.cols()) return std::numeric_limits<double>::infinity();
  double big = 0.0;
  for (int i = 1; i <= a.rows(); ++i) {
    for (int j = 1; j <= a.cols(); ++j) big = std::max(big, std::fabs(a(i, j) - b(i, j)));
  }
  return big;
}

inline Matrix identityMatrix(int n) {
  Matrix m(n, n);
  m.identity();
  return m;
}

}  // namespace talvex::testing
