/*
 * Computes singular-value summaries, column centring and a multivariate regression with its test
 * statistics over Matrix values. mxSTATS pads a wide matrix to square, decomposes it and reduces
 * the singular values through summarize. mxREGRE chains the elementary routines to build B, Yhat,
 * H and E and takes mxSTATS of H and E. When asked, it then runs multivariateTests, which in turn
 * uses raoF. The routines shown here call showError before returning false, and result slots are
 * created or redimensioned before they are written.
 */
#include "numeric/statistics.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <new>

#include "numeric/decompositions.h"
#include "ui/ui_hooks.h"

namespace talvex {
namespace {

// Fills `stats` from singular values in descending order.
void summarize(MatrixStats& stats, const Matrix& d, double tolerance) {
  // Product and sum run over every value in row 1 of d, and rank counts the values strictly above
  // the tolerance; maxRoot reads the first value, which is the largest given the descending order.
  stats.rank = 0;
  stats.det = 1.0;
  stats.trace = 0.0;
  for (int i = 1; i <= d.cols(); ++i) {
    const double value = d(1, i);
    stats.det *= value;
    stats.trace += value;
    if (value > tolerance) ++stats.rank;
  }
  stats.maxRoot = d(1, 1);
}

// The multivariate tests from E and H. The statistics need the eigenvalues of E^- H, which is
// not symmetric, so its singular values would not do: with E^- = L L' (L = V diag(d^-1/2)
// over the singular values of E above the tolerance) the non-zero eigenvalues of E^- H are
// those of the symmetric positive semi-definite L' H L, whose singular values they are.
bool multivariateTests(UiHooks& ui, RegressionTests& tests, const Matrix& e, const Matrix& h,
                       double tolerance, int n, int k) {
  const int p = e.rows();
  MatrixSlot u;
  MatrixSlot d;
  MatrixSlot v;
  if (!SVD(ui, u, d, v, &e)) return false;
  int rank = 0;
  while (rank < p && (*d)(1, rank + 1) > tolerance) ++rank;
  tests.singular = rank < p ? 1 : 0;

  double wilks = 1.0;
  double pillai = 0.0;
  double hotelling = 0.0;
  double roy = 0.0;
  if (rank > 0) {
    Matrix l(p, rank);
    if (!l.hasData()) {
      ui.showError("mxREGRE. Unable to create intermediate matrices.");
      return false;
    }
    for (int j = 1; j <= rank; ++j) {
      // Column j of L is column j of V scaled by 1/sqrt(d_j), so only the retained singular values
      // enter; d_j = 4 gives a factor of 0.5.
      const double factor = 1.0 / std::sqrt((*d)(1, j));
      for (int i = 1; i <= p; ++i) l(i, j) = (*v)(i, j) * factor;
    }
    MatrixSlot hl;
    MatrixSlot s;
    // hl = H L is p x rank, then s = L' hl is rank x rank.
    if (!mxMUL(ui, hl, &h, &l) || !mxAtMUL(ui, s, &l, hl.get())) return false;
    // Rounding leaves L' H L a hair short of symmetric.
    for (int i = 1; i <= rank; ++i) {
      for (int j = i + 1; j <= rank; ++j) {
        const double mean = 0.5 * ((*s)(i, j) + (*s)(j, i));
        (*s)(i, j) = mean;
        (*s)(j, i) = mean;
      }
    }
    // The singular values of the symmetric positive semi-definite L'HL are its eigenvalues, the
    // roots below; u, d and v from the first decomposition are reused.
    if (!SVD(ui, u, d, v, s.get())) return false;
    for (int i = 1; i <= rank; ++i) {
      const double root = (*d)(1, i);
      // Roots 3 and 1 give Wilks 1/4 * 1/2 = 0.125, Pillai 0.75 + 0.5 = 1.25 and Hotelling 4,
      // while Roy takes the first root, 3.
      wilks *= 1.0 / (1.0 + root);
      pillai += root / (1.0 + root);
      hotelling += root;
    }
    roy = (*d)(1, 1);
  }
  // At rank 0 the starting values stand: Wilks 1, whose F comes out 0, and 0 for the other three.
  tests.wilks = raoF(wilks, p, k, n);
  tests.pillai.value = pillai;
  tests.hotelling.value = hotelling;
  tests.roy.value = roy;
  return true;
}

// Gives the slot a rows x cols matrix for mxREGRE: made when empty, redimensioned when of
// other dimensions.
bool regressionSlot(UiHooks& ui, MatrixSlot& slot, int rows, int cols) {
  if (!slot) {
    if (!makeSlot(slot) || !slot->redim(rows, cols) || !slot->hasData()) {
      ui.showError("mxREGRE. Unable to create intermediate matrices.");
      return false;
    }
    return true;
  }
  // A slot of the right size is kept as it is, without zero-filling.
  if (slot->hasData() && slot->rows() == rows && slot->cols() == cols) return true;
  if (!slot->redim(rows, cols) || !slot->hasData()) {
    ui.showError("mxREGRE. Unable to redimension result matrices.");
    return false;
  }
  return true;
}

}  // namespace

bool mxCENTER(UiHooks& ui, MatrixSlot& result, Matrix* center, const Matrix* x) {
  if (x == nullptr || !x->hasData()) {
    ui.showError("mxCENTER. No data.");
    return false;
  }
  if (center == nullptr || !center->hasData()) {
    ui.showError("mxCENTER. No center point.");
    return false;
  }
  const int n = x->rows();
  const int p = x->cols();
  if (center->rows() != 1 || center->cols() != p) {
    ui.showError("mxCENTER. Improperly dimensioned center point.");
    return false;
  }
  // A slot matrix of other dimensions is redimensioned rather than written out of bounds.
  if (!makeSlot(result) ||
      (!(result->hasData() && result->rows() == n && result->cols() == p) &&
       !result->redim(n, p)) ||
      !result->hasData()) {
    ui.showError("mxCENTER. Unable to allocate centered mx.");
    return false;
  }
  Matrix mean(1, p);
  if (!mean.hasData()) {
    ui.showError("mxCENTER. Unable to allocate XBar mx.");
    return false;
  }
  double* sums = mean.row(1);
  // Sums each column into the zero-filled mean row, then divides by n for the column means.
  for (int i = 1; i <= n; ++i) {
    const double* row = x->row(i);
    for (int j = 0; j < p; ++j) sums[j] += row[j];
  }
  for (int j = 0; j < p; ++j) sums[j] /= n;
  const double* z = center->row(1);
  for (int i = 1; i <= n; ++i) {
    const double* from = x->row(i);
    double* to = result->row(i);
    // A column with mean 5 and centre 2 is shifted by -3, so its new mean is 2.
    for (int j = 0; j < p; ++j) to[j] = from[j] - (sums[j] - z[j]);
  }
  // The centre is overwritten only after every row has read it, and it ends as z - mean: -3 in
  // that example.
  double* shift = center->row(1);
  for (int j = 0; j < p; ++j) shift[j] -= sums[j];
  return true;
}

bool mxSTATS(UiHooks& ui, MatrixStats& stats, const Matrix* a, double tolerance) {
  if (a == nullptr) {
    ui.showError("mxSTATS. No data matrix.");
    return false;
  }
  if (!a->hasData()) {
    ui.showError("mxSTATS. Matrix has no data.");
    return false;
  }
  const int m = a->rows();
  const int n = a->cols();
  Matrix padded;
  const Matrix* work = a;
  // The rows past m stay zero, so the square copy has A's singular values plus n - m zeros.
  if (m < n) {
    if (!padded.redim(n, n)) {
      ui.showError("mxSTATS. Unable to create working matrix.");
      return false;
    }
    for (int i = 1; i <= m; ++i) std::copy_n(a->row(i), n, padded.row(i));
    work = &padded;
  }
  MatrixSlot u;
  MatrixSlot d;
  MatrixSlot v;
  if (!makeSlot(u) || !makeSlot(d) || !makeSlot(v)) {
    ui.showError("mxSTATS. Unable to create intermediate matrices.");
    return false;
  }
  if (!SVD(ui, u, d, v, work)) return false;
  summarize(stats, *d, tolerance);
  return true;
}

TestStatistic raoF(double wilksLambda, int p, int k, int n) {
  // 64 bits: p^2 k^2 outgrows 32 bits for a few thousand coordinates.
  const std::int64_t p64 = p;
  const std::int64_t k64 = k;
  const std::int64_t n64 = n;
  // Rao's s is the truncated sqrt((p^2 k^2 - 4) / (p^2 + k^2 - 5)) in integer division, or 1 when
  // the denominator is not positive (p = k = 1 gives -3); p = 2, k = 3 gives 32 / 8 = 4, so s = 2.
  const std::int64_t denominator = p64 * p64 + k64 * k64 - 5;
  std::int64_t s = 1;
  if (denominator > 0) {
    const std::int64_t quotient = (p64 * p64 * k64 * k64 - 4) / denominator;
    s = static_cast<std::int64_t>(std::sqrt(static_cast<double>(quotient)));
  }
  TestStatistic result;
  result.value = wilksLambda;
  const std::int64_t df1 = p64 * k64;
  // With p = 2, k = 3, s = 2 and n = 20: (76 - 12 - 6 + 2) / 2 = 30, and df1 = 6.
  const std::int64_t df2 = (2 * s * (n64 - 1) - s * (p64 + k64 + 1) - p64 * k64 + 2) / 2;
  result.df1 = static_cast<std::int32_t>(df1);
  result.df2 = static_cast<std::int32_t>(df2);
  // root is lambda^(1/s): lambda 0.25 with s 2 gives 0.5, and F = (0.5 / 0.5) * 30 / 6 = 5.
  const double root = std::exp(std::log(wilksLambda) / static_cast<double>(s));
  result.F = ((1.0 - root) / root) * (static_cast<double>(df2) / static_cast<double>(df1));
  return result;
}

bool mxREGRE(UiHooks& ui, MatrixStats& explained, MatrixStats& unexplained, RegressionTests* tests,
             MatrixSlot& yhat, MatrixSlot& b, const Matrix* y, const Matrix* x, double tolerance) {
  if (y == nullptr || x == nullptr) {
    ui.showError("mxREGRE. Missing matrices.");
    return false;
  }
  const int n = y->rows();
  const int p = y->cols();
  const int k = x->cols();
  // b and yhat are sized before the chain, which writes into them through mxMUL.
  if (!regressionSlot(ui, b, k, p) || !regressionSlot(ui, yhat, n, p)) return false;

  MatrixSlot xtx;
  MatrixSlot g;
  MatrixSlot xty;
  MatrixSlot h;
  MatrixSlot residuals;
  MatrixSlot e;
  int rank = 0;
  // In order: X'X, its generalized inverse G, X'Y, B = G X'Y, Yhat = X B, H and its statistics, Y
  // - Yhat, then E and its statistics. The first failing step skips the rest, and what was written
  // so far stays in the caller's slots.
  if (!mxAtMUL(ui, xtx, x, x) || !mxGINV(ui, g, rank, xtx.get(), tolerance) ||
      !mxAtMUL(ui, xty, x, y) || !mxMUL(ui, b, g.get(), xty.get()) ||
      !mxMUL(ui, yhat, x, b.get()) || !mxAtMUL(ui, h, yhat.get(), yhat.get()) ||
      !mxSTATS(ui, explained, h.get(), tolerance) || !mxSUB(ui, residuals, y, yhat.get()) ||
      !mxAtMUL(ui, e, residuals.get(), residuals.get()) ||
      !mxSTATS(ui, unexplained, e.get(), tolerance)) {
    return false;
  }
  if (tests == nullptr) return true;
  *tests = RegressionTests{};
  return multivariateTests(ui, *tests, *e, *h, tolerance, n, k);
}

}  // namespace talvex
