/*
 * Predicts one case by multivariate regression with an intercept. y and x are copied and centred
 * on their column means, and mxREGRE fits the coefficients b to the deviations. The prediction is
 * the mean of y plus the target's deviation from the mean of x times b.
 */
#include "analysis/pmissing/imputation_math.h"

#include <algorithm>
#include <cmath>

#include "numeric/decompositions.h"
#include "ui/ui_hooks.h"

namespace talvex {
namespace {

// Column means of m, and m's rows as deviations from them.
std::vector<double> centre(Matrix& m) {
  std::vector<double> means(static_cast<std::size_t>(m.cols()), 0.0);
  for (int i = 1; i <= m.rows(); ++i) {
    for (int j = 1; j <= m.cols(); ++j) means[static_cast<std::size_t>(j - 1)] += m(i, j);
  }
  // This divides by the row count, so m needs at least one row; predictByRegression checks n >= 1
  // before calling it.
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
  // The rows of x must match those of y, and the target needs one value per predictor.
  if (n < 1 || x.rows() != n || static_cast<int>(xTarget.size()) != k) {
    ui.showError("No objects complete enough for the regression.");
    return false;
  }
  Matrix yd = y;
  const std::vector<double> yMean = centre(yd);
  result.values = yMean;
  result.explained = 0.0;
  result.unexplained = 0.0;
  // With no predictors the prediction is the mean of y, and the whole sum of squares of y's
  // deviations is unexplained.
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
      // Example: one predictor with mean 2, target 5 and coefficient 0.5 adds (5 - 2) * 0.5 = 1.5
      // to the mean of y.
      sum += (xTarget[static_cast<std::size_t>(c - 1)] - xMean[static_cast<std::size_t>(c - 1)]) *
             (*b)(c, j);
    }
    result.values[static_cast<std::size_t>(j - 1)] += sum;
  }
  // These replace the zeros set above only when the fit succeeded.
  result.explained = explained.trace;
  result.unexplained = unexplained.trace;
  return true;
}

}  // namespace talvex
