#include "analysis/superimposition/sliding_fit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "numeric/bending_energy.h"

namespace talvex {
namespace {

// A configuration of 4 landmarks and an open curve of 7 points (its 5 interior points slide),
// in d dimensions; the third coordinate, when there is one, bends the curve out of the plane.
std::vector<double> baseShape(int d) {
  std::vector<double> shape;
  auto add = [&](double x, double y, double z) {
    shape.push_back(x);
    shape.push_back(y);
    if (d == 3) shape.push_back(z);
  };
  add(0, 0, 0.1);
  add(4, 0.2, -0.2);
  add(4.2, 3, 0.3);
  add(-0.3, 2.8, 0);
  for (int i = 0; i < 7; ++i) {
    const double a = 3.14159 * i / 6;
    add(2 + 1.2 * std::cos(a), 1.4 + 0.8 * std::sin(a), 0.2 * std::sin(2 * a));
  }
  return shape;
}

SemilandmarkLayout baseLayout() {
  SemilandmarkLayout layout;
  layout.landmarks = 4;
  layout.curves.push_back({0, 7, false});
  return layout;
}

std::vector<double> perturbed(const std::vector<double>& shape, unsigned seed, double sd) {
  std::mt19937 generator(seed);
  std::normal_distribution<double> noise(0.0, sd);
  std::vector<double> out = shape;
  for (double& v : out) v += noise(generator);
  return out;
}

double squaredDistance(const std::vector<double>& a, const std::vector<double>& b) {
  double sum = 0.0;
  for (std::size_t i = 0; i < a.size(); ++i) sum += (a[i] - b[i]) * (a[i] - b[i]);
  return sum;
}

// One slide, both criteria, 2-D and 3-D: every slider moves along the tangent it was given
// (the line through it parallel to its neighbours' difference, taken before the move), the
// landmarks and curve ends stay, and the slide never raises the criterion it minimizes.
TEST(SlidingFit, SlideStaysOnTangentsAndNeverRaisesItsCriterion) {
  const std::vector<Slider> sliders = slidersOf(baseLayout());
  ASSERT_EQ(sliders.size(), 5u);
  for (int d : {2, 3}) {
    const int p = 11;
    const std::vector<double> mean = baseShape(d);
    std::vector<double> energy;
    ASSERT_TRUE(bendingEnergyMatrix(mean.data(), p, d, energy));
    for (SemilandmarkSliding criterion :
         {SemilandmarkSliding::kBending, SemilandmarkSliding::kProcD}) {
      for (unsigned seed = 1; seed <= 5; ++seed) {
        const std::vector<double> before = perturbed(mean, seed, 0.15);
        std::vector<double> after = before;
        ASSERT_TRUE(slideShape(after, mean, p, d, sliders, criterion, energy));
        std::vector<bool> slides(p, false);
        for (const Slider& s : sliders) {
          slides[s.point] = true;
          double tangent[3] = {};
          double move[3] = {};
          for (int c = 0; c < d; ++c) {
            tangent[c] = before[s.after * d + c] - before[s.before * d + c];
            move[c] = after[s.point * d + c] - before[s.point * d + c];
          }
          // The move is parallel to the tangent: their cross product vanishes.
          const double cx = tangent[1] * move[2] - tangent[2] * move[1];
          const double cy = tangent[2] * move[0] - tangent[0] * move[2];
          const double cz = tangent[0] * move[1] - tangent[1] * move[0];
          EXPECT_NEAR(std::hypot(cx, cy, cz), 0.0, 1e-12);
        }
        for (int i = 0; i < p; ++i) {
          for (int c = 0; !slides[i] && c < d; ++c) EXPECT_EQ(after[i * d + c], before[i * d + c]);
        }
        if (criterion == SemilandmarkSliding::kBending) {
          EXPECT_LE(bendingEnergy(energy, after, p, d), bendingEnergy(energy, before, p, d));
        } else {
          EXPECT_LE(squaredDistance(after, mean), squaredDistance(before, mean));
        }
        // The slide reaches the minimum along the tangents: the criterion's gradient along
        // each one vanishes (for the distance, the residual to the mean is orthogonal to it).
        for (const Slider& s : sliders) {
          double u[3] = {};
          double length = 0.0;
          for (int c = 0; c < d; ++c) {
            u[c] = before[s.after * d + c] - before[s.before * d + c];
            length += u[c] * u[c];
          }
          double gradient = 0.0;
          for (int c = 0; c < d; ++c) {
            double g = 0.0;
            if (criterion == SemilandmarkSliding::kBending) {
              for (int q = 0; q < p; ++q) g += energy[s.point * p + q] * after[q * d + c];
            } else {
              g = after[s.point * d + c] - mean[s.point * d + c];
            }
            gradient += u[c] / std::sqrt(length) * g;
          }
          EXPECT_NEAR(gradient, 0.0, 1e-9) << "slider " << s.point;
        }
      }
    }
  }
}

// An affine image of the reference bends nothing: it is already at the bending-energy optimum
// and its points do not move; nor does the reference itself by either criterion.
TEST(SlidingFit, ConfigurationAtTheOptimumDoesNotMove) {
  const std::vector<Slider> sliders = slidersOf(baseLayout());
  for (int d : {2, 3}) {
    const int p = 11;
    const std::vector<double> mean = baseShape(d);
    std::vector<double> energy;
    ASSERT_TRUE(bendingEnergyMatrix(mean.data(), p, d, energy));
    std::vector<double> affine(mean.size());
    for (int i = 0; i < p; ++i) {
      for (int c = 0; c < d; ++c) {
        double v = 0.3 * (c + 1);
        for (int j = 0; j < d; ++j) v += mean[i * d + j] * (c == j ? 1.4 : 0.25 * (j - c));
        affine[i * d + c] = v;
      }
    }
    EXPECT_NEAR(bendingEnergy(energy, affine, p, d), 0.0, 1e-10);
    std::vector<double> slid = affine;
    ASSERT_TRUE(slideShape(slid, mean, p, d, sliders, SemilandmarkSliding::kBending, energy));
    for (std::size_t v = 0; v < slid.size(); ++v) EXPECT_NEAR(slid[v], affine[v], 1e-10);
    for (SemilandmarkSliding criterion :
         {SemilandmarkSliding::kBending, SemilandmarkSliding::kProcD}) {
      std::vector<double> same = mean;
      ASSERT_TRUE(slideShape(same, mean, p, d, sliders, criterion, energy));
      for (std::size_t v = 0; v < same.size(); ++v) EXPECT_NEAR(same[v], mean[v], 1e-10);
    }
  }
}

// The whole fit, 2-D and 3-D, both criteria: the fitted shapes are centred at unit centroid
// size, and they do not depend on where the objects lay, how large they were, how they were
// turned (beyond the turn of the first object, whose frame the fit keeps) or how many threads
// fitted them.
TEST(SlidingFit, FitIsUnitSizeAndIndependentOfPositionSizeAndThreads) {
  const std::vector<Slider> sliders = slidersOf(baseLayout());
  for (int d : {2, 3}) {
    const int p = 11;
    for (SemilandmarkSliding criterion :
         {SemilandmarkSliding::kBending, SemilandmarkSliding::kProcD}) {
      std::vector<std::vector<double>> shapes;
      std::vector<std::vector<double>> moved;
      for (unsigned seed = 1; seed <= 8; ++seed) {
        shapes.push_back(perturbed(baseShape(d), seed, 0.1));
        // The same object a quarter turn round, three times as large, elsewhere.
        std::vector<double> m = shapes.back();
        for (int i = 0; i < p; ++i) {
          const double x = m[i * d];
          const double y = m[i * d + 1];
          m[i * d] = -3.0 * y + 7.0;
          m[i * d + 1] = 3.0 * x - 2.0;
          if (d == 3) m[i * d + 2] = 3.0 * m[i * d + 2] + 1.0;
        }
        moved.push_back(m);
      }
      SlidingOptions options;
      options.criterion = criterion;
      options.critical = 0.0;
      options.maxSlides = 6;
      options.threads = 1;
      SlidingOutcome outcome;
      ASSERT_TRUE(slidingProcrustes(shapes, p, d, sliders, options, outcome));
      EXPECT_EQ(outcome.iterations, 6);
      options.threads = 3;
      SlidingOutcome other;
      ASSERT_TRUE(slidingProcrustes(moved, p, d, sliders, options, other));
      for (std::size_t k = 0; k < shapes.size(); ++k) {
        const auto& s = shapes[k];
        double size = 0.0;
        for (int c = 0; c < d; ++c) {
          double centre = 0.0;
          for (int i = 0; i < p; ++i) centre += s[i * d + c];
          EXPECT_NEAR(centre, 0.0, 1e-12);
        }
        for (double v : s) size += v * v;
        EXPECT_NEAR(size, 1.0, 1e-12);
        // The fit ends in the frame of the first object, so the moved objects come out turned
        // the same quarter turn.
        for (int i = 0; i < p; ++i) {
          EXPECT_NEAR(moved[k][i * d], -s[i * d + 1], 1e-10);
          EXPECT_NEAR(moved[k][i * d + 1], s[i * d], 1e-10);
          if (d == 3) {
            EXPECT_NEAR(moved[k][i * d + 2], s[i * d + 2], 1e-10);
          }
        }
      }
    }
  }
}

// A closed curve of n distinct points: every point slides, its neighbours taken around.
TEST(SlidingFit, ClosedCurvesSlideEveryPointAroundTheCurve) {
  SemilandmarkLayout layout;
  layout.landmarks = 2;
  layout.curves.push_back({0, 4, true});
  layout.curves.push_back({1, 3, false});
  const std::vector<Slider> sliders = slidersOf(layout);
  const std::vector<Slider> expected = {{2, 5, 3}, {3, 2, 4}, {4, 3, 5}, {5, 4, 2}, {7, 6, 8}};
  ASSERT_EQ(sliders.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(sliders[i].point, expected[i].point);
    EXPECT_EQ(sliders[i].before, expected[i].before);
    EXPECT_EQ(sliders[i].after, expected[i].after);
  }
}

// Coincident points leave the spline undetermined: refused, not a matrix of huge numbers.
TEST(SlidingFit, BendingEnergyOfCoincidentPointsIsRefused) {
  const std::vector<double> points = {0, 0, 1, 0, 1, 1, 0, 1, 1, 0};
  std::vector<double> energy;
  EXPECT_FALSE(bendingEnergyMatrix(points.data(), 5, 2, energy));
  const std::vector<double> line = {0, 0, 1, 1, 2, 2, 3, 3};
  EXPECT_FALSE(bendingEnergyMatrix(line.data(), 4, 2, energy));
}

// The tangent projection at a unit mean m: each projected shape x' lies in the tangent plane
// (x' . m = 1, the mean itself stays), differs from x only along m, and shapes already in the
// plane stay where they are.
TEST(SlidingFit, TangentProjectionIsOrthogonalOntoThePlaneAtTheMean) {
  std::vector<double> mean = baseShape(2);
  double norm = 0.0;
  for (double v : mean) norm += v * v;
  for (double& v : mean) v /= std::sqrt(norm);
  std::vector<std::vector<double>> shapes = {mean, perturbed(mean, 3, 0.05),
                                             perturbed(mean, 4, 0.05)};
  for (std::size_t k = 1; k < shapes.size(); ++k) {
    double size = 0.0;
    for (double v : shapes[k]) size += v * v;
    for (double& v : shapes[k]) v /= std::sqrt(size);
  }
  const std::vector<std::vector<double>> before = shapes;
  projectToTangentSpace(shapes, mean);
  for (std::size_t k = 0; k < shapes.size(); ++k) {
    double along = 0.0;
    for (std::size_t v = 0; v < mean.size(); ++v) along += shapes[k][v] * mean[v];
    EXPECT_NEAR(along, 1.0, 1e-14);
    // x' - x is a multiple of m.
    double factor = 0.0;
    for (std::size_t v = 0; v < mean.size(); ++v) factor += (shapes[k][v] - before[k][v]) * mean[v];
    for (std::size_t v = 0; v < mean.size(); ++v) {
      EXPECT_NEAR(shapes[k][v] - before[k][v], factor * mean[v], 1e-14);
    }
  }
  for (std::size_t v = 0; v < mean.size(); ++v) EXPECT_NEAR(shapes[0][v], mean[v], 1e-15);
  std::vector<std::vector<double>> again = shapes;
  projectToTangentSpace(again, mean);
  for (std::size_t k = 0; k < shapes.size(); ++k) {
    for (std::size_t v = 0; v < mean.size(); ++v) EXPECT_NEAR(again[k][v], shapes[k][v], 1e-15);
  }
}

}  // namespace
}  // namespace talvex
