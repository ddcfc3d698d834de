#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace talvex {

class UiHooks;

// The objects of a canonical variate analysis in the space of their principal components: n
// rows of q values, each row in one of G groups.
struct CvaInput {
  int objects = 0;             // n
  int variables = 0;           // q
  int groups = 0;              // G
  std::vector<double> values;  // n x q, row by row
  std::vector<int> group;      // each row's group, 0 .. G - 1

  const double* row(int i) const {
    return values.data() + static_cast<std::size_t>(i) * static_cast<std::size_t>(variables);
  }
};

enum class CvaStatus { kOk, kSingularWithin, kNotConverged };

// Canonical variates of the groups. The pooled within-group covariance W has the divisor
// n - G; the axes are the eigenvectors of W^-1 B, with B the between-group scatter of the
// means weighted by the group sizes and divided by G - 1 (the group proportions as priors),
// scaled so that every score has pooled within-group variance 1. Scores are centred on the
// grand mean.
struct CvaFit {
  int objects = 0;
  int variables = 0;
  int groups = 0;
  std::vector<int> counts;            // G
  std::vector<double> means;          // G x q
  std::vector<double> grandMean;      // q
  std::vector<double> cholesky;       // q x q, lower triangle: W = L L'
  std::vector<double> whitened;       // n x q: L^-1 x_i
  std::vector<double> whitenedMeans;  // G x q: L^-1 mean_g
  std::vector<double> eigenvalues;    // one per axis, descending
  std::vector<double> coefficients;   // q x axes: CV_j = (x - grandMean) . column j
  std::vector<double> scores;         // n x axes
  std::vector<double> mahalanobis;    // G x G: D (not D^2) between the group means

  int axes() const { return static_cast<int>(eigenvalues.size()); }
  double score(int i, int j) const {
    return scores[static_cast<std::size_t>(i) * eigenvalues.size() + static_cast<std::size_t>(j)];
  }
  double coefficient(int v, int j) const {
    return coefficients[static_cast<std::size_t>(v) * eigenvalues.size() +
                        static_cast<std::size_t>(j)];
  }
  double mean(int g, int v) const {
    return means[static_cast<std::size_t>(g) * static_cast<std::size_t>(variables) +
                 static_cast<std::size_t>(v)];
  }
};

// Axes whose eigenvalue is at most `tolerance` times the largest are left out. Every group
// needs at least one row (the caller checks for two).
CvaStatus fitCva(const CvaInput& input, double tolerance, CvaFit& fit);

// Every object's squared Mahalanobis distances to the group means and posterior probabilities
// of the groups, p(g | x) proportional to prior_g exp(-D_g^2 / 2), with all objects
// (resubstitution) and with the object left out of its group's mean and of the pooled
// covariance (divisor n - 1 - G), as cross-validation. An object goes to the group of the
// largest posterior (the first of equals).
struct CvaClassification {
  int groups = 0;
  std::vector<double> distance2;    // n x G
  std::vector<double> cvDistance2;  // n x G
  std::vector<double> posterior;    // n x G
  std::vector<double> cvPosterior;  // n x G
  std::vector<int> assigned;
  std::vector<int> cvAssigned;

  double at(const std::vector<double>& table, int i, int g) const {
    return table[static_cast<std::size_t>(i) * static_cast<std::size_t>(groups) +
                 static_cast<std::size_t>(g)];
  }
};

// False when leaving object `failedObject` (0-based) out leaves a singular pooled covariance.
bool classifyObjects(const CvaInput& input, const CvaFit& fit, std::span<const double> priors,
                     CvaClassification& result, int& failedObject);

// Two groups: the discriminant function a = W^-1 (mean_1 - mean_2) in the input's variables.
// The discriminant score (x - (mean_1 + mean_2) / 2) . a is (D_2^2 - D_1^2) / 2, the log of
// the posterior odds of the first group under equal priors.
std::vector<double> discriminantCoefficients(const CvaFit& fit);

// Hotelling's T^2 of two groups from their Mahalanobis D, with its F transform and degrees of
// freedom (q and n1 + n2 - q - 1) and the F distribution's upper tail.
struct HotellingTest {
  double t2 = 0.0;
  double f = 0.0;
  int df1 = 0;
  int df2 = 0;
  double p = 1.0;
};
HotellingTest hotellingTest(double mahalanobis, int n1, int n2, int variables);

// Pair (i, j), j < i, of G groups in the lower-triangular order: (1,0), (2,0), (2,1), ...
inline int pairIndex(int i, int j) {
  return i * (i - 1) / 2 + j;
}

// The D and the Procrustes distance (Euclidean, between the mean coordinates) of every pair of
// groups of one grouping of the rows. The rows are whitened once by their total scatter T
// (y = L^-1 (x - mean), T = L L'); then a grouping's pooled scatter is I - U U', U's columns
// sqrt(n_g) times the group means of y, and by the Woodbury identity
//   D^2 / (n - G) = d'd + (U'd)' (I - U'U)^-1 (U'd),  d the difference of two group means,
// which needs only the G x G products of the group means: a permutation costs its group sums.
// The sums are added in row order, so that groupings that split the rows alike give the same
// numbers. Copies share the whitened rows; each keeps its own workspace (one per thread).
class PairDistances {
 public:
  // `coordinates`: n rows of `width` values (the fitted landmark coordinates).
  PairDistances(const CvaInput& input, std::span<const double> coordinates, int width);
  // D is NaN for every pair when the grouping's pooled covariance is singular.
  void compute(std::span<const int> group, std::span<double> mahalanobis,
               std::span<double> procrustes);

 private:
  struct Whitened {
    int objects = 0;
    int variables = 0;
    int groups = 0;
    int width = 0;
    std::vector<double> rows;  // n x q
    std::span<const double> coordinates;
    bool regular = true;  // the total scatter was positive definite
  };
  std::shared_ptr<const Whitened> data_;
  std::vector<double> sums_;       // G x q
  std::vector<double> coordSums_;  // G x width
  std::vector<int> counts_;        // G
  std::vector<double> products_;   // G x G: m_g . m_h
  std::vector<double> system_;     // G x G: I - U'U, then its Cholesky factor
  std::vector<double> v_;          // G
};

// How many of `permutations` random reassignments of the rows to the groups (the group sizes
// kept) give each pair a D, and a Procrustes distance, at least the observed one (a value that
// is not a number counts). Permutation t shuffles the groups with a stream of its own from
// (seed, t), so the counts are the same on any number of threads.
struct PermutationCounts {
  std::vector<std::int64_t> mahalanobis;  // per pair
  std::vector<std::int64_t> procrustes;   // per pair
};
PermutationCounts countPermutations(UiHooks& ui, const CvaInput& input,
                                    std::span<const double> coordinates, int width,
                                    std::uint32_t seed, int permutations, int threads);

}  // namespace talvex
