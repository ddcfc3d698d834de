/*
 * Fills in missing landmark coordinates of a loaded data set by repeated passes. handle() runs
 * impute(), which checks the data in prepare(), records in missingFlags_ which points each object
 * lacked, and makes a working copy of the objects. Each pass, iteration() calls estimateObject()
 * for every object with missing points. That call loads a reference list into groupList_,
 * superimposes it, takes the mean shape, optionally refines it by spline or regression, and
 * carries the estimates back into workingCopy_. commit() then writes the estimates into the data
 * set and sums how far they moved. Passes stop when that sum falls below the convergence limit or
 * the iteration limit is reached.
 */
#include "analysis/pmissing/pmissing_analysis.h"

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "analysis/pmissing/imputation_math.h"
#include "analysis/pmissing/pmissing_settings.h"
#include "core/context.h"
#include "core/program_options.h"
#include "data/data_set.h"
#include "data/editing.h"
#include "data/grouping.h"
#include "data/landmark_matrix.h"
#include "numeric/thin_plate_spline.h"
#include "ui/formatting.h"
#include "ui/text_services.h"
#include "ui/ui_hooks.h"

namespace talvex {
namespace {

// An object none of whose landmarks has coordinates gives the estimates nothing to fit: found
// before any work, it is named with the way out instead of failing deep in the iterations.
bool refuseObjectsWithoutLandmarks(UiHooks& ui, const DataSet& dataSet, int points, int d) {
  // Beyond this many, the rest are only counted: 13 empty objects give ten names followed by " and
  // 3 more".
  constexpr int kNamedAtMost = 10;
  std::vector<std::string> names;
  int count = 0;
  for (int k = 1; k <= dataSet.objectCount(); ++k) {
    const DataObject& object = *dataSet.objectAt(k);
    bool any = false;
    // The scan stops at the first present point. An object flagged missing skips the scan entirely
    // and so is counted as having no landmark.
    for (int j = 1; j <= points && !object.missing && !any; ++j)
      any = pointPresent(object, j - 1, d);
    if (any) continue;
    if (++count <= kNamedAtMost) names.push_back(objectName(k, object));
  }
  if (count == 0) return false;
  std::string list;
  for (const std::string& name : names) list += (list.empty() ? "" : ", ") + name;
  if (count > kNamedAtMost) list += " and " + std::to_string(count - kNamedAtMost) + " more";
  ui.showError(std::to_string(count) + (count == 1 ? " object has" : " objects have") +
               " no landmark with coordinates, so nothing to estimate from: " + list +
               (count == 1 ? ". Remove it" : ". Remove them") +
               " with 'delete objects empty', then run pmissing impute again.");
  return true;
}

}  // namespace

// options_ refers to the settings kept in the context, so later 'set pmissing' changes are seen
// here. dataSet_ is read again in prepare() before each run.
mPMissingClass::mPMissingClass(Context& context)
    : context_(context),
      ui_(context.ui),
      options_(pmissingOptions(context)),
      dataSet_(context.options.dataSet.get()) {}

mPMissingClass::~mPMissingClass() {
  // Because options_ is the shared settings object, this clears the map for every later pmissing
  // run as well.
  options_.reflectionMap.reset();
}

void mPMissingClass::initGraphics() {
  ui_.showText("mPMissingClass::initGraphics");
}

// Called from estimateObject() only during a limited test.
void mPMissingClass::graphics() {
  ui_.showText("mPMissingClass::graphics");
}

void mPMissingClass::command(Context& /*context*/, CommandLine& line) {
  handle(line.tokens);
}

// Every token is scanned, so one line can run several requests in order; the returned value is the
// outcome of the last one.
bool mPMissingClass::handle(TokenArray& tokens) {
  // Reset on every command, so the test limit of an earlier 'limited' request does not reach this
  // line's requests.
  testLimit_ = -1;
  bool matched = false;
  bool result = false;
  for (int i = 0; i < tokens.count(); ++i) {
    const std::string word = lowerCased(tokens[i]);
    if (word == "impute") {
      matched = true;
      result = impute();
    } else if (word == "test") {
      matched = true;
      result = testImputation(-1);
    } else if (word == "limited") {
      matched = true;
      int limit = testLimit_;
      // A 'limited' with no following integer stops the scan; any tokens after it are not run.
      if (i + 1 >= tokens.count() ||
          !setIntegerSetting(ui_, "", limit, lowerCased(tokens[i + 1]), false)) {
        ui_.showError("Limited test error.");
        result = false;
        break;
      }
      // Skips the number that was just consumed.
      ++i;
      result = testImputation(limit);
    } else if (word == "report") {
      matched = true;
      std::string kind;
      // When 'report' ends the line, kind stays empty.
      if (i + 1 < tokens.count()) kind = lowerCased(tokens[++i]);
      result = report(kind);
    }
  }
  if (!matched) ui_.showError("Unrecognized request. See 'help list pmissing'.");
  return result;
}

// Returns false, after showing a message, when there is no data, no objects, a landmark fault, or
// an unusable reflection map. Missing landmarks and missing objects are allowed here because
// estimating them is the purpose of the run.
bool mPMissingClass::prepare() {
  dataSet_ = context_.options.dataSet.get();
  if (dataSet_ == nullptr) {
    ui_.showError("No data to process.");
    return false;
  }
  objectCount_ = dataSet_->objectCount();
  if (objectCount_ == 0) {
    ui_.showError("No objects to process.");
    return false;
  }
  LandmarkRules rules;
  rules.allowMissingLandmarks = true;
  rules.allowMissingObjects = true;
  if (const std::optional<LandmarkFault> fault = checkLandmarks(*dataSet_, rules)) {
    showDataSetFault(ui_, *fault);
    return false;
  }
  dimension_ = dataSet_->dimension;
  // The first object's point count sizes every per-point table; the check above guarantees at
  // least one object.
  const int n = dataSet_->objects.front()->points.count();
  pointCount_ = n;
  if (options_.imputation == ImputationMethod::kReflect) {
    if (!options_.reflectionMap || static_cast<int>(options_.reflectionMap->size()) != n) {
      ui_.showError("Invalid reflection map.");
      return false;
    }
    // This is only a warning: with no fit, the original and its mirror are averaged in their raw
    // positions.
    if (options_.superimposition == ImputationFit::kNone) {
      ui_.showText("/" + std::string(48, '*') + "\\");
      ui_.showText("|*  WARNING: Superimposition method is 'none'.  *|");
      ui_.showText("\\" + std::string(48, '*') + "/");
    }
  }
  return true;
}

bool mPMissingClass::impute() {
  if (!prepare()) return false;
  // Rejected before any matrix is built, so a refused run leaves the previous results in place.
  if (refuseObjectsWithoutLandmarks(ui_, *dataSet_, pointCount_, dimension_)) return false;
  const int maxIterations = options_.maxIterations;
  // One row with a column per allowed pass. std::max keeps a negative setting from sizing the
  // matrix; such a setting is then refused by the check below.
  convergence_ = std::make_unique<Matrix>(1, std::max(maxIterations, 0));
  if (maxIterations < 1 || !convergence_->hasData()) {
    convergence_.reset();
    ui_.showError("Problem creating convergence matrix.");
    return false;
  }
  iterationsDone_ = 0;
  // Column j is set to 1 when point j lacked coordinates at the start, and the last column holds
  // the count. For example, five points with points 2 and 4 missing give flags at 2 and 4 and a
  // count of 2. These flags stay fixed while the data set fills in.
  missingFlags_ = std::make_unique<IntMatrix>(objectCount_, pointCount_ + 1);
  if (!missingFlags_->hasData()) {
    ui_.showError("Problem creating temporary matrix.");
    return false;
  }
  workingCopy_ = std::make_unique<DataSet>();
  workingCopy_->setDimension(dataSet_->dimension);
  // Objects are added in data-set order, so objectAt(k) names the same object in both sets, which
  // carryBack() and commit() rely on.
  for (int k = 1; k <= objectCount_; ++k) {
    ui_.yieldToInterface();
    const DataObject& object = *dataSet_->objectAt(k);
    DataObject* copy = workingCopy_->addObject(context_, object.label, object.missing);
    if (copy == nullptr) {
      ui_.showError("Problem creating temporary object list.");
      return false;
    }
    if (object.missing) {
      // Every point is flagged, but iteration() and commit() skip objects flagged missing.
      for (int j = 1; j <= pointCount_; ++j) (*missingFlags_)(k, j) = 1;
      (*missingFlags_)(k, pointCount_ + 1) = pointCount_;
      continue;
    }
    // The working copy receives the estimates; in a one-pass test only the tested object's are
    // made (see iteration()).
    const bool estimated = !(testing_ && maxIterations == 1 && k != testObject_);
    if (estimated && !copy->copyPointsFrom(ui_, object)) {
      ui_.showError("Problem creating temporary object list.");
      return false;
    }
    copy->group = object.group;
    int missing = 0;
    for (int j = 1; j <= pointCount_; ++j) {
      if (pointPresent(object, j - 1, dimension_)) continue;
      (*missingFlags_)(k, j) = 1;
      ++missing;
    }
    (*missingFlags_)(k, pointCount_ + 1) = missing;
  }

  criterion_ = 0.0;
  converged_ = false;
  if (!testing_) {
    listPMissingOptions(context_, true);
    ui_.showText("");
  }
  int i = 1;
  bool result = false;
  // A full test's imputations are counted in its matrices, not told one by one.
  const bool talk = !testing_ || testLimit_ > 0;
  for (;;) {
    if (maxIterations > 1 && talk) ui_.showText(" Iteration " + std::to_string(i));
    result = iteration();
    // A single pass ends without a criterion check, so converged_ stays false.
    bool end = maxIterations == 1;
    // commit() sets the criterion to -1 whenever a pass fills a point for the first time. That
    // fails the >= 0 test, so a run that filled anything always goes on to at least a second pass
    // unless the limit stops it.
    if (!end) {
      if (talk) {
        ui_.showText("  Criterion: " +
                     formatNumber(context_.options, criterion_, context_.options.fullPrecision));
      }
      // A pass that failed says nothing about convergence, however little it moved.
      if (result && criterion_ >= 0.0 && criterion_ < options_.convergenceLimit) {
        if (talk) ui_.showText(" Stopping upon convergence.");
        converged_ = true;
        end = true;
      } else if (i == maxIterations) {
        if (talk) {
          ui_.beep();
          ui_.showText("Maximum iterations exceeded without convergence.");
        }
        end = true;
      }
    }
    (*convergence_)(1, i) = criterion_;
    // Test matrices are updated after every pass, so errors can be read per iteration.
    if (testing_) updateTestMatrices(i);
    if (end) break;
    ++i;
  }
  // The number of passes actually run, counting the last one.
  iterationsDone_ = i;
  // meanObject_ has already been released by commit(); the fit and working copy go here.
  workingCopy_.reset();
  superimposition_.reset();
  if (!testing_) reportUnestimated();
  return result;
}

// Estimates collect in workingCopy_, and commit() writes them to the data set only after every
// object is done. The criterion is rebuilt from zero on each pass.
bool mPMissingClass::iteration() {
  criterion_ = 0.0;
  bool ok = true;
  for (int k = 1; k <= objectCount_; ++k) {
    ui_.yieldToInterface();
    // This is the count from the last column of missingFlags_; zero means the object had nothing
    // to estimate.
    const int count = (*missingFlags_)(k, pointCount_ + 1);
    // An object marked MISSING holds no points that could receive estimates.
    if (count == 0 || dataSet_->objectAt(k)->missing) continue;
    // A one-pass test compares the tested object's estimate only, and each object's estimate is
    // made from the data as they were before the pass: the others need not be estimated.
    if (testing_ && options_.maxIterations == 1 && k != testObject_) continue;
    if (!testing_) {
      ui_.showText(printed(" Imputing values of %d point(s) for object %d.", count, k));
    }
    // One object that cannot be estimated keeps its landmarks missing; the others still get
    // theirs.
    if (!estimateObject(k)) ok = false;
  }
  // Runs even when some object failed, so the other objects' estimates still land.
  commit();
  return ok;
}

// The order matters: the list load sets groupList_ and target_, the fit is built on that list, the
// mean is copied from the fit's reference, refinements change that mean, and carryBack() uses the
// fit's transform for target_. Failing at any step leaves the object's working points untouched.
bool mPMissingClass::estimateObject(int k) {
  if (options_.imputation == ImputationMethod::kReflect) {
    if (!loadReflectionList(k)) {
      ui_.showError("imputeLevel2 loadReflectionList error.");
      return false;
    }
  } else if (!loadGroupList(k)) {
    ui_.showError("imputeLevel2 loadTmpObjListerror.");
    return false;
  }
  if (!superimpose(k)) {
    ui_.showError("imputeLevel2 doSuper error.");
    return false;
  }
  if (!meanObjectFromReference()) {
    ui_.showError("imputeLevel2 getMeanObj error.");
    return false;
  }
  if (options_.imputation == ImputationMethod::kSpline && !splineRefinement(k)) {
    ui_.showError("imputeLevel2 getSplineImputation error.");
    return false;
  }
  if (options_.imputation == ImputationMethod::kRegression && !regressionRefinement(k)) {
    ui_.showError("imputeLevel2 getRegreImputation error.");
    return false;
  }
  if (testLimit_ > 0) graphics();
  carryBack(k);
  return true;
}

// The reference set is every object not flagged missing, limited to the target's group when the
// data are grouped. The target is included. For example, with object 2 flagged missing and k = 3,
// the list holds objects 1, 3 and 4 and target_ becomes 1.
bool mPMissingClass::loadGroupList(int k) {
  groupList_ = DataSet();
  groupList_.setDimension(dataSet_->dimension);
  const DataObject& subject = *dataSet_->objectAt(k);
  const bool grouped = isGrouped(*dataSet_);
  target_ = -1;
  for (int i = 1; i <= objectCount_; ++i) {
    const DataObject& object = *dataSet_->objectAt(i);
    if ((grouped && object.group != subject.group) || object.missing) continue;
    DataObject* copy = groupList_.addObject(context_, object.label, false);
    if (copy == nullptr || !copy->copyPointsFrom(ui_, object)) return false;
    copy->group = object.group;
    // The count after adding, minus one, gives the 0-based index of the copy just made.
    if (i == k) target_ = groupList_.objectCount() - 1;
  }
  // Fails when object k itself was excluded, for instance because it is flagged missing.
  return target_ >= 0;
}

// Builds a two-object list: the subject itself at target_ 0 and a mirror. Point i of the mirror
// takes point map[i-1] of the subject with its first coordinate negated. For a map of 3,2,1,4, the
// mirror's point 1 is the subject's point 3 with x negated. Points absent in the source stay
// absent in the mirror.
bool mPMissingClass::loadReflectionList(int k) {
  groupList_ = DataSet();
  groupList_.setDimension(dataSet_->dimension);
  const DataObject& subject = *dataSet_->objectAt(k);
  DataObject* copy = groupList_.addObject(context_, subject.label, false);
  if (copy == nullptr || !copy->copyPointsFrom(ui_, subject)) return false;
  target_ = 0;
  DataObject* mirror = groupList_.addObject(context_, subject.label, false);
  if (mirror == nullptr) return false;
  const std::vector<int>& map = *options_.reflectionMap;
  std::vector<double> coords;
  for (int i = 1; i <= pointCount_; ++i) {
    const Point* source = subject.pointAt(map[static_cast<std::size_t>(i - 1)]);
    if (source == nullptr) return false;
    const bool present = pointPresent(*source, dimension_);
    coords.assign(source->coords.begin(), source->coords.end());
    // Negating one axis reflects the shape, and the relabelling by the map makes the mirror
    // comparable point by point with the original.
    if (present) coords[0] = -coords[0];
    if (!mirror->addPoint(ui_, source->label, present ? coords.data() : nullptr, source->missing)) {
      return false;
    }
  }
  return true;
}

bool mPMissingClass::superimpose(int k) {
  // The fit works for the estimate alone: nothing of it is printed.
  superimposition_ = std::make_unique<ProcrustesEngine>(context_, &groupList_);
  FitObserver quiet;
  // Forms the mean reference of the objects as they stand. The residual statistics are computed
  // but discarded.
  auto meanOfAll = [&] {
    ResidualStats stats;
    return superimposition_->meanReference() && superimposition_->computeResiduals(stats);
  };
  const bool partial = options_.inclusion == Inclusion::kPartial;
  int demoted = 0;
  if (partial) {
    // Only the points the target has take part in the fit.
    for (int j = pointCount_; j >= 1; --j) {
      if (!initiallyMissing(k, j)) continue;
      movePoints(ui_, groupList_, j, 0, false);
      ++demoted;
    }
  }
  bool ok = false;
  // With kNone there is no fit, only the mean of the raw coordinates.
  switch (options_.superimposition) {
    case ImputationFit::kNone:
      ok = meanOfAll();
      break;
    case ImputationFit::kOpa:
      ok = superimposition_->superimpose({FitRequest::Method::kOpa}, quiet);
      break;
    case ImputationFit::kGpa:
      ok = superimposition_->superimpose({FitRequest::Method::kGpa}, quiet);
      break;
  }
  if (partial) {
    for (int i = 0; i < demoted; ++i) movePoints(ui_, groupList_, 1, 0, true);
    // The estimate is the mean of every point, the target's missing ones included.
    if (ok) ok = meanOfAll();
  }
  return ok;
}

// Copies the fit's reference into meanObject_, which the refinements then change and carryBack()
// reads.
bool mPMissingClass::meanObjectFromReference() {
  if (!superimposition_) {
    ui_.showError("Program error in mPMissingClass::getMeanObj(). Contact author.");
    return false;
  }
  const DataObject* reference = superimposition_->reference();
  if (reference == nullptr) return false;
  meanObject_ = std::make_unique<DataObject>(dataSet_->dimension, false);
  return meanObject_->copyPointsFrom(ui_, *reference);
}

// Fits a thin-plate spline from the mean's points to the target's points, then moves every present
// point of the mean through it, so the mean's values at the target's missing points bend toward
// the target's shape.
bool mPMissingClass::splineRefinement(int k) {
  const DataObject* target = target_ >= 0 && target_ < groupList_.objectCount()
                                 ? groupList_.objectAt(target_ + 1)
                                 : nullptr;
  if (!meanObject_ || target == nullptr) {
    ui_.showError("Spline imputation error 1.");
    return false;
  }
  if (meanObject_->points.count() == 0 || target->points.count() == 0) {
    ui_.showError("Spline imputation error 2.");
    return false;
  }
  const int d = dimension_;
  const auto du = static_cast<std::size_t>(d);
  std::vector<double> source;
  std::vector<double> image;
  int n = 0;
  const int points = std::min(meanObject_->points.count(), target->points.count());
  // Only landmarks present in both shapes and not missing in the target from the start steer the
  // spline. Estimates that earlier passes put into the target are kept out so they do not pull the
  // spline toward themselves.
  for (int j = 1; j <= points; ++j) {
    if (!pointPresent(*meanObject_, j - 1, d) || !pointPresent(*target, j - 1, d) ||
        initiallyMissing(k, j)) {
      continue;
    }
    const Coordinates& s = meanObject_->pointAt(j)->coords;
    const Coordinates& t = target->pointAt(j)->coords;
    source.insert(source.end(), s.begin(), s.begin() + d);
    image.insert(image.end(), t.begin(), t.begin() + d);
    ++n;
  }
  ThinPlateSpline spline;
  switch (spline.fit(ui_, source, image, n, d)) {
    case ThinPlateSpline::Fit::kOk:
      break;
    case ThinPlateSpline::Fit::kTooFewPoints:
      ui_.showError("Insufficient points.");
      return false;
    case ThinPlateSpline::Fit::kSingular:
      // Collinear, coplanar or coincident landmarks leave the spline undetermined.
      ui_.showError("Matrix inversion failure.");
      return false;
    case ThinPlateSpline::Fit::kFailed:
      return false;
  }
  std::vector<double> mapped(du);
  // Every present point is moved, including the known ones, but carryBack() copies only the
  // initially missing ones.
  for (Point& point : meanObject_->points.items) {
    if (!pointPresent(point, d)) continue;
    spline.map(point.coords.data(), mapped.data());
    std::copy(mapped.begin(), mapped.end(), point.coords.begin());
  }
  return true;
}

// Predicts the target's missing points from its known points by regression across the listed
// objects. Predictor points are the ones the target had at the start, and response points the ones
// it lacked. Objects or predictors with gaps are pruned so that the matrices are complete.
bool mPMissingClass::regressionRefinement(int k) {
  const int p = pointCount_;
  const int d = dimension_;
  const int objects = groupList_.objectCount();
  IntMatrix predictors(1, p + 1);
  IntMatrix responses(1, p + 1);
  IntMatrix used(1, objects + 1);
  for (int j = 1; j <= p; ++j) {
    responses(1, j) = initiallyMissing(k, j) ? 1 : 0;
    predictors(1, j) = 1 - responses(1, j);
  }
  for (int o = 1; o <= objects; ++o) used(1, o) = 1;
  auto lacks = [&](int o, int j) { return !pointPresent(*groupList_.objectAt(o), j - 1, d); };
  auto dropPredictors = [&]() {
    for (int j = 1; j <= p; ++j) {
      if (predictors(1, j) == 0) continue;
      for (int o = 1; o <= objects; ++o) {
        if (used(1, o) && lacks(o, j)) predictors(1, j) = 0;
      }
    }
  };
  auto dropObjects = [&]() {
    for (int o = 1; o <= objects; ++o) {
      for (int j = 1; j <= p && used(1, o); ++j) {
        if ((predictors(1, j) || responses(1, j)) && lacks(o, j)) used(1, o) = 0;
      }
    }
  };
  // The two orders differ. Take target 1 lacking point 4, object 2 lacking point 1, and object 3
  // complete. With "vars", objects are dropped first: objects 1 and 2 go, and predictors 1 to 3
  // stay for object 3 alone. With "objs", predictor 1 is dropped first, then only object 1,
  // leaving objects 2 and 3 with predictors 2 and 3.
  const bool vars = options_.maximize == RegressionMaximize::kVars;
  if (vars) {
    dropObjects();
    dropPredictors();
  } else {
    dropPredictors();
    dropObjects();
  }
  // Sums columns 1 to cols-1 into the last column, so each flag row ends in its total, in the same
  // layout as missingFlags_.
  auto count = [](IntMatrix& flags) {
    int total = 0;
    for (int j = 1; j < flags.cols(); ++j) total += flags(1, j);
    flags(1, flags.cols()) = total;
    return total;
  };
  const int nPredictors = count(predictors);
  const int nResponses = count(responses);
  const int nUsed = count(used);
  if (vars) {
    const std::string stars(50, '*');
    for (const IntMatrix* flags : {&predictors, &responses, &used}) {
      flags->print(ui_);
      ui_.showText(stars);
    }
  }
  const DataObject& target = *groupList_.objectAt(target_ + 1);
  // There is one row per used object and d columns per kept point; with d = 2, three predictor
  // points give six columns.
  Matrix x(nUsed, d * nPredictors);
  Matrix y(nUsed, d * nResponses);
  std::vector<double> xTarget;
  auto fillRow = [&](const DataObject& object, const IntMatrix& flags, double* row) {
    int c = 0;
    for (int j = 1; j <= p; ++j) {
      if (!flags(1, j)) continue;
      const Coordinates& coords = object.pointAt(j)->coords;
      for (int e = 0; e < d; ++e) row[c++] = coords[static_cast<std::size_t>(e)];
    }
  };
  int row = 0;
  for (int o = 1; o <= objects; ++o) {
    if (!used(1, o)) continue;
    ++row;
    if (nPredictors > 0) fillRow(*groupList_.objectAt(o), predictors, x.row(row));
    if (nResponses > 0) fillRow(*groupList_.objectAt(o), responses, y.row(row));
  }
  for (int j = 1; j <= p; ++j) {
    if (!predictors(1, j)) continue;
    // The target's coordinates at the kept predictor points form the row from which its missing
    // points are predicted.
    if (lacks(target_ + 1, j)) {
      ui_.showError("No objects complete enough for the regression.");
      return false;
    }
    const Coordinates& coords = target.pointAt(j)->coords;
    xTarget.insert(xTarget.end(), coords.begin(), coords.begin() + d);
  }
  RegressionPrediction prediction;
  if (nUsed == 0 || nResponses == 0) {
    ui_.showError("No objects complete enough for the regression.");
    return false;
  }
  if (!predictByRegression(ui_, x, y, xTarget, context_.options.realzero, prediction)) {
    return false;
  }
  // This is the share of variation explained: explained 9 and unexplained 1 give 90% explained.
  const double total = prediction.explained + prediction.unexplained;
  if (total <= 0.0) {
    ui_.showText(" Regre. % Expl: *undefined*");
  } else {
    NumberFormat whole{0, 0};
    ui_.showText(
        "  Regression: " +
        formatNumber(whole, 100.0 * prediction.explained / total, context_.options.fullPrecision) +
        "% explained");
  }
  // Predictions come d values per response point, in point order. With d = 2 and responses at
  // points 3 and 5, values 0 and 1 go to point 3 and values 2 and 3 to point 5. They replace the
  // mean's values there.
  std::size_t next = 0;
  for (int j = 1; j <= p; ++j) {
    if (!responses(1, j)) continue;
    Point& point = meanObject_->points.items[static_cast<std::size_t>(j - 1)];
    point.coords.assign(prediction.values.data() + next, prediction.values.data() + next + d);
    point.missing = false;
    next += static_cast<std::size_t>(d);
  }
  return true;
}

void mPMissingClass::carryBack(int k) {
  // The estimates stand in the frame of the fit; the exact inverse of the target's accumulated
  // transformation v -> factor (v R) + offset takes them into the object's own frame.
  const ObjectTransform& record = superimposition_->transforms()[static_cast<std::size_t>(target_)];
  // A zero or non-finite scale cannot be inverted, so nothing is carried back. The object's
  // missing points then stay empty in the working copy and are reported as unestimated after the
  // run.
  const double factor = record.factor();
  if (!(factor != 0.0) || !std::isfinite(factor)) return;
  const int d = dimension_;
  DataObject& working = *workingCopy_->objectAt(k);
  std::vector<double> shifted(static_cast<std::size_t>(d));
  std::vector<double> value(static_cast<std::size_t>(d));
  // Only points missing from the start and present in the mean are written, so the object's known
  // coordinates are never replaced.
  for (int j = 1; j <= pointCount_; ++j) {
    if (!initiallyMissing(k, j) || !pointPresent(*meanObject_, j - 1, d)) continue;
    const Coordinates& w = meanObject_->pointAt(j)->coords;
    for (int e = 1; e <= d; ++e) {
      shifted[static_cast<std::size_t>(e - 1)] =
          (w[static_cast<std::size_t>(e - 1)] - record.offset(1, e)) / factor;
    }
    // The sum over rotation(c, e) applies the transpose of the rotation, which undoes an
    // orthogonal Procrustes rotation.
    for (int c = 1; c <= d; ++c) {
      double sum = 0.0;
      for (int e = 1; e <= d; ++e)
        sum += shifted[static_cast<std::size_t>(e - 1)] * record.rotation(c, e);
      value[static_cast<std::size_t>(c - 1)] = sum;
    }
    Point& point = working.points.items[static_cast<std::size_t>(j - 1)];
    point.coords.assign(value.data(), value.data() + d);
    point.missing = false;
  }
}

// Writes each working estimate into the data set, at points missing from the start only. Each
// point that already held a value adds its squared coordinate changes to the criterion: a move
// from (1, 2) to (1.5, 2) adds 0.25.
void mPMissingClass::commit() {
  bool firstValues = false;
  for (int k = 1; k <= objectCount_; ++k) {
    if ((*missingFlags_)(k, pointCount_ + 1) == 0 || dataSet_->objectAt(k)->missing) continue;
    DataObject& object = *dataSet_->objectAt(k);
    const DataObject& working = *workingCopy_->objectAt(k);
    for (int j = 1; j <= pointCount_; ++j) {
      if (!initiallyMissing(k, j) || !pointPresent(working, j - 1, dimension_)) continue;
      const Point& estimate = *working.pointAt(j);
      Point& point = *object.pointAt(j);
      // A point with no value yet has no previous estimate to compare with.
      if (!pointPresent(object, j - 1, dimension_)) {
        firstValues = true;
      } else {
        for (int e = 0; e < dimension_; ++e) {
          const double diff = point.coords[static_cast<std::size_t>(e)] -
                              estimate.coords[static_cast<std::size_t>(e)];
          criterion_ += diff * diff;
        }
      }
      point.coords = estimate.coords;
      point.missing = false;
    }
  }
  // A pass that gave any landmark its first value is never a convergence.
  if (firstValues) criterion_ = -1.0;
  // The mean is built anew for each object, so it is released after the pass.
  meanObject_.reset();
}

// After the run, a point missing from the start that still has no coordinates was never estimated
// in any pass.
void mPMissingClass::reportUnestimated() {
  for (int k = 1; k <= objectCount_; ++k) {
    const DataObject& object = *dataSet_->objectAt(k);
    if (object.missing) continue;
    for (int j = 1; j <= pointCount_; ++j) {
      if (initiallyMissing(k, j) && !pointPresent(object, j - 1, dimension_)) {
        ui_.showText(printed(" Point %d of object %d has no estimate; it stays missing.", j, k));
      }
    }
  }
}

std::unique_ptr<mAnalysisClass> createPMissing(Context& context) {
  return std::make_unique<mPMissingClass>(context);
}

}  // namespace talvex
