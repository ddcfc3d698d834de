#include "numeric/bending_energy.h"

#include <algorithm>
#include <cmath>

namespace talvex {
namespace {

// A pivot below this fraction of the largest magnitude in the matrix counts as zero.
constexpr double kSingularPivot = 1e-13;

// The kernels with the signs that make the bending energy non-negative.
double kernel(double squaredDistance, int d) {
  if (d >= 3) return -std::sqrt(squaredDistance);
  if (squaredDistance <= 0.0) return 0.0;
  return squaredDistance * std::log(squaredDistance);
}

// The dot product of n values with four running sums, so that the additions do not wait for
// one another (the sliding solves spend their time here).
[[gnu::always_inline]] inline double dot(const double* a, const double* b, std::size_t n) {
  double s0 = 0.0, s1 = 0.0, s2 = 0.0, s3 = 0.0;
  std::size_t k = 0;
  for (; k + 4 <= n; k += 4) {
    s0 += a[k] * b[k];
    s1 += a[k + 1] * b[k + 1];
    s2 += a[k + 2] * b[k + 2];
    s3 += a[k + 3] * b[k + 3];
  }
  for (; k < n; ++k) s0 += a[k] * b[k];
  return (s0 + s1) + (s2 + s3);
}

}  // namespace

bool solveLinearSystem(std::vector<double>& a, std::vector<double>& b, int n, int columns) {
  const auto nu = static_cast<std::size_t>(n);
  const auto cu = static_cast<std::size_t>(columns);
  double scale = 0.0;
  for (double v : a) scale = std::max(scale, std::fabs(v));
  if (!(scale > 0.0) || !std::isfinite(scale)) return false;
  for (std::size_t k = 0; k < nu; ++k) {
    std::size_t best = k;
    for (std::size_t i = k + 1; i < nu; ++i) {
      if (std::fabs(a[i * nu + k]) > std::fabs(a[best * nu + k])) best = i;
    }
    if (!(std::fabs(a[best * nu + k]) > kSingularPivot * scale)) return false;
    if (best != k) {
      std::swap_ranges(a.begin() + static_cast<std::ptrdiff_t>(k * nu),
                       a.begin() + static_cast<std::ptrdiff_t>((k + 1) * nu),
                       a.begin() + static_cast<std::ptrdiff_t>(best * nu));
      std::swap_ranges(b.begin() + static_cast<std::ptrdiff_t>(k * cu),
                       b.begin() + static_cast<std::ptrdiff_t>((k + 1) * cu),
                       b.begin() + static_cast<std::ptrdiff_t>(best * cu));
    }
    const double pivot = a[k * nu + k];
    for (std::size_t i = k + 1; i < nu; ++i) {
      const double factor = a[i * nu + k] / pivot;
      if (factor == 0.0) continue;
      for (std::size_t j = k; j < nu; ++j) a[i * nu + j] -= factor * a[k * nu + j];
      for (std::size_t j = 0; j < cu; ++j) b[i * cu + j] -= factor * b[k * cu + j];
    }
  }
  for (std::size_t k = nu; k-- > 0;) {
    const double pivot = a[k * nu + k];
    for (std::size_t j = 0; j < cu; ++j) {
      double sum = b[k * cu + j];
      for (std::size_t i = k + 1; i < nu; ++i) sum -= a[k * nu + i] * b[i * cu + j];
      b[k * cu + j] = sum / pivot;
    }
  }
  return true;
}

bool solveCholesky(std::vector<double>& a, std::vector<double>& b, int n) {
  const auto nu = static_cast<std::size_t>(n);
  double scale = 0.0;
  for (std::size_t i = 0; i < nu; ++i) scale = std::max(scale, std::fabs(a[i * nu + i]));
  if (!(scale > 0.0) || !std::isfinite(scale)) return false;
  for (std::size_t j = 0; j < nu; ++j) {
    double* rowJ = a.data() + j * nu;
    const double diagonal = rowJ[j] - dot(rowJ, rowJ, j);
    if (!(diagonal > kSingularPivot * scale)) return false;
    const double root = std::sqrt(diagonal);
    rowJ[j] = root;
    for (std::size_t i = j + 1; i < nu; ++i) {
      double* rowI = a.data() + i * nu;
      rowI[j] = (rowI[j] - dot(rowI, rowJ, j)) / root;
    }
  }
  // L y = b by rows, then L' x = y by columns of L' (rows of L), both along contiguous rows.
  for (std::size_t i = 0; i < nu; ++i) {
    const double* rowI = a.data() + i * nu;
    b[i] = (b[i] - dot(rowI, b.data(), i)) / rowI[i];
  }
  for (std::size_t i = nu; i-- > 0;) {
    const double* rowI = a.data() + i * nu;
    b[i] /= rowI[i];
    const double x = b[i];
    for (std::size_t k = 0; k < i; ++k) b[k] -= rowI[k] * x;
  }
  return true;
}

bool bendingEnergyMatrix(const double* reference, int p, int d, std::vector<double>& energy) {
  if (p <= d || d < 1) return false;
  const int m = p + d + 1;
  const auto mu = static_cast<std::size_t>(m);
  const auto pu = static_cast<std::size_t>(p);
  const auto du = static_cast<std::size_t>(d);
  std::vector<double> l(mu * mu, 0.0);
  for (std::size_t a = 0; a < pu; ++a) {
    const double* xa = reference + a * du;
    for (std::size_t b = a + 1; b < pu; ++b) {
      const double* xb = reference + b * du;
      double r2 = 0.0;
      for (std::size_t j = 0; j < du; ++j) r2 += (xa[j] - xb[j]) * (xa[j] - xb[j]);
      l[a * mu + b] = l[b * mu + a] = kernel(r2, d);
    }
    l[a * mu + pu] = l[pu * mu + a] = 1.0;
    for (std::size_t j = 0; j < du; ++j) {
      l[a * mu + pu + 1 + j] = l[(pu + 1 + j) * mu + a] = xa[j];
    }
  }
  // The first p columns of the inverse, of which the first p rows are wanted.
  std::vector<double> rhs(mu * pu, 0.0);
  for (std::size_t a = 0; a < pu; ++a) rhs[a * pu + a] = 1.0;
  if (!solveLinearSystem(l, rhs, m, p)) return false;
  rhs.resize(pu * pu);
  // The inverse of a symmetric matrix is symmetric; rounding is evened out.
  for (std::size_t a = 0; a < pu; ++a) {
    for (std::size_t b = a + 1; b < pu; ++b) {
      const double v = 0.5 * (rhs[a * pu + b] + rhs[b * pu + a]);
      rhs[a * pu + b] = rhs[b * pu + a] = v;
    }
  }
  energy = std::move(rhs);
  return true;
}

bool bendingEnergySlide(const std::vector<double>& energy, int p, int d, const double* y,
                        const std::vector<int>& sliders, const double* tangents,
                        std::vector<double>& t) {
  if (d < 1 || d > 3) return false;
  const auto m = sliders.size();
  const auto pu = static_cast<std::size_t>(p);
  const auto du = static_cast<std::size_t>(d);
  t.assign(m, 0.0);
  if (m == 0) return true;
  // The tangents coordinate by coordinate, so that the products u_j.u_l run along rows.
  std::vector<double> u(du * m);
  for (std::size_t j = 0; j < m; ++j) {
    for (std::size_t c = 0; c < du; ++c) u[c * m + j] = tangents[j * du + c];
  }
  // The lower triangle of A (all the factorization reads) and the right-hand side.
  auto fillLower = [&](std::vector<double>& a, bool full) {
    for (std::size_t j = 0; j < m; ++j) {
      const double* row = energy.data() + static_cast<std::size_t>(sliders[j]) * pu;
      double* aj = a.data() + j * m;
      const std::size_t last = full ? m : j + 1;
      for (std::size_t l = 0; l < last; ++l) {
        double along = 0.0;
        for (std::size_t c = 0; c < du; ++c) along += u[c * m + j] * u[c * m + l];
        aj[l] = row[sliders[l]] * along;
      }
    }
  };
  for (std::size_t j = 0; j < m; ++j) {
    // (E y)(s_j) for every coordinate at once: the columns of y are read in one pass.
    const double* row = energy.data() + static_cast<std::size_t>(sliders[j]) * pu;
    double ey[3] = {0.0, 0.0, 0.0};
    double ey2[3] = {0.0, 0.0, 0.0};
    std::size_t q = 0;
    for (; q + 2 <= pu; q += 2) {
      const double* y0 = y + q * du;
      const double* y1 = y0 + du;
      for (std::size_t c = 0; c < du; ++c) {
        ey[c] += row[q] * y0[c];
        ey2[c] += row[q + 1] * y1[c];
      }
    }
    for (; q < pu; ++q) {
      for (std::size_t c = 0; c < du; ++c) ey[c] += row[q] * y[q * du + c];
    }
    double b = 0.0;
    for (std::size_t c = 0; c < du; ++c) b += u[c * m + j] * (ey[c] + ey2[c]);
    t[j] = -b;
  }
  std::vector<double> a(m * m, 0.0);
  fillLower(a, false);
  // The system is symmetric and, unless the tangents are degenerate, positive definite; the
  // pivoting solver takes what the factorization refuses.
  const std::vector<double> rhs = t;
  if (solveCholesky(a, t, static_cast<int>(m))) return true;
  t = rhs;
  fillLower(a, true);
  return solveLinearSystem(a, t, static_cast<int>(m), 1);
}

}  // namespace talvex
