#pragma once

#include <vector>

#include "numeric/matrix.h"

namespace talvex {

class UiHooks;

// The thin-plate spline that takes n source landmarks exactly onto n target landmarks and is
// otherwise as smooth as possible: an affine part plus a weighted sum of the kernel
// U(r) = r^2 ln(r^2) (dimensions below 3) or U(r) = r (3 and more) of the distances to the
// source landmarks.
class ThinPlateSpline {
 public:
  enum class Fit { kOk, kTooFewPoints, kSingular, kFailed };

  // source and target hold n landmarks of d coordinates each, row by row. kTooFewPoints when
  // n <= d; kSingular when the landmarks do not determine the spline (collinear or coplanar
  // sources, coincident ones). Numerical failures are reported through `ui`.
  Fit fit(UiHooks& ui, const std::vector<double>& source, const std::vector<double>& target, int n,
          int d);

  // The image of the point x (d values) into out (d values).
  void map(const double* x, double* out) const;

 private:
  double kernel(double squaredDistance) const;

  int n_ = 0;
  int d_ = 0;
  // The source landmarks moved to their centroid and scaled to unit root-mean-square distance:
  // the interpolant does not depend on the source frame, and its system is then well scaled.
  std::vector<double> centre_;
  double unit_ = 1.0;
  std::vector<double> source_;
  Matrix w_;  // d x (n + d + 1): kernel weights, then the constant, then the linear terms
};

}  // namespace talvex
