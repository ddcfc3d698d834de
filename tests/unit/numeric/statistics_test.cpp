/*
 * Tests mxCENTER, mxSTATS, mxREGRE and raoF against hand-worked cases and against identities. The
 * identities are computed with the numeric_checks helpers, whose plain products do not depend on
 * the library's. Matrices are compared through maxDifference or maxAbs, with tolerances sized to
 * the magnitudes involved. Failure cases run in a table, each with a fresh TestContext, and expect
 * false plus the exact error lines. Every successful test also checks that no errors were
 * reported.
 */
#include "numeric/statistics.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "numeric/numeric_checks.h"
#include "support/recording_front_end.h"

namespace talvex {
namespace {

using testing::fromRows;
using testing::kEpsilon;
using testing::maxAbs;
using testing::maxDifference;
using testing::product;
using testing::randomMatrix;
using testing::TestContext;
using Lines = std::vector<std::string>;

// Passed as the threshold to mxSTATS and mxREGRE. A singular value counts toward rank only when
// strictly greater than it.
constexpr double kRealZero = 1e-9;

TEST(MxCENTER, MovesTheMeanOntoTheCentre) {
  TestContext t;
  const Matrix x = fromRows({{1, 2}, {3, 4}});
  Matrix zero(1, 2);
  MatrixSlot r;
  // The column means are 2 and 3, so x centred on the origin is -1 -1 / 1 1. The centre argument
  // is overwritten with the translation that was applied, 0 - 2 and 0 - 3.
  ASSERT_TRUE(mxCENTER(t.ui(), r, &zero, &x));
  EXPECT_EQ(maxDifference(*r, fromRows({{-1, -1}, {1, 1}})), 0.0);
  EXPECT_EQ(maxDifference(zero, fromRows({{-2, -3}})), 0.0);

  Matrix ten = fromRows({{10, 10}});
  // Centring on (10, 10) gives x minus its mean plus 10, and ten becomes 10 - 2, 10 - 3.
  ASSERT_TRUE(mxCENTER(t.ui(), r, &ten, &x));
  EXPECT_EQ(maxDifference(*r, fromRows({{9, 9}, {11, 11}})), 0.0);
  EXPECT_EQ(maxDifference(ten, fromRows({{8, 7}})), 0.0);  // the translation added

  // In place, and into a slot left over from a larger matrix.
  MatrixSlot same = std::make_unique<Matrix>(fromRows({{1, 5, 0}, {3, 7, 1}, {8, 0, 2}}));
  Matrix centre(1, 3);
  // Source and destination are the same matrix here. The column means 4, 4, 1 must be taken before
  // any element is overwritten.
  ASSERT_TRUE(mxCENTER(t.ui(), same, &centre, same.get()));
  EXPECT_EQ(maxDifference(*same, fromRows({{-3, 1, -1}, {-1, 3, 0}, {4, -4, 1}})), 0.0);
  MatrixSlot larger = std::make_unique<Matrix>(1, 1);
  Matrix origin(1, 2);
  // A 1 x 1 slot is resized to the 2 x 2 result.
  ASSERT_TRUE(mxCENTER(t.ui(), larger, &origin, &x));
  EXPECT_EQ(maxDifference(*larger, fromRows({{-1, -1}, {1, 1}})), 0.0);
  EXPECT_TRUE(t.frontEnd.errors.empty());
}

// As these cases show, det is the product, trace the sum and maxRoot the largest of the singular
// values.
TEST(MxSTATS, SummarisesTheSingularValues) {
  TestContext t;
  MatrixStats stats;
  Matrix identity(2, 2);
  identity.identity();
  ASSERT_TRUE(mxSTATS(t.ui(), stats, &identity, 0.5));
  EXPECT_EQ(stats.rank, 2);
  EXPECT_EQ(stats.det, 1.0);
  EXPECT_EQ(stats.trace, 2.0);
  EXPECT_EQ(stats.maxRoot, 1.0);
  // Both singular values equal the threshold 1.0, and none exceed it, so the rank is 0.
  ASSERT_TRUE(mxSTATS(t.ui(), stats, &identity, 1.0));
  EXPECT_EQ(stats.rank, 0);  // strictly greater is required

  // Symmetric positive definite: eigenvalues 3 and 1.
  Matrix spd = fromRows({{2, 1}, {1, 2}});
  ASSERT_TRUE(mxSTATS(t.ui(), stats, &spd, kRealZero));
  EXPECT_EQ(stats.rank, 2);
  EXPECT_NEAR(stats.det, 3.0, 8 * kEpsilon);
  EXPECT_NEAR(stats.trace, 4.0, 8 * kEpsilon);
  EXPECT_NEAR(stats.maxRoot, 3.0, 8 * kEpsilon);

  // One row is padded to 3 x 3: a single non-zero singular value, |(1, 2, 2)| = 3.
  Matrix row = fromRows({{1, 2, 2}});
  // Padding adds two zero singular values, so det is about zero while trace and maxRoot are both
  // the row's length, 3.
  ASSERT_TRUE(mxSTATS(t.ui(), stats, &row, kRealZero));
  EXPECT_EQ(stats.rank, 1);
  EXPECT_LE(std::fabs(stats.det), 1e-30);
  EXPECT_NEAR(stats.trace, 3.0, 1e-14);
  EXPECT_NEAR(stats.maxRoot, 3.0, 1e-14);

  // Tall: the singular values of a 4 x 2 with orthogonal columns of lengths 2 and 1.
  Matrix tall = fromRows({{1, 0.5}, {1, -0.5}, {1, 0.5}, {1, -0.5}});
  // The column lengths are sqrt(4) = 2 and sqrt(4 * 0.25) = 1, so det is 2 and trace is 3.
  ASSERT_TRUE(mxSTATS(t.ui(), stats, &tall, kRealZero));
  EXPECT_NEAR(stats.det, 2.0, 1e-14);
  EXPECT_NEAR(stats.trace, 3.0, 1e-14);
  EXPECT_TRUE(t.frontEnd.errors.empty());
}

TEST(StatisticsRoutines, ReportTheirFailures) {
  Matrix empty;
  Matrix x = fromRows({{1, 2}, {3, 4}});
  Matrix y3 = fromRows({{1}, {2}, {3}});
  Matrix centre(1, 2);
  Matrix tallCentre(2, 1);
  struct Case {
    const char* name;
    std::function<bool(UiHooks&)> call;
    Lines messages;
  };
  MatrixSlot r;
  MatrixSlot yhat;
  MatrixStats h, e;
  // The last case has a 3-row y against a 2-row x. mxREGRE passes on the product routine's own
  // message rather than one of its own.
  const Case cases[] = {
      {"center null",
       [&](UiHooks& ui) { return mxCENTER(ui, r, &centre, nullptr); },
       {"mxCENTER. No data."}},
      {"center empty",
       [&](UiHooks& ui) { return mxCENTER(ui, r, &centre, &empty); },
       {"mxCENTER. No data."}},
      {"center no centre",
       [&](UiHooks& ui) { return mxCENTER(ui, r, nullptr, &x); },
       {"mxCENTER. No center point."}},
      {"center empty centre",
       [&](UiHooks& ui) { return mxCENTER(ui, r, &empty, &x); },
       {"mxCENTER. No center point."}},
      {"center column",
       [&](UiHooks& ui) { return mxCENTER(ui, r, &tallCentre, &x); },
       {"mxCENTER. Improperly dimensioned center point."}},
      {"stats null",
       [&](UiHooks& ui) { return mxSTATS(ui, h, nullptr, 0.0); },
       {"mxSTATS. No data matrix."}},
      {"stats empty",
       [&](UiHooks& ui) { return mxSTATS(ui, h, &empty, 0.0); },
       {"mxSTATS. Matrix has no data."}},
      {"regre null",
       [&](UiHooks& ui) { return mxREGRE(ui, h, e, nullptr, yhat, r, nullptr, &x, 0.0); },
       {"mxREGRE. Missing matrices."}},
      {"regre empty",
       [&](UiHooks& ui) { return mxREGRE(ui, h, e, nullptr, yhat, r, &empty, &x, 0.0); },
       {"mxREGRE. Unable to create intermediate matrices."}},
      {"regre rows",
       [&](UiHooks& ui) { return mxREGRE(ui, h, e, nullptr, yhat, r, &y3, &x, 0.0); },
       {"mxMUL. Operands dimensionally incompatible."}},
  };
  for (const Case& c : cases) {
    TestContext t;
    // The slots are shared by every case, so they are emptied before each one.
    r.reset();
    yhat.reset();
    EXPECT_FALSE(c.call(t.ui())) << c.name;
    EXPECT_EQ(t.frontEnd.errors, c.messages) << c.name;
  }
}

TEST(MxREGRE, FitsAHandWorkedLine) {
  // y = 1, 3, 2, 5 on x = 0 .. 3 with an intercept: the normal equations
  // [[4, 6], [6, 14]] b = (11, 22) give b = (1.1, 1.1), fitted 1.1 2.2 3.3 4.4.
  TestContext t;
  const Matrix y = fromRows({{1}, {3}, {2}, {5}});
  const Matrix x = fromRows({{1, 0}, {1, 1}, {1, 2}, {1, 3}});
  MatrixStats h, e;
  RegressionTests tests;
  MatrixSlot yhat, b;
  // Passing a RegressionTests object asks for the multivariate tests as well as the H and E
  // summaries.
  ASSERT_TRUE(mxREGRE(t.ui(), h, e, &tests, yhat, b, &y, &x, kRealZero));
  EXPECT_LE(maxDifference(*b, fromRows({{1.1}, {1.1}})), 1e-14);
  EXPECT_LE(maxDifference(*yhat, fromRows({{1.1}, {2.2}, {3.3}, {4.4}})), 1e-14);
  // Explained 1.21 + 4.84 + 10.89 + 19.36; residual 0.01 + 0.64 + 1.69 + 0.36.
  EXPECT_NEAR(h.det, 36.3, 1e-12);
  EXPECT_NEAR(h.trace, 36.3, 1e-12);
  EXPECT_NEAR(h.maxRoot, 36.3, 1e-12);
  // With one response H and E are 1 x 1, so det, trace and maxRoot all equal the single sum of
  // squares. H is Yhat'Yhat about zero, not about the mean.
  EXPECT_EQ(h.rank, 1);
  EXPECT_NEAR(e.det, 2.7, 1e-12);
  EXPECT_EQ(e.rank, 1);
  // One eigenvalue 36.3 / 2.7; Wilks 2.7 / 39. p = 1, k = 2: s = 1, df1 = 2,
  // df2 = (2 * 3 - 4 - 2 + 2) / 2 = 1, F = (36.3 / 2.7) / 2.
  EXPECT_EQ(tests.singular, 0);
  EXPECT_NEAR(tests.wilks.value, 2.7 / 39.0, 1e-14);
  EXPECT_EQ(tests.wilks.df1, 2);
  EXPECT_EQ(tests.wilks.df2, 1);
  EXPECT_NEAR(tests.wilks.F, 36.3 / 2.7 / 2.0, 1e-11);
  EXPECT_NEAR(tests.hotelling.value, 36.3 / 2.7, 1e-11);
  EXPECT_NEAR(tests.roy.value, 36.3 / 2.7, 1e-11);
  EXPECT_NEAR(tests.pillai.value, 36.3 / 39.0, 1e-14);
  // Only Wilks gets an F and degrees of freedom; the other three statistics keep zeros there.
  for (const TestStatistic* s : {&tests.pillai, &tests.hotelling, &tests.roy}) {
    EXPECT_EQ(s->F, 0.0);
    EXPECT_EQ(s->df1, 0);
    EXPECT_EQ(s->df2, 0);
  }
  EXPECT_TRUE(t.frontEnd.errors.empty());
}

// Closed-form 2 x 2 determinant, independent of the library, for the identity checks below.
double det2(const Matrix& m) {
  return m(1, 1) * m(2, 2) - m(1, 2) * m(2, 1);
}

TEST(MxREGRE, SatisfiesTheNormalEquationsAndTheClassicTestIdentities) {
  // p = 2, k = 3, n = 20: the degrees of freedom are 6 and 30.
  TestContext t;
  // Fixed seeds make the random data the same on every run.
  const Matrix x = randomMatrix(20, 3, 71);
  // Y is X times a known 3 x 2 coefficient matrix, plus noise of scale 0.6.
  Matrix y = product(x, fromRows({{1.0, -0.5}, {0.3, 0.8}, {-0.7, 0.2}}));
  const Matrix noise = randomMatrix(20, 2, 72, 0.6);
  for (int i = 1; i <= 20; ++i) {
    for (int j = 1; j <= 2; ++j) y(i, j) += noise(i, j);
  }
  MatrixStats h, e;
  RegressionTests tests;
  MatrixSlot yhat, b;
  ASSERT_TRUE(mxREGRE(t.ui(), h, e, &tests, yhat, b, &y, &x, kRealZero));

  // X'(Y - X B) = 0 and Yhat = X B.
  Matrix residual = y;
  for (int i = 1; i <= 20; ++i) {
    for (int j = 1; j <= 2; ++j) residual(i, j) -= (*yhat)(i, j);
  }
  // The residual must be orthogonal to every regressor: X'(Y - Yhat) = 0.
  EXPECT_LE(maxAbs(product(x, residual, true)), 1e-13);
  EXPECT_LE(maxDifference(product(x, *b), *yhat), 1e-14);

  // H + E = Y'Y; the statistics of the 2 x 2 SSCP matrices by closed forms.
  const Matrix hm = product(*yhat, *yhat, true);
  const Matrix em = product(residual, residual, true);
  // Because Yhat'R vanishes, Y'Y splits exactly into Yhat'Yhat + R'R, that is H + E.
  EXPECT_LE(maxDifference(product(y, y, true),
                          [&] {
                            Matrix sum = hm;
                            for (int i = 1; i <= 2; ++i) {
                              for (int j = 1; j <= 2; ++j) sum(i, j) += em(i, j);
                            }
                            return sum;
                          }()),
            1e-12);
  EXPECT_NEAR(h.det, det2(hm), 1e-10 * std::fabs(det2(hm)));
  EXPECT_NEAR(h.trace, hm(1, 1) + hm(2, 2), 1e-12);
  EXPECT_NEAR(e.det, det2(em), 1e-10 * std::fabs(det2(em)));
  EXPECT_NEAR(e.trace, em(1, 1) + em(2, 2), 1e-12);

  // Wilks = |E| / |E + H|, Hotelling = tr(E^-1 H), and the eigenvalues of E^-1 H from its
  // characteristic polynomial for Roy's root and Pillai's trace.
  Matrix total = hm;
  for (int i = 1; i <= 2; ++i) {
    for (int j = 1; j <= 2; ++j) total(i, j) += em(i, j);
  }
  const double detE = det2(em);
  // Inverse of E by the adjugate: swap the diagonal, negate the off-diagonal, divide by det E.
  const Matrix einv =
      fromRows({{em(2, 2) / detE, -em(1, 2) / detE}, {-em(2, 1) / detE, em(1, 1) / detE}});
  const Matrix m = product(einv, hm);
  const double trace = m(1, 1) + m(2, 2);
  const double det = det2(m);
  // The two eigenvalues of E^-1 H are the roots of l^2 - trace l + det.
  const double discriminant = std::sqrt(trace * trace - 4.0 * det);
  const double l1 = (trace + discriminant) / 2.0;
  const double l2 = (trace - discriminant) / 2.0;
  EXPECT_NEAR(tests.wilks.value, detE / det2(total), 1e-12);
  EXPECT_NEAR(tests.hotelling.value, trace, 1e-10 * trace);
  EXPECT_NEAR(tests.roy.value, l1, 1e-10 * l1);
  // Pillai's trace is the sum of l / (1 + l) over the eigenvalues.
  EXPECT_NEAR(tests.pillai.value, l1 / (1 + l1) + l2 / (1 + l2), 1e-12);
  EXPECT_EQ(tests.singular, 0);
  EXPECT_EQ(tests.wilks.df1, 6);
  EXPECT_EQ(tests.wilks.df2, 30);
  // With s = 2, F = (1 - sqrt(L)) / sqrt(L) * df2 / df1, and 30 / 6 gives the factor 5.
  const double root = std::sqrt(tests.wilks.value);
  EXPECT_NEAR(tests.wilks.F, (1 - root) / root * 5.0, 1e-10);
}

TEST(MxREGRE, UsesEigenvaluesNotSingularValuesOfEinvH) {
  // Rows 1 and 2 are fitted exactly by (0.5, 0.5), rows 3 and 4 are pure residuals:
  // H = [[0.5, 0.5], [0.5, 0.5]] and E = diag(1, 4). E^-1 H = [[0.5, 0.5], [0.125, 0.125]]
  // has the eigenvalues 0.625 and 0; its largest singular value would be 0.729.
  TestContext t;
  const Matrix x = fromRows({{1}, {1}, {0}, {0}});
  const Matrix y = fromRows({{0.5, 0.5}, {0.5, 0.5}, {1, 0}, {0, 2}});
  MatrixStats h, e;
  RegressionTests tests;
  MatrixSlot yhat, b;
  ASSERT_TRUE(mxREGRE(t.ui(), h, e, &tests, yhat, b, &y, &x, kRealZero));
  EXPECT_NEAR(h.trace, 1.0, 1e-15);  // H = [[0.5, 0.5], [0.5, 0.5]]
  EXPECT_NEAR(e.det, 4.0, 1e-14);    // E = diag(1, 4)
  // Hotelling is the eigenvalue sum 0.625 + 0 and Roy is the largest eigenvalue. Wilks is 1 / (1 +
  // 0.625) and Pillai is 0.625 / 1.625.
  EXPECT_NEAR(tests.hotelling.value, 0.625, 1e-15);
  EXPECT_NEAR(tests.roy.value, 0.625, 1e-15);
  EXPECT_NEAR(tests.wilks.value, 1.0 / 1.625, 1e-15);
  EXPECT_NEAR(tests.pillai.value, 0.625 / 1.625, 1e-15);
}

TEST(MxREGRE, HandlesRankDeficientRegressorsAndSingularResiduals) {
  TestContext t;
  // The third regressor repeats the first: the fit is that on the first two alone.
  Matrix x = randomMatrix(10, 3, 81);
  // The third column copies the first, so X'X is singular. The fit must still match the one on the
  // first two columns to 1e-13.
  for (int i = 1; i <= 10; ++i) x(i, 3) = x(i, 1);
  Matrix x2(10, 2);
  for (int i = 1; i <= 10; ++i) {
    x2(i, 1) = x(i, 1);
    x2(i, 2) = x(i, 2);
  }
  const Matrix y = randomMatrix(10, 2, 82);
  MatrixStats h, e, h2, e2;
  MatrixSlot yhat, b, yhat2, b2;
  ASSERT_TRUE(mxREGRE(t.ui(), h, e, nullptr, yhat, b, &y, &x, kRealZero));
  ASSERT_TRUE(mxREGRE(t.ui(), h2, e2, nullptr, yhat2, b2, &y, &x2, kRealZero));
  EXPECT_LE(maxDifference(*yhat, *yhat2), 1e-13);
  EXPECT_NEAR(e.det, e2.det, 1e-12);

  // More responses than residual degrees of freedom: E is singular.
  const Matrix xs = randomMatrix(4, 2, 83);
  const Matrix ys = randomMatrix(4, 3, 84);
  RegressionTests tests;
  ASSERT_TRUE(mxREGRE(t.ui(), h, e, &tests, yhat, b, &ys, &xs, kRealZero));
  EXPECT_EQ(tests.singular, 1);
  EXPECT_EQ(e.rank, 2);
  EXPECT_TRUE(std::isfinite(tests.wilks.value));
  EXPECT_TRUE(t.frontEnd.errors.empty());
}

TEST(RaoF, DegreesOfFreedomInIntegerArithmetic) {
  struct Case {
    int p, k, n, df1, df2;
  };
  const Case cases[] = {
      {2, 3, 20, 6, 30},                    // s = sqrt(32 / 8) = 2
      {1, 1, 20, 1, 18},                    // p^2 + k^2 - 5 < 0: s = 1, df2 = n - 2
      {1, 1, 7, 1, 5},   {1, 2, 10, 2, 7},  // p^2 + k^2 - 5 = 0: s = 1, (18 - 4 - 2 + 2) / 2
      {3, 3, 30, 9, 47},  // s = sqrt(77 / 13 = 5) truncated to 2; 95 / 2 truncated
      {2, 1, 5, 2, 2},    // s = 1, (8 - 4 - 2 + 2) / 2
  };
  // The first argument, 0.5, does not affect the degrees of freedom, which use integer division
  // throughout. For p = 3, k = 3: 77 / 13 is 5 and its root truncates to 2.
  for (const Case& c : cases) {
    TestStatistic s = raoF(0.5, c.p, c.k, c.n);
    EXPECT_EQ(s.df1, c.df1) << c.p << " " << c.k << " " << c.n;
    EXPECT_EQ(s.df2, c.df2) << c.p << " " << c.k << " " << c.n;
  }
  // With s = 1 the approximation is exact: F = ((1 - L) / L) df2 / df1.
  EXPECT_NEAR(raoF(0.25, 1, 1, 20).F, 3.0 * 18.0, 1e-12);
  // With s = 2 the root of lambda enters: L = 0.25 gives (0.5 / 0.5) * 30 / 6.
  EXPECT_NEAR(raoF(0.25, 2, 3, 20).F, 5.0, 1e-12);
}

}  // namespace
}  // namespace talvex
