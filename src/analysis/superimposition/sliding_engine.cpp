// The generalized fit with sliding semilandmarks and the tangent projection, as operations of
// the Procrustes engine on its data set.
#include <cmath>
#include <string>
#include <vector>

#include "analysis/superimposition/procrustes_engine.h"
#include "analysis/superimposition/procrustes_kernel.h"
#include "analysis/superimposition/sliding_fit.h"
#include "core/context.h"
#include "data/data_set.h"
#include "data/landmark_matrix.h"
#include "data/semilandmarks.h"
#include "ui/formatting.h"
#include "ui/ui_hooks.h"

namespace talvex {
namespace {

// The objects' landmarks, then semilandmarks, one shape per object.
std::vector<std::vector<double>> gatherShapes(const DataSet& data,
                                              const SemilandmarkLayout& layout) {
  // Each shape is a flat row-by-row buffer of layout.total() points times d, landmarks first. For
  // example, 10 landmarks and 20 semilandmarks in 2-D give 60 doubles. The fit works on these
  // copies, not on the objects.
  const int d = data.dimension;
  std::vector<std::vector<double>> shapes(data.objects.size());
  for (std::size_t k = 0; k < shapes.size(); ++k) {
    shapes[k].resize(static_cast<std::size_t>(layout.total()) * static_cast<std::size_t>(d));
    gatherConfiguration(*data.objects[k], layout, d, shapes[k].data());
  }
  return shapes;
}

// Writes a shape's landmarks and semilandmarks into the object.
void writeShape(DataObject& object, const SemilandmarkLayout& layout, int d,
                const std::vector<double>& shape) {
  // The landmarks go point by point into the first layout.landmarks point items. The values after
  // landmarks times d go back to the curves through scatterSemilandmarks, using the same layout
  // they were gathered with.
  const auto du = static_cast<std::size_t>(d);
  for (int p = 0; p < layout.landmarks; ++p) {
    Coordinates& coords = object.points.items[static_cast<std::size_t>(p)].coords;
    coords.assign(shape.data() + static_cast<std::size_t>(p) * du,
                  shape.data() + static_cast<std::size_t>(p + 1) * du);
  }
  scatterSemilandmarks(object, layout, d, shape.data());
}

// Residuals of the shapes against the mean over every landmark and semilandmark.
ResidualStats residualsOf(const std::vector<std::vector<double>>& shapes,
                          const std::vector<double>& mean, int d) {
  // Each point of each shape adds one to n, its distance to the matching mean point to sumD, and
  // the squared distance to sumD2. For example, 10 shapes of 30 points give n = 300.
  ResidualStats stats;
  const auto du = static_cast<std::size_t>(d);
  for (const auto& shape : shapes) {
    for (std::size_t at = 0; at + du <= shape.size(); at += du) {
      double square = 0.0;
      for (std::size_t c = 0; c < du; ++c) {
        const double diff = shape[at + c] - mean[at + c];
        square += diff * diff;
      }
      ++stats.n;
      stats.sumD += std::sqrt(square);
      stats.sumD2 += square;
    }
  }
  return stats;
}

}  // namespace

// Each failing check shows an error and returns false before any object is changed.
bool ProcrustesEngine::slidingFit(SemilandmarkSliding criterion, FitObserver& observer) {
  DataSet& data = *dataSet_;
  const int d = data.dimension;
  if (d != 2 && d != 3) {
    ui_.showError("Semilandmarks slide in 2-D and 3-D data only.");
    return false;
  }
  if (const std::optional<LandmarkFault> fault = checkLandmarks(data, LandmarkRules{})) {
    ui_.showError("Semilandmarks slide among complete objects only: " + fault->describe() +
                  " (pmissing estimates missing landmarks; delete objects removes objects).");
    return false;
  }
  std::vector<const DataObject*> objects;
  for (const auto& object : data.objects) objects.push_back(object.get());
  if (const std::optional<SemilandmarkFault> fault = checkSemilandmarks(objects)) {
    ui_.showError(fault->describe() + ".");
    return false;
  }
  // The layout, and later the reference's curve labels and points, come from the first object
  // alone.
  const SemilandmarkLayout layout = semilandmarkLayout(*data.objects.front());
  if (layout.semilandmarks() == 0) {
    ui_.showError(
        "The objects have no primary curves: nothing to slide. Read or make curves (help "
        "curves), or set super semilandmarks off.");
    return false;
  }
  const SuperimpositionOptions& options = superimpositionOptions(context_);
  const std::vector<Slider> sliders = slidersOf(layout);
  std::vector<std::vector<double>> shapes = gatherShapes(data, layout);
  const int p = layout.total();

  observer.fitStarted(true);
  observer.slidingStarted(layout.landmarks, layout.semilandmarks(),
                          static_cast<int>(sliders.size()), criterion);
  SlidingOptions run;
  run.criterion = criterion;
  run.critical = options.slideCritical;
  run.maxSlides = options.maxSlides;
  // referenceObject_ is read as 1-based and turned into the fit's 0-based index, with 0 or less
  // going to the first shape.
  run.reference = std::max(0, referenceObject_ - 1);
  run.allowReflections = options.allowReflections;
  run.threads = threads_;
  SlidingOutcome outcome;
  observer.step(FitObserver::Step::kNormalizing);
  const bool slid = slidingProcrustes(shapes, p, d, sliders, run, outcome);
  // Index 0 is the criterion before the first slide. A fit that fails still reports the iterations
  // it finished.
  for (std::size_t i = 0; i < outcome.criteria.size(); ++i) {
    observer.slidingCriterion(static_cast<int>(i), outcome.criteria[i]);
  }
  observer.fitEnded();
  // The fit ran on the gathered copies, so on failure no object has been written yet. failedShape
  // is already 1-based for the message.
  if (!slid) {
    switch (outcome.failure) {
      case SlidingOutcome::Failure::kNoSize:
        ui_.showError(printed("Object %d cannot be normalized: its points have no extent.",
                              outcome.failedShape));
        break;
      case SlidingOutcome::Failure::kBendingUndefined:
        ui_.showError(
            "The mean configuration has coincident points (or all on one line or plane): its "
            "bending energy is undefined. Remove the duplicate points (delete points N), or "
            "slide by Procrustes distance (set super semilandmarks procd).");
        break;
      case SlidingOutcome::Failure::kSlideSingular:
        ui_.showError(
            printed("The sliding of object %d has no unique solution (its tangents "
                    "are degenerate): try set super semilandmarks procd.",
                    outcome.failedShape));
        break;
      case SlidingOutcome::Failure::kNone:
        break;
    }
    observer.dataRestored();
    return false;
  }
  // The note appears only when the loop ran all maxSlides iterations without converging.
  if (!outcome.converged && options.maxSlides > 0) observer.slidingLimit(options.maxSlides);
  // outcome.mean is centred at unit centroid size, the same mean the residuals below are measured
  // against.
  if (options.projection == TangentProjection::kTangent) {
    projectToTangentSpace(shapes, outcome.mean);
    observer.projected();
  }
  // Everything else an object holds (secondary points and curves, images) follows the
  // similarity part of the fit; the landmarks and curves take the fitted values.
  for (std::size_t k = 0; k < shapes.size(); ++k) {
    const ShapeMap& map = outcome.maps[k];
    // applySimilarity runs before writeShape, so the fitted landmark and curve values written last
    // are not moved again by the similarity.
    applySimilarity(*data.objects[k], transforms_[k], map.before.data(), map.factor,
                    map.rotation.data(), map.after.data());
    writeShape(*data.objects[k], layout, d, shapes[k]);
  }
  // Recomputed because sliding has moved the semilandmarks along their curves.
  data.computeCurveStatistics();
  // The mean becomes the reference, its semilandmarks as curves of its own.
  ensureReference();
  const auto du = static_cast<std::size_t>(d);
  // The landmarks come first, then one curve per layout curve copied from the first object to fix
  // its label and point count. scatterSemilandmarks then writes the mean's semilandmarks into
  // those curves.
  for (int i = 0; i < layout.landmarks; ++i) {
    reference_->addPoint(ui_, "", outcome.mean.data() + static_cast<std::size_t>(i) * du, false);
  }
  for (const SemilandmarkCurve& c : layout.curves) {
    const Curve& model = data.objects.front()->curves.items[static_cast<std::size_t>(c.curve)];
    reference_->addCurve(ui_, model.label, false);
    for (long j = 0; j < model.pointCount(); ++j) reference_->addCurvePoint(ui_, model.point(j));
  }
  scatterSemilandmarks(*reference_, layout, d, outcome.mean.data());
  reference_->computeCurveStatistics();
  observer.step(FitObserver::Step::kFinalScaling);
  // Taken on the fitted, possibly projected shapes, and kept in residuals_ as well as shown.
  residuals_ = residualsOf(shapes, outcome.mean, d);
  observer.residuals("Final", residuals_, true);
  buildMeans("Grand Mean", false);
  return true;
}

bool ProcrustesEngine::projectLandmarks(FitObserver& observer) {
  DataSet& data = *dataSet_;
  if (const std::optional<LandmarkFault> fault = checkLandmarks(data, LandmarkRules{})) {
    ui_.showError("The tangent projection needs complete objects: " + fault->describe() +
                  ". The fit stands unprojected.");
    return false;
  }
  // Every point of the first object counts as a landmark and no curve is read.
  const SemilandmarkLayout layout{data.objects.front()->points.count(), {}};
  std::vector<std::vector<double>> shapes = gatherShapes(data, layout);
  const int d = data.dimension;
  const int p = layout.landmarks;
  // The objects and their mean at unit centroid size, as the projection takes them.
  std::vector<double> mean(shapes.front().size(), 0.0);
  for (const auto& shape : shapes) {
    for (std::size_t v = 0; v < mean.size(); ++v) mean[v] += shape[v];
  }
  for (double& v : mean) v /= static_cast<double>(shapes.size());
  std::vector<double> t(static_cast<std::size_t>(d));
  double size = 0.0;
  // t only serves to measure the size; the mean is then divided by it about the origin, without
  // being shifted.
  centringTranslation(mean.data(), p, d, t.data());
  if (!centroidSize(mean.data(), p, d, t.data(), size)) {
    ui_.showError("The mean configuration has no extent: the fit stands unprojected.");
    return false;
  }
  for (double& v : mean) v /= size;
  projectToTangentSpace(shapes, mean);
  // Only the objects' points change; their curves and similarity records stay as the fit left
  // them.
  for (std::size_t k = 0; k < shapes.size(); ++k)
    writeShape(*data.objects[k], layout, d, shapes[k]);
  observer.projected();
  return true;
}

}  // namespace talvex
