/*
 * Computes the SSCP statistics of a one-way MANOVA and counts how often permuted groupings reach
 * the observed explained statistics. centerData centres the data once. totalAndUnexplained forms
 * the total and within-groups p x p matrices of the observed grouping and summarises them by SVD.
 * ExplainedStatistics gets the between-groups statistics of any grouping from group sums and a
 * small k x k Jacobi eigenproblem. countPermutations draws each batch of permutations serially
 * from the PermutationGenerator, shares the batch out over per-thread ExplainedStatistics
 * workspaces and sums their per-thread tie counts, so the counts depend only on the generator's
 * stream.
 */
#include "analysis/ptest/group_statistics.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <limits>

#include "numeric/decompositions.h"
#include "numeric/parallel_for.h"
#include "ui/progress_line.h"
#include "ui/ui_hooks.h"

namespace talvex {
namespace {

// A NaN on either side counts as reaching the observed value, so an undefined statistic adds to
// the tie count, and so to the P-value, rather than dropping out.
bool atLeast(double permuted, double observed) {
  return std::isnan(permuted) || std::isnan(observed) || permuted >= observed;
}

// Adds the upper triangle of r' r (r: n x p rows, contiguous) into `sscp` and mirrors it.
void accumulateCrossProducts(const Matrix& r, Matrix& sscp) {
  const int n = r.rows();
  const int p = r.cols();
  for (int i = 1; i <= n; ++i) {
    const double* row = r.row(i);
    for (int j = 0; j < p; ++j) {
      const double factor = row[j];
      // A zero entry adds nothing to row j's products, so its inner loop is skipped; only columns
      // k >= j are filled, which is the upper triangle.
      if (factor == 0.0) continue;
      double* target = sscp.row(j + 1);
      for (int k = j; k < p; ++k) target[k] += factor * row[k];
    }
  }
  // The lower entries are overwritten, not summed, so the upper triangle alone carries the
  // accumulated sums.
  for (int j = 1; j <= p; ++j) {
    for (int k = j + 1; k <= p; ++k) sscp(k, j) = sscp(j, k);
  }
}

// How many permutations are drawn before they are shared out among the threads: enough to
// keep the threads busy, few enough that the stored groupings stay small.
int batchSize(int rows) {
  // The drawn buffer holds batch * rows ints, so 2^22 over rows keeps it near 4 M entries.
  // Example: 1000 rows give 4194, clamped to 512; 100000 rows give 41; 10^6 rows give 4, raised to
  // 8.
  constexpr std::int64_t kStoredGroups = std::int64_t{1} << 22;
  const std::int64_t fit = kStoredGroups / std::max(rows, 1);
  return static_cast<int>(std::clamp<std::int64_t>(fit, 8, 512));
}

}  // namespace

bool centerData(UiHooks& ui, const Matrix& y, int groupCount, CenteredData& data) {
  const int n = y.rows();
  const int p = y.cols();
  data.groupCount = groupCount;
  if (!data.yc.redim(n, p) || !data.yc.hasData()) {
    ui.showError("Memory shortage.");
    return false;
  }
  // The means are summed first and divided by n afterwards, so n must be at least 1.
  std::vector<double> mean(static_cast<std::size_t>(p), 0.0);
  for (int i = 1; i <= n; ++i) {
    const double* row = y.row(i);
    for (int j = 0; j < p; ++j) mean[static_cast<std::size_t>(j)] += row[j];
  }
  for (double& m : mean) m /= n;
  // residualMean is the mean of the centred columns, non-zero only by rounding; compute subtracts
  // it so that group deviations are measured from the centred data's actual mean rather than from
  // an assumed zero.
  data.residualMean.assign(static_cast<std::size_t>(p), 0.0);
  for (int i = 1; i <= n; ++i) {
    const double* from = y.row(i);
    double* to = data.yc.row(i);
    for (int j = 0; j < p; ++j) {
      to[j] = from[j] - mean[static_cast<std::size_t>(j)];
      data.residualMean[static_cast<std::size_t>(j)] += to[j];
    }
  }
  for (double& m : data.residualMean) m /= n;
  return true;
}

void symmetricEigenvalues(std::vector<double>& a, int k, std::vector<double>& roots) {
  auto at = [&](int i, int j) -> double& {
    return a[static_cast<std::size_t>(i) * static_cast<std::size_t>(k) +
             static_cast<std::size_t>(j)];
  };
  // norm is the squared Frobenius norm of the input; the sweeps stop once the squared upper
  // off-diagonal falls to 1e-32 of it, or after 100 sweeps. An all-zero matrix stops at once, with
  // zero roots.
  double norm = 0.0;
  for (double value : a) norm += value * value;
  constexpr int kSweepLimit = 100;
  for (int sweep = 0; sweep < kSweepLimit; ++sweep) {
    double off = 0.0;
    for (int i = 0; i < k; ++i) {
      for (int j = i + 1; j < k; ++j) off += at(i, j) * at(i, j);
    }
    if (off <= 1e-32 * norm) break;
    for (int p = 0; p < k; ++p) {
      for (int q = p + 1; q < k; ++q) {
        const double apq = at(p, q);
        if (apq == 0.0) continue;
        // theta and t pick the rotation that zeroes a(p,q): t is the smaller root of t^2 + 2 theta
        // t - 1 = 0, so |t| <= 1 and the angle stays within 45 degrees.
        const double theta = (at(q, q) - at(p, p)) / (2.0 * apq);
        const double t =
            (theta >= 0.0 ? 1.0 : -1.0) / (std::fabs(theta) + std::sqrt(theta * theta + 1.0));
        const double c = 1.0 / std::sqrt(t * t + 1.0);
        const double s = t * c;
        // Columns are rotated first and rows second, so A becomes J' A J, which keeps the
        // eigenvalues and the symmetry.
        for (int r = 0; r < k; ++r) {
          const double arp = at(r, p);
          const double arq = at(r, q);
          at(r, p) = c * arp - s * arq;
          at(r, q) = s * arp + c * arq;
        }
        for (int r = 0; r < k; ++r) {
          const double apr = at(p, r);
          const double aqr = at(q, r);
          at(p, r) = c * apr - s * aqr;
          at(q, r) = s * apr + c * aqr;
        }
        // Set to exactly zero, since rounding would otherwise leave a small residue in these two
        // entries.
        at(p, q) = 0.0;
        at(q, p) = 0.0;
      }
    }
  }
  // The eigenvalues are left on the diagonal; with k = 0 roots ends empty.
  roots.resize(static_cast<std::size_t>(k));
  for (int i = 0; i < k; ++i) roots[static_cast<std::size_t>(i)] = at(i, i);
  std::sort(roots.begin(), roots.end(), std::greater<>());
}

// sums_ holds a row of p sums per group number and counts_ a count per group; both are sized once
// for groupCount and reused by every compute call.
ExplainedStatistics::ExplainedStatistics(const CenteredData& data)
    : data_(data),
      sums_(static_cast<std::size_t>(data.groupCount) * static_cast<std::size_t>(data.cols())),
      counts_(static_cast<std::size_t>(data.groupCount)) {
  order_.reserve(static_cast<std::size_t>(data.groupCount));
}

SscpSummary ExplainedStatistics::compute(std::span<const int> groups, double tolerance) {
  const int n = data_.rows();
  const auto p = static_cast<std::size_t>(data_.cols());
  // The workspaces are reset on every call; each group number must lie in 0 .. groupCount - 1,
  // since it indexes sums_ and counts_ unchecked.
  std::fill(sums_.begin(), sums_.end(), 0.0);
  std::fill(counts_.begin(), counts_.end(), 0);
  order_.clear();
  for (int i = 0; i < n; ++i) {
    const auto g = static_cast<std::size_t>(groups[static_cast<std::size_t>(i)]);
    // A group enters order_ when its first row is met; groups without rows never enter.
    if (counts_[g]++ == 0) order_.push_back(static_cast<int>(g));
    const double* row = data_.yc.row(i + 1);
    double* sum = sums_.data() + g * p;
    for (std::size_t j = 0; j < p; ++j) sum[j] += row[j];
  }
  // Each group's mean deviation, scaled by the square root of its size: the rows of M with
  // H = M'M, whose non-zero eigenvalues are those of the small matrix M M'.
  const int k = static_cast<int>(order_.size());
  double trace = 0.0;
  for (int g : order_) {
    const double count = counts_[static_cast<std::size_t>(g)];
    double* deviation = sums_.data() + static_cast<std::size_t>(g) * p;
    double squares = 0.0;
    for (std::size_t j = 0; j < p; ++j) {
      // The group mean minus the centred data's mean; trace adds count times its squared length,
      // giving the trace of H.
      deviation[j] = deviation[j] / count - data_.residualMean[j];
      squares += deviation[j] * deviation[j];
    }
    trace += count * squares;
    const double scale = std::sqrt(count);
    for (std::size_t j = 0; j < p; ++j) deviation[j] *= scale;
  }
  // gram_ is M M' with the groups in order_ order; only its upper half is computed and then
  // mirrored. Example: 3 groups give a 3 x 3 matrix whatever p is.
  gram_.assign(static_cast<std::size_t>(k) * static_cast<std::size_t>(k), 0.0);
  for (int a = 0; a < k; ++a) {
    const double* ra =
        sums_.data() + static_cast<std::size_t>(order_[static_cast<std::size_t>(a)]) * p;
    for (int b = a; b < k; ++b) {
      const double* rb =
          sums_.data() + static_cast<std::size_t>(order_[static_cast<std::size_t>(b)]) * p;
      double dot = 0.0;
      for (std::size_t j = 0; j < p; ++j) dot += ra[j] * rb[j];
      gram_[static_cast<std::size_t>(a * k + b)] = dot;
      gram_[static_cast<std::size_t>(b * k + a)] = dot;
    }
  }
  symmetricEigenvalues(gram_, k, roots_);

  SscpSummary summary;
  summary.trace = trace;
  summary.maxRoot = k > 0 ? roots_[0] : 0.0;
  // The group deviations, weighted by size, sum to zero: H has rank k - 1 at most, so its
  // determinant over p variables is the product of p of these roots only when p < k.
  const auto variables = static_cast<std::size_t>(p);
  // Example: k = 3 groups and p = 2 variables give det = roots[0] * roots[1], defined when
  // roots[1] exceeds tolerance * roots[0]; with p = 5 the 5 x 5 H has rank 2 at most and det stays
  // 0, undefined.
  if (variables < static_cast<std::size_t>(k)) {
    summary.det = 1.0;
    for (std::size_t i = 0; i < variables; ++i) summary.det *= roots_[i];
    summary.detDefined = roots_[variables - 1] > tolerance * roots_[0];
  } else {
    summary.det = 0.0;
    summary.detDefined = false;
  }
  return summary;
}

bool summarizeSscp(UiHooks& ui, const Matrix& sscp, int maxRank, double tolerance,
                   SscpSummary& summary) {
  MatrixSlot u;
  MatrixSlot d;
  MatrixSlot v;
  // The singular values of a symmetric positive semi-definite matrix are its eigenvalues, so their
  // product and sum give det and trace; (1,1) is taken as the largest and (1,p) as the smallest.
  if (!SVD(ui, u, d, v, &sscp)) return false;
  const int p = d->cols();
  summary.det = 1.0;
  summary.trace = 0.0;
  for (int i = 1; i <= p; ++i) {
    summary.det *= (*d)(1, i);
    summary.trace += (*d)(1, i);
  }
  summary.maxRoot = (*d)(1, 1);
  // maxRank is the rank the data allow: n - 1 for the total and n minus the groups present for the
  // within-groups matrix. Example: 10 objects in 3 groups with 8 variables give 7 < 8, so the
  // within-groups determinant is undefined.
  summary.detDefined = maxRank >= p && (*d)(1, p) > tolerance * (*d)(1, 1);
  return true;
}

bool totalAndUnexplained(UiHooks& ui, const CenteredData& data, std::span<const int> groups,
                         double tolerance, SscpSummary& total, SscpSummary& unexplained) {
  const int n = data.rows();
  const int p = data.cols();
  Matrix t(p, p);
  Matrix e(p, p);
  Matrix residuals(n, p);
  if (!t.hasData() || !e.hasData() || !residuals.hasData()) {
    ui.showError("Memory shortage.");
    return false;
  }
  // Residuals from the group means: the within-groups SSCP directly, rather than as the
  // difference of two large matrices.
  std::vector<double> means(static_cast<std::size_t>(data.groupCount) * p, 0.0);
  std::vector<int> counts(static_cast<std::size_t>(data.groupCount), 0);
  for (int i = 0; i < n; ++i) {
    const auto g = static_cast<std::size_t>(groups[static_cast<std::size_t>(i)]);
    ++counts[g];
    const double* row = data.yc.row(i + 1);
    for (int j = 0; j < p; ++j) means[g * p + static_cast<std::size_t>(j)] += row[j];
  }
  // present counts the groups that have rows; empty groups keep zero sums and are skipped, which
  // avoids dividing by a zero count.
  int present = 0;
  for (std::size_t g = 0; g < counts.size(); ++g) {
    if (counts[g] == 0) continue;
    ++present;
    for (int j = 0; j < p; ++j) means[g * p + static_cast<std::size_t>(j)] /= counts[g];
  }
  for (int i = 0; i < n; ++i) {
    const auto g = static_cast<std::size_t>(groups[static_cast<std::size_t>(i)]);
    const double* row = data.yc.row(i + 1);
    double* to = residuals.row(i + 1);
    for (int j = 0; j < p; ++j) to[j] = row[j] - means[g * p + static_cast<std::size_t>(j)];
  }
  accumulateCrossProducts(data.yc, t);
  accumulateCrossProducts(residuals, e);
  // The total matrix may take rank n - 1 from centring, the within-groups one n - present from the
  // group means.
  return summarizeSscp(ui, t, n - 1, tolerance, total) &&
         summarizeSscp(ui, e, n - present, tolerance, unexplained);
}

void permuteRows(std::vector<int>& groups, PermutationGenerator& generator) {
  const auto n = groups.size();
  for (std::size_t r = 0; r < n; ++r) {
    // Each of the n steps consumes one draw, so a permutation advances the generator n times.
    const auto k = static_cast<std::size_t>(generator.next()) % n;
    std::swap(groups[r], groups[k]);
  }
}

int permutationThreads() {
  return static_cast<int>(parallelThreads());
}

TieCounts countPermutations(UiHooks& ui, const CenteredData& data, std::vector<int>& groups,
                            PermutationGenerator& generator, int permutations,
                            const SscpSummary& observed, double tolerance, int threads) {
  TieCounts total{0, 0, 0};
  // A zero or negative count returns no ties, leaving groups and the generator untouched.
  if (permutations <= 0) return total;
  const int n = data.rows();
  // Example: 1000 permutations of 50 rows: batchSize gives 512, so two rounds of 512 and 488;
  // threads then lie between 1 and 512.
  const int batch = std::min(batchSize(n), permutations);
  threads = std::clamp(threads, 1, batch);
  std::vector<int> drawn(static_cast<std::size_t>(batch) * static_cast<std::size_t>(n));
  std::vector<ExplainedStatistics> workers;
  workers.reserve(static_cast<std::size_t>(threads));
  for (int w = 0; w < threads; ++w) workers.emplace_back(data);
  std::vector<TieCounts> counts(static_cast<std::size_t>(threads));

  auto evaluate = [&](int worker, int first, int count) {
    TieCounts& c = counts[static_cast<std::size_t>(worker)];
    // Worker w takes permutations w, w + threads, w + 2 * threads, ... of the batch; each has its
    // own workspace and tie counts, and drawn is only read here, so threads share nothing
    // writable.
    for (int b = first; b < count; b += threads) {
      std::span<const int> grouping(drawn.data() + static_cast<std::size_t>(b) * n,
                                    static_cast<std::size_t>(n));
      SscpSummary s = workers[static_cast<std::size_t>(worker)].compute(grouping, tolerance);
      if (atLeast(s.det, observed.det)) ++c[0];
      if (atLeast(s.trace, observed.trace)) ++c[1];
      if (atLeast(s.maxRoot, observed.maxRoot)) ++c[2];
    }
  };

  // A loop that outlasts a second shows how far it is, on the terminal only.
  ProgressLine progress(ui);
  for (int done = 0; done < permutations;) {
    const int count = std::min(batch, permutations - done);
    // Drawn in the generator's order on this thread, so the stream never depends on timing.
    for (int b = 0; b < count; ++b) {
      permuteRows(groups, generator);
      std::copy(groups.begin(), groups.end(), drawn.begin() + static_cast<std::ptrdiff_t>(b) * n);
    }
    // Gives the interface a turn once per batch, between drawing and evaluating.
    ui.yieldToInterface();
    // One share per workspace, each on a thread of its own where one can be had.
    parallelFor(static_cast<std::size_t>(threads), {.threads = threads},
                [&](std::size_t first, std::size_t last) {
                  for (std::size_t w = first; w < last; ++w) {
                    evaluate(static_cast<int>(w), static_cast<int>(w), count);
                  }
                });
    done += count;
    if (done < permutations && progress.due()) {
      char text[64];
      std::snprintf(text, sizeof text, " Permutations: %d of %d", done, permutations);
      progress.show(text);
    }
  }
  progress.erase();
  // Every permutation is counted exactly once by one worker, so the summed totals are the same for
  // any thread count.
  for (const TieCounts& c : counts) {
    for (std::size_t s = 0; s < 3; ++s) total[s] += c[s];
  }
  return total;
}

}  // namespace talvex
