#pragma once

#include <cstdint>

#include "numeric/matrix.h"

namespace talvex {

class UiHooks;

// Summary of a matrix by its singular values; for the symmetric positive semi-definite SSCP
// matrices of the analyses these are the determinant, the trace and the largest eigenvalue.
struct MatrixStats {
  std::int32_t rank = 0;  // singular values strictly greater than the tolerance
  double det = 0.0;       // product of all singular values
  double trace = 0.0;     // sum of all singular values
  double maxRoot = 0.0;   // the largest singular value
};

struct TestStatistic {
  double value = 0.0;
  double F = 0.0;
  std::int32_t df1 = 0;
  std::int32_t df2 = 0;
};

// The multivariate tests of a regression, from the eigenvalues of E^-1 H.
struct RegressionTests {
  std::int32_t singular = 0;  // 1 when E is rank-deficient
  TestStatistic wilks;        // with Rao's F approximation
  TestStatistic pillai;
  TestStatistic hotelling;
  TestStatistic roy;
};

// R[i][j] = X[i][j] - (mean_j - Z[j]): moves the column means of X onto the 1 x p centre Z.
// Afterwards Z holds Z - mean, the translation added to every row. R may be X itself.
bool mxCENTER(UiHooks& ui, MatrixSlot& result, Matrix* center, const Matrix* x);

// Rank (singular values above `tolerance`), determinant, trace and largest singular value of
// A. A matrix with fewer rows than columns is padded with zero rows to a square one.
bool mxSTATS(UiHooks& ui, MatrixStats& stats, const Matrix* a, double tolerance);

// Multivariate multiple regression of Y (n x p) on X (n x k) by generalized inverse:
// B = (X'X)^- X'Y, Yhat = X B, with the statistics of the explained SSCP H = Yhat'Yhat and of
// the residual SSCP E = (Y - Yhat)'(Y - Yhat). `tests`, when given, receives Wilks' lambda
// (with Rao's F), Pillai's trace, the Hotelling-Lawley trace and Roy's largest root.
bool mxREGRE(UiHooks& ui, MatrixStats& explained, MatrixStats& unexplained, RegressionTests* tests,
             MatrixSlot& yhat, MatrixSlot& b, const Matrix* y, const Matrix* x, double tolerance);

// Rao's F approximation for Wilks' lambda with p responses, k regressors and n cases; the
// degrees of freedom in integer arithmetic.
TestStatistic raoF(double wilksLambda, int p, int k, int n);

}  // namespace talvex
