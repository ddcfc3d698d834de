#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "analysis/ptest/permutation_generator.h"
#include "numeric/matrix.h"

namespace talvex {

class UiHooks;

// det, trace and largest eigenvalue of a symmetric positive semi-definite SSCP matrix.
struct SscpSummary {
  double det = 0.0;
  double trace = 0.0;
  double maxRoot = 0.0;
  // False when the matrix is singular (more variables than its rank allows, or an eigenvalue
  // at or below the tolerance times the largest): its determinant is then zero in exact
  // arithmetic and the computed product is rounding noise.
  bool detDefined = true;
};

// The data of one test, centred on the column means, with the group of every row. Groups
// are 0 .. groupCount - 1; a group without rows takes no part.
struct CenteredData {
  Matrix yc;                         // n x p
  std::vector<double> residualMean;  // column means of yc (rounding-level), p values
  int groupCount = 0;

  int rows() const { return yc.rows(); }
  int cols() const { return yc.cols(); }
};

// Centres y (n x p, n >= 1) into `data`; false (reported) when there is no memory.
bool centerData(UiHooks& ui, const Matrix& y, int groupCount, CenteredData& data);

// The explained (between-groups) SSCP statistics of one grouping, from the group sums of the
// data and a small eigenproblem of the groups; a p x p matrix is never formed. Groups enter in
// the order of their first row, so two groupings that split the rows alike give bit-identical
// statistics whatever their group numbers. One object per thread: it keeps its workspace.
class ExplainedStatistics {
 public:
  explicit ExplainedStatistics(const CenteredData& data);
  SscpSummary compute(std::span<const int> groups, double tolerance);

 private:
  const CenteredData& data_;
  std::vector<double> sums_;
  std::vector<int> counts_;
  std::vector<int> order_;
  std::vector<double> gram_;
  std::vector<double> roots_;
};

// Eigenvalues of the symmetric k x k matrix `a` (row-major, destroyed) by cyclic Jacobi
// rotations, in descending order.
void symmetricEigenvalues(std::vector<double>& a, int k, std::vector<double>& roots);

// Total and unexplained (within-groups) SSCP statistics of the observed grouping; false when
// a decomposition fails (reported).
bool totalAndUnexplained(UiHooks& ui, const CenteredData& data, std::span<const int> groups,
                         double tolerance, SscpSummary& total, SscpSummary& unexplained);

// Summary of a symmetric positive semi-definite matrix from its singular values; the
// determinant counts as defined only when `maxRank` reaches the order and every singular value
// exceeds `tolerance` times the largest.
bool summarizeSscp(UiHooks& ui, const Matrix& sscp, int maxRank, double tolerance,
                   SscpSummary& summary);

// The permutation step: for r = 1..n in turn, exchange rows r and (next draw mod n) + 1. Rows
// are group indices here; successive permutations build on one another.
void permuteRows(std::vector<int>& groups, PermutationGenerator& generator);

// How many of `permutations` successive permutations of `groups` give an explained statistic
// at least the observed one (a comparison with a value that is not a number counts), for det,
// trace and maxRoot. The permutations are drawn in the generator's order and evaluated on
// `threads` threads; the counts do not depend on the number of threads. `groups` ends
// permuted as the last permutation left it.
using TieCounts = std::array<std::int64_t, 3>;
TieCounts countPermutations(UiHooks& ui, const CenteredData& data, std::vector<int>& groups,
                            PermutationGenerator& generator, int permutations,
                            const SscpSummary& observed, double tolerance, int threads);

// The threads a permutation loop uses: parallelThreads' count for the machine.
int permutationThreads();

}  // namespace talvex
