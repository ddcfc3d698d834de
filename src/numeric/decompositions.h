#pragma once

#include <vector>

#include "numeric/matrix.h"

namespace talvex {

class UiHooks;

// LU decomposition (Crout, partial pivoting, implicit row scaling) of the square matrix `a`,
// in place: L below the diagonal (unit diagonal implied), U on and above it, of a row-wise
// permutation of `a`. `pivot` receives n + 1 entries (entry 0 unused), `parity` +1.0 or -1.0.
// A row of zeros fails with "Singular matrix in routine LUDCMP" and `singular` set; an exact
// zero pivot is replaced by 1.0e-20, sets `singular` and the decomposition goes on.
bool LUDCMP(UiHooks& ui, Matrix& a, std::vector<int>& pivot, double& parity, bool& singular);

// Solves A x = b with `a` and `pivot` from LUDCMP; `b` is 1 x n, right-hand side in, solution
// out. False (with a message) when the operands do not belong together.
bool luBackSubstitute(UiHooks& ui, const Matrix& a, const std::vector<int>& pivot, Matrix& b);

// Golub-Reinsch singular value decomposition of the m x n matrix `a`, in place:
// A = U diag(w) V' with U replacing `a`, `w` (1 x n) non-negative but unsorted and `v` n x n.
// Allocation-free for n up to kSvdInlineColumns.
bool svdcmp(UiHooks& ui, Matrix& a, Matrix& w, Matrix& v);
inline constexpr int kSvdInlineColumns = 8;
inline constexpr int kSvdIterationLimit = 30;

// Sorts the 1 x n vector `d` into descending order, applying the same column exchanges to `m`
// (selection sort; among equal values the last one is taken first). False when either is
// missing or they do not match.
bool sortDescending(Matrix* m, Matrix* d);

// A (m x n) = U diag(d) V' with U m x n, d 1 x n in descending order and V n x n. Slots that
// already hold matrices of these sizes are reused, so repeated small decompositions allocate
// nothing.
bool SVD(UiHooks& ui, MatrixSlot& u, MatrixSlot& d, MatrixSlot& v, const Matrix* a);

// Inverse of a square matrix through LUDCMP. An exact zero pivot is reported as
// "INVERSE. Matrix is singular." but the (huge) result is still produced and true returned.
bool mxINV(UiHooks& ui, MatrixSlot& result, const Matrix* a);

// Generalized inverse V diag(1/d) U' of a square matrix from its singular values greater than
// `tolerance`; `rank` is their number.
bool mxGINV(UiHooks& ui, MatrixSlot& result, int& rank, const Matrix* a, double tolerance);

// Determinant of a square matrix through LUDCMP (an exact zero pivot counts as 1.0e-20).
bool mxDETA(UiHooks& ui, double& det, const Matrix* a);

namespace detail {
// svdcmp with another iteration limit, so that the non-convergence path can be exercised.
bool svdcmpWithLimit(UiHooks& ui, Matrix& a, Matrix& w, Matrix& v, int iterationLimit);
}  // namespace detail

}  // namespace talvex
