#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

namespace talvex {

// One variable of a model as the fit sees it: a factor (each object's level, 0-based) or a
// covariate (each object's value, log already taken).
struct ModelVariable {
  std::string name;  // as the tables show it: "species", "log(CSize)"
  bool factor = false;
  std::vector<int> level;               // factor: per object
  std::vector<std::string> levelNames;  // factor: in order of first appearance
  std::vector<double> value;            // covariate: per object
};

// The model's terms over its variables, in the order of the sequential sums of squares; each
// term lists the variables it multiplies (one for a main effect).
struct ModelDesign {
  int objects = 0;
  std::vector<ModelVariable> variables;
  std::vector<std::vector<int>> terms;
  std::vector<std::string> termNames;
};

// One column of the design: the factor levels it requires (variable, level) and the covariates
// it multiplies (variable indexes, sorted); the intercept requires and multiplies nothing.
struct ModelColumn {
  int term = -1;
  std::vector<std::pair<int, int>> levels;
  std::vector<int> covariates;
};

// Why a design cannot be fitted.
struct ModelFault {
  enum class Kind { kNone, kTooFewObjects, kTermAddsNothing, kNoResidualDf, kNoVariation };
  Kind kind = Kind::kNone;
  int term = -1;  // 0-based, for kTermAddsNothing
};

// An ordinary least-squares fit of an n x p response with type I (sequential) sums of squares.
// The design's columns are orthonormalized term by term; a column that is a combination of the
// columns before it (within a relative tolerance) is dropped, so a term's Df is the rank it
// adds.
struct ModelFit {
  int n = 0;
  int p = 0;
  int rank = 0;  // intercept included
  std::vector<int> termDf;
  std::vector<double> termSs;
  int residualDf = 0;
  double residualSs = 0.0;
  double totalSs = 0.0;

  // The response's column means and the centred response (n x p, row by row).
  std::vector<double> mean;
  std::vector<double> centred;
  // The orthonormal basis (n x rank, row by row), its columns' terms (-1: the intercept) and
  // the coefficients B = Q' Yc (rank x p, row by row).
  std::vector<double> basis;
  std::vector<int> columnTerm;
  std::vector<double> coefficients;

  // The design's structure for the permutations: every object's row of the basis is
  // M w_i, with w_i holding the object's monomials of covariates in its cell (the combination
  // of its factor levels), so a permuted projection needs only sums per cell.
  int cells = 0;
  int monomials = 1;
  std::vector<int> cellOf;       // per object
  std::vector<double> monomial;  // n x monomials (the first is 1)
  std::vector<double> cellMap;   // M: rank x (cells * monomials), row by row

  // The design's columns and, for each basis column, its coefficients over them (rank x
  // columns), so that the basis can be evaluated at any values of the variables.
  std::vector<ModelColumn> columns;
  std::vector<double> columnCoefficients;

  int terms() const { return static_cast<int>(termDf.size()); }
  // The basis row (rank values) of an object with these factor levels and covariate values
  // (indexed by variable; the entries of the other kind are ignored).
  std::vector<double> basisRowAt(const std::vector<int>& levels,
                                 const std::vector<double>& values) const;
  double termMs(int t) const { return termSs[t] / termDf[t]; }
  double residualMs() const { return residualSs / residualDf; }
  double f(int t) const { return termMs(t) / residualMs(); }
  double rsq(int t) const { return termSs[t] / totalSs; }
  // The fitted values (n x p, row by row, the mean added back).
  std::vector<double> fitted() const;
};

// Fits the design to y (objects x p, row by row). On failure `fault` says why and the fit is
// left unusable.
bool fitModel(const ModelDesign& design, std::span<const double> y, int p, ModelFit& fit,
              ModelFault& fault);

// The F value of every term for the observed data and `permutations` random residual
// permutations: for term t the residuals of the model of the terms before t are permuted
// among the objects and added to that model's fitted values. Row t of the result holds the
// observed F first, then one per permutation; permutation k draws from a generator of its own
// made from the seed and k, so the values do not depend on `threads`. `progress(done)` is
// called on the calling thread between batches.
std::vector<std::vector<double>> permutedF(const ModelFit& fit, int permutations,
                                           std::uint64_t seed, int threads,
                                           const std::function<void(int)>& progress);

// Runs the permutations: visit(k, U, V) gets U = Q' P Yc (rank x p) and V = Q' P Q (rank x
// rank) of permutation k (k = 0: the observed data), on any thread, each k once.
using PermutationVisitor = std::function<void(std::size_t, const double*, const double*)>;
void forEachPermutation(const ModelFit& fit, int permutations, std::uint64_t seed, int threads,
                        const std::function<void(int)>& progress, const PermutationVisitor& visit);
// The basis columns of the terms before `term` (the intercept's included).
std::size_t columnsBefore(const ModelFit& fit, int term);
// Z = Q' P E (rank x p) for the residuals E of the model of the first `before` basis columns.
void randomizedProjection(const ModelFit& fit, std::size_t before, const double* u, const double* v,
                          double* z);

// The rows over the basis of the levels of factor `factor` (a variable index): the mean over
// each level's objects of their basis rows with their own factor levels and every covariate at
// its mean over all objects; with `slope` (a covariate's index, or -1) the change of that row
// when the covariate rises by one.
std::vector<std::vector<double>> pairwiseRows(const ModelDesign& design, const ModelFit& fit,
                                              int factor, int slope);

// Pair-wise comparisons of the levels of a factor, each level given by a row over the basis
// (rank values) that the fit's coefficients turn into a vector of the p variables: a
// least-squares mean (less the grand mean) or a slope. The data are randomized under the model
// without the last term. For each pair (g, h), g < h, in order: the distance between the
// vectors (means), or the angle between them in degrees and the difference of their lengths
// (slopes); each as the observed value first, then one per permutation.
struct PairwiseValues {
  std::vector<std::pair<int, int>> pairs;
  std::vector<std::vector<double>> distance;
  std::vector<std::vector<double>> angle;
  std::vector<std::vector<double>> lengthDifference;
};
PairwiseValues pairwiseValues(const ModelFit& fit, const std::vector<std::vector<double>>& rows,
                              bool slopes, int permutations, std::uint64_t seed, int threads,
                              const std::function<void(int)>& progress);

// Allometry as a figure shows it: the common slope of shape on size within the groups (pooled
// within-group regression), each object's regression score (its centred shape projected on the
// unit slope, Drake and Klingenberg's score) and the shapes predicted along the slope at the
// smallest and largest size. False when size does not vary within any group.
struct Allometry {
  std::vector<double> slope;  // p values
  std::vector<double> score;  // per object
  std::vector<double> smallest;
  std::vector<double> largest;
  double sizeMin = 0.0;
  double sizeMax = 0.0;
};
bool commonAllometry(const ModelFit& fit, const std::vector<double>& size,
                     const std::vector<int>& group, Allometry& allometry);

// The permutation of `n` objects numbered k of the run with this seed (k = 0: the identity).
std::vector<int> runPermutation(int n, std::uint64_t seed, int k);

// The share of the values (the observed first) at least as large as the observed one.
double permutationP(std::span<const double> values);

// The standardized effect size of the observed value (first) among the permuted ones: a
// Box-Cox transform chosen by maximum likelihood in [-5, 5] on the permuted values scaled by
// their geometric mean, then the observed value's deviation from the mean of all, divided by
// their root mean square deviation. Not a number when it is undefined (a value not positive,
// fewer than two permutations, no spread).
double effectSizeZ(std::span<const double> values);

}  // namespace talvex
