#include "analysis/pmissing/imputation_math.h"

#include <algorithm>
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
  if (d_ >= 3) return std::sqrt(squaredDistance);
  if (squaredDistance <= 0.0) return 0.0;
  return squaredDistance * std::log(squaredDistance);
}

ThinPlateSpline::Fit ThinPlateSpline::fit(UiHooks& ui, const std::vector<double>& source,
                                          const std::vector<double>& target, int n, int d) {
  n_ = n;
  d_ = d;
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
  if (!(spread > 0.0) || !std::isfinite(spread)) return Fit::kSingular;
  unit_ = std::sqrt(spread / n);
  for (double& v : source_) v /= unit_;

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
  if (!(largest > 0.0) || smallest <= kSingularRatio * largest) return Fit::kSingular;
  MatrixSlot inverse;
  if (!mxINV(ui, inverse, &l)) {
    ui.showError("Matrix inversion failure.");
    return Fit::kFailed;
  }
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

namespace {

// Column means of m, and m's rows as deviations from them.
std::vector<double> centre(Matrix& m) {
  std::vector<double> means(static_cast<std::size_t>(m.cols()), 0.0);
  for (int i = 1; i <= m.rows(); ++i) {
    for (int j = 1; j <= m.cols(); ++j) means[static_cast<std::size_t>(j - 1)] += m(i, j);
  }
  for (double& v : means) v /= m.rows();
  for (int i = 1; i <= m.rows(); ++i) {
    for (int j = 1; j <= m.cols(); ++j) m(i, j) -= means[static_cast<std::size_t>(j - 1)];
  }
  return means;
}

}  // namespace

bool predictByRegression(UiHooks& ui, const Matrix& x, const Matrix& y,
                         const std::vector<double>& xTarget, double tolerance,
                         RegressionPrediction& result) {
  const int n = y.rows();
  const int p = y.cols();
  const int k = x.cols();
  if (n < 1 || x.rows() != n || static_cast<int>(xTarget.size()) != k) {
    ui.showError("No objects complete enough for the regression.");
    return false;
  }
  Matrix yd = y;
  const std::vector<double> yMean = centre(yd);
  result.values = yMean;
  result.explained = 0.0;
  result.unexplained = 0.0;
  if (k == 0) {
    for (int i = 1; i <= n; ++i) {
      for (int j = 1; j <= p; ++j) result.unexplained += yd(i, j) * yd(i, j);
    }
    return true;
  }
  Matrix xd = x;
  const std::vector<double> xMean = centre(xd);
  MatrixStats explained;
  MatrixStats unexplained;
  MatrixSlot fitted;
  MatrixSlot b;
  if (!mxREGRE(ui, explained, unexplained, nullptr, fitted, b, &yd, &xd, tolerance)) return false;
  for (int j = 1; j <= p; ++j) {
    double sum = 0.0;
    for (int c = 1; c <= k; ++c) {
      sum += (xTarget[static_cast<std::size_t>(c - 1)] - xMean[static_cast<std::size_t>(c - 1)]) *
             (*b)(c, j);
    }
    result.values[static_cast<std::size_t>(j - 1)] += sum;
  }
  result.explained = explained.trace;
  result.unexplained = unexplained.trace;
  return true;
}

}  // namespace talvex
