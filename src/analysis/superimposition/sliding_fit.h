#pragma once

#include <vector>

#include "analysis/superimposition/superimposition_options.h"
#include "data/semilandmarks.h"

namespace talvex {

// The generalized Procrustes fit with sliding semilandmarks, on configurations held apart from
// the objects: n shapes of p points of d (2 or 3) coordinates each, row by row. The loop is the
// one researchers compare with published results (geomorph's gpagen with curves):
//   every shape is centred, scaled to unit centroid size and rotated onto the reference shape;
//   the mean is taken and scaled to unit centroid size; then each iteration computes every
//   shape's tangents from its current points, slides its semilandmarks towards the mean (least
//   bending energy of the spline from the mean, or least Procrustes distance to it), rotates it
//   onto the mean (rotation only), and takes the new mean, scaled to unit centroid size. It
//   stops when the criterion (sum of squared distances of the shapes to the mean, over n)
//   changes by less than `critical`, or after `maxSlides` iterations. At the end every shape is
//   centred and scaled to unit centroid size again, since sliding moves both.

struct SlidingOptions {
  SemilandmarkSliding criterion = SemilandmarkSliding::kBending;
  double critical = 1e-4;
  int maxSlides = 10;
  int reference = 0;  // 0-based shape the first rotation goes onto
  bool allowReflections = false;
  int threads = 0;
};

// The similarity that took a shape's original points to its final ones, apart from the
// sliding: v -> ((v + before) * factor) * rotation + after (rotation d x d, row by row).
struct ShapeMap {
  std::vector<double> before;
  double factor = 1.0;
  std::vector<double> rotation;
  std::vector<double> after;
};

struct SlidingOutcome {
  enum class Failure { kNone, kNoSize, kBendingUndefined, kSlideSingular };
  Failure failure = Failure::kNone;
  int failedShape = 0;  // 1-based, for kNoSize and kSlideSingular
  int iterations = 0;
  bool converged = false;
  // The criterion before the first slide, then after each iteration.
  std::vector<double> criteria;
  // The mean of the fitted shapes (centred, at unit centroid size).
  std::vector<double> mean;
  std::vector<ShapeMap> maps;
};

bool slidingProcrustes(std::vector<std::vector<double>>& shapes, int p, int d,
                       const std::vector<Slider>& sliders, const SlidingOptions& options,
                       SlidingOutcome& outcome);

// One slide of `shape` towards `mean`: its sliders' unit tangents from its own current points,
// then the displacement along them of least bending energy (with `energy`, the mean's
// bending-energy matrix) or least squared distance to the mean. A slider whose neighbours
// coincide has no tangent and stays. False when the bending-energy system is singular.
bool slideShape(std::vector<double>& shape, const std::vector<double>& mean, int p, int d,
                const std::vector<Slider>& sliders, SemilandmarkSliding criterion,
                const std::vector<double>& energy);

// The bending energy sum_c y_c' E y_c of a shape against the energy matrix of a reference.
double bendingEnergy(const std::vector<double>& energy, const std::vector<double>& shape, int p,
                     int d);

// Orthogonal projection of every shape (unit centroid size) into the tangent space of the
// shapes at `mean` (unit centroid size): x - (x . m) m + m.
void projectToTangentSpace(std::vector<std::vector<double>>& shapes,
                           const std::vector<double>& mean);

}  // namespace talvex
