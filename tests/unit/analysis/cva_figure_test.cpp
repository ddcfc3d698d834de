#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "analysis/plot/plot_geometry.h"

namespace talvex {
namespace {

// The points (+-2, 0), (0, +-1) have variances 8/3 and 2/3 (divisor n - 1): the 95% ellipse of
// the points has half-axes sqrt(5.9915 * 8/3) and sqrt(5.9915 * 2/3) about their mean (0, 0);
// the ellipse of the mean's confidence, the covariance divided by n = 4, half of each.
TEST(CvaFigure, TheMeansEllipseIsThePointsEllipseShrunkByTheRootOfN) {
  const std::vector<PlanePoint> points = {{-2, 0}, {2, 0}, {0, -1}, {0, 1}};
  for (EllipseOf of : {EllipseOf::kPoints, EllipseOf::kMean}) {
    const auto ellipse = confidenceEllipse(points, 360, of);
    ASSERT_TRUE(ellipse.has_value());
    double x = 0.0, y = 0.0;
    for (const PlanePoint& p : *ellipse) {
      x = std::max(x, std::fabs(p.x));
      y = std::max(y, std::fabs(p.y));
    }
    const double shrink = of == EllipseOf::kMean ? 2.0 : 1.0;
    EXPECT_NEAR(x, std::sqrt(kChiSquare2At95 * 8.0 / 3.0) / shrink, 1e-12);
    EXPECT_NEAR(y, std::sqrt(kChiSquare2At95 * 2.0 / 3.0) / shrink, 1e-12);
  }
}

}  // namespace
}  // namespace talvex
