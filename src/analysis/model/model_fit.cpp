/*
 * Fits a linear model of a response of n objects by p columns on factors and covariates, and tests
 * its terms and pairwise group contrasts by randomizing residuals. fitModel orthonormalizes the
 * design columns in order (Gram-Schmidt), giving the basis Q, coefficients B of the centred
 * response, and sequential sums of squares per term. It also builds a map M that rewrites each
 * basis column as sums over cells of objects that share factor levels, weighted by products of
 * covariates. forEachPermutation uses M so that each permutation needs only per-cell sums.
 * permutedF and pairwiseValues turn each permutation's Q'P Yc and Q'P Q into F values or distances
 * and angles, with entry 0 holding the unpermuted data, and permutationP and effectSizeZ summarize
 * each series. Permutation k is rebuilt from the seed and k alone, so its values do not depend on
 * which thread or batch computes it.
 */
#include "analysis/model/model_fit.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <numeric>

#include "numeric/parallel_for.h"

namespace talvex {
namespace {

// A design column whose part outside the columns before it is smaller than this share of its
// length adds nothing (the tolerance R's lm uses for its QR decomposition).
constexpr double kRankTolerance = 1e-7;
// Permutations handed to the threads between two progress reports.
constexpr int kPermutationBatch = 2048;
// Two F values this close (relative) are one value computed along two paths.
constexpr double kTieTolerance = 1e-10;

// Adds a fixed step to the state and mixes the result into a 64-bit output. The same state always
// gives the same output, which lets fillPermutation rebuild any permutation from the seed and its
// index alone.
std::uint64_t splitMix(std::uint64_t& state) {
  std::uint64_t z = (state += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

// 32-bit draws, two from each step of the generator.
class DrawStream {
 public:
  explicit DrawStream(std::uint64_t state) : state_(state) {}
  // Returns the low half of a fresh word first and its high half on the next call, so state_
  // advances only on every second call.
  std::uint32_t next() {
    if (spare_) {
      spare_ = false;
      return static_cast<std::uint32_t>(word_ >> 32);
    }
    word_ = splitMix(state_);
    spare_ = true;
    return static_cast<std::uint32_t>(word_);
  }

 private:
  std::uint64_t state_;
  std::uint64_t word_ = 0;
  bool spare_ = false;
};

// A uniform draw from [0, range) without bias, by multiplying rather than dividing (Lemire's
// method): only draws that would favour some values are drawn again.
std::uint32_t bounded(DrawStream& draws, std::uint32_t range) {
  // The high 32 bits of draw × range fall in [0, range). Only when the low 32 bits land below 2^32
  // mod range would some results come up once more often, so only those draws are repeated.
  // Example: range 6 gives threshold 4, so draws whose low part is 0 to 3 are redrawn.
  std::uint64_t product = static_cast<std::uint64_t>(draws.next()) * range;
  auto low = static_cast<std::uint32_t>(product);
  // A low part at or above range can never be below the threshold, so the costlier modulo runs
  // only on this rarer path.
  if (low < range) {
    // Computes 2^32 mod range in 32-bit arithmetic. For a power-of-two range it is 0, and no draw
    // is ever repeated.
    const std::uint32_t threshold = (0u - range) % range;
    while (low < threshold) {
      product = static_cast<std::uint64_t>(draws.next()) * range;
      low = static_cast<std::uint32_t>(product);
    }
  }
  return static_cast<std::uint32_t>(product >> 32);
}

// Permutation 0 is the identity, that is, the observed data. Every other k is a shuffle that
// depends only on the seed and k, so threads can produce any k in any order.
void fillPermutation(std::vector<int>& order, std::uint64_t seed, int k) {
  std::iota(order.begin(), order.end(), 0);
  if (k == 0) return;
  std::uint64_t state = seed;
  // The seed is mixed once and combined with k, giving each permutation its own draw stream
  // without running through those before it.
  DrawStream draws(splitMix(state) ^ (static_cast<std::uint64_t>(k) * 0xD1B54A32D192ED03ull));
  // Fisher-Yates from the end: slot i-1 swaps with a uniform slot in [0, i-1], which makes every
  // ordering equally likely.
  for (std::size_t i = order.size(); i > 1; --i) {
    const std::uint32_t j = bounded(draws, static_cast<std::uint32_t>(i));
    std::swap(order[i - 1], order[j]);
  }
}

// Builds one dummy-coded column per combination of a term's factor levels, each multiplied by that
// term's covariates, with all of a term's columns kept together in term order. Redundant columns
// are not removed here; fitModel drops them by rank.
std::vector<ModelColumn> designColumns(const ModelDesign& design) {
  // The intercept keeps ModelColumn's default term. fitModel treats a negative term as the
  // intercept.
  std::vector<ModelColumn> columns(1);  // the intercept
  for (std::size_t t = 0; t < design.terms.size(); ++t) {
    std::vector<int> factors;
    std::vector<int> covariates;
    for (int v : design.terms[t]) {
      (design.variables[static_cast<std::size_t>(v)].factor ? factors : covariates).push_back(v);
    }
    // Sorting means a term's covariates match the same monomial in fitModel whatever order the
    // term lists them in.
    std::sort(covariates.begin(), covariates.end());
    // Every combination of the factors' levels, the first factor varying slowest.
    std::vector<int> level(factors.size(), 0);
    // Odometer over the factors' levels, with the last factor varying fastest. Example: A with 2
    // levels and B with 3 gives (0,0), (0,1), (0,2), (1,0), (1,1), (1,2), six columns. A term with
    // no factors leaves the inner loop at once and gives a single column.
    while (true) {
      ModelColumn column;
      column.term = static_cast<int>(t);
      for (std::size_t f = 0; f < factors.size(); ++f)
        column.levels.push_back({factors[f], level[f]});
      column.covariates = covariates;
      columns.push_back(std::move(column));
      std::size_t f = factors.size();
      while (f > 0) {
        const auto& names = design.variables[static_cast<std::size_t>(factors[f - 1])].levelNames;
        if (++level[f - 1] < static_cast<int>(names.size())) break;
        level[f - 1] = 0;
        --f;
      }
      if (f == 0) break;
    }
  }
  return columns;
}

// The sums over the objects of one cell of the rows the permutation puts there, weighted by
// each of their monomials (row m of `sums`); the first monomial is the constant 1, so its sum
// takes no products. Columns go in blocks whose sums stay in registers while the rows pass.
constexpr std::size_t kBlock = 8;

// Row m of sums receives Σ over slots i in the cell of monomial[i][m] × rows[order[i]]. The
// monomial stays with slot i while the row comes from the permuted object, so permuting moves the
// responses relative to the design. This relies on monomial 0 being 1 for every object.
template <std::size_t kMonomials>
void cellSums(const std::vector<std::size_t>& cell, const int* order, const double* rows,
              std::size_t width, const double* monomial, double* sums) {
  std::size_t j0 = 0;
  for (; j0 + kBlock <= width; j0 += kBlock) {
    // kMonomials × kBlock accumulators are fixed in size at compile time, so they can stay in
    // registers while the cell's rows are read.
    double sum[kMonomials][kBlock] = {};
    for (std::size_t i : cell) {
      const double* row = rows + static_cast<std::size_t>(order[i]) * width + j0;
      for (std::size_t j = 0; j < kBlock; ++j) sum[0][j] += row[j];
      for (std::size_t m = 1; m < kMonomials; ++m) {
        const double weight = monomial[i * kMonomials + m];
        for (std::size_t j = 0; j < kBlock; ++j) sum[m][j] += weight * row[j];
      }
    }
    for (std::size_t m = 0; m < kMonomials; ++m) std::copy_n(sum[m], kBlock, sums + m * width + j0);
  }
  // Finishes the width mod kBlock columns that are left over after the last full block, one column
  // at a time.
  for (std::size_t j = j0; j < width; ++j) {
    double sum[kMonomials] = {};
    for (std::size_t i : cell) {
      const double value = rows[static_cast<std::size_t>(order[i]) * width + j];
      sum[0] += value;
      for (std::size_t m = 1; m < kMonomials; ++m) sum[m] += monomial[i * kMonomials + m] * value;
    }
    for (std::size_t m = 0; m < kMonomials; ++m) sums[m * width + j] = sum[m];
  }
}

// The same for any number of monomials.
void cellSums(const std::vector<std::size_t>& cell, const int* order, const double* rows,
              std::size_t width, const double* monomial, std::size_t monomials, double* sums) {
  // Unlike the template, this version also multiplies by monomial 0 rather than assuming it is 1.
  // It is used when there are more than three monomials.
  std::fill(sums, sums + monomials * width, 0.0);
  for (std::size_t i : cell) {
    const double* row = rows + static_cast<std::size_t>(order[i]) * width;
    for (std::size_t m = 0; m < monomials; ++m) {
      const double weight = monomial[i * monomials + m];
      double* target = sums + m * width;
      for (std::size_t j = 0; j < width; ++j) target[j] += weight * row[j];
    }
  }
}

double dot(const double* a, const double* b, std::size_t n) {
  double s = 0.0;
  for (std::size_t i = 0; i < n; ++i) s += a[i] * b[i];
  return s;
}

}  // namespace

// Gives the same order that forEachPermutation uses for index k, so a caller can reproduce
// permutation k outside the threads.
std::vector<int> runPermutation(int n, std::uint64_t seed, int k) {
  std::vector<int> order(static_cast<std::size_t>(n));
  fillPermutation(order, seed, k);
  return order;
}

// Fitted value = column mean + Σ_k Q[i][k] B[k]. The intercept row of B is zero, so the mean alone
// stands for the intercept.
std::vector<double> ModelFit::fitted() const {
  std::vector<double> values(static_cast<std::size_t>(n) * p);
  for (int i = 0; i < n; ++i) {
    double* row = values.data() + static_cast<std::size_t>(i) * p;
    std::copy(mean.begin(), mean.end(), row);
    for (int k = 0; k < rank; ++k) {
      const double q = basis[static_cast<std::size_t>(i) * rank + k];
      const double* b = coefficients.data() + static_cast<std::size_t>(k) * p;
      for (int j = 0; j < p; ++j) row[j] += q * b[j];
    }
  }
  return values;
}

// Returns false with fault set on too few objects, a term left with no independent column, no
// residual degrees of freedom, or a response without variation. fit is reset first, so on failure
// it holds only what was reached.
bool fitModel(const ModelDesign& design, std::span<const double> y, int p, ModelFit& fit,
              ModelFault& fault) {
  const int n = design.objects;
  const auto un = static_cast<std::size_t>(n);
  const auto up = static_cast<std::size_t>(p);
  fit = ModelFit{};
  fit.n = n;
  fit.p = p;
  fault = {};
  if (n < 2) {
    fault.kind = ModelFault::Kind::kTooFewObjects;
    return false;
  }
  const std::vector<ModelColumn> columns = designColumns(design);

  // Cells: the combinations of the levels of every factor in the model; monomials: the
  // products of covariates the columns use (the first is the constant).
  std::vector<int> factorVariables;
  // Every factor of the design counts, including one that no term uses, so the cells are the
  // finest split the data allows.
  for (std::size_t v = 0; v < design.variables.size(); ++v) {
    if (design.variables[v].factor) factorVariables.push_back(static_cast<int>(v));
  }
  // Cells are numbered in order of first appearance among the objects, and cellLevels[c] holds the
  // level of each factor variable for cell c.
  std::map<std::vector<int>, int> cellIds;
  std::vector<std::vector<int>> cellLevels;
  fit.cellOf.resize(un);
  for (std::size_t i = 0; i < un; ++i) {
    std::vector<int> key;
    for (int v : factorVariables)
      key.push_back(design.variables[static_cast<std::size_t>(v)].level[i]);
    auto [it, added] = cellIds.emplace(key, static_cast<int>(cellLevels.size()));
    if (added) cellLevels.push_back(key);
    fit.cellOf[i] = it->second;
  }
  // Monomial 0 is the empty product, 1. Each distinct covariate set of a column adds one monomial,
  // and columnMonomial records which one a column uses.
  std::vector<std::vector<int>> monomials{{}};
  std::vector<int> columnMonomial;
  for (const ModelColumn& column : columns) {
    auto it = std::find(monomials.begin(), monomials.end(), column.covariates);
    if (it == monomials.end()) it = monomials.insert(monomials.end(), column.covariates);
    columnMonomial.push_back(static_cast<int>(it - monomials.begin()));
  }
  fit.cells = static_cast<int>(cellLevels.size());
  fit.monomials = static_cast<int>(monomials.size());
  // When the cells are as many as the objects the structure saves nothing: every object is
  // a cell of its own and M is the basis itself.
  const bool perObject = static_cast<std::size_t>(fit.cells) * monomials.size() >= un;
  // Example: 10 objects with 4 cells and 3 monomials would need 12 sums per permutation, more than
  // the 10 rows. Each object then becomes its own cell with a single monomial of 1, so M is Q'
  // itself.
  if (perObject) {
    fit.cells = n;
    fit.monomials = 1;
    std::iota(fit.cellOf.begin(), fit.cellOf.end(), 0);
  }
  const auto nm = static_cast<std::size_t>(fit.monomials);
  fit.monomial.assign(un * nm, 1.0);
  if (!perObject) {
    for (std::size_t i = 0; i < un; ++i) {
      for (std::size_t m = 0; m < nm; ++m) {
        double value = 1.0;
        for (int v : monomials[m]) value *= design.variables[static_cast<std::size_t>(v)].value[i];
        fit.monomial[i * nm + m] = value;
      }
    }
  }
  // w is the width of the cell representation: one entry per cell and monomial, laid out as cell ×
  // nm + m.
  const std::size_t w = static_cast<std::size_t>(fit.cells) * nm;

  // Orthonormalize the columns in order (Gram-Schmidt, twice for accuracy), carrying each
  // column's representation over the cells alongside its values.
  std::vector<std::vector<double>> q;
  std::vector<std::vector<double>> qCells;
  std::vector<std::vector<double>> qColumns;  // each basis column over the design's columns
  fit.termDf.assign(design.terms.size(), 0);
  for (std::size_t c = 0; c < columns.size(); ++c) {
    const ModelColumn& column = columns[c];
    std::vector<double> x(un);
    // A column's value is 1 where every listed level matches, otherwise 0, times the product of
    // its covariates.
    for (std::size_t i = 0; i < un; ++i) {
      double value = 1.0;
      for (auto [v, level] : column.levels) {
        if (design.variables[static_cast<std::size_t>(v)].level[i] != level) value = 0.0;
      }
      for (int v : column.covariates)
        value *= design.variables[static_cast<std::size_t>(v)].value[i];
      x[i] = value;
    }
    std::vector<double> a(w, 0.0);
    if (perObject) {
      a = x;
    } else {
      // Entry (cell, monomial) of a is 1 where the column's levels match the cell. This makes x =
      // W a, where W maps an object to its own cell's monomial values.
      for (std::size_t cell = 0; cell < cellLevels.size(); ++cell) {
        bool matches = true;
        for (auto [v, level] : column.levels) {
          const auto at = std::find(factorVariables.begin(), factorVariables.end(), v) -
                          factorVariables.begin();
          if (cellLevels[cell][static_cast<std::size_t>(at)] != level) matches = false;
        }
        if (matches) a[cell * nm + static_cast<std::size_t>(columnMonomial[c])] = 1.0;
      }
    }
    // t records the column as a combination of the design columns, so that basisRowAt can later
    // build a basis row for any design row.
    std::vector<double> t(columns.size(), 0.0);
    t[c] = 1.0;
    const double length = std::sqrt(dot(x.data(), x.data(), un));
    // A column that is all zero, such as a level combination that no object has, or one that is
    // not finite, is skipped before any division by its length.
    if (!(length > 0.0) || !std::isfinite(length)) continue;
    // x, a and t receive the same linear steps, so q = W a and q = X t keep holding exactly. A
    // second pass removes what rounding leaves after the first.
    for (int pass = 0; pass < 2; ++pass) {
      for (std::size_t k = 0; k < q.size(); ++k) {
        const double coefficient = dot(q[k].data(), x.data(), un);
        for (std::size_t i = 0; i < un; ++i) x[i] -= coefficient * q[k][i];
        for (std::size_t j = 0; j < w; ++j) a[j] -= coefficient * qCells[k][j];
        for (std::size_t j = 0; j <= c; ++j) t[j] -= coefficient * qColumns[k][j];
      }
    }
    const double rest = std::sqrt(dot(x.data(), x.data(), un));
    // A column whose remainder is at most 1e-7 of its length depends on earlier columns and is
    // dropped. Its term then keeps fewer degrees of freedom.
    if (rest <= kRankTolerance * length) continue;
    for (double& value : x) value /= rest;
    for (double& value : a) value /= rest;
    for (double& value : t) value /= rest;
    q.push_back(std::move(x));
    qCells.push_back(std::move(a));
    qColumns.push_back(std::move(t));
    fit.columnTerm.push_back(column.term);
    // termDf counts the basis columns each term keeps. The intercept, with a negative term, is not
    // counted.
    if (column.term >= 0) ++fit.termDf[static_cast<std::size_t>(column.term)];
  }
  fit.rank = static_cast<int>(q.size());
  fit.columns = columns;
  for (const auto& t : qColumns)
    fit.columnCoefficients.insert(fit.columnCoefficients.end(), t.begin(), t.end());
  // Each term must keep at least one column of its own. Otherwise its sequential sum of squares
  // and F would be undefined.
  for (std::size_t t = 0; t < fit.termDf.size(); ++t) {
    if (fit.termDf[t] == 0) {
      fault.kind = ModelFault::Kind::kTermAddsNothing;
      fault.term = static_cast<int>(t);
      return false;
    }
  }
  // Rank includes the intercept. Example: 20 objects and rank 5 leave 15 residual degrees of
  // freedom.
  fit.residualDf = n - fit.rank;
  if (fit.residualDf <= 0) {
    fault.kind = ModelFault::Kind::kNoResidualDf;
    return false;
  }

  // basis is stored as n × rank by rows, and cellMap as rank × w by rows. Row k of cellMap is
  // basis column k's representation over the cells.
  const auto r = static_cast<std::size_t>(fit.rank);
  fit.basis.resize(un * r);
  for (std::size_t i = 0; i < un; ++i) {
    for (std::size_t k = 0; k < r; ++k) fit.basis[i * r + k] = q[k][i];
  }
  fit.cellMap.resize(r * w);
  for (std::size_t k = 0; k < r; ++k)
    std::copy(qCells[k].begin(), qCells[k].end(),
              fit.cellMap.begin() + static_cast<std::ptrdiff_t>(k * w));

  fit.mean.assign(up, 0.0);
  for (std::size_t i = 0; i < un; ++i) {
    for (std::size_t j = 0; j < up; ++j) fit.mean[j] += y[i * up + j];
  }
  for (double& value : fit.mean) value /= n;
  fit.centred.resize(un * up);
  for (std::size_t i = 0; i < un; ++i) {
    for (std::size_t j = 0; j < up; ++j) fit.centred[i * up + j] = y[i * up + j] - fit.mean[j];
  }
  fit.coefficients.assign(r * up, 0.0);
  // B = Q' Yc, one row of p coefficients per basis column.
  for (std::size_t k = 0; k < r; ++k) {
    // The centred response has no part along the intercept.
    if (fit.columnTerm[k] < 0) continue;
    double* b = fit.coefficients.data() + k * up;
    for (std::size_t i = 0; i < un; ++i) {
      const double qik = fit.basis[i * r + k];
      const double* row = fit.centred.data() + i * up;
      for (std::size_t j = 0; j < up; ++j) b[j] += qik * row[j];
    }
  }
  // Because the columns were orthonormalized in term order, each term's sum of squares is the part
  // it explains after the terms before it (sequential sums of squares).
  fit.termSs.assign(design.terms.size(), 0.0);
  for (std::size_t k = 0; k < r; ++k) {
    if (fit.columnTerm[k] < 0) continue;
    const double* b = fit.coefficients.data() + k * up;
    fit.termSs[static_cast<std::size_t>(fit.columnTerm[k])] += dot(b, b, up);
  }
  fit.totalSs = dot(fit.centred.data(), fit.centred.data(), un * up);
  // The residuals directly, not as a difference of sums, so that a close fit keeps its digits.
  double residual = 0.0;
  std::vector<double> e(up);
  for (std::size_t i = 0; i < un; ++i) {
    std::copy_n(fit.centred.data() + i * up, up, e.data());
    for (std::size_t k = 0; k < r; ++k) {
      const double qik = fit.basis[i * r + k];
      const double* b = fit.coefficients.data() + k * up;
      for (std::size_t j = 0; j < up; ++j) e[j] -= qik * b[j];
    }
    residual += dot(e.data(), e.data(), up);
  }
  fit.residualSs = residual;
  // This check comes after the other fields are filled, so a constant response still leaves the
  // fit's parts in place.
  if (!(fit.totalSs > 0.0)) {
    fault.kind = ModelFault::Kind::kNoVariation;
    return false;
  }
  return true;
}

// Calls visit(k, U, V) for k = 0 to permutations, with U = Q'P Yc (rank × p) and V = Q'P Q (rank ×
// rank), both stored by rows. visit runs on several threads at once, so it should only write to
// slots indexed by k.
void forEachPermutation(const ModelFit& fit, int permutations, std::uint64_t seed, int threads,
                        const std::function<void(int)>& progress, const PermutationVisitor& visit) {
  const auto un = static_cast<std::size_t>(fit.n);
  const auto up = static_cast<std::size_t>(fit.p);
  const auto r = static_cast<std::size_t>(fit.rank);
  const auto nm = static_cast<std::size_t>(fit.monomials);
  const std::size_t w = static_cast<std::size_t>(fit.cells) * nm;
  // count includes permutation 0, the observed data.
  const int count = permutations + 1;
  // The centred response and the basis side by side, one row per object, so that one pass of
  // sums per cell gives both; and the objects of each cell.
  const std::size_t width = up + r;
  // Putting [Yc Q] side by side in one row lets a single pass of cellSums produce W'P Yc and W'P Q
  // together.
  std::vector<double> joined(un * width);
  for (std::size_t i = 0; i < un; ++i) {
    std::copy_n(fit.centred.data() + i * up, up, joined.data() + i * width);
    std::copy_n(fit.basis.data() + i * r, r, joined.data() + i * width + up);
  }
  // members[c] lists the objects in cell c. The objects of a cell keep their own monomial values
  // while their rows are permuted.
  std::vector<std::vector<std::size_t>> members(static_cast<std::size_t>(fit.cells));
  for (std::size_t i = 0; i < un; ++i)
    members[static_cast<std::size_t>(fit.cellOf[i])].push_back(i);

  // Permutation k: G = W' P [Yc Q] by sums per cell, then U = Q' P Yc and V = Q' P Q as M G.
  auto evaluate = [&](std::size_t first, std::size_t last) {
    // Each call works on its own buffers, so the threads share only read-only data.
    std::vector<int> order(un);
    std::vector<double> g(w * width), u(r * up), v(r * r);
    for (std::size_t k = first; k < last; ++k) {
      fillPermutation(order, seed, static_cast<int>(k));
      for (std::size_t c = 0; c < members.size(); ++c) {
        double* gCell = g.data() + c * nm * width;
        // One to three monomials use the unrolled template, and any larger number uses the generic
        // loop.
        switch (nm) {
          case 1:
            cellSums<1>(members[c], order.data(), joined.data(), width, fit.monomial.data(), gCell);
            break;
          case 2:
            cellSums<2>(members[c], order.data(), joined.data(), width, fit.monomial.data(), gCell);
            break;
          case 3:
            cellSums<3>(members[c], order.data(), joined.data(), width, fit.monomial.data(), gCell);
            break;
          default:
            cellSums(members[c], order.data(), joined.data(), width, fit.monomial.data(), nm,
                     gCell);
            break;
        }
      }
      std::fill(u.begin(), u.end(), 0.0);
      std::fill(v.begin(), v.end(), 0.0);
      // U and V are M times G. Zero entries of M, common with dummy coding, are skipped.
      for (std::size_t a = 0; a < r; ++a) {
        const double* mRow = fit.cellMap.data() + a * w;
        double* uRow = u.data() + a * up;
        double* vRow = v.data() + a * r;
        for (std::size_t c = 0; c < w; ++c) {
          const double weight = mRow[c];
          if (weight == 0.0) continue;
          const double* gRow = g.data() + c * width;
          for (std::size_t j = 0; j < up; ++j) uRow[j] += weight * gRow[j];
          for (std::size_t j = 0; j < r; ++j) vRow[j] += weight * gRow[up + j];
        }
      }
      visit(k, u.data(), v.data());
    }
  };

  // Example: 4999 permutations make 5000 evaluations in batches of 2048, 2048 and 904. progress is
  // then called with 2047, 4095 and 4999.
  for (int done = 0; done < count;) {
    const int batch = std::min(kPermutationBatch, count - done);
    const auto first = static_cast<std::size_t>(done);
    parallelFor(static_cast<std::size_t>(batch), {.minimumPerThread = 8, .threads = threads},
                [&](std::size_t begin, std::size_t end) { evaluate(first + begin, first + end); });
    done += batch;
    if (progress) progress(done - 1);
  }
}

// Counts the basis columns of terms before term. This relies on columnTerm not decreasing, with
// the intercept first, and the count includes the intercept.
std::size_t columnsBefore(const ModelFit& fit, int term) {
  std::size_t before = 0;
  while (before < static_cast<std::size_t>(fit.rank) && fit.columnTerm[before] < term) ++before;
  return before;
}

// With the residuals E = Yc - Q_b B_b of the model of the first before columns, z = Q'P E = U -
// V[:, <before] B_b. That is the coefficients of the permuted residuals on the full basis.
void randomizedProjection(const ModelFit& fit, std::size_t before, const double* u, const double* v,
                          double* z) {
  const auto up = static_cast<std::size_t>(fit.p);
  const auto r = static_cast<std::size_t>(fit.rank);
  std::copy_n(u, r * up, z);
  for (std::size_t a = 0; a < r; ++a) {
    double* row = z + a * up;
    for (std::size_t l = 0; l < before; ++l) {
      const double weight = v[a * r + l];
      const double* b = fit.coefficients.data() + l * up;
      for (std::size_t j = 0; j < up; ++j) row[j] -= weight * b[j];
    }
  }
}

// Returns F per term for each permutation, with index 0 observed. For term t, the residuals of the
// model without t and every later term are permuted and added back to that model's fit.
std::vector<std::vector<double>> permutedF(const ModelFit& fit, int permutations,
                                           std::uint64_t seed, int threads,
                                           const std::function<void(int)>& progress) {
  const int terms = fit.terms();
  const auto up = static_cast<std::size_t>(fit.p);
  const auto r = static_cast<std::size_t>(fit.rank);
  std::vector<std::vector<double>> values(
      static_cast<std::size_t>(terms),
      std::vector<double>(static_cast<std::size_t>(permutations) + 1));
  // For term t: the columns before it, and the residual sum of squares of that reduced model.
  std::vector<std::size_t> before(static_cast<std::size_t>(terms));
  // The reduced model for t drops t and all later terms, so its residual sum of squares is
  // residualSs plus termSs of t onward.
  std::vector<double> reducedRss(static_cast<std::size_t>(terms), fit.residualSs);
  for (int t = 0; t < terms; ++t) {
    before[static_cast<std::size_t>(t)] = columnsBefore(fit, t);
    for (int s = t; s < terms; ++s)
      reducedRss[static_cast<std::size_t>(t)] += fit.termSs[static_cast<std::size_t>(s)];
  }
  forEachPermutation(fit, permutations, seed, threads, progress,
                     [&](std::size_t k, const double* u, const double* v) {
                       std::vector<double> z(r * up);
                       for (int t = 0; t < terms; ++t) {
                         const auto ut = static_cast<std::size_t>(t);
                         randomizedProjection(fit, before[ut], u, v, z.data());
                         double termSs = 0.0;
                         double explained = 0.0;
                         for (std::size_t a = 0; a < r; ++a) {
                           // Rows of term t sit at or after before[t], where the reduced fit has
                           // no part, so their squares in z are the term's randomized sum of
                           // squares.
                           const double ss = dot(z.data() + a * up, z.data() + a * up, up);
                           explained += ss;
                           if (fit.columnTerm[a] == t) termSs += ss;
                         }
                         // Permuting keeps ΣE², and the randomized data is the reduced fit plus P
                         // E. The full model's residual sum of squares is therefore reducedRss
                         // minus ‖Q'P E‖².
                         const double rss = reducedRss[ut] - explained;
                         // For k = 0, z's rows of term t equal B's, so this reproduces the
                         // observed F.
                         values[ut][k] = (termSs / fit.termDf[ut]) / (rss / fit.residualDf);
                       }
                     });
  return values;
}

// levels and values are indexed by design variable. The result q = T x gives the basis coordinates
// of the design row x, so prediction is mean + q B.
std::vector<double> ModelFit::basisRowAt(const std::vector<int>& levels,
                                         const std::vector<double>& values) const {
  std::vector<double> x(columns.size());
  for (std::size_t c = 0; c < columns.size(); ++c) {
    double value = 1.0;
    for (auto [v, level] : columns[c].levels) {
      if (levels[static_cast<std::size_t>(v)] != level) value = 0.0;
    }
    for (int v : columns[c].covariates) value *= values[static_cast<std::size_t>(v)];
    x[c] = value;
  }
  std::vector<double> q(static_cast<std::size_t>(rank), 0.0);
  for (std::size_t k = 0; k < q.size(); ++k) {
    q[k] = dot(columnCoefficients.data() + k * columns.size(), x.data(), columns.size());
  }
  return q;
}

// Builds one basis row per level of factor. It averages, over that level's objects, the basis row
// at each object's own factor levels with every covariate at its mean, so other factors are
// weighted as in the data. With slope at or above 0, it uses the change in basis row when that
// covariate rises by 1 from its mean.
std::vector<std::vector<double>> pairwiseRows(const ModelDesign& design, const ModelFit& fit,
                                              int factor, int slope) {
  const ModelVariable& groups = design.variables[static_cast<std::size_t>(factor)];
  const std::size_t variables = design.variables.size();
  // Only covariates need means. The entries of factors stay 0 and basisRowAt does not read them as
  // values.
  std::vector<double> means(variables, 0.0);
  for (std::size_t v = 0; v < variables; ++v) {
    if (design.variables[v].factor) continue;
    for (double value : design.variables[v].value) means[v] += value;
    means[v] /= fit.n;
  }
  std::vector<double> raised = means;
  if (slope >= 0) raised[static_cast<std::size_t>(slope)] += 1.0;
  std::vector<std::vector<double>> rows(groups.levelNames.size(),
                                        std::vector<double>(static_cast<std::size_t>(fit.rank)));
  std::vector<int> counts(groups.levelNames.size(), 0);
  std::vector<int> levels(variables, 0);
  for (std::size_t i = 0; i < static_cast<std::size_t>(fit.n); ++i) {
    for (std::size_t v = 0; v < variables; ++v) {
      if (design.variables[v].factor) levels[v] = design.variables[v].level[i];
    }
    const auto g = static_cast<std::size_t>(groups.level[i]);
    std::vector<double> row = fit.basisRowAt(levels, slope >= 0 ? raised : means);
    if (slope >= 0) {
      const std::vector<double> base = fit.basisRowAt(levels, means);
      for (std::size_t a = 0; a < row.size(); ++a) row[a] -= base[a];
    }
    for (std::size_t a = 0; a < row.size(); ++a) rows[g][a] += row[a];
    ++counts[g];
  }
  for (std::size_t g = 0; g < rows.size(); ++g) {
    for (double& value : rows[g]) value /= counts[g];
  }
  return rows;
}

// For each pair of levels g < h, and each permutation with index 0 observed, computes the distance
// between least-squares means, or the angle and length difference of slopes. The null model
// permuted is the fit without its last term.
PairwiseValues pairwiseValues(const ModelFit& fit, const std::vector<std::vector<double>>& rows,
                              bool slopes, int permutations, std::uint64_t seed, int threads,
                              const std::function<void(int)>& progress) {
  const auto up = static_cast<std::size_t>(fit.p);
  const auto r = static_cast<std::size_t>(fit.rank);
  const std::size_t levels = rows.size();
  const auto count = static_cast<std::size_t>(permutations) + 1;
  PairwiseValues result;
  // L levels give L(L-1)/2 pairs, for example 6 pairs for 4 levels.
  for (std::size_t g = 0; g < levels; ++g) {
    for (std::size_t h = g + 1; h < levels; ++h) {
      result.pairs.push_back({static_cast<int>(g), static_cast<int>(h)});
    }
  }
  const std::size_t pairs = result.pairs.size();
  if (slopes) {
    result.angle.assign(pairs, std::vector<double>(count));
    result.lengthDifference.assign(pairs, std::vector<double>(count));
  } else {
    result.distance.assign(pairs, std::vector<double>(count));
  }
  const std::size_t before = columnsBefore(fit, fit.terms() - 1);
  // acos gives radians, and kDegrees turns them into degrees.
  constexpr double kDegrees = 57.295779513082320876798;
  forEachPermutation(fit, permutations, seed, threads, progress,
                     [&](std::size_t k, const double* u, const double* v) {
                       // The coefficients of the full model on the randomized data: the reduced
                       // model's own (its rows of B) plus those of the permuted residuals.
                       std::vector<double> b(r * up);
                       // On the randomized data Y* = Q_b B_b + P E, the coefficients are B_b in
                       // the first before rows plus z.
                       randomizedProjection(fit, before, u, v, b.data());
                       for (std::size_t a = 0; a < before; ++a) {
                         for (std::size_t j = 0; j < up; ++j)
                           b[a * up + j] += fit.coefficients[a * up + j];
                       }
                       // Each level's vector is rows[g] times the coefficients, without the column
                       // mean. The mean cancels in differences but not in lengths.
                       std::vector<double> vectors(levels * up, 0.0);
                       for (std::size_t g = 0; g < levels; ++g) {
                         double* out = vectors.data() + g * up;
                         for (std::size_t a = 0; a < r; ++a) {
                           const double weight = rows[g][a];
                           if (weight == 0.0) continue;
                           for (std::size_t j = 0; j < up; ++j) out[j] += weight * b[a * up + j];
                         }
                       }
                       for (std::size_t pair = 0; pair < pairs; ++pair) {
                         const double* x = vectors.data() +
                                           static_cast<std::size_t>(result.pairs[pair].first) * up;
                         const double* y = vectors.data() +
                                           static_cast<std::size_t>(result.pairs[pair].second) * up;
                         if (!slopes) {
                           double squares = 0.0;
                           for (std::size_t j = 0; j < up; ++j)
                             squares += (x[j] - y[j]) * (x[j] - y[j]);
                           result.distance[pair][k] = std::sqrt(squares);
                           continue;
                         }
                         const double xx = std::sqrt(dot(x, x, up));
                         const double yy = std::sqrt(dot(y, y, up));
                         // Clamping keeps rounding from pushing the cosine just past ±1, where
                         // acos would give NaN.
                         const double cosine = std::clamp(dot(x, y, up) / (xx * yy), -1.0, 1.0);
                         result.angle[pair][k] = std::acos(cosine) * kDegrees;
                         result.lengthDifference[pair][k] = std::fabs(xx - yy);
                       }
                     });
  return result;
}

// Pooled within-group regression of the centred shape on size: slope = Σ dx (y - ȳ_g) / Σ dx²,
// with dx measured from each group's own size mean. An empty group vector makes all objects one
// group. size must have n entries.
bool commonAllometry(const ModelFit& fit, const std::vector<double>& size,
                     const std::vector<int>& group, Allometry& allometry) {
  const auto n = static_cast<std::size_t>(fit.n);
  const auto p = static_cast<std::size_t>(fit.p);
  // Groups are the values 0 to the largest in group. A value that never occurs gets count 0 and is
  // skipped below.
  const int groups = group.empty() ? 1 : *std::max_element(group.begin(), group.end()) + 1;
  auto groupOf = [&](std::size_t i) { return group.empty() ? 0 : group[i]; };
  std::vector<double> count(static_cast<std::size_t>(groups)), sizeMean(count.size());
  std::vector<double> shapeMean(count.size() * p, 0.0);
  for (std::size_t i = 0; i < n; ++i) {
    const auto g = static_cast<std::size_t>(groupOf(i));
    count[g] += 1.0;
    sizeMean[g] += size[i];
    for (std::size_t j = 0; j < p; ++j) shapeMean[g * p + j] += fit.centred[i * p + j];
  }
  for (std::size_t g = 0; g < count.size(); ++g) {
    if (count[g] == 0.0) continue;
    sizeMean[g] /= count[g];
    for (std::size_t j = 0; j < p; ++j) shapeMean[g * p + j] /= count[g];
  }
  double sxx = 0.0;
  allometry.slope.assign(p, 0.0);
  for (std::size_t i = 0; i < n; ++i) {
    const auto g = static_cast<std::size_t>(groupOf(i));
    const double dx = size[i] - sizeMean[g];
    sxx += dx * dx;
    for (std::size_t j = 0; j < p; ++j) {
      allometry.slope[j] += dx * (fit.centred[i * p + j] - shapeMean[g * p + j]);
    }
  }
  // Fails when no group has any spread in size, such as each group having one size. It also fails
  // when the slope has zero length.
  if (!(sxx > 0.0)) return false;
  for (double& value : allometry.slope) value /= sxx;
  const double length = std::sqrt(dot(allometry.slope.data(), allometry.slope.data(), p));
  if (!(length > 0.0)) return false;
  allometry.score.resize(n);
  for (std::size_t i = 0; i < n; ++i) {
    // Score: each object's centred shape projected onto the unit slope direction.
    allometry.score[i] = dot(fit.centred.data() + i * p, allometry.slope.data(), p) / length;
  }
  double overall = 0.0;
  for (double value : size) overall += value;
  overall /= static_cast<double>(n);
  allometry.sizeMin = *std::min_element(size.begin(), size.end());
  allometry.sizeMax = *std::max_element(size.begin(), size.end());
  allometry.smallest.resize(p);
  allometry.largest.resize(p);
  // Predicted shapes at the smallest and largest size. They start from the mean shape at the
  // overall mean size and move along the common slope.
  for (std::size_t j = 0; j < p; ++j) {
    allometry.smallest[j] = fit.mean[j] + allometry.slope[j] * (allometry.sizeMin - overall);
    allometry.largest[j] = fit.mean[j] + allometry.slope[j] * (allometry.sizeMax - overall);
  }
  return true;
}

// P is the share of all values, the observed one included, that reach the observed value. Example:
// 999 permutations with 24 at or above give 25/1000 = 0.025, and the smallest P possible is
// 1/1000. It returns NaN when there are no values or the observed value is not finite.
double permutationP(std::span<const double> values) {
  if (values.empty() || !std::isfinite(values[0])) return std::numeric_limits<double>::quiet_NaN();
  const double observed = values[0];
  // Values down to 1e-10 of the observed size below it count as ties. This lets a permuted F that
  // equals the observed one but came along a different path still count.
  const double floor = observed - kTieTolerance * std::fabs(observed);
  const auto atLeast =
      std::count_if(values.begin(), values.end(), [&](double value) { return value >= floor; });
  return static_cast<double>(atLeast) / static_cast<double>(values.size());
}

namespace {

// The Box-Cox transform of a value given by its log; `nearLog` is how close to 0 an exponent
// must come to be taken as the logarithm.
double boxCox(double logValue, double lambda, double nearLog) {
  // expm1 keeps precision when lambda × logValue is near 0. A nearLog of 0 takes only an exponent
  // of exactly 0 as the logarithm.
  if (std::fabs(lambda) <= nearLog) return logValue;
  return std::expm1(lambda * logValue) / lambda;
}

// The profile log-likelihood of the exponent for values whose geometric mean is 1 (so the
// Jacobian term vanishes), up to a constant.
double profileLikelihood(std::span<const double> logs, double lambda) {
  // Centring the logs makes the values' geometric mean 1, so Σ log y = 0 and the Jacobian term
  // (λ-1) Σ log y drops out.
  double mean = 0.0;
  for (double l : logs) mean += boxCox(l, lambda, 0.0);
  mean /= static_cast<double>(logs.size());
  double variance = 0.0;
  for (double l : logs) {
    const double d = boxCox(l, lambda, 0.0) - mean;
    variance += d * d;
  }
  variance /= static_cast<double>(logs.size());
  // Values that all transform to one number have no finite likelihood, so the result is negative
  // infinity and the grid never picks that exponent.
  if (!(variance > 0.0)) return -std::numeric_limits<double>::infinity();
  return -0.5 * static_cast<double>(logs.size()) * std::log(variance);
}

}  // namespace

// Z = (T(observed) - mean T) / sd T over all values, where T is the Box-Cox transform whose
// exponent best normalizes the permuted values. It needs the observed value plus at least two
// permuted ones, all positive and finite, and otherwise returns NaN.
double effectSizeZ(std::span<const double> values) {
  constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
  if (values.size() < 3) return kNaN;
  for (double value : values) {
    if (!(value > 0.0) || !std::isfinite(value)) return kNaN;
  }
  // Logs of the values scaled by the permuted values' geometric mean.
  std::vector<double> logs(values.size());
  double meanLog = 0.0;
  // meanLog uses the permuted values only, so they alone have geometric mean 1. The observed log
  // is shifted by the same amount.
  for (std::size_t i = 0; i < values.size(); ++i) {
    logs[i] = std::log(values[i]);
    if (i > 0) meanLog += logs[i];
  }
  meanLog /= static_cast<double>(values.size() - 1);
  for (double& l : logs) l -= meanLog;
  const std::span<const double> permuted(logs.data() + 1, logs.size() - 1);

  // The exponent: the best of a grid over [-5, 5], refined by golden-section search.
  constexpr double kLow = -5.0;
  constexpr double kHigh = 5.0;
  // A grid of steps of 0.25 finds the peak's neighbourhood; the likelihood is smooth there.
  constexpr int kGrid = 40;
  double best = 0.0;
  double bestValue = -std::numeric_limits<double>::infinity();
  // 41 exponents from -5 to 5 in steps of 0.25. Exponent 0, the logarithm, is among them.
  for (int g = 0; g <= kGrid; ++g) {
    const double lambda = kLow + (kHigh - kLow) * g / kGrid;
    const double value = profileLikelihood(permuted, lambda);
    if (value > bestValue) {
      bestValue = value;
      best = lambda;
    }
  }
  // Every grid point had zero variance, so there is no spread to scale by.
  if (!std::isfinite(bestValue)) return kNaN;
  const double step = (kHigh - kLow) / kGrid;
  // The peak lies within one step of the best grid point, clipped to [-5, 5].
  double a = std::max(kLow, best - step);
  double b = std::min(kHigh, best + step);
  const double ratio = (std::sqrt(5.0) - 1.0) / 2.0;
  double c = b - ratio * (b - a);
  double d = a + ratio * (b - a);
  double fc = profileLikelihood(permuted, c);
  double fd = profileLikelihood(permuted, d);
  // Golden-section search for the maximum: the side with the lower likelihood is discarded, and
  // one new point is evaluated per step until the bracket is narrower than 1e-6.
  while (b - a > 1e-6) {
    if (fc > fd) {
      b = d;
      d = c;
      fd = fc;
      c = b - ratio * (b - a);
      fc = profileLikelihood(permuted, c);
    } else {
      a = c;
      c = d;
      fc = fd;
      d = a + ratio * (b - a);
      fd = profileLikelihood(permuted, d);
    }
  }
  const double lambda = 0.5 * (a + b);

  std::vector<double> transformed(values.size());
  double mean = 0.0;
  for (std::size_t i = 0; i < values.size(); ++i) {
    // An exponent this close to 0 is the logarithm.
    transformed[i] = boxCox(logs[i], lambda, 1e-3);
    // mean and spread cover the observed value too, with spread as the population standard
    // deviation (divided by the count).
    mean += transformed[i];
  }
  mean /= static_cast<double>(values.size());
  double squares = 0.0;
  for (double t : transformed) squares += (t - mean) * (t - mean);
  const double spread = std::sqrt(squares / static_cast<double>(values.size()));
  // A spread of zero leaves Z undefined, so NaN is returned.
  if (!(spread > 0.0)) return kNaN;
  return (transformed[0] - mean) / spread;
}

}  // namespace talvex
