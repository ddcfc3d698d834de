#include "analysis/cva/cva_computation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include "numeric/distributions.h"
#include "support/recording_front_end.h"

namespace talvex {
namespace {

using testing::TestContext;

CvaInput inputOf(int variables, const std::vector<std::vector<double>>& rows,
                 const std::vector<int>& groups) {
  CvaInput input;
  input.objects = static_cast<int>(rows.size());
  input.variables = variables;
  input.group = groups;
  for (int g : groups) input.groups = std::max(input.groups, g + 1);
  for (const auto& row : rows) input.values.insert(input.values.end(), row.begin(), row.end());
  return input;
}

// Groups of the given sizes of normal deviates; group g is shifted by `shift` * g along the
// first variable.
CvaInput randomInput(const std::vector<int>& sizes, int variables, double shift, unsigned seed) {
  std::mt19937 stream(seed);
  std::normal_distribution<double> normal;
  std::vector<std::vector<double>> rows;
  std::vector<int> groups;
  for (std::size_t g = 0; g < sizes.size(); ++g) {
    for (int k = 0; k < sizes[g]; ++k) {
      std::vector<double> row(static_cast<std::size_t>(variables));
      for (double& v : row) v = normal(stream);
      row[0] += shift * static_cast<double>(g);
      rows.push_back(row);
      groups.push_back(static_cast<int>(g));
    }
  }
  return inputOf(variables, rows, groups);
}

// x' S^-1 x for a small symmetric positive definite S, by Gaussian elimination: a solver that
// shares nothing with the analysis.
double quadraticForm(std::vector<std::vector<double>> s, std::vector<double> x) {
  const std::size_t q = x.size();
  std::vector<double> b = x;
  for (std::size_t c = 0; c < q; ++c) {
    for (std::size_t r = c + 1; r < q; ++r) {
      const double f = s[r][c] / s[c][c];
      for (std::size_t k = c; k < q; ++k) s[r][k] -= f * s[c][k];
      b[r] -= f * b[c];
    }
  }
  std::vector<double> y(q);
  for (std::size_t r = q; r-- > 0;) {
    double v = b[r];
    for (std::size_t k = r + 1; k < q; ++k) v -= s[r][k] * y[k];
    y[r] = v / s[r][r];
  }
  double result = 0.0;
  for (std::size_t k = 0; k < q; ++k) result += x[k] * y[k];
  return result;
}

TEST(Cva, TwoGroupsApartAlongOneDirection) {
  // Both groups have the deviations (+-1, 0) and (0, +-2) about means (0, 0) and (3, 0): the
  // pooled covariance is diag(2/3, 8/3), so D = 3 / sqrt(2/3), the eigenvalue
  // n1 n2 / n D^2 = 27 and Hotelling's T^2 is 27 too.
  const std::vector<std::vector<double>> deviations = {{1, 0}, {-1, 0}, {0, 2}, {0, -2}};
  std::vector<std::vector<double>> rows;
  std::vector<int> groups;
  for (int g = 0; g < 2; ++g) {
    for (const auto& d : deviations) {
      rows.push_back({3.0 * g + d[0], d[1]});
      groups.push_back(g);
    }
  }
  const CvaInput input = inputOf(2, rows, groups);
  CvaFit fit;
  ASSERT_EQ(fitCva(input, 1e-9, fit), CvaStatus::kOk);
  const double d = 3.0 / std::sqrt(2.0 / 3.0);
  ASSERT_EQ(fit.axes(), 1);
  EXPECT_NEAR(fit.eigenvalues[0], 27.0, 1e-12);
  EXPECT_NEAR(fit.mahalanobis[1], d, 1e-12);
  // The axis is the first variable in units of its within-group SD, the first group negative.
  EXPECT_NEAR(fit.coefficient(0, 0), 1.0 / std::sqrt(2.0 / 3.0), 1e-12);
  EXPECT_NEAR(fit.coefficient(1, 0), 0.0, 1e-12);
  EXPECT_NEAR(fit.score(0, 0), (1.0 - 1.5) / std::sqrt(2.0 / 3.0), 1e-12);
  EXPECT_NEAR(fit.score(4, 0), (4.0 - 1.5) / std::sqrt(2.0 / 3.0), 1e-12);
  const std::vector<double> a = discriminantCoefficients(fit);
  EXPECT_NEAR(a[0], -4.5, 1e-12);
  EXPECT_NEAR(a[1], 0.0, 1e-12);

  const HotellingTest t = hotellingTest(fit.mahalanobis[1], 4, 4, 2);
  EXPECT_NEAR(t.t2, 27.0, 1e-11);
  EXPECT_NEAR(t.f, 11.25, 1e-11);
  EXPECT_EQ(t.df1, 2);
  EXPECT_EQ(t.df2, 5);
  EXPECT_NEAR(t.p, 0.01409591513094945, 1e-14);  // R: pf(11.25, 2, 5, lower.tail = FALSE)
}

TEST(Cva, CopiesShiftedByKnownMahalanobisDistances) {
  // Three copies of one cloud, shifted: the pooled covariance is the cloud's own (divisor
  // m - 1), so D between two copies is sqrt(s' S^-1 s) for their shift s.
  const std::vector<std::vector<double>> cloud = {
      {0.3, 1.1}, {-1.2, 0.4}, {0.9, -0.7}, {0.2, -1.3}, {-0.2, 0.5}};
  const std::vector<std::vector<double>> shifts = {{0, 0}, {2, 1}, {-1, 3}};
  std::vector<std::vector<double>> rows;
  std::vector<int> groups;
  for (int g = 0; g < 3; ++g) {
    for (const auto& p : cloud) {
      rows.push_back({p[0] + shifts[g][0], p[1] + shifts[g][1]});
      groups.push_back(g);
    }
  }
  std::vector<std::vector<double>> s(2, std::vector<double>(2, 0.0));
  for (const auto& p : cloud) {
    for (int a = 0; a < 2; ++a) {
      for (int b = 0; b < 2; ++b) s[a][b] += (p[a] - 0.0) * (p[b] - 0.0);
    }
  }
  // The cloud's mean is (0, 0): the sums above are its scatter.
  for (auto& row : s) {
    for (double& v : row) v /= 4.0;
  }
  CvaFit fit;
  ASSERT_EQ(fitCva(inputOf(2, rows, groups), 1e-9, fit), CvaStatus::kOk);
  for (int g = 1; g < 3; ++g) {
    for (int h = 0; h < g; ++h) {
      const std::vector<double> shift = {shifts[g][0] - shifts[h][0], shifts[g][1] - shifts[h][1]};
      EXPECT_NEAR(fit.mahalanobis[static_cast<std::size_t>(g * 3 + h)],
                  std::sqrt(quadraticForm(s, shift)), 1e-12)
          << g << " " << h;
    }
  }
}

TEST(Cva, ScoresHaveUnitWithinVarianceAndTheEigenvaluesBetween) {
  const CvaInput input = randomInput({6, 8, 7, 9}, 5, 1.5, 11);
  CvaFit fit;
  ASSERT_EQ(fitCva(input, 1e-9, fit), CvaStatus::kOk);
  ASSERT_EQ(fit.axes(), 3);
  const int n = input.objects;
  const int k = fit.axes();
  std::vector<double> means(static_cast<std::size_t>(4 * k), 0.0),
      grand(static_cast<std::size_t>(k), 0.0);
  for (int i = 0; i < n; ++i) {
    for (int j = 0; j < k; ++j) {
      means[static_cast<std::size_t>(input.group[static_cast<std::size_t>(i)] * k + j)] +=
          fit.score(i, j) /
          fit.counts[static_cast<std::size_t>(input.group[static_cast<std::size_t>(i)])];
      grand[static_cast<std::size_t>(j)] += fit.score(i, j) / n;
    }
  }
  for (int a = 0; a < k; ++a) {
    EXPECT_NEAR(grand[static_cast<std::size_t>(a)], 0.0, 1e-12);
    for (int b = 0; b < k; ++b) {
      double within = 0.0, between = 0.0;
      for (int i = 0; i < n; ++i) {
        const int g = input.group[static_cast<std::size_t>(i)];
        within += (fit.score(i, a) - means[static_cast<std::size_t>(g * k + a)]) *
                  (fit.score(i, b) - means[static_cast<std::size_t>(g * k + b)]);
      }
      for (int g = 0; g < 4; ++g) {
        between += fit.counts[static_cast<std::size_t>(g)] *
                   means[static_cast<std::size_t>(g * k + a)] *
                   means[static_cast<std::size_t>(g * k + b)];
      }
      EXPECT_NEAR(within / (n - 4), a == b ? 1.0 : 0.0, 1e-10) << a << " " << b;
      EXPECT_NEAR(between / 3, a == b ? fit.eigenvalues[static_cast<std::size_t>(a)] : 0.0,
                  1e-9 * fit.eigenvalues[0])
          << a << " " << b;
    }
    // The first group's mean is never positive.
    EXPECT_LE(means[static_cast<std::size_t>(a)], 0.0);
  }
  EXPECT_GE(fit.eigenvalues[0], fit.eigenvalues[1]);
  EXPECT_GE(fit.eigenvalues[1], fit.eigenvalues[2]);
}

// Leave-one-out by brute force: the object taken out, the group means and the pooled
// covariance (divisor n - 1 - G) computed again from the rest, the object's squared
// distances and posteriors from them.
TEST(Cva, LeaveOneOutEqualsRefittingWithoutTheObject) {
  const CvaInput input = randomInput({4, 5, 6}, 3, 1.0, 5);
  const int n = input.objects;
  const int q = input.variables;
  const int groups = input.groups;
  CvaFit fit;
  ASSERT_EQ(fitCva(input, 1e-9, fit), CvaStatus::kOk);
  const std::vector<double> priors = {4.0 / 15, 5.0 / 15, 6.0 / 15};
  CvaClassification result;
  int failed = -1;
  ASSERT_TRUE(classifyObjects(input, fit, priors, result, failed));
  for (int out = 0; out < n; ++out) {
    std::vector<std::vector<double>> means(3, std::vector<double>(3, 0.0));
    std::vector<int> counts(3, 0);
    for (int i = 0; i < n; ++i) {
      if (i == out) continue;
      const int g = input.group[static_cast<std::size_t>(i)];
      ++counts[static_cast<std::size_t>(g)];
      for (int v = 0; v < q; ++v)
        means[static_cast<std::size_t>(g)][static_cast<std::size_t>(v)] += input.row(i)[v];
    }
    for (int g = 0; g < groups; ++g) {
      for (double& m : means[static_cast<std::size_t>(g)]) m /= counts[static_cast<std::size_t>(g)];
    }
    std::vector<std::vector<double>> w(3, std::vector<double>(3, 0.0));
    for (int i = 0; i < n; ++i) {
      if (i == out) continue;
      const auto& m = means[static_cast<std::size_t>(input.group[static_cast<std::size_t>(i)])];
      for (int a = 0; a < q; ++a) {
        for (int b = 0; b < q; ++b) {
          w[static_cast<std::size_t>(a)][static_cast<std::size_t>(b)] +=
              (input.row(i)[a] - m[static_cast<std::size_t>(a)]) *
              (input.row(i)[b] - m[static_cast<std::size_t>(b)]);
        }
      }
    }
    for (auto& row : w) {
      for (double& v : row) v /= (n - 1 - groups);
    }
    std::vector<double> d2(3), weight(3);
    double total = 0.0;
    for (int g = 0; g < groups; ++g) {
      std::vector<double> d(3);
      for (int v = 0; v < q; ++v) {
        d[static_cast<std::size_t>(v)] =
            input.row(out)[v] - means[static_cast<std::size_t>(g)][static_cast<std::size_t>(v)];
      }
      d2[static_cast<std::size_t>(g)] = quadraticForm(w, d);
      weight[static_cast<std::size_t>(g)] =
          priors[static_cast<std::size_t>(g)] * std::exp(-0.5 * d2[static_cast<std::size_t>(g)]);
      total += weight[static_cast<std::size_t>(g)];
    }
    for (int g = 0; g < groups; ++g) {
      EXPECT_NEAR(result.at(result.cvDistance2, out, g), d2[static_cast<std::size_t>(g)],
                  1e-10 * std::max(1.0, d2[static_cast<std::size_t>(g)]))
          << out << " " << g;
      EXPECT_NEAR(result.at(result.cvPosterior, out, g),
                  weight[static_cast<std::size_t>(g)] / total, 1e-12)
          << out << " " << g;
    }
  }
}

TEST(Cva, PermutationCountsDoNotDependOnTheThreads) {
  const CvaInput input = randomInput({7, 6, 8}, 4, 0.6, 3);
  std::vector<double> coordinates = input.values;
  TestContext t;
  const PermutationCounts one = countPermutations(t.ui(), input, coordinates, 4, 42, 300, 1);
  for (int threads : {2, 3, 5}) {
    const PermutationCounts many =
        countPermutations(t.ui(), input, coordinates, 4, 42, 300, threads);
    EXPECT_EQ(many.mahalanobis, one.mahalanobis) << threads;
    EXPECT_EQ(many.procrustes, one.procrustes) << threads;
  }
  // Another seed draws other permutations.
  const PermutationCounts other = countPermutations(t.ui(), input, coordinates, 4, 43, 300, 1);
  EXPECT_NE(other.mahalanobis, one.mahalanobis);
}

TEST(Cva, GroupingsThatSplitTheObjectsAsObservedTie) {
  // Two groups of two far apart: of the six ways to label the objects, the observed one and
  // its mirror split them as observed; the four others give smaller distances. About a
  // third of the permutations must count as reaching the observed distance.
  const CvaInput input = inputOf(1, {{0.0}, {0.1}, {10.0}, {10.3}}, {0, 0, 1, 1});
  TestContext t;
  const PermutationCounts counts = countPermutations(t.ui(), input, input.values, 1, 9, 600, 1);
  EXPECT_GT(counts.mahalanobis[0], 140);
  EXPECT_LT(counts.mahalanobis[0], 260);
  EXPECT_EQ(counts.procrustes[0], counts.mahalanobis[0]);
}

TEST(Distributions, FUpperTailAndIncompleteBetaMatchR) {
  struct Case {
    double f, d1, d2, expected;
  };
  // R: pf(f, d1, d2, lower.tail = FALSE)
  for (const Case& c :
       {Case{3.2, 4, 17, 0.039402570364665442}, Case{0.5, 1, 1, 0.60817344796939288},
        Case{25, 7, 120, 9.1576154206716917e-21}}) {
    EXPECT_NEAR(fUpperTail(c.f, c.d1, c.d2), c.expected, 1e-13 * c.expected) << c.f;
  }
  // R: pbeta(x, a, b)
  EXPECT_NEAR(incompleteBetaRatio(0.3, 2.5, 0.7), 0.029814024845250447, 1e-15);
  EXPECT_NEAR(incompleteBetaRatio(0.95, 30, 2), 0.53659690985734332, 1e-14);
  EXPECT_EQ(fUpperTail(0.0, 3, 4), 1.0);
  EXPECT_TRUE(std::isnan(fUpperTail(1.0, 0, 4)));
}

}  // namespace
}  // namespace talvex
