/*
 * Tests for the 1-based Matrix and IntMatrix types and for the mx* routines, which write their
 * result into a MatrixSlot. Each test builds operands, usually with filled, and calls a routine
 * with the UiHooks of a fresh TestContext. It then checks either the values produced or the lines
 * and errors that the recording front end collected. A failing routine must return false and
 * report exactly one message. A successful one must leave the error list empty.
 */
#include "numeric/matrix.h"

#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>

#include "support/recording_front_end.h"

namespace talvex {
namespace {

using testing::TestContext;
using Lines = std::vector<std::string>;

// Values run row by row from start. So filled(2, 3) is 1 2 3 / 4 5 6 and filled(3, 2, 7) is 7 8 /
// 9 10 / 11 12. The hand-worked products below depend on this order.
Matrix filled(int rows, int cols, double start = 1.0) {
  Matrix m(rows, cols);
  for (int i = 1; i <= rows; ++i) {
    for (int j = 1; j <= cols; ++j) m(i, j) = start++;
  }
  return m;
}

TEST(Matrix, EmptyDimensionsHaveNoDataAndRedimZeroFills) {
  TestContext t;
  Matrix empty(0, 0);
  // A zero in either dimension alone is enough for hasData to be false.
  Matrix column(3, 0);
  EXPECT_FALSE(empty.hasData());
  EXPECT_FALSE(column.hasData());
  empty.print(t.ui(), t.options());
  Matrix m = filled(2, 2);
  // Growing a filled 2 x 2 to 3 x 2 keeps none of the old values: the loop expects every element
  // to be 0.
  ASSERT_TRUE(m.redim(3, 2));
  EXPECT_EQ(m.rows(), 3);
  for (int i = 1; i <= 3; ++i) {
    for (int j = 1; j <= 2; ++j) EXPECT_EQ(m(i, j), 0.0);
  }
  // identity on a non-square 3 x 2 puts ones at (i, i) and zeros elsewhere, so (3, 1) stays 0.
  m.identity();
  EXPECT_EQ(m(1, 1), 1.0);
  EXPECT_EQ(m(2, 2), 1.0);
  EXPECT_EQ(m(3, 1), 0.0);
  // Only the print of the empty matrix wrote anything, and it wrote the single line "No data.".
  EXPECT_EQ(t.frontEnd.lines(), Lines{"No data."});
}

// Storage that cannot be had must never come out as a silent 0 x 0 matrix that the caller then
// indexes: construction throws for the command's out-of-memory guard, redim says false.
TEST(Matrix, StorageThatCannotBeHadIsNeverASilentEmptyMatrix) {
  // With int max rows and columns the element count cannot be allocated, so both constructors
  // throw. A count of zero, as in IntMatrix(kHuge, 0), needs no storage and does not throw.
  constexpr int kHuge = std::numeric_limits<int>::max();
  EXPECT_THROW(Matrix(kHuge, kHuge), std::length_error);
  EXPECT_THROW(IntMatrix(kHuge, kHuge), std::length_error);
  EXPECT_NO_THROW(IntMatrix(kHuge, 0));

  Matrix m = filled(2, 3);
  // A failed redim still discards the old 2 x 3 contents and leaves a 0 x 0 matrix, so a caller
  // must check the return before indexing.
  EXPECT_FALSE(m.redim(kHuge, kHuge));
  EXPECT_FALSE(m.hasData());
  EXPECT_EQ(m.rows(), 0);
  EXPECT_EQ(m.cols(), 0);
}

TEST(Matrix, PrintUsesTheNumberFormat) {
  TestContext t;
  Matrix m = filled(2, 2);
  m(1, 2) = -3.14159;
  m.print(t.ui(), t.options());
  // Under the options of TestContext each element fills eight characters with three decimals, so
  // -3.14159 becomes "  -3.142".
  EXPECT_EQ(t.frontEnd.lines(), (Lines{"   1.000  -3.142", "   3.000   4.000"}));
}

TEST(Matrix, NumbersWiderThanTheirFieldKeepABlankBetween) {
  TestContext t;
  Matrix m(1, 3);
  m(1, 1) = 2722.51;
  m(1, 2) = 2723.249;
  m(1, 3) = -12345.5;
  m.print(t.ui(), t.options());
  // "2722.510" already fills eight characters and "-12345.500" needs ten. Both still get one blank
  // before them, but the line does not begin with a blank.
  EXPECT_EQ(t.frontEnd.lines(), (Lines{"2722.510 2723.249 -12345.500"}));
}

TEST(IntMatrix, PrintsABlankBeforeEachElement) {
  TestContext t;
  IntMatrix m(1, 3);
  m(1, 1) = 3;
  m(1, 3) = 12;
  m.print(t.ui());
  IntMatrix(0, 2).print(t.ui());
  // IntMatrix uses no field width, only one blank before each element. The unset (1, 2) prints as
  // 0, and a 0 x 2 IntMatrix prints "No data.".
  EXPECT_EQ(t.frontEnd.lines(), (Lines{" 3 0 12", "No data."}));
}

TEST(MxRoutines, ReportTheFirstFailedCheckInOrder) {
  Matrix a23(2, 3);
  Matrix a32(3, 2);
  Matrix a22(2, 2);
  Matrix empty;
  Matrix row(1, 3);
  Matrix square(2, 2);
  struct Case {
    const char* name;
    std::function<bool(UiHooks&, MatrixSlot&)> call;
    const char* message;
  };
  // The order pinned here is first operand before second, presence before data, and data before
  // shape. So a23 times empty reports missing data rather than a dimension mismatch. mxAtMUL
  // reports its mismatch with the mxMUL message.
  const Case cases[] = {
      {"add null", [&](UiHooks& ui, MatrixSlot& r) { return mxADD(ui, r, nullptr, nullptr); },
       "mxADD/SUB. First operand not found."},
      {"sub null b", [&](UiHooks& ui, MatrixSlot& r) { return mxSUB(ui, r, &a23, nullptr); },
       "mxADD/SUB. Second operand not found."},
      {"add empty", [&](UiHooks& ui, MatrixSlot& r) { return mxADD(ui, r, &empty, &a23); },
       "mxADD/SUB. First operand data not found."},
      {"add empty b", [&](UiHooks& ui, MatrixSlot& r) { return mxADD(ui, r, &a23, &empty); },
       "mxADD/SUB. Second operand data not found."},
      {"add rows", [&](UiHooks& ui, MatrixSlot& r) { return mxADD(ui, r, &a23, &a32); },
       "mxADD/SUB. Incompatible number of rows."},
      {"add cols", [&](UiHooks& ui, MatrixSlot& r) { return mxADD(ui, r, &a23, &a22); },
       "mxADD/SUB. Incompatible number of cols"},
      {"ab null", [&](UiHooks& ui, MatrixSlot& r) { return mxAb(ui, r, nullptr, 2.0); },
       "mxAb. Matrix not found."},
      {"ab empty", [&](UiHooks& ui, MatrixSlot& r) { return mxAb(ui, r, &empty, 2.0); },
       "mxAb. Matrix data not found."},
      {"mul dims", [&](UiHooks& ui, MatrixSlot& r) { return mxMUL(ui, r, &a23, &a23); },
       "mxMUL. Operands dimensionally incompatible."},
      {"mul empty", [&](UiHooks& ui, MatrixSlot& r) { return mxMUL(ui, r, &a23, &empty); },
       "mxMUL. Second operand data not found."},
      {"atmul dims", [&](UiHooks& ui, MatrixSlot& r) { return mxAtMUL(ui, r, &a23, &a32); },
       "mxMUL. Operands dimensionally incompatible."},
      {"at null", [&](UiHooks& ui, MatrixSlot& r) { return mxAt(ui, r, nullptr); },
       "mxAt. Operand not found."},
      {"at empty", [&](UiHooks& ui, MatrixSlot& r) { return mxAt(ui, r, &empty); },
       "mxAt. Operand data not found."},
      {"diag null", [&](UiHooks& ui, MatrixSlot& r) { return mxVEC2DIAG(ui, r, nullptr); },
       "mxVEC2DIAG. No diag vector."},
      {"diag empty", [&](UiHooks& ui, MatrixSlot& r) { return mxVEC2DIAG(ui, r, &empty); },
       "mxVEC2DIAG. No data in diag vector."},
      {"diag square", [&](UiHooks& ui, MatrixSlot& r) { return mxVEC2DIAG(ui, r, &square); },
       "mxVEC2DIAG. Diagonal elements must be vector."},
      {"copy null", [&](UiHooks& ui, MatrixSlot& r) { return mxCOPY(ui, r, nullptr); },
       "mxCOPY. No A from which to copy."},
      {"copy empty", [&](UiHooks& ui, MatrixSlot& r) { return mxCOPY(ui, r, &empty); },
       "mxCOPY. No data in matrix to copy."},
  };
  // A fresh context and slot per case keeps one case's messages from piling onto the next.
  for (const Case& c : cases) {
    TestContext t;
    MatrixSlot result;
    EXPECT_FALSE(c.call(t.ui(), result)) << c.name;
    EXPECT_EQ(t.frontEnd.errors, Lines{c.message}) << c.name;
  }
}

TEST(MxRoutines, ComputeTheirResults) {
  TestContext t;
  Matrix a = filled(2, 3);     // 1 2 3 / 4 5 6
  Matrix b = filled(3, 2, 7);  // 7 8 / 9 10 / 11 12
  MatrixSlot r;
  // 1*7+2*9+3*11 = 58, 1*8+2*10+3*12 = 64, 4*7+5*9+6*11 = 139, 4*8+5*10+6*12 = 154.
  ASSERT_TRUE(mxMUL(t.ui(), r, &a, &b));
  ASSERT_EQ(r->rows(), 2);
  ASSERT_EQ(r->cols(), 2);
  EXPECT_EQ((*r)(1, 1), 58.0);
  EXPECT_EQ((*r)(1, 2), 64.0);
  EXPECT_EQ((*r)(2, 1), 139.0);
  EXPECT_EQ((*r)(2, 2), 154.0);

  Matrix p = filled(5, 2);
  Matrix q = filled(5, 3);
  MatrixSlot ptq;
  // mxAtMUL forms P'Q from a 5 x 2 and a 5 x 3, giving 2 x 3. It must match the explicit
  // transpose-then-multiply exactly, not within a tolerance.
  ASSERT_TRUE(mxAtMUL(t.ui(), ptq, &p, &q));
  EXPECT_EQ(ptq->rows(), 2);
  EXPECT_EQ(ptq->cols(), 3);
  MatrixSlot pt;
  MatrixSlot reference;
  ASSERT_TRUE(mxAt(t.ui(), pt, &p));
  ASSERT_TRUE(mxMUL(t.ui(), reference, pt.get(), &q));
  for (int i = 1; i <= 2; ++i) {
    for (int j = 1; j <= 3; ++j) EXPECT_EQ((*ptq)(i, j), (*reference)(i, j));
  }

  MatrixSlot sum;
  // a + a - a is a, and times -2 the element (2, 3) = 6 becomes -12.
  ASSERT_TRUE(mxADD(t.ui(), sum, &a, &a));
  ASSERT_TRUE(mxSUB(t.ui(), sum, sum.get(), &a));  // element-wise routines may work in place
  ASSERT_TRUE(mxAb(t.ui(), sum, sum.get(), -2.0));
  EXPECT_EQ((*sum)(2, 3), -12.0);

  Matrix v = filled(1, 1, 4.0);
  MatrixSlot diag;
  ASSERT_TRUE(mxVEC2DIAG(t.ui(), diag, &v));
  EXPECT_EQ(diag->rows(), 1);
  EXPECT_EQ((*diag)(1, 1), 4.0);
  Matrix column = filled(3, 1);
  // The 3 x 1 column 1, 2, 3 becomes a 3 x 3 diagonal matrix, placed into the slot that held the 1
  // x 1 result.
  ASSERT_TRUE(mxVEC2DIAG(t.ui(), diag, &column));
  EXPECT_EQ((*diag)(3, 3), 3.0);
  EXPECT_EQ((*diag)(1, 3), 0.0);
  EXPECT_TRUE(t.frontEnd.errors.empty());
}

TEST(MxRoutines, ReuseASlotOfTheRightSizeAndNeverOverwriteAnOperand) {
  TestContext t;
  Matrix a = filled(2, 2);
  // a is 1 2 / 3 4 and a times a is 7 10 / 15 22. A slot already 2 x 2 must keep its object, so
  // the pointer is unchanged.
  MatrixSlot slot = std::make_unique<Matrix>(2, 2);
  Matrix* held = slot.get();
  ASSERT_TRUE(mxMUL(t.ui(), slot, &a, &a));
  EXPECT_EQ(slot.get(), held);
  EXPECT_EQ((*slot)(2, 2), 22.0);

  // The slot holds the operand: the product must still be of the original values.
  ASSERT_TRUE(mxMUL(t.ui(), slot, slot.get(), &a));
  EXPECT_EQ((*slot)(1, 1), 7 * 1 + 10 * 3.0);
  // The slot now holds 37 54 / 81 118, and its transpose has 81 at (1, 2).
  ASSERT_TRUE(mxAt(t.ui(), slot, slot.get()));
  EXPECT_EQ((*slot)(1, 2), 15 * 1 + 22 * 3.0);

  // A 5 x 5 slot given a 2 x 2 source ends up 2 x 2, taking the source's shape.
  MatrixSlot copy = std::make_unique<Matrix>(5, 5);
  ASSERT_TRUE(mxCOPY(t.ui(), copy, &a));
  EXPECT_EQ(copy->rows(), 2);
  EXPECT_EQ((*copy)(2, 1), 3.0);
}

}  // namespace
}  // namespace talvex
