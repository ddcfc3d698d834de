/*
 * Dense linear algebra on 1-based, row-major `Matrix` objects: LU decomposition with back
 * substitution, the Golub-Reinsch singular value decomposition, and the inverse, generalized
 * inverse and determinant built on them. Every routine reports a failure through
 * `UiHooks::showError` and returns false. `mxINV` and `mxDETA` run `LUDCMP` on a copy made by
 * `mxCOPY`, and `mxINV` then solves for one unit column at a time with `luBackSubstitute`. `SVD`
 * copies the operand into U, sizes d and V through `zeroedSlot`, runs `svdcmp` and sorts the
 * singular values in descending order, carrying the columns of U and V along. `mxGINV` sums outer
 * products taken from `SVD`.
 */
#include "numeric/decompositions.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <new>
#include <utility>

#include "ui/formatting.h"
#include "ui/ui_hooks.h"

namespace talvex {
namespace {

// Stands in for an exact zero pivot in `LUDCMP`, so that the division of the subdiagonal can go
// on; a determinant from `mxDETA` then carries this factor.
constexpr double kTinyPivot = 1.0e-20;

// |a| with the sign of b.
double withSignOf(double a, double b) {
  // A b of -0.0 compares equal to 0.0 and so counts as positive. The Householder steps use this to
  // give g the sign opposite to f, so that f - g adds magnitudes instead of cancelling them.
  return b >= 0.0 ? std::fabs(a) : -std::fabs(a);
}

// A slot holding a rows x cols matrix, zeroed when it is reused: false when it cannot be had.
bool zeroedSlot(MatrixSlot& slot, int rows, int cols) {
  // A slot that already holds a matrix of this shape is zeroed in place rather than reallocated;
  // this is what lets repeated `SVD` calls reuse d and V.
  if (slot->hasData() && slot->rows() == rows && slot->cols() == cols) {
    slot->zero();
    return true;
  }
  // The return of `redim` is not consulted; whether data exists afterwards decides success, and a
  // zero dimension also yields false.
  slot->redim(rows, cols);
  return slot->hasData();
}

// Holds n + 1 entries because pivot indexes are 1-based and entry 0 is unused. A `bad_alloc` turns
// into false, so the caller can report a memory shortage.
bool allocatePivots(std::vector<int>& pivot, int n) {
  try {
    pivot.assign(static_cast<std::size_t>(n) + 1, 0);
  } catch (const std::bad_alloc&) {
    return false;
  }
  return true;
}

// The columns of a row-major block of `rows` x `cols` doubles, or of its transpose: element
// (r, c), both 1-based, lies at base[(r - 1) * rowStride + (c - 1) * colStride]. Plane
// rotations of two columns then run over contiguous memory when the block is transposed.
struct ColumnView {
  // Element (1, 1) of the block.
  double* base;
  int rows;
  // The step between rows of one column: n for an untransposed m x n block, 1 for a transposed
  // copy.
  std::ptrdiff_t rowStride;
  // The step between columns: 1 untransposed, and the row count m for a transposed copy.
  std::ptrdiff_t colStride;

  double* column(int c) const { return base + (c - 1) * colStride; }

  // Columns p and q become y c + z s and z c - y s, y and z being their old values.
  void rotate(int p, int q, double c, double s) const {
    double* yp = column(p);
    double* zp = column(q);
    for (int r = 0; r < rows; ++r) {
      // Both old values are read before either is written, so the second update still uses the old
      // y.
      double y = yp[r * rowStride];
      double z = zp[r * rowStride];
      yp[r * rowStride] = y * c + z * s;
      zp[r * rowStride] = z * c - y * s;
    }
  }

  // Used when a converged singular value comes out negative. Flipping the sign of its V column
  // keeps w non-negative and leaves U diag(w) V' unchanged.
  void negate(int c) const {
    double* p = column(c);
    for (int r = 0; r < rows; ++r) p[r * rowStride] = -p[r * rowStride];
  }
};

// Scratch for svdcmp: the superdiagonal and one row of partial sums. Held inline for small
// matrices so that the superimposition's 2 x 2 and 3 x 3 decompositions allocate nothing.
class SvdScratch {
 public:
  // For n up to `kSvdInlineColumns` the inline array of 2n slots suffices. Otherwise a 1 x 2n
  // matrix is allocated, and if that fails `superdiagonal_` stays null and `ok()` is false.
  explicit SvdScratch(int n) : n_(n) {
    if (n <= kSvdInlineColumns) {
      superdiagonal_ = inline_.data();
    } else if (heap_.redim(1, 2 * n)) {
      superdiagonal_ = heap_.row(1);
    }
  }
  bool ok() const { return superdiagonal_ != nullptr; }
  // 1-based.
  double& rv1(int i) { return superdiagonal_[i - 1]; }
  // The partial sums live in the second half of the same buffer. For n = 3, rv1(1..3) sit at
  // offsets 0..2 and sum(1..3) at offsets 3..5.
  double& sum(int j) { return superdiagonal_[n_ + j - 1]; }

 private:
  int n_;
  std::array<double, 2 * kSvdInlineColumns> inline_{};
  Matrix heap_;
  // Stays null only when the heap buffer could not be had.
  double* superdiagonal_ = nullptr;
};

// Above this many columns the diagonalisation rotates transposed copies of U and V, whose
// columns are then contiguous; below it the copies would cost more than they save.
constexpr int kTransposeColumns = 24;

// Turns a rows x cols row-major block into its cols x rows transpose. The index products are
// formed in `size_t` so that large blocks do not overflow `int`.
void transposeInto(const double* from, int rows, int cols, double* to) {
  for (int i = 0; i < rows; ++i) {
    for (int j = 0; j < cols; ++j) {
      to[static_cast<std::size_t>(j) * rows + i] = from[static_cast<std::size_t>(i) * cols + j];
    }
  }
}

}  // namespace

// Crout's method works column by column. For column j it first completes the U entries above the
// diagonal, then forms the candidates on and below it, picks the one largest relative to its row's
// scale, swaps that row into place, and divides the rest of the column by the pivot.
bool LUDCMP(UiHooks& ui, Matrix& a, std::vector<int>& pivot, double& parity, bool& singular) {
  singular = false;
  parity = 1.0;
  const int n = a.rows();
  // `pivot` must already hold n + 1 entries; this routine never resizes it.
  if (!a.hasData() || a.cols() != n || pivot.size() < static_cast<std::size_t>(n) + 1) {
    ui.showError("LUDCMP. Improperly dimensioned operands.");
    return false;
  }
  Matrix scale(1, n);
  if (!scale.hasData()) {
    ui.showError("Unable to allocate temp data in LUDCMP.");
    return false;
  }
  // Implicit scaling: each row's largest magnitude is kept as a reciprocal, so that rows of very
  // different size compete fairly for the pivot. A row that is entirely zero fails at once.
  for (int i = 1; i <= n; ++i) {
    const double* row = a.row(i);
    double big = 0.0;
    for (int j = 0; j < n; ++j) big = std::fmax(big, std::fabs(row[j]));
    if (big == 0.0) {
      ui.showError("Singular matrix in routine LUDCMP");
      singular = true;
      return false;
    }
    scale(1, i) = 1.0 / big;
  }
  for (int j = 1; j <= n; ++j) {
    for (int i = 1; i < j; ++i) {
      double sum = a(i, j);
      for (int k = 1; k < i; ++k) sum -= a(i, k) * a(k, j);
      a(i, j) = sum;
    }
    double big = 0.0;
    int best = j;
    for (int i = j; i <= n; ++i) {
      double sum = a(i, j);
      for (int k = 1; k < j; ++k) sum -= a(i, k) * a(k, j);
      a(i, j) = sum;
      // Equal merits go to the later row.
      double merit = scale(1, i) * std::fabs(sum);
      // Because big starts at 0 and the test is >=, a column whose candidates are all zero still
      // picks a row, namely the last, n. Its zero pivot is then caught below.
      if (merit >= big) {
        big = merit;
        best = i;
      }
    }
    if (best != j) {
      // The whole row is swapped, including the L entries already computed. Row j's scale moves to
      // position best, where that row now lives; scale(1, j) is not read again.
      std::swap_ranges(a.row(best), a.row(best) + n, a.row(j));
      parity = -parity;
      scale(1, best) = scale(1, j);
    }
    // Records which row was exchanged with j. `luBackSubstitute` replays these exchanges in the
    // same order.
    pivot[static_cast<std::size_t>(j)] = best;
    // Only an exact zero counts; a pivot that is merely tiny passes without setting `singular`.
    if (a(j, j) == 0.0) {
      a(j, j) = kTinyPivot;
      singular = true;
    }
    // These divisions turn the subdiagonal into L's multipliers; the last column has no
    // subdiagonal.
    if (j < n) {
      const double diagonal = a(j, j);
      for (int i = j + 1; i <= n; ++i) a(i, j) /= diagonal;
    }
  }
  return true;
}

bool luBackSubstitute(UiHooks& ui, const Matrix& a, const std::vector<int>& pivot, Matrix& b) {
  const int n = a.rows();
  bool fits = a.hasData() && a.cols() == n && b.rows() == 1 && b.cols() == n &&
              pivot.size() >= static_cast<std::size_t>(n) + 1;
  // Every pivot index must lie in 1..n, because each one addresses an element of x.
  for (int i = 1; fits && i <= n; ++i) {
    int p = pivot[static_cast<std::size_t>(i)];
    fits = p >= 1 && p <= n;
  }
  if (!fits) {
    ui.showError("luBackSubstitute. Improperly dimensioned operands.");
    return false;
  }
  double* x = b.row(1);  // 0-based
  int first = 0;         // the first row with a non-zero partial sum; 0 while there is none
  // Forward substitution with L undoes the row permutation as it goes. `first` skips the leading
  // zeros of b: with b = e_3 and no exchanges, rows 1 and 2 give zero sums, `first` becomes 3, and
  // later rows subtract only the terms from j = 3 on.
  for (int i = 1; i <= n; ++i) {
    int p = pivot[static_cast<std::size_t>(i)];
    double sum = x[p - 1];
    x[p - 1] = x[i - 1];
    if (first != 0) {
      const double* row = a.row(i);
      for (int j = first; j < i; ++j) sum -= row[j - 1] * x[j - 1];
    } else if (sum != 0.0) {
      first = i;
    }
    x[i - 1] = sum;
  }
  // Back substitution with U. `LUDCMP` has replaced any exact zero on the diagonal, so the
  // division never meets a zero left by the decomposition.
  for (int i = n; i >= 1; --i) {
    const double* row = a.row(i);
    double sum = x[i - 1];
    for (int j = i + 1; j <= n; ++j) sum -= row[j - 1] * x[j - 1];
    x[i - 1] = sum / row[i - 1];
  }
  return true;
}

namespace detail {

bool svdcmpWithLimit(UiHooks& ui, Matrix& a, Matrix& w, Matrix& v, int iterationLimit) {
  const int m = a.rows();
  const int n = a.cols();
  // a may have more or fewer rows than columns, but w must be 1 x n and v must be n x n.
  if (!a.hasData() || w.rows() != 1 || w.cols() != n || v.rows() != n || v.cols() != n) {
    ui.showError("svdcmp. Improperly dimensioned operands.");
    return false;
  }
  SvdScratch scratch(n);
  if (!scratch.ok()) {
    ui.showError("Unable to allocate temp data in SVD.");
    return false;
  }
  // Element access steps from row 1 with a stride of n, so it relies on each matrix being one
  // contiguous row-major block.
  double* pa = a.row(1);
  double* pv = v.row(1);
  double* pw = w.row(1);
  const std::size_t stride = static_cast<std::size_t>(n);
  // 1-based element access to a, v and w.
  auto A = [pa, stride](int i, int j) -> double& {
    return pa[static_cast<std::size_t>(i - 1) * stride + static_cast<std::size_t>(j - 1)];
  };
  auto V = [pv, stride](int i, int j) -> double& {
    return pv[static_cast<std::size_t>(i - 1) * stride + static_cast<std::size_t>(j - 1)];
  };
  auto W = [pw](int i) -> double& { return pw[i - 1]; };
  auto rv1 = [&scratch](int i) -> double& { return scratch.rv1(i); };
  auto sums = [&scratch](int j) -> double& { return scratch.sum(j); };

  // Householder reduction to bidiagonal form. Sums over a column are gathered for all columns
  // at once, row by row, so that the loops run along contiguous rows; every sum still adds
  // its terms in the same order.
  double g = 0.0;
  double scale = 0.0;
  // The largest |w| + |rv1| of the bidiagonal form. The QR phase treats an element as negligible
  // when adding it to anorm leaves anorm unchanged.
  double anorm = 0.0;
  for (int i = 1; i <= n; ++i) {
    const int l = i + 1;
    // The superdiagonal entry left by the previous row's right reflection. For i = 1, scale and g
    // are still 0, so rv1(1) is 0.
    rv1(i) = scale * g;
    g = 0.0;
    double s = 0.0;
    scale = 0.0;
    // Left Householder reflection of column i. The column is divided by the sum of its magnitudes
    // to avoid overflow, and h = f g - s normalizes the reflector. The scale is restored
    // afterwards.
    if (i <= m) {
      for (int k = i; k <= m; ++k) scale += std::fabs(A(k, i));
      if (scale != 0.0) {
        for (int k = i; k <= m; ++k) {
          A(k, i) /= scale;
          s += A(k, i) * A(k, i);
        }
        double f = A(i, i);
        g = -withSignOf(std::sqrt(s), f);
        const double h = f * g - s;
        A(i, i) = f - g;
        for (int j = l; j <= n; ++j) sums(j) = 0.0;
        for (int k = i; k <= m; ++k) {
          const double aki = A(k, i);
          for (int j = l; j <= n; ++j) sums(j) += aki * A(k, j);
        }
        for (int j = l; j <= n; ++j) sums(j) /= h;
        for (int k = i; k <= m; ++k) {
          const double aki = A(k, i);
          for (int j = l; j <= n; ++j) A(k, j) += sums(j) * aki;
        }
        for (int k = i; k <= m; ++k) A(k, i) *= scale;
      }
    }
    // The bidiagonal's diagonal entry. It is zero when column i below the diagonal was already
    // zero.
    W(i) = scale * g;
    g = 0.0;
    s = 0.0;
    scale = 0.0;
    // Right Householder reflection of row i from column l on. It is skipped for the last column
    // and for rows beyond m. rv1 briefly holds the scaled reflector until the next row overwrites
    // rv1(i + 1).
    if (i <= m && i != n) {
      for (int k = l; k <= n; ++k) scale += std::fabs(A(i, k));
      if (scale != 0.0) {
        for (int k = l; k <= n; ++k) {
          A(i, k) /= scale;
          s += A(i, k) * A(i, k);
        }
        double f = A(i, l);
        g = -withSignOf(std::sqrt(s), f);
        const double h = f * g - s;
        A(i, l) = f - g;
        for (int k = l; k <= n; ++k) rv1(k) = A(i, k) / h;
        for (int j = l; j <= m; ++j) {
          double sj = 0.0;
          for (int k = l; k <= n; ++k) sj += A(j, k) * A(i, k);
          for (int k = l; k <= n; ++k) A(j, k) += sj * rv1(k);
        }
        for (int k = l; k <= n; ++k) A(i, k) *= scale;
      }
    }
    anorm = std::fmax(anorm, std::fabs(W(i)) + std::fabs(rv1(i)));
  }

  // Accumulation of the right-hand transformations.
  {
    // V is built from the stored right reflectors, starting at the bottom-right identity and
    // working upward. g carries rv1 from the previous pass, which is the superdiagonal produced by
    // row i's right reflection.
    int l = n + 1;
    for (int i = n; i >= 1; --i) {
      if (i < n) {
        if (g != 0.0) {
          // The double division avoids a possible underflow.
          for (int j = l; j <= n; ++j) V(j, i) = (A(i, j) / A(i, l)) / g;
          for (int j = l; j <= n; ++j) sums(j) = 0.0;
          for (int k = l; k <= n; ++k) {
            const double aik = A(i, k);
            for (int j = l; j <= n; ++j) sums(j) += aik * V(k, j);
          }
          for (int k = l; k <= n; ++k) {
            const double vki = V(k, i);
            for (int j = l; j <= n; ++j) V(k, j) += sums(j) * vki;
          }
        }
        for (int j = l; j <= n; ++j) {
          V(i, j) = 0.0;
          V(j, i) = 0.0;
        }
      }
      V(i, i) = 1.0;
      g = rv1(i);
      l = i;
    }
  }

  // Accumulation of the left-hand transformations.
  for (int i = std::min(m, n); i >= 1; --i) {
    const int l = i + 1;
    g = W(i);
    for (int j = l; j <= n; ++j) A(i, j) = 0.0;
    if (g != 0.0) {
      g = 1.0 / g;
      for (int j = l; j <= n; ++j) sums(j) = 0.0;
      for (int k = l; k <= m; ++k) {
        const double aki = A(k, i);
        for (int j = l; j <= n; ++j) sums(j) += aki * A(k, j);
      }
      for (int j = l; j <= n; ++j) sums(j) = (sums(j) / A(i, i)) * g;
      for (int k = i; k <= m; ++k) {
        const double aki = A(k, i);
        for (int j = l; j <= n; ++j) A(k, j) += sums(j) * aki;
      }
      for (int j = i; j <= m; ++j) A(j, i) *= g;
    } else {
      for (int j = i; j <= m; ++j) A(j, i) = 0.0;
    }
    A(i, i) += 1.0;
  }

  // Diagonalisation of the bidiagonal form by implicitly shifted QR. The plane rotations act
  // on columns of U and V; for larger matrices they run on transposed copies.
  Matrix ut;
  Matrix vt;
  ColumnView uCols{pa, m, static_cast<std::ptrdiff_t>(n), 1};
  ColumnView vCols{pv, n, static_cast<std::ptrdiff_t>(n), 1};
  // Transposed copies are used only for 24 or more columns and only if both allocations succeed;
  // otherwise the rotations run on the untransposed views.
  const bool transposed = n >= kTransposeColumns && ut.redim(n, m) && vt.redim(n, n);
  if (transposed) {
    transposeInto(pa, m, n, ut.row(1));
    transposeInto(pv, n, n, vt.row(1));
    uCols = ColumnView{ut.row(1), m, 1, static_cast<std::ptrdiff_t>(m)};
    vCols = ColumnView{vt.row(1), n, 1, static_cast<std::ptrdiff_t>(n)};
  }
  bool converged = true;
  // Singular values are settled from the last to the first. Each one iterates until the
  // superdiagonal element above it is negligible.
  for (int k = n; k >= 1 && converged; --k) {
    for (int its = 1; its <= iterationLimit; ++its) {
      bool cancel = true;
      int l = k;
      // Searches upward for a split: either a negligible rv1(l), which needs no cancellation, or a
      // negligible W(l - 1).
      for (; l >= 1; --l) {
        // The superdiagonal at 1 is zero; stopping there also keeps a NaN from reading w[0].
        if (l == 1 || std::fabs(rv1(l)) + anorm == anorm) {
          cancel = false;
          break;
        }
        if (std::fabs(W(l - 1)) + anorm == anorm) break;
      }
      // W(l - 1) is negligible, so rotations against column l - 1 zero rv1(l..k) and act on the
      // same columns of U.
      if (cancel) {
        const int nm = l - 1;
        double c = 0.0;
        double s = 1.0;
        for (int i = l; i <= k; ++i) {
          const double f = s * rv1(i);
          rv1(i) = c * rv1(i);
          if (std::fabs(f) + anorm == anorm) break;
          g = W(i);
          double h = pythag(f, g);
          W(i) = h;
          h = 1.0 / h;
          c = g * h;
          s = -f * h;
          uCols.rotate(nm, i, c, s);
        }
      }
      double z = W(k);
      // Converged when no superdiagonal element remains above k.
      if (l == k) {
        if (z < 0.0) {
          W(k) = -z;
          vCols.negate(k);
        }
        break;
      }
      // When the limit is reached, `converged` becomes false and the test in the outer loop ends
      // it. The transposed copies are still written back below.
      if (its == iterationLimit) {
        converged = false;
        break;
      }
      // The shift comes from the bottom 2 x 2 block (rows k - 1 and k) and starts the bulge chase
      // from l to k with the value f.
      double x = W(l);
      const int nm = k - 1;
      double y = W(nm);
      g = rv1(nm);
      double h = rv1(k);
      double f = ((y - z) * (y + z) + (g - h) * (g + h)) / (2.0 * h * y);
      g = pythag(f, 1.0);
      f = ((x - z) * (x + z) + h * ((y / (f + withSignOf(g, f))) - h)) / x;
      double c = 1.0;
      double s = 1.0;
      for (int j = l; j <= nm; ++j) {
        const int i = j + 1;
        g = rv1(i);
        y = W(i);
        h = s * g;
        g = c * g;
        z = pythag(f, h);
        rv1(j) = z;
        c = f / z;
        s = h / z;
        f = x * c + g * s;
        g = g * c - x * s;
        h = y * s;
        y *= c;
        vCols.rotate(j, i, c, s);
        z = pythag(f, h);
        W(j) = z;
        // When z is zero, c and s keep their values from the V rotation above.
        if (z != 0.0) {
          z = 1.0 / z;
          c = f * z;
          s = h * z;
        }
        f = c * g + s * y;
        x = c * y - s * g;
        uCols.rotate(j, i, c, s);
      }
      rv1(l) = 0.0;
      rv1(k) = f;
      W(k) = x;
    }
  }
  // Written back whether or not the iteration converged.
  if (transposed) {
    transposeInto(ut.row(1), n, m, pa);
    transposeInto(vt.row(1), n, n, pv);
  }
  if (!converged) {
    ui.showError("No convergence in 30 svdcmp iterations.");
    return false;
  }
  return true;
}

}  // namespace detail

bool svdcmp(UiHooks& ui, Matrix& a, Matrix& w, Matrix& v) {
  return detail::svdcmpWithLimit(ui, a, w, v, kSvdIterationLimit);
}

// A selection sort. For values (2, 5, 5) the first pass takes the 5 at position 3, because ties go
// to the later value; swapping gives (5, 5, 2), and m's columns 1 and 3 are exchanged the same
// way.
bool sortDescending(Matrix* m, Matrix* d) {
  if (m == nullptr || d == nullptr || !m->hasData() || !d->hasData()) return false;
  if (d->rows() != 1 || m->cols() != d->cols()) return false;
  const int n = d->cols();
  double* values = d->row(1);
  for (int i = 1; i < n; ++i) {
    double p = values[i - 1];
    int k = i;
    for (int j = i + 1; j <= n; ++j) {
      // Among equal values the last one is taken.
      if (values[j - 1] >= p) {
        p = values[j - 1];
        k = j;
      }
    }
    if (k == i) continue;
    values[k - 1] = values[i - 1];
    values[i - 1] = p;
    for (int r = 1; r <= m->rows(); ++r) std::swap((*m)(r, i), (*m)(r, k));
  }
  return true;
}

bool SVD(UiHooks& ui, MatrixSlot& u, MatrixSlot& d, MatrixSlot& v, const Matrix* a) {
  if (a == nullptr) {
    ui.showError("SVD. No matrix.");
    return false;
  }
  if (!a->hasData()) {
    ui.showError("SVD. No data.");
    return false;
  }
  if (!makeSlot(u)) {
    ui.showError("SVD. Unable to create U mx.");
    return false;
  }
  if (!makeSlot(d)) {
    ui.showError("SVD. Unable to create d vector.");
    return false;
  }
  if (!makeSlot(v)) {
    ui.showError("SVD. Unable to create V mx.");
    return false;
  }
  const int n = a->cols();
  // U starts as a copy of a because `svdcmp` overwrites its first argument with U.
  if (!mxCOPY(ui, u, a)) return false;
  if (!zeroedSlot(d, 1, n)) {
    ui.showError("SVD. Unable to allocate d vector.");
    return false;
  }
  if (!zeroedSlot(v, n, n)) {
    ui.showError("SVD. Unable to allocate V data.");
    return false;
  }
  if (!svdcmp(ui, *u, *d, *v)) return false;

  // U and V receive the same column exchanges: sorting a copy of d along with U and then d
  // itself along with V makes identical exchanges, which is what sorting once with both does.
  Matrix& values = *d;
  // The same selection sort as `sortDescending`, with ties going to the later value, but it
  // exchanges the columns of U and V together in one pass.
  for (int i = 1; i < n; ++i) {
    double p = values(1, i);
    int k = i;
    for (int j = i + 1; j <= n; ++j) {
      if (values(1, j) >= p) {
        p = values(1, j);
        k = j;
      }
    }
    if (k == i) continue;
    values(1, k) = values(1, i);
    values(1, i) = p;
    for (int r = 1; r <= u->rows(); ++r) std::swap((*u)(r, i), (*u)(r, k));
    for (int r = 1; r <= n; ++r) std::swap((*v)(r, i), (*v)(r, k));
  }
  return true;
}

bool mxINV(UiHooks& ui, MatrixSlot& result, const Matrix* a) {
  if (a == nullptr) {
    ui.showError("mxINV. No matrix.");
    return false;
  }
  if (!a->hasData()) {
    ui.showError("mxINV. No data.");
    return false;
  }
  if (a->rows() != a->cols()) {
    ui.showError("mxINV. Requires square matrix.");
    return false;
  }
  const int n = a->rows();
  // A result that already has data of shape n x n is reused; anything else is redimensioned.
  if (!makeSlot(result) || (!(result->rows() == n && result->cols() == n && result->hasData()) &&
                            !result->redim(n, n))) {
    ui.showError("mxINV. Unable to setup result matrix.");
    return false;
  }
  MatrixSlot lu;
  // The decomposition works on a copy, so a is left untouched.
  if (!mxCOPY(ui, lu, a)) return false;
  Matrix column(1, n);
  std::vector<int> pivot;
  if (!column.hasData() || !allocatePivots(pivot, n)) {
    ui.showError("INVERSE. Memory shortage.");
    return false;
  }
  double parity = 1.0;
  bool singular = false;
  // False only for a row of zeros, whose message `LUDCMP` has already shown.
  if (!LUDCMP(ui, *lu, pivot, parity, singular)) return false;
  if (singular) ui.showError("INVERSE. Matrix is singular.");
  Matrix& r = *result;
  // Column j of the inverse solves A x = e_j. The 1 x n row vector is written into column j.
  for (int j = 1; j <= n; ++j) {
    column.zero();
    column(1, j) = 1.0;
    if (!luBackSubstitute(ui, *lu, pivot, column)) return false;
    for (int i = 1; i <= n; ++i) r(i, j) = column(1, i);
  }
  return true;
}

bool mxGINV(UiHooks& ui, MatrixSlot& result, int& rank, const Matrix* a, double tolerance) {
  if (a == nullptr) {
    ui.showError("mxGINV. No matrix.");
    return false;
  }
  if (!a->hasData()) {
    ui.showError("mxGINV. No data.");
    return false;
  }
  if (a->rows() != a->cols()) {
    ui.showError("mxGINV. Requires square matrix.");
    return false;
  }
  const int n = a->rows();
  if (!makeSlot(result) || (!(result->rows() == n && result->cols() == n && result->hasData()) &&
                            !result->redim(n, n))) {
    ui.showError("mxGINV. Unable to setup result matrix.");
    return false;
  }
  MatrixSlot u;
  MatrixSlot d;
  MatrixSlot v;
  if (!makeSlot(u) || !makeSlot(d) || !makeSlot(v)) {
    ui.showError("mxGINV. Unable to setup intermediate matrix.");
    return false;
  }
  if (!SVD(ui, u, d, v, a)) return false;
  // Only singular values above `tolerance` count toward `rank`; the negated test also skips a NaN.
  // For d = (4, 1e-12) with tolerance 1e-10, rank is 1 and R = v1 u1' / 4.
  rank = 0;
  Matrix& r = *result;
  // Zeroed because the loop below adds into it.
  r.zero();
  for (int k = 1; k <= n; ++k) {
    const double dk = (*d)(1, k);
    if (!(dk > tolerance)) continue;
    ++rank;
    // R += (column k of V)(column k of U)' / d[k], element by element as the outer product,
    // the division and the sum would give it.
    for (int i = 1; i <= n; ++i) {
      const double vik = (*v)(i, k);
      double* ri = r.row(i);
      for (int j = 1; j <= n; ++j) ri[j - 1] = (vik * (*u)(j, k)) / dk + ri[j - 1];
    }
  }
  return true;
}

// The determinant is the parity times the product of U's diagonal; L's unit diagonal contributes
// 1. For [[0,1],[1,0]], rows 1 and 2 are exchanged (parity -1), U becomes the identity, and det is
// -1. A row of zeros fails and leaves det unset.
bool mxDETA(UiHooks& ui, double& det, const Matrix* a) {
  if (a == nullptr) {
    ui.showError("mxDETA. No matrix.");
    return false;
  }
  if (!a->hasData()) {
    ui.showError("mxDETA. No data.");
    return false;
  }
  if (a->rows() != a->cols()) {
    ui.showError("mxDETA. Requires square matrix.");
    return false;
  }
  const int n = a->rows();
  MatrixSlot lu;
  if (!mxCOPY(ui, lu, a)) return false;
  std::vector<int> pivot;
  if (!allocatePivots(pivot, n)) {
    ui.showError("mxDETA. Memory shortage.");
    return false;
  }
  double parity = 1.0;
  bool singular = false;
  if (!LUDCMP(ui, *lu, pivot, parity, singular)) return false;
  double product = parity;
  for (int i = 1; i <= n; ++i) product *= (*lu)(i, i);
  det = product;
  return true;
}

}  // namespace talvex
