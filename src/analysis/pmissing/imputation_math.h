#pragma once

#include <vector>

#include "numeric/matrix.h"
#include "numeric/statistics.h"

namespace talvex {

class UiHooks;

// Multivariate regression with an intercept: y (n x p) on x (n x k), row i one case. The
// prediction for the case xTarget (k values) is the mean of y plus the deviation of xTarget
// from the mean of x times the coefficients fitted to the deviations from those means. With
// no predictors (k = 0) the prediction is the mean of y. `explained` and `unexplained` are the
// traces of the explained and residual SSCP of the deviations.
struct RegressionPrediction {
  std::vector<double> values;
  double explained = 0.0;
  double unexplained = 0.0;
};
bool predictByRegression(UiHooks& ui, const Matrix& x, const Matrix& y,
                         const std::vector<double>& xTarget, double tolerance,
                         RegressionPrediction& result);

}  // namespace talvex
