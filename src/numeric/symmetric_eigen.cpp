/*
 * Computes the eigenvalues and eigenvectors of a dense symmetric matrix in two stages.
 * tridiagonalize reduces the matrix with Householder reflections, leaving the diagonal in values
 * and the subdiagonal in a scratch vector, and overwrites the matrix with the accumulated
 * orthogonal basis. symmetricEigen transposes that basis into rows of z, and diagonalize runs
 * implicit QL sweeps that rotate those rows along. The eigenpairs are then reordered by descending
 * eigenvalue. The d and e arrays carry state from the first stage to the second.
 */
#include "numeric/symmetric_eigen.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>
#include <numeric>

namespace talvex {
namespace {

// Sweeps allowed for each eigenvalue before diagonalize gives up and returns false; the count
// restarts for each l.
constexpr int kIterationLimit = 30;

// Householder reduction of the symmetric matrix v (n x n, row-major) to tridiagonal form:
// diagonal d, subdiagonal e[1..n-1] (e[0] = 0); v is replaced by the orthogonal transformation,
// its columns the basis in which the matrix is tridiagonal.
void tridiagonalize(double* v, std::size_t n, double* d, double* e) {
  auto at = [&](std::size_t i, std::size_t j) -> double& { return v[i * n + j]; };
  // d starts as a working copy of the row being reduced, beginning with the last one; afterwards
  // d[i] holds that step's h for the accumulation pass.
  for (std::size_t j = 0; j < n; ++j) d[j] = at(n - 1, j);
  for (std::size_t i = n - 1; i > 0; --i) {
    double scale = 0.0, h = 0.0;
    // The row is scaled by the sum of its absolute values before squaring, so that h neither
    // overflows nor underflows.
    for (std::size_t k = 0; k < i; ++k) scale += std::fabs(d[k]);
    // A row that is zero left of the diagonal needs no reflection: its subdiagonal entry is taken
    // as it is, and the row and column are cleared.
    if (scale == 0.0) {
      e[i] = d[i - 1];
      for (std::size_t j = 0; j < i; ++j) {
        d[j] = at(i - 1, j);
        at(i, j) = 0.0;
        at(j, i) = 0.0;
      }
    } else {
      for (std::size_t k = 0; k < i; ++k) {
        d[k] /= scale;
        h += d[k] * d[k];
      }
      double f = d[i - 1];
      double g = std::sqrt(h);
      // g takes the sign opposite to f, so f - g adds magnitudes and never cancels.
      if (f > 0.0) g = -g;
      e[i] = scale * g;
      // h becomes half the squared length of the Householder vector u (d, with d[i-1] = f - g):
      // sigma - fg = (sigma - 2fg + g^2)/2, because g^2 = sigma.
      h -= f * g;
      d[i - 1] = f - g;
      for (std::size_t j = 0; j < i; ++j) e[j] = 0.0;
      for (std::size_t j = 0; j < i; ++j) {
        f = d[j];
        // u is also stored in column i, where the accumulation pass reads it back.
        at(j, i) = f;
        // Forms p = A u from the lower triangle only: g gathers row j, and e[k] collects the
        // transposed contributions.
        g = e[j] + at(j, j) * f;
        for (std::size_t k = j + 1; k < i; ++k) {
          g += at(k, j) * d[k];
          e[k] += at(k, j) * f;
        }
        e[j] = g;
      }
      f = 0.0;
      for (std::size_t j = 0; j < i; ++j) {
        e[j] /= h;
        f += e[j] * d[j];
      }
      // With K = u'p/(2h), e becomes q = p - K u, and A -= u q' + q u' is applied to the lower
      // triangle only.
      const double hh = f / (h + h);
      for (std::size_t j = 0; j < i; ++j) e[j] -= hh * d[j];
      for (std::size_t j = 0; j < i; ++j) {
        f = d[j];
        g = e[j];
        for (std::size_t k = j; k < i; ++k) at(k, j) -= f * e[k] + g * d[k];
        d[j] = at(i - 1, j);
        at(i, j) = 0.0;
      }
    }
    // Zero here marks a step without a reflection, which the accumulation skips.
    d[i] = h;
  }
  // Accumulate the transformations.
  for (std::size_t i = 0; i + 1 < n; ++i) {
    // The diagonal is parked in the last row, which stays free until the final pass, because
    // column i is about to be overwritten by the basis.
    at(n - 1, i) = at(i, i);
    at(i, i) = 1.0;
    const double h = d[i + 1];
    if (h != 0.0) {
      // Applies reflection i+1 to the leading (i+1) x (i+1) block of the basis, Q -= u (u'Q)/h,
      // with u read back from column i+1.
      for (std::size_t k = 0; k <= i; ++k) d[k] = at(k, i + 1) / h;
      for (std::size_t j = 0; j <= i; ++j) {
        double g = 0.0;
        for (std::size_t k = 0; k <= i; ++k) g += at(k, i + 1) * at(k, j);
        for (std::size_t k = 0; k <= i; ++k) at(k, j) -= g * d[k];
      }
    }
    for (std::size_t k = 0; k <= i; ++k) at(k, i + 1) = 0.0;
  }
  // The diagonal moves back from the last row into d, and that row becomes the last unit basis
  // vector.
  for (std::size_t j = 0; j < n; ++j) {
    d[j] = at(n - 1, j);
    at(n - 1, j) = 0.0;
  }
  at(n - 1, n - 1) = 1.0;
  e[0] = 0.0;
}

// Implicit QL iterations on the tridiagonal matrix (d, e) with the rows of z (n x n,
// row-major) rotated along, so that row j ends as the eigenvector of d[j]. Rows, not columns:
// each rotation then runs over contiguous memory.
bool diagonalize(double* z, std::size_t n, double* d, double* e) {
  // Shifts the subdiagonal so that e[i] couples d[i] and d[i+1]; the zero in e[n-1] then bounds
  // the search for m.
  for (std::size_t i = 1; i < n; ++i) e[i - 1] = e[i];
  e[n - 1] = 0.0;
  const double eps = std::numeric_limits<double>::epsilon();
  double f = 0.0, largest = 0.0;
  for (std::size_t l = 0; l < n; ++l) {
    largest = std::max(largest, std::fabs(d[l]) + std::fabs(e[l]));
    std::size_t m = l;
    while (m + 1 < n && std::fabs(e[m]) > eps * largest) ++m;
    if (m > l) {
      int iterations = 0;
      do {
        if (++iterations > kIterationLimit) return false;
        double g = d[l];
        // The shift comes from the leading 2 x 2 block; r takes the sign of p so that p + r cannot
        // cancel.
        double p = (d[l + 1] - g) / (2.0 * e[l]);
        double r = std::hypot(p, 1.0);
        if (p < 0.0) r = -r;
        d[l] = e[l] / (p + r);
        d[l + 1] = e[l] * (p + r);
        const double dl1 = d[l + 1];
        double h = g - d[l];
        // The shift h is subtracted from the rest of the diagonal and summed in f, which is added
        // back to each eigenvalue once its l is finished.
        for (std::size_t i = l + 2; i < n; ++i) d[i] -= h;
        f += h;

        p = d[m];
        double c = 1.0, c2 = 1.0, c3 = 1.0, s = 0.0, s2 = 0.0;
        const double el1 = e[l + 1];
        // i runs from m-1 down to l, chasing the bulge with Givens rotations; each rotation is
        // also applied to rows i and i+1 of z.
        for (std::size_t i = m; i-- > l;) {
          c3 = c2;
          c2 = c;
          s2 = s;
          g = c * e[i];
          h = c * p;
          r = std::hypot(p, e[i]);
          e[i + 1] = s * r;
          s = e[i] / r;
          c = p / r;
          p = c * d[i] - s * g;
          d[i + 1] = h + s * (c * g + s * d[i]);
          double* __restrict lower = z + i * n;
          double* __restrict upper = lower + n;
          for (std::size_t k = 0; k < n; ++k) {
            const double t = upper[k];
            upper[k] = s * lower[k] + c * t;
            lower[k] = c * lower[k] - s * t;
          }
        }
        // A final correction to e[l] and d[l] from the last three rotations; the sweeps repeat
        // until e[l] is negligible.
        p = -s * s2 * c3 * el1 * e[l] / dl1;
        e[l] = s * p;
        d[l] = c * p;
      } while (std::fabs(e[l]) > eps * largest);
    }
    d[l] += f;
    e[l] = 0.0;
  }
  return true;
}

}  // namespace

bool symmetricEigen(std::vector<double>& a, int n, std::vector<double>& values) {
  // A negative n counts as an empty matrix: values is emptied and true is returned.
  const auto size = static_cast<std::size_t>(std::max(n, 0));
  values.assign(size, 0.0);
  if (size == 0) return true;
  std::vector<double> e(size, 0.0);
  tridiagonalize(a.data(), size, values.data(), e.data());
  // The basis as rows, for the QL rotations.
  std::vector<double> z(size * size);
  for (std::size_t i = 0; i < size; ++i) {
    for (std::size_t j = 0; j < size; ++j) z[j * size + i] = a[i * size + j];
  }
  if (!diagonalize(z.data(), size, values.data(), e.data())) return false;

  std::vector<std::size_t> order(size);
  std::iota(order.begin(), order.end(), std::size_t{0});
  // Indices are sorted by descending eigenvalue; stable_sort keeps equal eigenvalues in the order
  // QL left them.
  std::stable_sort(order.begin(), order.end(),
                   [&](std::size_t x, std::size_t y) { return values[x] > values[y]; });
  std::vector<double> sorted(size);
  for (std::size_t j = 0; j < size; ++j) {
    sorted[j] = values[order[j]];
    // Row order[j] of z, the eigenvector of the j-th largest eigenvalue, becomes row j of a.
    std::copy_n(z.begin() + static_cast<std::ptrdiff_t>(order[j] * size), size,
                a.begin() + static_cast<std::ptrdiff_t>(j * size));
  }
  values = std::move(sorted);
  return true;
}

}  // namespace talvex
