/*
 * Checks symmetricEigen, which takes an n x n row-major symmetric matrix in place and returns
 * true, the eigenvalues in descending order, and the eigenvectors stored one per row over the
 * input buffer. Two generators build fixed matrices from seeds: random symmetric ones, and a
 * low-rank cross product. The first test checks every case against the defining identities, with a
 * tolerance scaled by size. The second test checks eigenpairs whose values are known by hand.
 */
#include "numeric/symmetric_eigen.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "numeric/numeric_checks.h"

namespace talvex {
namespace {

using testing::kEpsilon;

// One matrix to decompose, with a label that is added to every failure message.
struct Case {
  std::string name;
  int n;
  std::vector<double> a;  // row-major, symmetric
};

// Draws only the lower triangle and the diagonal, and writes each draw to (i, j) and (j, i), so
// the result is symmetric by construction. For n = 2 there are three draws: a[0], then a[2] =
// a[1], then a[3]. The seed fixes the matrix.
Case randomSymmetric(int n, unsigned seed) {
  std::mt19937 engine(seed);
  std::uniform_real_distribution<double> uniform(-1.0, 1.0);
  Case c{"random " + std::to_string(n), n, std::vector<double>(static_cast<std::size_t>(n * n))};
  for (int i = 0; i < n; ++i) {
    for (int j = 0; j <= i; ++j) {
      c.a[static_cast<std::size_t>(i * n + j)] = c.a[static_cast<std::size_t>(j * n + i)] =
          uniform(engine);
    }
  }
  return c;
}

// X'X of a 3 x n random X: rank 3, the other eigenvalues zero.
Case lowRank(int n) {
  // The seed is fixed, so every call with the same n gives the same matrix.
  std::mt19937 engine(7);
  std::uniform_real_distribution<double> uniform(-1.0, 1.0);
  // X has 3 rows of n entries, and row k starts at k * n.
  std::vector<double> x(static_cast<std::size_t>(3 * n));
  for (double& v : x) v = uniform(engine);
  Case c{"rank 3 of " + std::to_string(n), n, std::vector<double>(static_cast<std::size_t>(n * n))};
  for (int i = 0; i < n; ++i) {
    for (int j = 0; j < n; ++j) {
      double s = 0.0;
      for (int k = 0; k < 3; ++k) {
        // Entry (i, j) of X'X is the dot product of columns i and j of X. It is symmetric and its
        // rank is at most 3.
        s += x[static_cast<std::size_t>(k * n + i)] * x[static_cast<std::size_t>(k * n + j)];
      }
      c.a[static_cast<std::size_t>(i * n + j)] = s;
    }
  }
  return c;
}

// Every case by the identities: eigenvalues descending, A v = lambda v for each row v, and the
// rows orthonormal.
TEST(SymmetricEigen, EigenpairsSatisfyTheirDefinition) {
  // The cases cover a 1 x 1 matrix, a diagonal matrix, the identity with all its eigenvalues
  // equal, the zero matrix, random matrices up to 181 x 181, and a rank-deficient matrix.
  std::vector<Case> cases = {
      {"1 x 1", 1, {-4.5}},
      {"diagonal", 4, {3, 0, 0, 0, 0, -1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 7}},
      {"identity", 3, {1, 0, 0, 0, 1, 0, 0, 0, 1}},
      {"zero", 3, std::vector<double>(9, 0.0)},
      randomSymmetric(2, 1),
      randomSymmetric(7, 2),
      randomSymmetric(60, 3),
      randomSymmetric(181, 4),
      lowRank(40),
  };
  for (const Case& c : cases) {
    // The routine overwrites its input with eigenvectors, but c.a is still needed to form A v. The
    // test therefore works on a copy.
    std::vector<double> vectors = c.a;
    std::vector<double> values;
    ASSERT_TRUE(symmetricEigen(vectors, c.n, values)) << c.name;
    const auto n = static_cast<std::size_t>(c.n);
    ASSERT_EQ(values.size(), n) << c.name;
    double size = 0.0;
    for (double v : c.a) size = std::max(size, std::fabs(v));
    // The tolerance grows with n and with the largest absolute entry. That entry is floored at 1,
    // so the zero matrix still gets a non-zero bound. For the 4 x 4 diagonal case, whose largest
    // entry is 7, the bound is 64 * 4 * 7 = 1792 epsilons.
    const double tolerance = 64.0 * kEpsilon * static_cast<double>(n) * std::max(size, 1.0);
    for (std::size_t j = 0; j < n; ++j) {
      if (j > 0) {
        EXPECT_GE(values[j - 1], values[j]) << c.name;
      }
      // Row j of the overwritten buffer is the eigenvector for values[j].
      const double* v = vectors.data() + j * n;
      for (std::size_t i = 0; i < n; ++i) {
        double av = 0.0;
        for (std::size_t k = 0; k < n; ++k) av += c.a[i * n + k] * v[k];
        EXPECT_NEAR(av, values[j] * v[i], tolerance) << c.name << " pair " << j;
      }
      // Taking k up to j checks each pair of rows once, and when k == j it checks the unit length
      // of row j.
      for (std::size_t k = 0; k <= j; ++k) {
        double dot = 0.0;
        for (std::size_t i = 0; i < n; ++i) dot += v[i] * vectors[k * n + i];
        EXPECT_NEAR(dot, j == k ? 1.0 : 0.0, tolerance) << c.name << " rows " << j << ", " << k;
      }
    }
  }
}

TEST(SymmetricEigen, KnownPairsComeBack) {
  // Diagonal entries are the eigenvalues; [[2, 1], [1, 2]] has 3 along (1, 1) and 1 along
  // (1, -1); a rank-3 cross-product matrix has exactly three non-zero eigenvalues.
  std::vector<double> diagonal = {3, 0, 0, 0, 0, -1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 7};
  std::vector<double> values;
  ASSERT_TRUE(symmetricEigen(diagonal, 4, values));
  // Exact equality demands that the diagonal entries come back unchanged, only sorted: 7, 3, 0,
  // -1.
  EXPECT_EQ(values, (std::vector<double>{7, 3, 0, -1}));

  std::vector<double> pair = {2, 1, 1, 2};
  ASSERT_TRUE(symmetricEigen(pair, 2, values));
  EXPECT_NEAR(values[0], 3.0, 4 * kEpsilon);
  EXPECT_NEAR(values[1], 1.0, 4 * kEpsilon);
  // The unit eigenvector for 3 is (1, 1) / sqrt(2). Its sign is not fixed, so the test compares
  // magnitudes and checks only the direction. Row 1 must lie along (1, -1).
  EXPECT_NEAR(std::fabs(pair[0]), std::sqrt(0.5), 4 * kEpsilon);
  EXPECT_NEAR(pair[0], pair[1], 4 * kEpsilon);
  EXPECT_NEAR(pair[2], -pair[3], 4 * kEpsilon);

  Case rank = lowRank(40);
  // rank.a is overwritten here. values[2] > 1e-3 confirms the third non-zero eigenvalue, and all
  // later values must be zero within 1e-13.
  ASSERT_TRUE(symmetricEigen(rank.a, rank.n, values));
  EXPECT_GT(values[2], 1e-3);
  for (std::size_t j = 3; j < values.size(); ++j) EXPECT_NEAR(values[j], 0.0, 1e-13) << j;
}

}  // namespace
}  // namespace talvex
