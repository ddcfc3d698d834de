#pragma once

#include <optional>
#include <vector>

namespace talvex {

struct PlanePoint {
  double x = 0.0;
  double y = 0.0;
};

// The convex hull, anticlockwise from the lowest-leftmost point; collinear points on its edges
// are left out. Fewer than three distinct points give those points.
std::vector<PlanePoint> convexHull(std::vector<PlanePoint> points);

// What a 95% ellipse covers: the sample's points, or (its covariance divided by n) the mean.
enum class EllipseOf { kPoints, kMean };

// The 95% ellipse of a bivariate normal sample (mean and covariance with divisor n - 1) as
// `segments` points; absent for fewer than three points or a covariance that is not positive
// definite.
std::optional<std::vector<PlanePoint>> confidenceEllipse(const std::vector<PlanePoint>& points,
                                                         int segments,
                                                         EllipseOf of = EllipseOf::kPoints);
// The chi-square quantile with 2 degrees of freedom at 0.95: -2 ln 0.05.
inline constexpr double kChiSquare2At95 = 5.991464547107979;

}  // namespace talvex
