#pragma once

#include <cstddef>
#include <vector>

namespace talvex {

// Components whose variance is at most this fraction of the largest one carry none: they are
// the directions the data do not span (a superimposition removes several) and rounding noise.
inline constexpr double kPcaVarianceTolerance = 1e-10;

// Principal components of n observations of p variables (rows of the data matrix), centred on
// their mean. Variances use the divisor n - 1.
struct PcaResult {
  int observations = 0;             // n
  int variables = 0;                // p
  std::vector<double> mean;         // p values
  std::vector<double> eigenvalues;  // one per component, in descending order
  // Component j's unit vector is vectors[j * p .. j * p + p); its largest entry in absolute
  // value is positive, so the signs do not depend on rounding.
  std::vector<double> vectors;
  // Object i's score on component j is scores[i * components + j].
  std::vector<double> scores;
  // The sum of the variances of all variables (the trace of the covariance matrix).
  double totalVariance = 0.0;

  int components() const { return static_cast<int>(eigenvalues.size()); }
  double score(int object, int component) const {
    return scores[static_cast<std::size_t>(object) * eigenvalues.size() +
                  static_cast<std::size_t>(component)];
  }
  const double* vector(int component) const {
    return vectors.data() +
           static_cast<std::size_t>(component) * static_cast<std::size_t>(variables);
  }
  // mean + sum of weights[j] * vector(j) over the given weights (at most components()).
  std::vector<double> pointAt(const std::vector<double>& weights) const;
};

enum class PcaStatus { kOk, kTooFewObjects, kNoVariance, kNotFinite, kNotConverged };

// `data` holds n rows of p values one after the other (it is centred in place and its memory
// becomes the scores, hence taken by value: move it in). Needs n >= 2. The eigen-decomposition
// works on the smaller cross-product matrix of the centred data (p x p or n x n); each
// variance is then measured again on the scores it belongs to.
PcaStatus computePca(std::vector<double> data, int n, int p, PcaResult& result);

}  // namespace talvex
