/*
 * Fits and evaluates a thin-plate spline between two matching landmark sets. fit moves the sources
 * to their centroid, scales them to unit RMS distance, and builds the square system of kernel
 * values bordered by the affine columns. It checks the system's conditioning through an SVD,
 * inverts it, and multiplies the target coordinates by the inverse to get w_. map applies the same
 * normalization to a point and sums the affine part and the weighted kernels, so it relies on a
 * successful fit.
 */
#include "numeric/thin_plate_spline.h"

#include <cmath>

#include "numeric/decompositions.h"
#include "ui/ui_hooks.h"

namespace talvex {
namespace {

// Below this ratio of the smallest to the largest singular value the spline's system is taken
// as singular: its landmarks leave the affine part (or a kernel weight) undetermined.
constexpr double kSingularRatio = 1e-12;

}  // namespace

double ThinPlateSpline::kernel(double squaredDistance) const {
  // From 3 dimensions on, the kernel is the plain distance. Below that it is r^2 ln r^2, taken as
  // its limit 0 at r = 0, so coincident points give no NaN.
  if (d_ >= 3) return std::sqrt(squaredDistance);
  if (squaredDistance <= 0.0) return 0.0;
  return squaredDistance * std::log(squaredDistance);
}

ThinPlateSpline::Fit ThinPlateSpline::fit(UiHooks& ui, const std::vector<double>& source,
                                          const std::vector<double>& target, int n, int d) {
  n_ = n;
  d_ = d;
  // There must be more landmarks than coordinates, e.g. at least 3 in 2D. On this return only n_
  // and d_ have changed.
  if (n <= d) return Fit::kTooFewPoints;
  const auto du = static_cast<std::size_t>(d);
  const auto nu = static_cast<std::size_t>(n);
  centre_.assign(du, 0.0);
  for (std::size_t a = 0; a < nu; ++a) {
    for (std::size_t j = 0; j < du; ++j) centre_[j] += source[a * du + j];
  }
  for (double& c : centre_) c /= n;
  double spread = 0.0;
  source_.assign(nu * du, 0.0);
  for (std::size_t a = 0; a < nu; ++a) {
    for (std::size_t j = 0; j < du; ++j) {
      const double v = source[a * du + j] - centre_[j];
      source_[a * du + j] = v;
      spread += v * v;
    }
  }
  // Zero spread means every source coincides with the centroid; the negated comparison also
  // rejects a NaN spread.
  if (!(spread > 0.0) || !std::isfinite(spread)) return Fit::kSingular;
  unit_ = std::sqrt(spread / n);
  for (double& v : source_) v /= unit_;

  // The Matrix is indexed from 1: rows 1..n are the landmarks, n+1 the constant and n+2..n+d+1 the
  // coordinates, so 10 landmarks in 2D give a 13 x 13 system.
  const int m = n + d + 1;
  Matrix l(m, m);
  if (!l.hasData()) {
    ui.showError("Matrix allocation error.");
    return Fit::kFailed;
  }
  for (int a = 1; a <= n; ++a) {
    const double* sa = source_.data() + static_cast<std::size_t>(a - 1) * du;
    for (int b = a + 1; b <= n; ++b) {
      const double* sb = source_.data() + static_cast<std::size_t>(b - 1) * du;
      double r2 = 0.0;
      for (std::size_t j = 0; j < du; ++j) r2 += (sa[j] - sb[j]) * (sa[j] - sb[j]);
      l(a, b) = l(b, a) = kernel(r2);
    }
    l(a, n + 1) = l(n + 1, a) = 1.0;
    for (int e = 1; e <= d; ++e) l(a, n + 1 + e) = l(n + 1 + e, a) = sa[e - 1];
  }
  MatrixSlot u;
  MatrixSlot singular;
  MatrixSlot v;
  if (!SVD(ui, u, singular, v, &l)) return Fit::kFailed;
  const double largest = (*singular)(1, 1);
  const double smallest = (*singular)(1, m);
  // The system counts as singular when the ratio of the two singular values read here is too
  // small; a non-positive or NaN largest value counts as singular too.
  if (!(largest > 0.0) || smallest <= kSingularRatio * largest) return Fit::kSingular;
  MatrixSlot inverse;
  if (!mxINV(ui, inverse, &l)) {
    ui.showError("Matrix inversion failure.");
    return Fit::kFailed;
  }
  // Row q holds the q-th target coordinate of every landmark in columns 1..n. Because L is
  // symmetric, multiplying by its inverse solves L w = t for each row.
  Matrix rhs(d, m);
  for (int q = 1; q <= d; ++q) {
    for (int a = 1; a <= n; ++a) {
      rhs(q, a) = target[static_cast<std::size_t>(a - 1) * du + static_cast<std::size_t>(q - 1)];
    }
  }
  MatrixSlot weights;
  if (!mxMUL(ui, weights, &rhs, inverse.get())) {
    ui.showError("Matrix multiplication failure.");
    return Fit::kFailed;
  }
  w_ = *weights;
  return Fit::kOk;
}

void ThinPlateSpline::map(const double* x, double* out) const {
  const auto du = static_cast<std::size_t>(d_);
  std::vector<double> local(du);
  // The point gets the same centring and scaling as the sources, so its distances match those used
  // in fit.
  for (std::size_t j = 0; j < du; ++j) local[j] = (x[j] - centre_[j]) / unit_;
  for (int q = 1; q <= d_; ++q) {
    double value = w_(q, n_ + 1);
    for (int e = 1; e <= d_; ++e)
      value += w_(q, n_ + 1 + e) * local[static_cast<std::size_t>(e - 1)];
    for (int a = 1; a <= n_; ++a) {
      const double* sa = source_.data() + static_cast<std::size_t>(a - 1) * du;
      double r2 = 0.0;
      for (std::size_t j = 0; j < du; ++j) r2 += (local[j] - sa[j]) * (local[j] - sa[j]);
      value += w_(q, a) * kernel(r2);
    }
    out[q - 1] = value;
  }
}

}  // namespace talvex
