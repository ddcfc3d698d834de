/*
 * Runs the sliding-semilandmark generalized Procrustes fit on flat shape buffers and records, per
 * shape, the similarity applied apart from the sliding. normalize and rotateOnto each change a
 * shape and compose the matching step into its ShapeMap, so the map keeps up with the similarity
 * done so far. meanAndCriterion rebuilds the mean and the convergence criterion after each round,
 * and slideShape moves semilandmarks along their tangents. slidingProcrustes calls these in order:
 * normalize all shapes, rotate them onto the reference, then slide and rotate onto the mean in
 * each iteration, and normalize again at the end. The per-shape work of a round runs in parallel
 * over separate shapes.
 */
#include "analysis/superimposition/sliding_fit.h"

#include <cmath>

#include "analysis/superimposition/procrustes_kernel.h"
#include "numeric/bending_energy.h"
#include "numeric/parallel_for.h"

namespace talvex {
namespace {

// Below this many points per thread the threads cost more than they save.
constexpr std::size_t kPointsPerThread = 2048;

// Row-major d x d identity, the starting rotation of every map.
std::vector<double> identity(int d) {
  std::vector<double> r(static_cast<std::size_t>(d * d), 0.0);
  for (int i = 0; i < d; ++i) r[static_cast<std::size_t>(i * d + i)] = 1.0;
  return r;
}

// Centres the shape on its centroid and scales it to unit centroid size; the map follows.
bool normalize(std::vector<double>& shape, int p, int d, ShapeMap& map) {
  // t is the translation that centres the shape (v + t): a 2-D shape with centroid (1, 0) gets t =
  // (-1, 0). A zero or non-finite size fails before the shape or the map is touched.
  std::vector<double> t(static_cast<std::size_t>(d));
  centringTranslation(shape.data(), p, d, t.data());
  double size = 0.0;
  if (!centroidSize(shape.data(), p, d, t.data(), size) || !std::isfinite(size)) return false;
  for (int i = 0; i < p; ++i) {
    for (int j = 0; j < d; ++j) {
      double& v = shape[static_cast<std::size_t>(i * d + j)];
      v = (v + t[static_cast<std::size_t>(j)]) / size;
    }
  }
  // ((v + b) f) R + a + t, scaled by 1/size: the translation joins `after`.
  for (int j = 0; j < d; ++j) {
    map.after[static_cast<std::size_t>(j)] =
        (map.after[static_cast<std::size_t>(j)] + t[static_cast<std::size_t>(j)]) / size;
  }
  map.factor /= size;
  return true;
}

// Rotates the shape about the origin onto the target (least squares, rotation only).
void rotateOnto(std::vector<double>& shape, const std::vector<double>& target, int p, int d,
                bool allowReflections, ShapeMap& map) {
  const auto du = static_cast<std::size_t>(d);
  // m sums target row times shape row over the points (m[a][c] = sum of x_a y_c). optimalRotation
  // derives the d x d rotation r from m, and the shape's rows are then multiplied by r on the
  // right.
  std::vector<double> m(du * du, 0.0);
  for (int i = 0; i < p; ++i) {
    const double* x = target.data() + static_cast<std::size_t>(i) * du;
    const double* y = shape.data() + static_cast<std::size_t>(i) * du;
    for (std::size_t a = 0; a < du; ++a) {
      for (std::size_t c = 0; c < du; ++c) m[a * du + c] += x[a] * y[c];
    }
  }
  std::vector<double> r(du * du);
  optimalRotation(m.data(), d, allowReflections, r.data());
  auto rotateRows = [&](double* rows, std::size_t count) {
    // tmp holds the rotated row so that every output coordinate reads the unrotated input; three
    // slots cover d up to 3.
    double tmp[3];
    for (std::size_t i = 0; i < count; ++i) {
      double* v = rows + i * du;
      for (std::size_t c = 0; c < du; ++c) {
        double sum = 0.0;
        for (std::size_t j = 0; j < du; ++j) sum += v[j] * r[j * du + c];
        tmp[c] = sum;
      }
      for (std::size_t c = 0; c < du; ++c) v[c] = tmp[c];
    }
  };
  rotateRows(shape.data(), static_cast<std::size_t>(p));
  // The rotation becomes old rotation times r, and after is multiplied by r too. This matches
  // applying the old map and then a right multiplication by r.
  std::vector<double> composed(du * du, 0.0);
  for (std::size_t i = 0; i < du; ++i) {
    for (std::size_t c = 0; c < du; ++c) {
      for (std::size_t j = 0; j < du; ++j)
        composed[i * du + c] += map.rotation[i * du + j] * r[j * du + c];
    }
  }
  map.rotation = composed;
  rotateRows(map.after.data(), 1);
}

// The mean of the shapes (`raw`) and the same scaled about the origin to unit centroid size
// (`mean`); the criterion is the sum of squared distances of the shapes to the raw mean, over n.
double meanAndCriterion(const std::vector<std::vector<double>>& shapes, int p, int d,
                        std::vector<double>& mean, std::vector<double>& raw) {
  // Only the first p * d values of each shape are read; mean and raw are sized from p and d.
  const std::size_t values = static_cast<std::size_t>(p) * static_cast<std::size_t>(d);
  mean.assign(values, 0.0);
  for (const auto& shape : shapes) {
    for (std::size_t v = 0; v < values; ++v) mean[v] += shape[v];
  }
  const double n = static_cast<double>(shapes.size());
  for (double& v : mean) v /= n;
  // The criterion is measured against the unscaled average. If the average has no size,
  // centroidSize fails and mean stays equal to raw.
  double criterion = 0.0;
  for (const auto& shape : shapes) {
    for (std::size_t v = 0; v < values; ++v) {
      const double diff = shape[v] - mean[v];
      criterion += diff * diff;
    }
  }
  raw = mean;
  std::vector<double> t(static_cast<std::size_t>(d));
  centringTranslation(mean.data(), p, d, t.data());
  double size = 0.0;
  if (centroidSize(mean.data(), p, d, t.data(), size)) {
    for (double& v : mean) v /= size;
  }
  return criterion / n;
}

}  // namespace

// energy is p x p and shape p x d, both row-major. For each coordinate column y_c the loop forms
// (E y_c)_a and adds y_c[a] times it, so an all-zero shape gives 0.
double bendingEnergy(const std::vector<double>& energy, const std::vector<double>& shape, int p,
                     int d) {
  const auto pu = static_cast<std::size_t>(p);
  const auto du = static_cast<std::size_t>(d);
  double sum = 0.0;
  for (std::size_t c = 0; c < du; ++c) {
    for (std::size_t a = 0; a < pu; ++a) {
      double row = 0.0;
      for (std::size_t b = 0; b < pu; ++b) row += energy[a * pu + b] * shape[b * du + c];
      sum += shape[a * du + c] * row;
    }
  }
  return sum;
}

bool slideShape(std::vector<double>& shape, const std::vector<double>& mean, int p, int d,
                const std::vector<Slider>& sliders, SemilandmarkSliding criterion,
                const std::vector<double>& energy) {
  const auto du = static_cast<std::size_t>(d);
  // All tangents are taken before any point moves, so a slider's direction comes from its
  // neighbours' positions before this slide, even when those neighbours slide too.
  std::vector<int> moving;
  std::vector<double> tangents;
  moving.reserve(sliders.size());
  tangents.reserve(sliders.size() * du);
  for (const Slider& s : sliders) {
    const double* a = shape.data() + static_cast<std::size_t>(s.before) * du;
    const double* b = shape.data() + static_cast<std::size_t>(s.after) * du;
    double length = 0.0;
    for (std::size_t c = 0; c < du; ++c) length += (b[c] - a[c]) * (b[c] - a[c]);
    length = std::sqrt(length);
    // The negated test also skips a NaN length. Skipped sliders stay out of moving, so t has one
    // entry per slider that actually moves.
    if (!(length > 0.0)) continue;
    moving.push_back(s.point);
    for (std::size_t c = 0; c < du; ++c) tangents.push_back((b[c] - a[c]) / length);
  }
  std::vector<double> t(moving.size(), 0.0);
  if (criterion == SemilandmarkSliding::kBending) {
    if (!bendingEnergySlide(energy, p, d, shape.data(), moving, tangents.data(), t)) return false;
  } else {
    // For the distance criterion each point moves on its own to the foot of the perpendicular from
    // its mean point onto its tangent line. Tangent (1, 0), point (0, 0) and mean point (0.3, 0.5)
    // give t = 0.3, and the point lands at (0.3, 0).
    for (std::size_t j = 0; j < moving.size(); ++j) {
      const std::size_t at = static_cast<std::size_t>(moving[j]) * du;
      double along = 0.0;
      for (std::size_t c = 0; c < du; ++c)
        along += tangents[j * du + c] * (mean[at + c] - shape[at + c]);
      t[j] = along;
    }
  }
  for (std::size_t j = 0; j < moving.size(); ++j) {
    const std::size_t at = static_cast<std::size_t>(moving[j]) * du;
    for (std::size_t c = 0; c < du; ++c) shape[at + c] += t[j] * tangents[j * du + c];
  }
  return true;
}

bool slidingProcrustes(std::vector<std::vector<double>>& shapes, int p, int d,
                       const std::vector<Slider>& sliders, const SlidingOptions& options,
                       SlidingOutcome& outcome) {
  using Failure = SlidingOutcome::Failure;
  // outcome is reset first, so nothing from an earlier run survives. With no shapes the call
  // succeeds at once, with no maps and no mean.
  outcome = SlidingOutcome{};
  const std::size_t n = shapes.size();
  if (n == 0) return true;
  outcome.maps.resize(n);
  for (std::size_t k = 0; k < n; ++k) {
    ShapeMap& map = outcome.maps[k];
    map.before.assign(static_cast<std::size_t>(d), 0.0);
    map.after.assign(static_cast<std::size_t>(d), 0.0);
    map.rotation = identity(d);
    if (!normalize(shapes[k], p, d, map)) {
      outcome.failure = Failure::kNoSize;
      outcome.failedShape = static_cast<int>(k) + 1;
      return false;
    }
  }
  // When a thread count is given, parallelFor gets no minimum. Otherwise each thread takes at
  // least kPointsPerThread / p shapes, and at least 1: p = 100 gives 20 shapes per thread.
  const ParallelShape shape{
      .minimumPerThread = options.threads > 0
                              ? 0
                              : std::max<std::size_t>(
                                    1, kPointsPerThread / static_cast<std::size_t>(std::max(1, p))),
      .threads = options.threads};
  // Copied because shapes[reference] is itself rotated inside the parallel loop, and the other
  // shapes must all go onto its unrotated values.
  const std::vector<double> reference = shapes[static_cast<std::size_t>(options.reference)];
  parallelFor(n, shape, [&](std::size_t begin, std::size_t end) {
    for (std::size_t k = begin; k < end; ++k) {
      rotateOnto(shapes[k], reference, p, d, options.allowReflections, outcome.maps[k]);
    }
  });
  std::vector<double>& mean = outcome.mean;
  // The first slide goes towards the plain average of the shapes rotated onto the reference,
  // later ones towards the mean at unit centroid size, as the reference implementation does
  // (results are set beside its). Only the distance criterion sees the difference: the bending
  // energy's minimum does not depend on the mean's size.
  std::vector<double> raw;
  outcome.criteria.push_back(meanAndCriterion(shapes, p, d, mean, raw));
  std::vector<double> energy;
  // failed is written per shape inside the parallel loop and read only after it, lowest index
  // first. The shape reported is therefore the first failing one in order.
  std::vector<unsigned char> failed(n, 0);
  // With maxSlides 0 the loop is skipped: nothing slides, converged stays false, and only the
  // final normalization runs.
  for (int iteration = 1; iteration <= options.maxSlides; ++iteration) {
    if (options.criterion == SemilandmarkSliding::kBending &&
        !bendingEnergyMatrix(mean.data(), p, d, energy)) {
      outcome.failure = Failure::kBendingUndefined;
      return false;
    }
    parallelFor(n, shape, [&](std::size_t begin, std::size_t end) {
      for (std::size_t k = begin; k < end; ++k) {
        if (!slideShape(shapes[k], iteration == 1 ? raw : mean, p, d, sliders, options.criterion,
                        energy)) {
          failed[k] = 1;
          continue;
        }
        rotateOnto(shapes[k], mean, p, d, options.allowReflections, outcome.maps[k]);
      }
    });
    for (std::size_t k = 0; k < n; ++k) {
      if (failed[k] == 0) continue;
      outcome.failure = Failure::kSlideSingular;
      outcome.failedShape = static_cast<int>(k) + 1;
      return false;
    }
    outcome.iterations = iteration;
    const double criterion = meanAndCriterion(shapes, p, d, mean, raw);
    // Convergence compares successive criteria: 0.0105 then 0.01045 differ by 0.00005, which is
    // below the default critical of 1e-4, so the loop stops with converged set.
    const double change = std::fabs(outcome.criteria.back() - criterion);
    outcome.criteria.push_back(criterion);
    if (change < options.critical) {
      outcome.converged = true;
      break;
    }
  }
  for (std::size_t k = 0; k < n; ++k) {
    // The maps take this last normalization too, so they still describe the whole similarity part.
    if (!normalize(shapes[k], p, d, outcome.maps[k])) {
      outcome.failure = Failure::kNoSize;
      outcome.failedShape = static_cast<int>(k) + 1;
      return false;
    }
  }
  // Only the mean is wanted here; the criterion of the final shapes is dropped and not added to
  // criteria.
  meanAndCriterion(shapes, p, d, mean, raw);
  return true;
}

void projectToTangentSpace(std::vector<std::vector<double>>& shapes,
                           const std::vector<double>& mean) {
  // norm is m . m, so each projected shape ends with x . m = m . m, and a zero mean leaves every
  // shape unchanged. Example: m = (1, 0) and x = (0.8, 0.6) give along = 0.8, and x becomes (1.0,
  // 0.6).
  double norm = 0.0;
  for (double v : mean) norm += v * v;
  if (!(norm > 0.0)) return;
  for (auto& shape : shapes) {
    double dot = 0.0;
    for (std::size_t v = 0; v < shape.size(); ++v) dot += shape[v] * mean[v];
    const double along = dot / norm;
    for (std::size_t v = 0; v < shape.size(); ++v) shape[v] += (1.0 - along) * mean[v];
  }
}

}  // namespace talvex
