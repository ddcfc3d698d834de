#include "analysis/pca/pca_computation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "support/recording_front_end.h"

namespace talvex {
namespace {

using testing::TestContext;

double at(const std::vector<double>& m, int p, int i, int a) {
  return m[static_cast<std::size_t>(i * p + a)];
}

// rows[i] = mean + a[i] u + b[i] w for orthonormal u, w and centred, uncorrelated a, b: two
// components with the variances of a and b, whatever the shape of the matrix.
std::vector<double> twoDirections(int n, int p, const std::vector<double>& a,
                                  const std::vector<double>& b, std::vector<double>& u,
                                  std::vector<double>& w) {
  u.assign(static_cast<std::size_t>(p), 0.0);
  w.assign(static_cast<std::size_t>(p), 0.0);
  // u spreads over every variable, w over the first two with opposite signs: orthogonal.
  for (int k = 0; k < p; ++k) u[static_cast<std::size_t>(k)] = 1.0 / std::sqrt(double(p));
  w[0] = 1.0 / std::sqrt(2.0);
  w[1] = -1.0 / std::sqrt(2.0);
  std::vector<double> m(static_cast<std::size_t>(n * p));
  for (int i = 0; i < n; ++i) {
    for (int k = 0; k < p; ++k) {
      m[static_cast<std::size_t>(i * p + k)] =
          10.0 + k + a[static_cast<std::size_t>(i)] * u[k] + b[static_cast<std::size_t>(i)] * w[k];
    }
  }
  return m;
}

double variance(const std::vector<double>& v) {
  double mean = 0.0;
  for (double x : v) mean += x;
  mean /= static_cast<double>(v.size());
  double s = 0.0;
  for (double x : v) s += (x - mean) * (x - mean);
  return s / static_cast<double>(v.size() - 1);
}

// Both shapes of the data matrix (more objects than variables and fewer) go through different
// cross-product matrices; both must give the closed form.
TEST(PcaComputation, TwoKnownDirectionsGiveTheirVariancesVectorsAndScores) {
  struct Case {
    int n, p;
  };
  for (Case c : {Case{6, 4}, Case{6, 15}}) {
    SCOPED_TRACE("n " + std::to_string(c.n) + ", p " + std::to_string(c.p));
    const std::vector<double> a = {-3, -1, 0, 1, 1, 2};     // mean 0, variance 16/5
    const std::vector<double> b = {0, 0, 0, 0.5, -0.5, 0};  // mean 0, variance 0.1, a'b = 0
    std::vector<double> u, w;
    std::vector<double> m = twoDirections(c.n, c.p, a, b, u, w);
    TestContext t;
    PcaResult r;
    ASSERT_EQ(computePca(m, c.n, c.p, r), PcaStatus::kOk);
    ASSERT_EQ(r.components(), 2);
    EXPECT_NEAR(r.eigenvalues[0], variance(a), 1e-12);
    EXPECT_NEAR(r.eigenvalues[1], variance(b), 1e-12);
    EXPECT_NEAR(r.totalVariance, variance(a) + variance(b), 1e-12);
    for (int j = 0; j < 2; ++j) {
      const std::vector<double>& truth = j == 0 ? u : w;
      const std::vector<double>& along = j == 0 ? a : b;
      // Up to sign: the vector's largest entry is positive by convention.
      double sign = 0.0;
      for (int k = 0; k < c.p; ++k) sign += r.vector(j)[k] * truth[static_cast<std::size_t>(k)];
      EXPECT_NEAR(std::fabs(sign), 1.0, 1e-12);
      sign = sign > 0 ? 1.0 : -1.0;
      for (int k = 0; k < c.p; ++k) {
        EXPECT_NEAR(r.vector(j)[k], sign * truth[static_cast<std::size_t>(k)], 1e-12);
      }
      for (int i = 0; i < c.n; ++i) {
        EXPECT_NEAR(r.score(i, j), sign * along[static_cast<std::size_t>(i)], 1e-12);
      }
    }
  }
}

TEST(PcaComputation, IsotropicDataShareTheVarianceEqually) {
  // Rows +-2 e_k: every variable has variance 8/5 and no two covary.
  const int p = 3, n = 6;
  std::vector<double> m(static_cast<std::size_t>(n * p), 0.0);
  for (int k = 0; k < p; ++k) {
    m[static_cast<std::size_t>((2 * k) * p + k)] = 2.0;
    m[static_cast<std::size_t>((2 * k + 1) * p + k)] = -2.0;
  }
  TestContext t;
  PcaResult r;
  ASSERT_EQ(computePca(m, n, p, r), PcaStatus::kOk);
  ASSERT_EQ(r.components(), 3);
  for (double value : r.eigenvalues) EXPECT_NEAR(value, 8.0 / 5.0, 1e-12);
  // Any orthonormal basis will do; it must be one.
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j) {
      double s = 0.0;
      for (int k = 0; k < p; ++k) s += r.vector(i)[k] * r.vector(j)[k];
      EXPECT_NEAR(s, i == j ? 1.0 : 0.0, 1e-12);
    }
  }
}

TEST(PcaComputation, AllComponentsRebuildEveryObjectAndScoresAreUncorrelated) {
  const int n = 30, p = 8;
  std::vector<double> m(static_cast<std::size_t>(n * p));
  unsigned state = 12345;
  for (double& x : m) {
    state = state * 1103515245u + 12345u;
    x = static_cast<double>((state >> 8) % 10000) / 1000.0;
  }
  TestContext t;
  PcaResult r;
  ASSERT_EQ(computePca(m, n, p, r), PcaStatus::kOk);
  ASSERT_EQ(r.components(), p);
  double sum = 0.0;
  for (double value : r.eigenvalues) sum += value;
  EXPECT_NEAR(sum, r.totalVariance, 1e-12 * r.totalVariance);
  for (int j = 1; j < p; ++j) EXPECT_GE(r.eigenvalues[j - 1], r.eigenvalues[j]);
  for (int i = 0; i < n; ++i) {
    std::vector<double> weights;
    for (int j = 0; j < p; ++j) weights.push_back(r.score(i, j));
    std::vector<double> rebuilt = r.pointAt(weights);
    for (int a = 0; a < p; ++a) EXPECT_NEAR(rebuilt[a], at(m, p, i, a), 1e-12);
  }
  for (int j = 0; j < p; ++j) {
    for (int k = j + 1; k < p; ++k) {
      double s = 0.0;
      for (int i = 0; i < n; ++i) s += r.score(i, j) * r.score(i, k);
      EXPECT_NEAR(s / (n - 1), 0.0, 1e-12 * r.eigenvalues[0]);
    }
  }
}

TEST(PcaComputation, RefusesWhatHasNoComponents) {
  TestContext t;
  PcaResult r;
  const std::vector<double> one = {1.0, 2.0};
  EXPECT_EQ(computePca(one, 1, 2, r), PcaStatus::kTooFewObjects);
  const std::vector<double> same = {1.0, 2.0, 1.0, 2.0};
  EXPECT_EQ(computePca(same, 2, 2, r), PcaStatus::kNoVariance);
  const std::vector<double> bad = {1.0, std::numeric_limits<double>::quiet_NaN(), 3.0, 2.0};
  EXPECT_EQ(computePca(bad, 2, 2, r), PcaStatus::kNotFinite);
  EXPECT_EQ(r.components(), 0);
}

}  // namespace
}  // namespace talvex
