/*
 * Fits a canonical variate analysis and runs the tests and cross-validation built on it. fitCva
 * pools the within-group covariance and factors it as L L'. It whitens the rows and group means
 * with L^-1, so distances become Euclidean. It takes the axes from the small G x G Gram matrix of
 * the weighted whitened means, then derives scores, coefficients and the D between groups.
 * classifyObjects, discriminantCoefficients and hotellingTest read a CvaFit that fitCva has filled
 * for the same input. countPermutations copies one PairDistances prototype per thread range,
 * recomputes each pair's D and Procrustes distance for shuffled groupings, and counts how often
 * these reach the observed values.
 */
#include "analysis/cva/cva_computation.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

#include "numeric/distributions.h"
#include "numeric/indexed_stream.h"
#include "numeric/parallel_for.h"
#include "numeric/symmetric_eigen.h"
#include "ui/progress_line.h"
#include "ui/ui_hooks.h"

namespace talvex {
namespace {

// Marks statistics that cannot be computed: F and p without denominator degrees of freedom, and D
// for a grouping whose pooled covariance is singular.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
// A pivot of the Cholesky factor at most this fraction of its variable's variance means the
// variable is (numerically) a combination of the others: the covariance is singular.
constexpr double kPivotTolerance = 1e-13;
// Leaving an object out removes this fraction or less of the pooled scatter in some direction:
// what is left is singular.
constexpr double kDowndateTolerance = 1e-12;
// Permutations between two looks at the interface (Ctrl-C, the progress line).
constexpr int kPermutationBatch = 1000;
// Permutations per chunk handed to a thread, and the fewest a thread is given.
constexpr std::size_t kPermutationChunk = 25;
// A permuted statistic within this relative distance of the observed one ties with it: a
// grouping equal to the observed one may add its sums in another order.
constexpr double kTieTolerance = 1e-12;

// Row-major index of (row, column) in a table `width` values wide, computed in size_t so that n x
// q products do not overflow int. For example, at(2, 1, 3) is 7.
std::size_t at(int row, int column, int width) {
  return static_cast<std::size_t>(row) * static_cast<std::size_t>(width) +
         static_cast<std::size_t>(column);
}

// The lower Cholesky factor of the symmetric q x q matrix `a` (lower triangle read), in place;
// the upper triangle is zeroed. False when the matrix is not (numerically) positive definite.
bool choleskyLower(std::vector<double>& a, int q) {
  // Column by column, pivot j is a_jj less the squares already placed in row j. For [[4,2],[2,3]]:
  // L00 = 2, L10 = 2/2 = 1, then d = 3 - 1 = 2, so L11 = sqrt 2.
  for (int j = 0; j < q; ++j) {
    const double variance = a[at(j, j, q)];
    double d = variance;
    for (int k = 0; k < j; ++k) d -= a[at(j, k, q)] * a[at(j, k, q)];
    // The test is relative to the variable's own variance, so rescaling a variable does not change
    // the verdict; written with ! so a NaN pivot also fails.
    if (!(d > kPivotTolerance * variance) || !std::isfinite(d)) return false;
    const double root = std::sqrt(d);
    a[at(j, j, q)] = root;
    for (int i = j + 1; i < q; ++i) {
      double s = a[at(i, j, q)];
      for (int k = 0; k < j; ++k) s -= a[at(i, k, q)] * a[at(j, k, q)];
      a[at(i, j, q)] = s / root;
    }
    // Clearing the upper part leaves exactly L in the buffer, so code reading the whole q x q
    // matrix sees the factor and not leftover covariances.
    for (int k = j + 1; k < q; ++k) a[at(j, k, q)] = 0.0;
  }
  return true;
}

// b = L^-1 b.
void forwardSolve(const std::vector<double>& l, int q, double* b) {
  // Forward substitution reading only the lower triangle: b[i] uses b[0..i-1], which are already
  // solved.
  for (int i = 0; i < q; ++i) {
    double s = b[i];
    const double* row = l.data() + at(i, 0, q);
    for (int k = 0; k < i; ++k) s -= row[k] * b[k];
    b[i] = s / row[i];
  }
}

// b = L'^-1 b.
void backSolveTransposed(const std::vector<double>& l, int q, double* b) {
  // Back substitution with L', reading L's column i as row i of L' so that no transpose is stored.
  for (int i = q - 1; i >= 0; --i) {
    double s = b[i];
    for (int k = i + 1; k < q; ++k) s -= l[at(k, i, q)] * b[k];
    b[i] = s / l[at(i, i, q)];
  }
}

// In the whitened space, this squared Euclidean distance is the squared Mahalanobis distance.
double squaredDistance(const double* a, const double* b, int width) {
  double s = 0.0;
  for (int v = 0; v < width; ++v) {
    const double d = a[v] - b[v];
    s += d * d;
  }
  return s;
}

// Posterior probabilities proportional to prior_g exp(-d2_g / 2), computed from the largest
// term so that none underflows to an all-zero row.
void posteriorsFrom(const double* d2, std::span<const double> priors, int groups, double* out) {
  // Works in logs: a zero prior gives minus infinity and so posterior 0. Subtracting the largest
  // log makes the top term exp(0) = 1, so the total is at least 1. For example, d2 = 1000 and 1004
  // with equal priors give relative terms 1 and exp(-2) = 0.135, so the posteriors are 0.881 and
  // 0.119. Taken directly, exp(-500) would underflow to zero.
  double best = -std::numeric_limits<double>::infinity();
  for (int g = 0; g < groups; ++g) {
    const auto gg = static_cast<std::size_t>(g);
    out[g] = priors[gg] > 0.0 ? std::log(priors[gg]) - 0.5 * d2[g]
                              : -std::numeric_limits<double>::infinity();
    best = std::max(best, out[g]);
  }
  double total = 0.0;
  for (int g = 0; g < groups; ++g) {
    out[g] = std::exp(out[g] - best);
    total += out[g];
  }
  for (int g = 0; g < groups; ++g) out[g] /= total;
}

// The strict > keeps the first of equal values.
int largest(const double* values, int count) {
  int best = 0;
  for (int g = 1; g < count; ++g) {
    if (values[g] > values[best]) best = g;
  }
  return best;
}

// A NaN on either side counts as reaching the observed value. For example, with observed 2.0 the
// tolerance is 2e-12, so a permuted 2.0 - 1e-12 still counts.
bool atLeast(double permuted, double observed) {
  return std::isnan(permuted) || std::isnan(observed) ||
         permuted >= observed - kTieTolerance * std::fabs(observed);
}

}  // namespace

CvaStatus fitCva(const CvaInput& input, double tolerance, CvaFit& fit) {
  const int n = input.objects;
  const int q = input.variables;
  const int groups = input.groups;
  // Resets the output so that nothing from an earlier fit survives.
  fit = CvaFit{};
  fit.objects = n;
  fit.variables = q;
  fit.groups = groups;
  fit.counts.assign(static_cast<std::size_t>(groups), 0);
  fit.means.assign(static_cast<std::size_t>(groups) * static_cast<std::size_t>(q), 0.0);
  fit.grandMean.assign(static_cast<std::size_t>(q), 0.0);
  // Group sums and the grand total are built in one pass; each group index must lie in 0 .. G - 1.
  for (int i = 0; i < n; ++i) {
    const int g = input.group[static_cast<std::size_t>(i)];
    ++fit.counts[static_cast<std::size_t>(g)];
    const double* x = input.row(i);
    for (int v = 0; v < q; ++v) {
      fit.means[at(g, v, q)] += x[v];
      fit.grandMean[static_cast<std::size_t>(v)] += x[v];
    }
  }
  // Relies on every group having at least one row, as the declaration requires.
  for (int g = 0; g < groups; ++g) {
    for (int v = 0; v < q; ++v) fit.means[at(g, v, q)] /= fit.counts[static_cast<std::size_t>(g)];
  }
  // The plain mean of all rows, which equals the size-weighted mean of the group means.
  for (double& value : fit.grandMean) value /= n;

  // The pooled within-group covariance, from the deviations from the group means.
  std::vector<double>& l = fit.cholesky;
  l.assign(static_cast<std::size_t>(q) * static_cast<std::size_t>(q), 0.0);
  std::vector<double> d(static_cast<std::size_t>(q));
  // Only the lower triangle (b <= a) is accumulated, because choleskyLower reads nothing else.
  for (int i = 0; i < n; ++i) {
    const int g = input.group[static_cast<std::size_t>(i)];
    const double* x = input.row(i);
    for (int v = 0; v < q; ++v) d[static_cast<std::size_t>(v)] = x[v] - fit.means[at(g, v, q)];
    for (int a = 0; a < q; ++a) {
      const double da = d[static_cast<std::size_t>(a)];
      double* row = l.data() + at(a, 0, q);
      for (int b = 0; b <= a; ++b) row[b] += da * d[static_cast<std::size_t>(b)];
    }
  }
  // Divisor n - G. The whole buffer is divided, but the upper part is still zero.
  for (double& value : l) value /= static_cast<double>(n - groups);
  if (!choleskyLower(l, q)) return CvaStatus::kSingularWithin;

  // With each row replaced by L^-1 x, W becomes the identity and Mahalanobis distances become
  // Euclidean.
  fit.whitened = input.values;
  for (int i = 0; i < n; ++i) forwardSolve(l, q, fit.whitened.data() + at(i, 0, q));
  fit.whitenedMeans = fit.means;
  for (int g = 0; g < groups; ++g) forwardSolve(l, q, fit.whitenedMeans.data() + at(g, 0, q));
  // Whitening is linear, so the whitened grand mean is the mean of the whitened rows.
  std::vector<double> centre = fit.grandMean;
  forwardSolve(l, q, centre.data());

  // In the whitened space W is the identity and B = Y Y', Y's column g being
  // sqrt(n_g / (G - 1)) (z_g - z): the eigenproblem of the small G x G matrix Y'Y gives it.
  std::vector<double> y(static_cast<std::size_t>(groups) * static_cast<std::size_t>(q));
  // For example, n_g = 10 and G = 3 give the weight sqrt(10 / 2) = sqrt 5.
  for (int g = 0; g < groups; ++g) {
    const double weight = std::sqrt(fit.counts[static_cast<std::size_t>(g)] / double(groups - 1));
    for (int v = 0; v < q; ++v) {
      y[at(g, v, q)] =
          weight * (fit.whitenedMeans[at(g, v, q)] - centre[static_cast<std::size_t>(v)]);
    }
  }
  // y holds one group per row, so this is Y'Y. Its nonzero eigenvalues are those of B = Y Y',
  // found in G x G instead of q x q.
  std::vector<double> gram(static_cast<std::size_t>(groups) * static_cast<std::size_t>(groups));
  for (int g = 0; g < groups; ++g) {
    for (int h = 0; h <= g; ++h) {
      double s = 0.0;
      for (int v = 0; v < q; ++v) s += y[at(g, v, q)] * y[at(h, v, q)];
      gram[at(g, h, groups)] = s;
      gram[at(h, g, groups)] = s;
    }
  }
  std::vector<double> values;
  // The code below takes values as descending (values[0] the largest) and reads eigenvector j from
  // row j of gram.
  if (!symmetricEigen(gram, groups, values)) return CvaStatus::kNotConverged;
  // B has rank at most G - 1 because the weighted deviations from the grand mean sum to zero, and
  // at most q in q dimensions.
  const int most = std::min(groups - 1, q);
  int axes = 0;
  // For example, tolerance 1e-8 with eigenvalues 5, 0.3 and 1e-12 keeps two axes.
  while (axes < most && values[static_cast<std::size_t>(axes)] > 0.0 &&
         values[static_cast<std::size_t>(axes)] > tolerance * values[0]) {
    ++axes;
  }
  fit.eigenvalues.assign(values.begin(), values.begin() + axes);
  // Unit eigenvectors of B in the whitened space (q x axes).
  std::vector<double> v(static_cast<std::size_t>(q) * static_cast<std::size_t>(axes), 0.0);
  // v_j = Y w_j / sqrt(lambda_j) turns a unit eigenvector of Y'Y into one of Y Y', since |Y w|^2 =
  // w'Y'Y w = lambda.
  for (int j = 0; j < axes; ++j) {
    const double root = std::sqrt(values[static_cast<std::size_t>(j)]);
    for (int c = 0; c < q; ++c) {
      double s = 0.0;
      for (int g = 0; g < groups; ++g) s += y[at(g, c, q)] * gram[at(j, g, groups)];
      v[at(c, j, axes)] = s / root;
    }
  }
  fit.scores.assign(static_cast<std::size_t>(n) * static_cast<std::size_t>(axes), 0.0);
  // A unit axis in the whitened space, where W = I, gives scores with pooled within-group variance
  // 1, centred on the grand mean.
  for (int i = 0; i < n; ++i) {
    const double* z = fit.whitened.data() + at(i, 0, q);
    for (int j = 0; j < axes; ++j) {
      double s = 0.0;
      for (int c = 0; c < q; ++c)
        s += (z[c] - centre[static_cast<std::size_t>(c)]) * v[at(c, j, axes)];
      fit.scores[at(i, j, axes)] = s;
    }
  }
  // Signs: the first group's mean score is negative or zero on every axis.
  for (int j = 0; j < axes; ++j) {
    double firstMean = 0.0;
    for (int i = 0; i < n; ++i) {
      if (input.group[static_cast<std::size_t>(i)] == 0) firstMean += fit.scores[at(i, j, axes)];
    }
    if (firstMean <= 0.0) continue;
    for (int c = 0; c < q; ++c) v[at(c, j, axes)] = -v[at(c, j, axes)];
    for (int i = 0; i < n; ++i) fit.scores[at(i, j, axes)] = -fit.scores[at(i, j, axes)];
  }
  // The coefficients of the original variables: a_j = L'^-1 v_j.
  fit.coefficients.assign(v.size(), 0.0);
  std::vector<double> column(static_cast<std::size_t>(q));
  for (int j = 0; j < axes; ++j) {
    for (int c = 0; c < q; ++c) column[static_cast<std::size_t>(c)] = v[at(c, j, axes)];
    backSolveTransposed(l, q, column.data());
    for (int c = 0; c < q; ++c)
      fit.coefficients[at(c, j, axes)] = column[static_cast<std::size_t>(c)];
  }
  // The diagonal stays 0. D is the Euclidean distance between whitened means.
  fit.mahalanobis.assign(static_cast<std::size_t>(groups) * static_cast<std::size_t>(groups), 0.0);
  for (int g = 0; g < groups; ++g) {
    for (int h = 0; h < g; ++h) {
      const double dist = std::sqrt(squaredDistance(fit.whitenedMeans.data() + at(g, 0, q),
                                                    fit.whitenedMeans.data() + at(h, 0, q), q));
      fit.mahalanobis[at(g, h, groups)] = dist;
      fit.mahalanobis[at(h, g, groups)] = dist;
    }
  }
  return CvaStatus::kOk;
}

// Needs a fit that fitCva returned kOk for on the same input. failedObject is written only when
// false is returned.
bool classifyObjects(const CvaInput& input, const CvaFit& fit, std::span<const double> priors,
                     CvaClassification& result, int& failedObject) {
  const int n = fit.objects;
  const int q = fit.variables;
  const int groups = fit.groups;
  const auto cells = static_cast<std::size_t>(n) * static_cast<std::size_t>(groups);
  result = CvaClassification{};
  result.groups = groups;
  result.distance2.assign(cells, 0.0);
  result.cvDistance2.assign(cells, 0.0);
  result.posterior.assign(cells, 0.0);
  result.cvPosterior.assign(cells, 0.0);
  result.assigned.assign(static_cast<std::size_t>(n), 0);
  result.cvAssigned.assign(static_cast<std::size_t>(n), 0);
  const double within = n - groups;
  // Leaving an object out: the pooled covariance has n - 1 - G degrees of freedom.
  const double shrink = (within - 1.0) / within;
  for (int i = 0; i < n; ++i) {
    const int own = input.group[static_cast<std::size_t>(i)];
    const double* z = fit.whitened.data() + at(i, 0, q);
    double* d2 = result.distance2.data() + at(i, 0, groups);
    for (int g = 0; g < groups; ++g) {
      d2[g] = squaredDistance(z, fit.whitenedMeans.data() + at(g, 0, q), q);
    }
    // Without object i its group's scatter loses c u u' (Sherman-Morrison below), u its
    // whitened deviation from the group mean, and its group's mean moves away from it.
    const double size = fit.counts[static_cast<std::size_t>(own)];
    // Removing x from group g takes n_g / (n_g - 1) u u' from the scatter, which is c u u' in
    // units of W. For example, n_g = 5 and n - G = 18 give c = 5/72.
    const double c = size / ((size - 1.0) * within);
    const double uu = d2[own];
    // This is the Sherman-Morrison denominator; the ! also rejects NaN. At or below the tolerance,
    // the downdated covariance counts as singular.
    const double rest = 1.0 - c * uu;
    if (!(rest > kDowndateTolerance)) {
      failedObject = i;
      return false;
    }
    const double* ownMean = fit.whitenedMeans.data() + at(own, 0, q);
    double* cv = result.cvDistance2.data() + at(i, 0, groups);
    for (int g = 0; g < groups; ++g) {
      // Without x, its own mean moves so that x minus the new mean is s u. Then u'(I - c u u')^-1
      // u = uu / (1 - c uu).
      if (g == own) {
        const double s = size / (size - 1.0);
        cv[g] = shrink * s * s * uu / rest;
        continue;
      }
      // The mean of another group stays, and (z - m_g)'(I - c u u')^-1 (z - m_g) = d2 + c (w'u)^2
      // / rest, where w'u is wu.
      const double* mean = fit.whitenedMeans.data() + at(g, 0, q);
      double wu = 0.0;
      for (int v = 0; v < q; ++v) wu += (z[v] - mean[v]) * (z[v] - ownMean[v]);
      cv[g] = shrink * (d2[g] + c * wu * wu / rest);
    }
    double* post = result.posterior.data() + at(i, 0, groups);
    double* cvPost = result.cvPosterior.data() + at(i, 0, groups);
    posteriorsFrom(d2, priors, groups, post);
    posteriorsFrom(cv, priors, groups, cvPost);
    // largest keeps the first of equal posteriors.
    result.assigned[static_cast<std::size_t>(i)] = largest(post, groups);
    result.cvAssigned[static_cast<std::size_t>(i)] = largest(cvPost, groups);
  }
  return true;
}

// Reads only groups 0 and 1. Back-solving L^-1 (m1 - m2) with L' gives (L L')^-1 (m1 - m2) = W^-1
// (m1 - m2).
std::vector<double> discriminantCoefficients(const CvaFit& fit) {
  const int q = fit.variables;
  std::vector<double> a(static_cast<std::size_t>(q));
  for (int v = 0; v < q; ++v) {
    a[static_cast<std::size_t>(v)] =
        fit.whitenedMeans[at(0, v, q)] - fit.whitenedMeans[at(1, v, q)];
  }
  backSolveTransposed(fit.cholesky, q, a.data());
  return a;
}

// For example, n1 = n2 = 10, q = 2 and D = 1.5 give T^2 = 100/20 x 2.25 = 11.25 and df2 = 17. Then
// F = 17 / (2 x 18) x 11.25 = 5.3125.
HotellingTest hotellingTest(double mahalanobis, int n1, int n2, int variables) {
  HotellingTest test;
  const double n = n1 + n2;
  test.t2 = static_cast<double>(n1) * n2 / n * mahalanobis * mahalanobis;
  test.df1 = variables;
  test.df2 = n1 + n2 - variables - 1;
  // With fewer than one denominator degree of freedom there is no F distribution, so F and p are
  // NaN.
  if (test.df2 < 1) {
    test.f = kNaN;
    test.p = kNaN;
    return test;
  }
  test.f = test.df2 / (static_cast<double>(variables) * (n - 2.0)) * test.t2;
  test.p = fUpperTail(test.f, test.df1, test.df2);
  return test;
}

// Centres the rows on the grand mean, then factors their total scatter T. After whitening, the y
// rows satisfy sum y y' = I. If T is not positive definite, the rows stay centred only, and
// compute reports NaN for D. coordinates is a span, so it only views the caller's values, which
// must outlive every copy.
PairDistances::PairDistances(const CvaInput& input, std::span<const double> coordinates,
                             int width) {
  const int n = input.objects;
  const int q = input.variables;
  auto data = std::make_shared<Whitened>();
  data->objects = n;
  data->variables = q;
  data->groups = input.groups;
  data->width = width;
  data->coordinates = coordinates;
  std::vector<double> mean(static_cast<std::size_t>(q), 0.0);
  for (int i = 0; i < n; ++i) {
    const double* x = input.row(i);
    for (int v = 0; v < q; ++v) mean[static_cast<std::size_t>(v)] += x[v];
  }
  for (double& value : mean) value /= n;
  data->rows.resize(input.values.size());
  for (int i = 0; i < n; ++i) {
    const double* x = input.row(i);
    double* y = data->rows.data() + at(i, 0, q);
    for (int v = 0; v < q; ++v) y[v] = x[v] - mean[static_cast<std::size_t>(v)];
  }
  std::vector<double> total(static_cast<std::size_t>(q) * static_cast<std::size_t>(q), 0.0);
  for (int i = 0; i < n; ++i) {
    const double* y = data->rows.data() + at(i, 0, q);
    for (int a = 0; a < q; ++a) {
      double* row = total.data() + at(a, 0, q);
      for (int b = 0; b <= a; ++b) row[b] += y[a] * y[b];
    }
  }
  data->regular = choleskyLower(total, q);
  if (data->regular) {
    for (int i = 0; i < n; ++i) forwardSolve(total, q, data->rows.data() + at(i, 0, q));
  }
  // The rows are const behind a shared_ptr, so copies share them while each copy's workspace
  // vectors are its own.
  data_ = std::move(data);
  const auto groups = static_cast<std::size_t>(input.groups);
  sums_.resize(groups * static_cast<std::size_t>(q));
  coordSums_.resize(groups * static_cast<std::size_t>(width));
  counts_.resize(groups);
  products_.resize(groups * groups);
  system_.resize(groups * groups);
  v_.resize(groups);
}

void PairDistances::compute(std::span<const int> group, std::span<double> mahalanobis,
                            std::span<double> procrustes) {
  const Whitened& data = *data_;
  const int n = data.objects;
  const int q = data.variables;
  const int groups = data.groups;
  const int width = data.width;
  // The workspace is reused across groupings, so it is cleared on every call.
  std::fill(sums_.begin(), sums_.end(), 0.0);
  std::fill(coordSums_.begin(), coordSums_.end(), 0.0);
  std::fill(counts_.begin(), counts_.end(), 0);
  // Adding in row order makes a grouping that splits the rows like another give bit-identical
  // sums.
  for (int i = 0; i < n; ++i) {
    const int g = group[static_cast<std::size_t>(i)];
    ++counts_[static_cast<std::size_t>(g)];
    const double* y = data.rows.data() + at(i, 0, q);
    double* sum = sums_.data() + at(g, 0, q);
    for (int v = 0; v < q; ++v) sum[v] += y[v];
    const double* c = data.coordinates.data() + at(i, 0, width);
    double* coordSum = coordSums_.data() + at(g, 0, width);
    for (int v = 0; v < width; ++v) coordSum[v] += c[v];
  }
  for (int g = 0; g < groups; ++g) {
    const double size = counts_[static_cast<std::size_t>(g)];
    double* mean = sums_.data() + at(g, 0, q);
    for (int v = 0; v < q; ++v) mean[v] /= size;
    double* coordMean = coordSums_.data() + at(g, 0, width);
    for (int v = 0; v < width; ++v) coordMean[v] /= size;
  }
  // For example, pairIndex(2, 1) is 2. The coordinate sums have become means in place at this
  // point.
  for (int g = 1; g < groups; ++g) {
    for (int h = 0; h < g; ++h) {
      procrustes[static_cast<std::size_t>(pairIndex(g, h))] = std::sqrt(squaredDistance(
          coordSums_.data() + at(g, 0, width), coordSums_.data() + at(h, 0, width), width));
    }
  }
  // I - U'U and its Cholesky factor; singular exactly when the pooled covariance is.
  for (int g = 0; g < groups; ++g) {
    for (int h = 0; h <= g; ++h) {
      double s = 0.0;
      const double* a = sums_.data() + at(g, 0, q);
      const double* b = sums_.data() + at(h, 0, q);
      for (int v = 0; v < q; ++v) s += a[v] * b[v];
      products_[at(g, h, groups)] = s;
      products_[at(h, g, groups)] = s;
      const double weight = std::sqrt(static_cast<double>(counts_[static_cast<std::size_t>(g)]) *
                                      counts_[static_cast<std::size_t>(h)]);
      system_[at(g, h, groups)] = (g == h ? 1.0 : 0.0) - weight * s;
    }
  }
  // When T was singular, the short-circuit leaves system_ unfactored.
  const bool regular = data.regular && choleskyLower(system_, groups);
  const double within = n - groups;
  for (int g = 1; g < groups; ++g) {
    for (int h = 0; h < g; ++h) {
      const auto pair = static_cast<std::size_t>(pairIndex(g, h));
      if (!regular) {
        mahalanobis[pair] = kNaN;
        continue;
      }
      // dd = |m_g - m_h|^2, taken from the products already stored.
      const double dd = products_[at(g, g, groups)] + products_[at(h, h, groups)] -
                        2.0 * products_[at(g, h, groups)];
      // v_k = sqrt(n_k) m_k . (m_g - m_h), which is (U'd)_k.
      for (int k = 0; k < groups; ++k) {
        v_[static_cast<std::size_t>(k)] =
            std::sqrt(static_cast<double>(counts_[static_cast<std::size_t>(k)])) *
            (products_[at(k, g, groups)] - products_[at(k, h, groups)]);
      }
      // With I - U'U = L L', the quadratic form (U'd)'(L L')^-1 (U'd) is |L^-1 U'd|^2.
      forwardSolve(system_, groups, v_.data());
      double quadratic = 0.0;
      for (double value : v_) quadratic += value * value;
      // The clamp keeps rounding from giving the square root a negative value.
      mahalanobis[pair] = std::sqrt(std::max(0.0, within * (dd + quadratic)));
    }
  }
}

PermutationCounts countPermutations(UiHooks& ui, const CvaInput& input,
                                    std::span<const double> coordinates, int width,
                                    std::uint32_t seed, int permutations, int threads) {
  // For example, G = 4 gives 6 pairs.
  const auto pairs = static_cast<std::size_t>(input.groups * (input.groups - 1) / 2);
  PermutationCounts counts;
  counts.mahalanobis.assign(pairs, 0);
  counts.procrustes.assign(pairs, 0);
  // With no permutations or no pairs, the counts stay zero.
  if (permutations <= 0 || pairs == 0) return counts;
  // The observed statistics come from the same code as the permuted ones, so that a grouping
  // equal to the observed one ties with it.
  std::vector<double> observedD(pairs), observedP(pairs);
  // The total scatter is the same for every grouping: each range of permutations copies it
  // with the workspace instead of computing it again.
  const PairDistances prototype(input, coordinates, width);
  {
    // compute writes the workspace and prototype is const, so the observed values come from a
    // copy.
    PairDistances observed = prototype;
    observed.compute(input.group, observedD, observedP);
  }
  // batch bounds the flag buffer to batch x pairs bytes. Threads write disjoint rows of it, which
  // are tallied serially afterwards.
  const int batch = std::min(kPermutationBatch, permutations);
  // Per permutation and pair: 1 when D reached the observed one, 2 when the Procrustes
  // distance did.
  std::vector<unsigned char> reached(static_cast<std::size_t>(batch) * pairs);
  ProgressLine progress(ui);
  for (int done = 0; done < permutations;) {
    const int count = std::min(batch, permutations - done);
    parallelFor(
        static_cast<std::size_t>(count),
        {.minimumPerThread = kPermutationChunk, .chunk = kPermutationChunk, .threads = threads},
        [&](std::size_t begin, std::size_t end) {
          // One copy per range shares the whitened rows and gets a workspace of its own.
          PairDistances distances = prototype;
          std::vector<int> group(input.group);
          std::vector<double> d(pairs), p(pairs);
          for (std::size_t b = begin; b < end; ++b) {
            // Each permutation starts from the observed grouping with its own stream.
            std::copy(input.group.begin(), input.group.end(), group.begin());
            // The stream is indexed by the global permutation number done + b, so the results do
            // not depend on thread count or range boundaries.
            IndexedStream stream(seed, static_cast<std::uint64_t>(done) + b);
            shuffle(group, stream);
            distances.compute(group, d, p);
            unsigned char* flags = reached.data() + b * pairs;
            for (std::size_t k = 0; k < pairs; ++k) {
              flags[k] = static_cast<unsigned char>((atLeast(d[k], observedD[k]) ? 1 : 0) |
                                                    (atLeast(p[k], observedP[k]) ? 2 : 0));
            }
          }
        });
    // Tallying after parallelFor returns keeps the counters unshared between threads.
    for (std::size_t b = 0; b < static_cast<std::size_t>(count); ++b) {
      const unsigned char* flags = reached.data() + b * pairs;
      for (std::size_t k = 0; k < pairs; ++k) {
        if (flags[k] & 1) ++counts.mahalanobis[k];
        if (flags[k] & 2) ++counts.procrustes[k];
      }
    }
    done += count;
    // Between batches the interface gets a turn, and the progress line is shown when due.
    ui.yieldToInterface();
    if (done < permutations && progress.due()) {
      char text[64];
      std::snprintf(text, sizeof text, " Permutations: %d of %d", done, permutations);
      progress.show(text);
    }
  }
  // Removes the progress line when done.
  progress.erase();
  return counts;
}

}  // namespace talvex
