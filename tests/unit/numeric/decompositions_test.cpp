/*
 * Tests SVD and its svdcmp kernel, LU decomposition with back substitution, the inverse, the
 * generalized inverse, the determinant and sortDescending. Most checks use identities rather than
 * stored answers. reconstruct rebuilds U diag(d) V', and expectValidSvd checks shapes, ordering,
 * reconstruction and orthogonality against a tolerance scaled to the matrix size, across a table
 * of awkward inputs. Failure tests check that each routine returns false and emits exactly the
 * expected messages through a fresh recording front end. Matrix indices start at 1 throughout.
 */
#include "numeric/decompositions.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "numeric/numeric_checks.h"
#include "support/recording_front_end.h"

namespace talvex {
namespace {

using testing::fromRows;
using testing::identityMatrix;
using testing::kEpsilon;
using testing::maxAbs;
using testing::maxDifference;
using testing::product;
using testing::randomMatrix;
using testing::TestContext;
using Lines = std::vector<std::string>;

// U diag(d) V'.
Matrix reconstruct(const Matrix& u, const Matrix& d, const Matrix& v) {
  // Multiplying column j of U by d(1, j) forms U diag(d) without building the diagonal matrix,
  // because d is a single row.
  Matrix scaled = u;
  for (int i = 1; i <= u.rows(); ++i) {
    for (int j = 1; j <= u.cols(); ++j) scaled(i, j) *= d(1, j);
  }
  // vt is filled element by element as the transpose of v.
  Matrix vt(v.cols(), v.rows());
  for (int i = 1; i <= v.rows(); ++i) {
    for (int j = 1; j <= v.cols(); ++j) vt(j, i) = v(i, j);
  }
  return product(scaled, vt);
}

// Checks every property of a singular value decomposition of `a` by identities: shapes,
// d non-negative and descending, A = U diag(d) V' relative to the size of A, V orthogonal and
// the columns of U that belong to non-zero singular values orthonormal (all of them when A
// has at least as many rows as columns).
void expectValidSvd(const Matrix& a, const Matrix& u, const Matrix& d, const Matrix& v,
                    const std::string& name) {
  const int m = a.rows();
  const int n = a.cols();
  // This is the thin form: U is m x n and V is n x n even when A is wide.
  ASSERT_EQ(u.rows(), m) << name;
  ASSERT_EQ(u.cols(), n) << name;
  ASSERT_EQ(d.rows(), 1) << name;
  ASSERT_EQ(d.cols(), n) << name;
  ASSERT_EQ(v.rows(), n) << name;
  ASSERT_EQ(v.cols(), n) << name;
  for (int j = 1; j <= n; ++j) {
    EXPECT_GE(d(1, j), 0.0) << name << " d" << j;
    if (j > 1) {
      EXPECT_GE(d(1, j - 1), d(1, j)) << name << " d" << j;
    }
  }
  // Scaling by the larger of the biggest entry and d(1, 1) makes the reconstruction test relative,
  // so the 1e150 and 1e-150 cases use a matching bound.
  const double size = std::max(maxAbs(a), d(1, 1));
  // The bound grows with the dimensions; for 3 x 3 it is 16 * 6 = 96 epsilons.
  const double tolerance = 16.0 * kEpsilon * (m + n);
  EXPECT_LE(maxDifference(reconstruct(u, d, v), a), tolerance * size) << name;
  EXPECT_LE(maxDifference(product(v, v, true), identityMatrix(n)), tolerance) << name;

  // A wide matrix has at most m non-zero singular values, so only the leading U columns whose d
  // exceeds the scaled tolerance are checked. Stopping at the first small value relies on the
  // descending order checked above.
  int kept = n;
  if (m < n) {
    kept = 0;
    while (kept < n && d(1, kept + 1) > tolerance * size) ++kept;
  }
  const Matrix utu = product(u, u, true);
  for (int i = 1; i <= kept; ++i) {
    for (int j = 1; j <= kept; ++j) {
      EXPECT_NEAR(utu(i, j), i == j ? 1.0 : 0.0, tolerance) << name << " U'U " << i << j;
    }
  }
}

struct SvdCase {
  std::string name;
  Matrix a;
};

std::vector<SvdCase> hardSvdCases() {
  std::vector<SvdCase> cases;
  cases.push_back({"2x2 random", randomMatrix(2, 2, 1)});
  cases.push_back({"3x3 random", randomMatrix(3, 3, 2)});
  cases.push_back({"tall 7x3", randomMatrix(7, 3, 3)});
  cases.push_back({"wide 3x7", randomMatrix(3, 7, 4)});
  cases.push_back({"1x5", randomMatrix(1, 5, 5)});
  cases.push_back({"5x1", randomMatrix(5, 1, 6)});
  cases.push_back({"1x1", fromRows({{-2.5}})});
  cases.push_back({"zeros 3x3", Matrix(3, 3)});
  cases.push_back({"zeros 2x4", Matrix(2, 4)});
  cases.push_back({"zeros 4x2", Matrix(4, 2)});
  // Rank 2: the third column is the sum of the first two.
  Matrix dependent = randomMatrix(5, 3, 7);
  for (int i = 1; i <= 5; ++i) dependent(i, 3) = dependent(i, 1) + dependent(i, 2);
  cases.push_back({"rank-deficient 5x3", dependent});
  // Rank 1: an outer product.
  Matrix outer(4, 4);
  for (int i = 1; i <= 4; ++i) {
    // Every row is a multiple of (4, 3, 2, 1), so the rank is one.
    for (int j = 1; j <= 4; ++j) outer(i, j) = i * (5.0 - j);
  }
  cases.push_back({"rank one 4x4", outer});
  cases.push_back({"identity 4x4", identityMatrix(4)});
  // A Householder reflection: orthogonal, all four singular values 1.
  Matrix reflection = identityMatrix(4);
  const double w[] = {1.0, -2.0, 0.5, 3.0};
  // ww is w·w = 14.25, and the loop below forms I - 2 w w' / (w·w).
  const double ww = 1.0 + 4.0 + 0.25 + 9.0;
  for (int i = 1; i <= 4; ++i) {
    for (int j = 1; j <= 4; ++j) reflection(i, j) -= 2.0 * w[i - 1] * w[j - 1] / ww;
  }
  cases.push_back({"reflection 4x4", reflection});
  // The repeated 2 tests ties; the sorted d should be (2, 2, 1).
  cases.push_back({"repeated diag(2,2,1)", fromRows({{2, 0, 0}, {0, 1, 0}, {0, 0, 2}})});
  cases.push_back({"huge entries", randomMatrix(4, 3, 8, 1e150)});
  cases.push_back({"tiny entries", randomMatrix(3, 4, 9, 1e-150)});
  // Large enough for the transposed rotations.
  cases.push_back({"square 40x40", randomMatrix(40, 40, 10)});
  cases.push_back({"tall 60x30", randomMatrix(60, 30, 11)});
  cases.push_back({"wide 25x35", randomMatrix(25, 35, 12)});
  Matrix graded = randomMatrix(30, 30, 13);
  for (int i = 1; i <= 30; ++i) {
    // Column j is scaled by 10^(-0.3 j), so column 30 is scaled by 1e-9 and column 1 by about 0.5.
    for (int j = 1; j <= 30; ++j) graded(i, j) *= std::pow(10.0, -0.3 * j);
  }
  cases.push_back({"graded columns 30x30", graded});
  return cases;
}

TEST(SVD, SatisfiesItsIdentitiesOnHardInputs) {
  for (const SvdCase& c : hardSvdCases()) {
    // A new context per case keeps one case's messages out of the next case's error check.
    TestContext t;
    MatrixSlot u, d, v;
    ASSERT_TRUE(SVD(t.ui(), u, d, v, &c.a)) << c.name;
    expectValidSvd(c.a, *u, *d, *v, c.name);
    EXPECT_TRUE(t.frontEnd.errors.empty()) << c.name;
  }
}

TEST(SVD, FindsKnownSingularValues) {
  TestContext t;
  MatrixSlot u, d, v;
  // diag(1, 3): d = (3, 1) and U, V are the exchange matrix up to column signs.
  Matrix diagonal = fromRows({{1, 0}, {0, 3}});
  ASSERT_TRUE(SVD(t.ui(), u, d, v, &diagonal));
  EXPECT_EQ((*d)(1, 1), 3.0);
  EXPECT_EQ((*d)(1, 2), 1.0);
  for (const Matrix* m : {u.get(), v.get()}) {
    EXPECT_EQ((*m)(1, 1), 0.0);
    EXPECT_EQ(std::fabs((*m)(2, 1)), 1.0);
    EXPECT_EQ(std::fabs((*m)(1, 2)), 1.0);
    EXPECT_EQ((*m)(2, 2), 0.0);
  }

  // [[3, 0], [4, 5]]: A'A has eigenvalues 45 and 5.
  Matrix a = fromRows({{3, 0}, {4, 5}});
  ASSERT_TRUE(SVD(t.ui(), u, d, v, &a));
  // 4 * 7 epsilons of slack is small next to values of about 6.7 and 2.2.
  EXPECT_NEAR((*d)(1, 1), std::sqrt(45.0), 4 * kEpsilon * 7);
  EXPECT_NEAR((*d)(1, 2), std::sqrt(5.0), 4 * kEpsilon * 7);

  // Scaling by 1e150 and 1e-150 scales the singular values and nothing overflows.
  Matrix base = randomMatrix(4, 4, 21);
  ASSERT_TRUE(SVD(t.ui(), u, d, v, &base));
  Matrix reference = *d;
  for (double scale : {1e150, 1e-150}) {
    Matrix scaled = base;
    for (int i = 1; i <= 4; ++i) {
      for (int j = 1; j <= 4; ++j) scaled(i, j) *= scale;
    }
    ASSERT_TRUE(SVD(t.ui(), u, d, v, &scaled));
    for (int j = 1; j <= 4; ++j) {
      // Dividing by scale should give back the unscaled values, which shows nothing overflowed or
      // underflowed in between.
      EXPECT_NEAR((*d)(1, j) / scale, reference(1, j), 64 * kEpsilon) << scale << " d" << j;
    }
  }
  // A 1 x n row has the single singular value |row|.
  Matrix row = fromRows({{1, 2, 2}});
  ASSERT_TRUE(SVD(t.ui(), u, d, v, &row));
  // |(1, 2, 2)| = sqrt(1 + 4 + 4) = 3; a single row has rank one, so the other two values are zero
  // within 8 epsilons.
  EXPECT_NEAR((*d)(1, 1), 3.0, 8 * kEpsilon);
  EXPECT_LE((*d)(1, 2), 8 * kEpsilon);
  EXPECT_LE((*d)(1, 3), 8 * kEpsilon);
}

TEST(SVD, ReusesSlotsOfTheRightSizeAndReplacesOthers) {
  TestContext t;
  MatrixSlot u = std::make_unique<Matrix>(3, 3);
  MatrixSlot d = std::make_unique<Matrix>(7, 7);
  MatrixSlot v = std::make_unique<Matrix>(3, 3);
  (*v)(2, 1) = 99.0;  // a stale value must not survive
  const Matrix* heldU = u.get();
  const Matrix* heldV = v.get();
  Matrix a = randomMatrix(3, 3, 22);
  ASSERT_TRUE(SVD(t.ui(), u, d, v, &a));
  // u and v already had the right shape, so the same objects were written into. The 7 x 7 d is
  // checked as 1 x 3 by expectValidSvd, and the orthogonality check would catch a leftover 99.
  EXPECT_EQ(u.get(), heldU);
  EXPECT_EQ(v.get(), heldV);
  expectValidSvd(a, *u, *d, *v, "reused slots");
}

TEST(SVD, ReportsItsFailures) {
  Matrix empty;
  Matrix nan = randomMatrix(3, 3, 23);
  nan(2, 2) = std::nan("");
  struct Case {
    const char* name;
    const Matrix* a;
    const char* message;
  };
  const Case cases[] = {
      {"null", nullptr, "SVD. No matrix."},
      {"empty", &empty, "SVD. No data."},
      // Not a number never converges; it must be reported, not crash or loop.
      {"nan", &nan, "No convergence in 30 svdcmp iterations."},
  };
  for (const Case& c : cases) {
    TestContext t;
    MatrixSlot u, d, v;
    EXPECT_FALSE(SVD(t.ui(), u, d, v, c.a)) << c.name;
    EXPECT_EQ(t.frontEnd.errors, Lines{c.message}) << c.name;
  }
}

TEST(Svdcmp, StopsAtTheIterationLimit) {
  TestContext t;
  Matrix a = randomMatrix(4, 4, 24);
  Matrix w(1, 4);
  Matrix v(4, 4);
  EXPECT_FALSE(detail::svdcmpWithLimit(t.ui(), a, w, v, 1));
  // The message is the same text that SVD reports in the nan case.
  EXPECT_EQ(t.frontEnd.errors, Lines{"No convergence in 30 svdcmp iterations."});

  // The kernel itself leaves the values unsorted but non-negative.
  TestContext ok;
  // The -3 comes out as 3 and the order stays (1, 3). b is overwritten with U, so reconstruct(b,
  // w2, v2) must give back the original exactly.
  const Matrix original = fromRows({{1, 0}, {0, -3}});
  Matrix b = original;
  Matrix w2(1, 2);
  Matrix v2(2, 2);
  ASSERT_TRUE(svdcmp(ok.ui(), b, w2, v2));
  EXPECT_EQ(w2(1, 1), 1.0);
  EXPECT_EQ(w2(1, 2), 3.0);
  EXPECT_EQ(maxDifference(reconstruct(b, w2, v2), original), 0.0);
}

TEST(Kernels, RefuseOperandsThatDoNotBelongTogether) {
  TestContext t;
  Matrix wide(2, 3);
  Matrix square = fromRows({{1, 2}, {3, 4}});
  std::vector<int> shortPivot(2);
  double parity = 0.0;
  bool singular = false;
  EXPECT_FALSE(LUDCMP(t.ui(), wide, shortPivot, parity, singular));
  // Pivot vectors are indexed from 1, so a 2 x 2 matrix needs a vector of size 3.
  EXPECT_FALSE(LUDCMP(t.ui(), square, shortPivot, parity, singular));  // needs n + 1 entries
  // The entry 3 is beyond the two rows of square.
  std::vector<int> outOfRange = {0, 3, 1};
  Matrix b(1, 2);
  EXPECT_FALSE(luBackSubstitute(t.ui(), square, outOfRange, b));
  Matrix w(1, 2);
  Matrix v(3, 3);
  EXPECT_FALSE(svdcmp(t.ui(), square, w, v));
  EXPECT_EQ(t.frontEnd.errors, (Lines{"LUDCMP. Improperly dimensioned operands.",
                                      "LUDCMP. Improperly dimensioned operands.",
                                      "luBackSubstitute. Improperly dimensioned operands.",
                                      "svdcmp. Improperly dimensioned operands."}));
  // Rejected calls leave their input matrix untouched.
  EXPECT_EQ(maxDifference(square, fromRows({{1, 2}, {3, 4}})), 0.0);
}

TEST(SortDescending, TakesTheLastOfEqualValuesFirst) {
  Matrix d = fromRows({{1, 2, 2}});
  Matrix m = fromRows({{10, 20, 30}, {11, 21, 31}});
  // The columns of m move with d, and the later of the two 2s, column 3, comes first.
  ASSERT_TRUE(sortDescending(&m, &d));
  EXPECT_EQ(maxDifference(d, fromRows({{2, 2, 1}})), 0.0);
  EXPECT_EQ(maxDifference(m, fromRows({{30, 20, 10}, {31, 21, 11}})), 0.0);

  Matrix empty;
  Matrix column = fromRows({{1}, {2}, {3}});
  Matrix narrow = fromRows({{1, 2}});
  // Refused inputs: null m, empty d, a column d, and a d with fewer entries than m has columns.
  EXPECT_FALSE(sortDescending(nullptr, &d));
  EXPECT_FALSE(sortDescending(&m, &empty));
  EXPECT_FALSE(sortDescending(&m, &column));
  EXPECT_FALSE(sortDescending(&m, &narrow));
}

TEST(LUDCMP, PivotsOnTheLaterRowOfEqualMeritAndFlagsZeroPivots) {
  TestContext t;
  // Row 2 has the larger entry and becomes the pivot, so parity is -1. Eliminating gives 2 - 0.5 *
  // 4 = 0, which is stored as 1.0e-20; that flags the matrix singular but the call still succeeds.
  Matrix a = fromRows({{1, 2}, {2, 4}});
  std::vector<int> pivot(3);
  double parity = 0.0;
  bool singular = false;
  ASSERT_TRUE(LUDCMP(t.ui(), a, pivot, parity, singular));
  EXPECT_TRUE(singular);
  EXPECT_EQ(parity, -1.0);
  EXPECT_EQ(pivot[1], 2);
  EXPECT_EQ(pivot[2], 2);
  EXPECT_EQ(maxDifference(a, fromRows({{2, 4}, {0.5, 1.0e-20}})), 0.0);
  EXPECT_TRUE(t.frontEnd.errors.empty());

  Matrix zeroRow = fromRows({{1, 2}, {0, 0}});
  // A row of all zeros, unlike a zero pivot, makes the call fail with a message.
  EXPECT_FALSE(LUDCMP(t.ui(), zeroRow, pivot, parity, singular));
  EXPECT_TRUE(singular);
  EXPECT_EQ(t.frontEnd.errors, Lines{"Singular matrix in routine LUDCMP"});
}

TEST(LUDCMP, SolvesThroughBackSubstitution) {
  TestContext t;
  const Matrix a = randomMatrix(6, 6, 31);
  Matrix lu = a;
  // Size n + 1, since the vector is indexed from 1.
  std::vector<int> pivot(7);
  double parity = 0.0;
  bool singular = true;
  ASSERT_TRUE(LUDCMP(t.ui(), lu, pivot, parity, singular));
  EXPECT_FALSE(singular);
  // b with leading zeros, as the forward substitution skips them.
  Matrix x = fromRows({{0, 0, 1, -2, 3, 0.5}});
  Matrix b(6, 1);
  for (int i = 1; i <= 6; ++i) b(i, 1) = x(1, i);
  // A b is a column, so it is copied into the row that luBackSubstitute overwrites with x.
  Matrix rhs = product(a, b);
  Matrix solution(1, 6);
  for (int i = 1; i <= 6; ++i) solution(1, i) = rhs(i, 1);
  ASSERT_TRUE(luBackSubstitute(t.ui(), lu, pivot, solution));
  EXPECT_LE(maxDifference(solution, x), 1e-12);

  Matrix wrong(1, 5);
  EXPECT_FALSE(luBackSubstitute(t.ui(), lu, pivot, wrong));
  EXPECT_EQ(t.frontEnd.errors, Lines{"luBackSubstitute. Improperly dimensioned operands."});
}

TEST(MxINV, InvertsAndReportsSingularity) {
  TestContext t;
  MatrixSlot r;
  Matrix hand = fromRows({{4, 7}, {2, 6}});
  ASSERT_TRUE(mxINV(t.ui(), r, &hand));
  // det = 24 - 14 = 10, so the inverse is [[6, -7], [-2, 4]] / 10.
  EXPECT_LE(maxDifference(*r, fromRows({{0.6, -0.7}, {-0.2, 0.4}})), 4 * kEpsilon);

  for (int n : {1, 3, 12}) {
    Matrix a = randomMatrix(n, n, 40 + n);
    for (int i = 1; i <= n; ++i) a(i, i) += 2.0;  // comfortably conditioned
    ASSERT_TRUE(mxINV(t.ui(), r, &a));
    EXPECT_LE(maxDifference(product(a, *r), identityMatrix(n)), 1e-13) << n;
    EXPECT_LE(maxDifference(product(*r, a), identityMatrix(n)), 1e-13) << n;
  }
  EXPECT_TRUE(t.frontEnd.errors.empty());

  // Dependent rows without a zero row: reported, yet a result and success.
  Matrix dependent = fromRows({{1, 2}, {2, 4}});
  EXPECT_TRUE(mxINV(t.ui(), r, &dependent));
  EXPECT_EQ(t.frontEnd.errors, Lines{"INVERSE. Matrix is singular."});
  // The 1.0e-20 pivot yields entries above 1e15 together with the reported message.
  EXPECT_GT(maxAbs(*r), 1e15);
}

TEST(SquareRoutines, ReportTheirFailuresInOrder) {
  Matrix empty;
  Matrix wide(2, 3);
  Matrix zeroRow = fromRows({{1, 2}, {0, 0}});
  struct Case {
    const char* name;
    std::function<bool(UiHooks&)> call;
    Lines messages;
  };
  MatrixSlot r;
  int rank = 0;
  double det = 0.0;
  const Case cases[] = {
      {"inv null", [&](UiHooks& ui) { return mxINV(ui, r, nullptr); }, {"mxINV. No matrix."}},
      {"inv empty", [&](UiHooks& ui) { return mxINV(ui, r, &empty); }, {"mxINV. No data."}},
      {"inv wide",
       [&](UiHooks& ui) { return mxINV(ui, r, &wide); },
       {"mxINV. Requires square matrix."}},
      {"inv zero row",
       [&](UiHooks& ui) { return mxINV(ui, r, &zeroRow); },
       {"Singular matrix in routine LUDCMP"}},
      {"ginv null",
       [&](UiHooks& ui) { return mxGINV(ui, r, rank, nullptr, 0.0); },
       {"mxGINV. No matrix."}},
      {"ginv empty",
       [&](UiHooks& ui) { return mxGINV(ui, r, rank, &empty, 0.0); },
       {"mxGINV. No data."}},
      {"ginv wide",
       [&](UiHooks& ui) { return mxGINV(ui, r, rank, &wide, 0.0); },
       {"mxGINV. Requires square matrix."}},
      {"deta null", [&](UiHooks& ui) { return mxDETA(ui, det, nullptr); }, {"mxDETA. No matrix."}},
      {"deta empty", [&](UiHooks& ui) { return mxDETA(ui, det, &empty); }, {"mxDETA. No data."}},
      {"deta wide",
       [&](UiHooks& ui) { return mxDETA(ui, det, &wide); },
       {"mxDETA. Requires square matrix."}},
      {"deta zero row",
       [&](UiHooks& ui) { return mxDETA(ui, det, &zeroRow); },
       {"Singular matrix in routine LUDCMP"}},
  };
  for (const Case& c : cases) {
    TestContext t;
    // Presetting det to 123 shows whether a failing call wrote to it.
    det = 123.0;
    EXPECT_FALSE(c.call(t.ui())) << c.name;
    EXPECT_EQ(t.frontEnd.errors, c.messages) << c.name;
    EXPECT_EQ(det, 123.0) << c.name << ": a failure leaves the determinant alone";
  }
}

TEST(MxGINV, SatisfiesTheMoorePenroseConditions) {
  // Rank 2 in 4 x 4: the product of a 4 x 2 and a 2 x 4 matrix.
  const Matrix a = product(randomMatrix(4, 2, 51), randomMatrix(2, 4, 52));
  TestContext t;
  MatrixSlot g;
  int rank = -1;
  ASSERT_TRUE(mxGINV(t.ui(), g, rank, &a, 1e-10));
  EXPECT_EQ(rank, 2);
  const Matrix ag = product(a, *g);
  const Matrix ga = product(*g, a);
  const double tolerance = 1e-12;
  EXPECT_LE(maxDifference(product(ag, a), a), tolerance);    // A G A = A
  EXPECT_LE(maxDifference(product(ga, *g), *g), tolerance);  // G A G = G
  Matrix agt = ag;
  Matrix gat = ga;
  for (int i = 1; i <= 4; ++i) {
    for (int j = 1; j <= 4; ++j) {
      agt(i, j) = ag(j, i);
      gat(i, j) = ga(j, i);
    }
  }
  EXPECT_LE(maxDifference(ag, agt), tolerance);  // (A G)' = A G
  EXPECT_LE(maxDifference(ga, gat), tolerance);  // (G A)' = G A

  // Full rank: the ordinary inverse.
  Matrix full = randomMatrix(5, 5, 53);
  for (int i = 1; i <= 5; ++i) full(i, i) += 2.0;
  ASSERT_TRUE(mxGINV(t.ui(), g, rank, &full, 1e-10));
  EXPECT_EQ(rank, 5);
  EXPECT_LE(maxDifference(product(full, *g), identityMatrix(5)), 1e-13);

  // Rank one by hand: [[1, 1], [1, 1]]^+ = [[1/4, 1/4], [1/4, 1/4]].
  Matrix ones = fromRows({{1, 1}, {1, 1}});
  ASSERT_TRUE(mxGINV(t.ui(), g, rank, &ones, 1e-10));
  EXPECT_EQ(rank, 1);
  EXPECT_LE(maxDifference(*g, fromRows({{0.25, 0.25}, {0.25, 0.25}})), 4 * kEpsilon);

  // Nothing above the tolerance: rank 0 and a zero result, also in a reused slot.
  Matrix zeros(2, 2);
  // g still holds the previous 2 x 2 result, so this also checks that a reused slot is cleared.
  ASSERT_TRUE(mxGINV(t.ui(), g, rank, &zeros, 1e-10));
  EXPECT_EQ(rank, 0);
  EXPECT_EQ(maxAbs(*g), 0.0);
  // Singular values equal to the tolerance are left out.
  Matrix two = fromRows({{2, 0}, {0, 1}});
  // With tolerance 1.0 the singular values are 2 and 1; only 2 exceeds it, so rank is 1 and G =
  // diag(1/2, 0).
  ASSERT_TRUE(mxGINV(t.ui(), g, rank, &two, 1.0));
  EXPECT_EQ(rank, 1);
  EXPECT_EQ(maxDifference(*g, fromRows({{0.5, 0}, {0, 0}})), 0.0);
  EXPECT_TRUE(t.frontEnd.errors.empty());
}

TEST(MxDETA, MatchesKnownDeterminants) {
  TestContext t;
  double det = 0.0;
  Matrix identity = identityMatrix(3);
  ASSERT_TRUE(mxDETA(t.ui(), det, &identity));
  EXPECT_EQ(det, 1.0);
  Matrix exchanged = fromRows({{0, 1, 0}, {1, 0, 0}, {0, 0, 1}});
  // A single row exchange gives -1.
  ASSERT_TRUE(mxDETA(t.ui(), det, &exchanged));
  EXPECT_EQ(det, -1.0);

  // L U with a unit lower triangle: det = the product of U's diagonal, 2 * -3 * 0.5 * 4.
  Matrix lower = randomMatrix(4, 4, 61);
  Matrix upper = randomMatrix(4, 4, 62);
  const double diagonal[] = {2.0, -3.0, 0.5, 4.0};
  for (int i = 1; i <= 4; ++i) {
    for (int j = 1; j <= 4; ++j) {
      if (j > i) lower(i, j) = 0.0;
      if (j < i) upper(i, j) = 0.0;
    }
    lower(i, i) = 1.0;
    upper(i, i) = diagonal[i - 1];
  }
  Matrix a = product(lower, upper);
  ASSERT_TRUE(mxDETA(t.ui(), det, &a));
  EXPECT_NEAR(det, -12.0, 1e-12);

  // det(A B) = det(A) det(B) and det(c A) = c^n det(A).
  Matrix b = randomMatrix(4, 4, 63);
  double detB = 0.0;
  double detAB = 0.0;
  ASSERT_TRUE(mxDETA(t.ui(), detB, &b));
  Matrix ab = product(a, b);
  ASSERT_TRUE(mxDETA(t.ui(), detAB, &ab));
  // The bound is relative to the size of the expected product, so large or small determinants are
  // judged alike.
  EXPECT_NEAR(detAB, det * detB, 1e-12 * std::fabs(det * detB));
  Matrix tripled = b;
  for (int i = 1; i <= 4; ++i) {
    for (int j = 1; j <= 4; ++j) tripled(i, j) *= 3.0;
  }
  ASSERT_TRUE(mxDETA(t.ui(), det, &tripled));
  // Scaling all 4 rows by 3 multiplies the determinant by 3^4 = 81.
  EXPECT_NEAR(det, 81.0 * detB, 1e-12 * std::fabs(81.0 * detB));

  // An exact zero pivot counts as 1.0e-20: [[1, 2], [2, 4]] gives -(2 * 1.0e-20).
  Matrix dependent = fromRows({{1, 2}, {2, 4}});
  ASSERT_TRUE(mxDETA(t.ui(), det, &dependent));
  // The pivot swap gives parity -1, times 2 times the stored 1.0e-20.
  EXPECT_EQ(det, -2.0e-20);
  EXPECT_TRUE(t.frontEnd.errors.empty());
}

}  // namespace
}  // namespace talvex
