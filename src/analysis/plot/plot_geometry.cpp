/*
 * Computes the two outlines the scatter figures draw around a group of points in data coordinates.
 * The convex hull is Andrew's monotone chain over the points sorted by x, then y. The 95% ellipse
 * is a circle of radius sqrt(kChiSquare2At95) mapped through the Cholesky factor of the sample
 * covariance and moved to the mean.
 */
#include "analysis/plot/plot_geometry.h"

#include <algorithm>
#include <cmath>

namespace talvex {
namespace {

// Twice the signed area of triangle o, a, b: positive for an anticlockwise turn, zero when the
// three are collinear. For example, o (0,0), a (1,0), b (0,1) gives 1.
double cross(PlanePoint o, PlanePoint a, PlanePoint b) {
  return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

}  // namespace

std::vector<PlanePoint> convexHull(std::vector<PlanePoint> points) {
  std::sort(points.begin(), points.end(),
            [](PlanePoint a, PlanePoint b) { return a.x != b.x ? a.x < b.x : a.y < b.y; });
  // Equal points sit next to each other after the sort, so unique removes every repeat. Without
  // this, a repeated point could give a hull edge of zero length.
  points.erase(std::unique(points.begin(), points.end(),
                           [](PlanePoint a, PlanePoint b) { return a.x == b.x && a.y == b.y; }),
               points.end());
  if (points.size() < 3) return points;
  // There is room for both chains; k counts the points kept so far.
  std::vector<PlanePoint> hull(2 * points.size());
  std::size_t k = 0;
  for (const PlanePoint& p : points) {
    while (k >= 2 && cross(hull[k - 2], hull[k - 1], p) <= 0) --k;
    hull[k++] = p;
  }
  // This builds the upper chain from right to left. `lower` stops it from popping points of the
  // finished lower chain, and the `<= 0` test drops collinear points.
  for (std::size_t i = points.size() - 1, lower = k + 1; i-- > 0;) {
    while (k >= lower && cross(hull[k - 2], hull[k - 1], points[i]) <= 0) --k;
    hull[k++] = points[i];
  }
  // The upper chain ends on the first point again, so that last entry is cut off.
  hull.resize(k - 1);
  return hull;
}

std::optional<std::vector<PlanePoint>> confidenceEllipse(const std::vector<PlanePoint>& points,
                                                         int segments, EllipseOf of) {
  const std::size_t n = points.size();
  if (n < 3 || segments < 3) return std::nullopt;
  double mx = 0.0, my = 0.0;
  for (const PlanePoint& p : points) {
    mx += p.x;
    my += p.y;
  }
  mx /= static_cast<double>(n);
  my /= static_cast<double>(n);
  double sxx = 0.0, syy = 0.0, sxy = 0.0;
  for (const PlanePoint& p : points) {
    sxx += (p.x - mx) * (p.x - mx);
    syy += (p.y - my) * (p.y - my);
    sxy += (p.x - mx) * (p.y - my);
  }
  // With kMean the covariance is divided by n as well, giving the covariance of the mean. For n =
  // 4 the divisor is 3 * 4 = 12 instead of 3.
  const double divisor =
      static_cast<double>(n - 1) * (of == EllipseOf::kMean ? static_cast<double>(n) : 1.0);
  sxx /= divisor;
  syy /= divisor;
  sxy /= divisor;
  const double det = sxx * syy - sxy * sxy;
  // This rejects a zero or NaN x variance and a determinant that is negligible next to sxx * syy
  // (points nearly on a line). In those cases the square roots below would fail or blow up.
  if (!(sxx > 0.0) || !(det > 1e-14 * sxx * syy)) return std::nullopt;
  // Cholesky factor L of the covariance: the ellipse is mean + r L (cos t, sin t).
  const double l11 = std::sqrt(sxx);
  const double l21 = sxy / l11;
  const double l22 = std::sqrt(det / sxx);
  const double r = std::sqrt(kChiSquare2At95);
  std::vector<PlanePoint> ellipse;
  const double pi = std::acos(-1.0);
  for (int i = 0; i < segments; ++i) {
    double t = 2.0 * pi * i / segments;
    double c = std::cos(t), s = std::sin(t);
    ellipse.push_back({mx + r * l11 * c, my + r * (l21 * c + l22 * s)});
  }
  return ellipse;
}

}  // namespace talvex
