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
  const auto m = sliders.size();
  const auto pu = static_cast<std::size_t>(p);
  const auto du = static_cast<std::size_t>(d);
  std::vector<double> a(m * m);
  t.assign(m, 0.0);
  for (std::size_t j = 0; j < m; ++j) {
    const auto sj = static_cast<std::size_t>(sliders[j]);
    const double* uj = tangents + j * du;
    for (std::size_t l = 0; l < m; ++l) {
      const auto sl = static_cast<std::size_t>(sliders[l]);
      const double* ul = tangents + l * du;
      double dot = 0.0;
      for (std::size_t c = 0; c < du; ++c) dot += uj[c] * ul[c];
      a[j * m + l] = energy[sj * pu + sl] * dot;
    }
    double b = 0.0;
    const double* row = energy.data() + sj * pu;
    for (std::size_t c = 0; c < du; ++c) {
      double ey = 0.0;
      for (std::size_t q = 0; q < pu; ++q) ey += row[q] * y[q * du + c];
      b += uj[c] * ey;
    }
    t[j] = -b;
  }
  return m == 0 || solveLinearSystem(a, t, static_cast<int>(m), 1);
}

}  // namespace talvex
