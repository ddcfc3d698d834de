#include "analysis/plot/plot_geometry.h"

#include <algorithm>
#include <cmath>

namespace talvex {
namespace {

double cross(PlanePoint o, PlanePoint a, PlanePoint b) {
  return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

double kernel(double r2) {
  return r2 > 0.0 ? r2 * std::log(r2) : 0.0;
}

// Solves a x = b (n x n, row by row) by Gaussian elimination with partial pivoting; false
// when a pivot vanishes against the matrix's scale.
bool solve(std::vector<double> a, std::vector<double>& b1, std::vector<double>& b2, std::size_t n) {
  double scale = 0.0;
  for (double v : a) scale = std::max(scale, std::fabs(v));
  if (!(scale > 0.0)) return false;
  for (std::size_t c = 0; c < n; ++c) {
    std::size_t pivot = c;
    for (std::size_t r = c + 1; r < n; ++r) {
      if (std::fabs(a[r * n + c]) > std::fabs(a[pivot * n + c])) pivot = r;
    }
    if (!(std::fabs(a[pivot * n + c]) > 1e-12 * scale)) return false;
    if (pivot != c) {
      for (std::size_t k = 0; k < n; ++k) std::swap(a[c * n + k], a[pivot * n + k]);
      std::swap(b1[c], b1[pivot]);
      std::swap(b2[c], b2[pivot]);
    }
    for (std::size_t r = c + 1; r < n; ++r) {
      double f = a[r * n + c] / a[c * n + c];
      if (f == 0.0) continue;
      for (std::size_t k = c; k < n; ++k) a[r * n + k] -= f * a[c * n + k];
      b1[r] -= f * b1[c];
      b2[r] -= f * b2[c];
    }
  }
  for (std::size_t c = n; c-- > 0;) {
    for (std::size_t k = c + 1; k < n; ++k) {
      b1[c] -= a[c * n + k] * b1[k];
      b2[c] -= a[c * n + k] * b2[k];
    }
    b1[c] /= a[c * n + c];
    b2[c] /= a[c * n + c];
  }
  return true;
}

}  // namespace

std::vector<PlanePoint> convexHull(std::vector<PlanePoint> points) {
  std::sort(points.begin(), points.end(),
            [](PlanePoint a, PlanePoint b) { return a.x != b.x ? a.x < b.x : a.y < b.y; });
  points.erase(std::unique(points.begin(), points.end(),
                           [](PlanePoint a, PlanePoint b) { return a.x == b.x && a.y == b.y; }),
               points.end());
  if (points.size() < 3) return points;
  std::vector<PlanePoint> hull(2 * points.size());
  std::size_t k = 0;
  for (const PlanePoint& p : points) {
    while (k >= 2 && cross(hull[k - 2], hull[k - 1], p) <= 0) --k;
    hull[k++] = p;
  }
  for (std::size_t i = points.size() - 1, lower = k + 1; i-- > 0;) {
    while (k >= lower && cross(hull[k - 2], hull[k - 1], points[i]) <= 0) --k;
    hull[k++] = points[i];
  }
  hull.resize(k - 1);
  return hull;
}

std::optional<std::vector<PlanePoint>> confidenceEllipse(const std::vector<PlanePoint>& points,
                                                         int segments) {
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
  const double divisor = static_cast<double>(n - 1);
  sxx /= divisor;
  syy /= divisor;
  sxy /= divisor;
  const double det = sxx * syy - sxy * sxy;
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

bool PlaneSpline::fit(const std::vector<PlanePoint>& source,
                      const std::vector<PlanePoint>& target) {
  const std::size_t k = source.size();
  if (k < 3 || target.size() != k) return false;
  const std::size_t n = k + 3;
  std::vector<double> a(n * n, 0.0);
  for (std::size_t i = 0; i < k; ++i) {
    for (std::size_t j = 0; j < k; ++j) {
      double dx = source[i].x - source[j].x, dy = source[i].y - source[j].y;
      a[i * n + j] = kernel(dx * dx + dy * dy);
    }
    const double row[3] = {1.0, source[i].x, source[i].y};
    for (std::size_t c = 0; c < 3; ++c) {
      a[i * n + k + c] = row[c];
      a[(k + c) * n + i] = row[c];
    }
  }
  wx_.assign(n, 0.0);
  wy_.assign(n, 0.0);
  for (std::size_t i = 0; i < k; ++i) {
    wx_[i] = target[i].x;
    wy_[i] = target[i].y;
  }
  if (!solve(std::move(a), wx_, wy_, n)) return false;
  source_ = source;
  return true;
}

PlanePoint PlaneSpline::map(PlanePoint p) const {
  const std::size_t k = source_.size();
  PlanePoint out{wx_[k] + wx_[k + 1] * p.x + wx_[k + 2] * p.y,
                 wy_[k] + wy_[k + 1] * p.x + wy_[k + 2] * p.y};
  for (std::size_t i = 0; i < k; ++i) {
    double dx = p.x - source_[i].x, dy = p.y - source_[i].y;
    double u = kernel(dx * dx + dy * dy);
    out.x += wx_[i] * u;
    out.y += wy_[i] * u;
  }
  return out;
}

}  // namespace talvex
