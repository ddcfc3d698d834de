/*
 * Checks a set of objects for what an analysis needs and turns them into a dense matrix with one
 * row per object. checkLandmarks finds the first fault in a fixed order. LandmarkMatrix::build
 * runs that check before copying anything, then writes each row as the fixed landmarks followed by
 * the semilandmark curve points laid out from the first object. A landmark without coordinates is
 * written as NaN and its mask entry is cleared. The overloads that take a DataSet gather its
 * object pointers and add the data set's curvesAsSemilandmarks to the rules. A fault can be worded
 * through describe() or as the data set's own error and note lines.
 */
#include "data/landmark_matrix.h"

#include <limits>

#include "data/data_set.h"
#include "data/semilandmarks.h"
#include "ui/ui_hooks.h"

namespace talvex {
namespace {

// These are borrowed pointers in data-set order; they stay valid only as long as the data set's
// objects do.
std::vector<const DataObject*> objectsOf(const DataSet& dataSet) {
  std::vector<const DataObject*> objects;
  objects.reserve(dataSet.objects.size());
  for (const auto& object : dataSet.objects) objects.push_back(object.get());
  return objects;
}

// plural(1, "point", "points") gives "1 point", while plural(3, ...) gives "3 points".
std::string plural(int n, const char* one, const char* many) {
  return std::to_string(n) + " " + (n == 1 ? one : many);
}

}  // namespace

std::string LandmarkFault::describe() const {
  const std::string name = "object " + std::to_string(object);
  switch (kind) {
    // kNoObjects is the one kind that names no object.
    case Kind::kNoObjects:
      return "no objects";
    case Kind::kDimension:
      return name + " has " + detail + " of another dimension than the data";
    case Kind::kMissingObject:
      return name + " is missing";
    case Kind::kPointCount:
      return name + " has " + plural(count, "point", "points") + ", the others " +
             std::to_string(expected);
    case Kind::kSecondaryCount:
      return name + " has " + plural(count, "secondary point", "secondary points") +
             ", the others " + std::to_string(expected);
    case Kind::kMissingLandmarks:
      return name + " has " + plural(count, "missing landmark", "missing landmarks");
    // detail already holds the whole sentence from the semilandmark check.
    case Kind::kCurves:
      return detail;
  }
  // Reached only by a Kind value outside the enumerators.
  return name;
}

std::string dataSetFaultError(const LandmarkFault& fault) {
  using Kind = LandmarkFault::Kind;
  const std::string where = " " + std::to_string(fault.object) + ".";
  // Four kinds keep the data set's wording. kPointCount in object 3 gives "Inconsistency in number
  // of points found in object 3.", and kDimension with detail "curves" in object 5 gives
  // "Dimensional inconsistency detected in curves of object 5.".
  switch (fault.kind) {
    case Kind::kDimension:
      return "Dimensional inconsistency detected in " + fault.detail + " of object" + where;
    case Kind::kNoObjects:
      return "No objects.";
    case Kind::kPointCount:
      return "Inconsistency in number of points found in object" + where;
    case Kind::kSecondaryCount:
      return "Inconsistency in number of secondary points found in object" + where;
    case Kind::kMissingObject:
    case Kind::kMissingLandmarks:
    case Kind::kCurves:
      break;
  }
  // The other kinds fall back to describe() followed by a full stop.
  return fault.describe() + ".";
}

std::string dataSetFaultNote(const LandmarkFault& fault) {
  using Kind = LandmarkFault::Kind;
  switch (fault.kind) {
    case Kind::kDimension:
      return " All coordinate data must be of the same dimension.";
    case Kind::kNoObjects:
    // A set with no objects is reported with the point-count note.
    case Kind::kPointCount:
    case Kind::kSecondaryCount:
      return " All objects must have the same number of points.";
    case Kind::kMissingObject:
    case Kind::kMissingLandmarks:
    case Kind::kCurves:
      break;
  }
  return "";
}

void showDataSetFault(UiHooks& ui, const LandmarkFault& fault) {
  ui.showError(dataSetFaultError(fault));
  const std::string note = dataSetFaultNote(fault);
  // Only the dimension and count kinds have a note line.
  if (!note.empty()) ui.showText(note);
}

namespace {

LandmarkRules withDataSetRules(const DataSet& dataSet, LandmarkRules rules) {
  // The rules are taken by value and can only be widened: the data set's flag turns semilandmarks
  // on, never off.
  rules.semilandmarks = rules.semilandmarks || dataSet.curvesAsSemilandmarks;
  return rules;
}

}  // namespace

std::optional<LandmarkFault> checkLandmarks(const DataSet& dataSet, const LandmarkRules& rules) {
  const std::vector<const DataObject*> objects = objectsOf(dataSet);
  return checkLandmarks(objects, dataSet.dimension, withDataSetRules(dataSet, rules));
}

std::optional<LandmarkFault> checkLandmarks(std::span<const DataObject* const> objects,
                                            int dimension, const LandmarkRules& rules) {
  using Kind = LandmarkFault::Kind;
  auto fault = [](Kind kind, std::size_t k) {
    LandmarkFault f;
    f.kind = kind;
    f.object = static_cast<int>(k) + 1;
    return f;
  };
  // Every object's dimension is checked before anything else, so a dimension fault in the last
  // object is reported ahead of a count fault in the first.
  for (std::size_t k = 0; k < objects.size(); ++k) {
    std::string message;
    if (!objects[k]->checkDimension(dimension, message)) {
      LandmarkFault f = fault(Kind::kDimension, k);
      // The object's own message names the kind of data after this stem.
      constexpr std::string_view kStem = "Dimensional inconsistency detected in ";
      // min keeps substr from throwing when the message is shorter than the stem; the detail is
      // then empty.
      f.detail = message.substr(std::min(message.size(), kStem.size()));
      return f;
    }
  }
  // An empty list is reported only after the dimension loop, which has nothing to check in that
  // case.
  if (objects.empty()) return fault(Kind::kNoObjects, 0);
  // The first object's counts are the reference that every other object is compared with.
  const int points = objects.front()->points.count();
  const int secondary = objects.front()->secondaryPoints.count();
  for (std::size_t k = 0; k < objects.size(); ++k) {
    const DataObject& object = *objects[k];
    // For each object the order is missing object, point count, secondary count, then missing
    // landmarks; the first failure ends the check.
    if (object.missing && !rules.allowMissingObjects) return fault(Kind::kMissingObject, k);
    if (object.points.count() != points) {
      LandmarkFault f = fault(Kind::kPointCount, k);
      f.count = object.points.count();
      f.expected = points;
      return f;
    }
    if (rules.sameSecondaryCount && object.secondaryPoints.count() != secondary) {
      LandmarkFault f = fault(Kind::kSecondaryCount, k);
      f.count = object.secondaryPoints.count();
      f.expected = secondary;
      return f;
    }
    // When missing landmarks are allowed, the landmark scan is skipped.
    if (rules.allowMissingLandmarks) continue;
    int missing = 0;
    int first = 0;
    for (int p = 0; p < points; ++p) {
      if (pointPresent(object, p, dimension)) continue;
      // first is the 1-based number of the first missing landmark; with landmarks 3 and 7 missing,
      // the count is 2 and the landmark is 3.
      if (missing++ == 0) first = p + 1;
    }
    if (missing > 0) {
      LandmarkFault f = fault(Kind::kMissingLandmarks, k);
      f.count = missing;
      f.landmark = first;
      return f;
    }
  }
  // Curves are compared only once every object has passed the checks above.
  if (rules.semilandmarks) {
    if (const std::optional<SemilandmarkFault> curves = checkSemilandmarks(objects)) {
      // The semilandmark fault's 1-based object is made 0-based here because fault adds one back.
      LandmarkFault f = fault(Kind::kCurves, static_cast<std::size_t>(curves->object - 1));
      f.detail = curves->describe();
      return f;
    }
  }
  return std::nullopt;
}

LandmarkMean landmarkMean(std::span<const DataObject* const> objects, int dimension, int count,
                          bool secondary) {
  LandmarkMean mean;
  mean.dimension = dimension;
  // A negative count gives an empty mean.
  const auto n = static_cast<std::size_t>(std::max(count, 0));
  const auto d = static_cast<std::size_t>(dimension);
  mean.values.assign(n * d, 0.0);
  mean.present.assign(n, 0);
  // Objects in the outer loop keep the memory walk short; every coordinate still adds its
  // objects in order.
  for (const DataObject* object : objects) {
    const PointList& list = secondary ? object->secondaryPoints : object->points;
    // An object with fewer points than count adds only to the points it has.
    const std::size_t m = std::min(n, list.items.size());
    for (std::size_t p = 0; p < m; ++p) {
      const Point& point = list.items[p];
      if (!pointPresent(point, dimension)) continue;
      const double* v = point.coords.data();
      double* s = mean.values.data() + p * d;
      for (std::size_t j = 0; j < d; ++j) s[j] += v[j];
      ++mean.present[p];
    }
  }
  for (std::size_t p = 0; p < n; ++p) {
    if (mean.present[p] == 0) continue;
    double* s = mean.values.data() + p * d;
    // Divides by the number of objects that had the landmark; if three of four objects have it,
    // present[p] is 3 and the value is their plain average.
    for (std::size_t j = 0; j < d; ++j) s[j] /= mean.present[p];
  }
  return mean;
}

std::variant<LandmarkMatrix, LandmarkFault> LandmarkMatrix::build(const DataSet& dataSet,
                                                                  const LandmarkRules& rules) {
  const std::vector<const DataObject*> objects = objectsOf(dataSet);
  return build(objects, dataSet.dimension, withDataSetRules(dataSet, rules));
}

std::variant<LandmarkMatrix, LandmarkFault> LandmarkMatrix::build(
    std::span<const DataObject* const> objects, int dimension, const LandmarkRules& rules) {
  // After a passing check, objects is not empty, so front() below is valid, and every object has
  // the same landmark count.
  if (std::optional<LandmarkFault> fault = checkLandmarks(objects, dimension, rules)) {
    return *fault;
  }
  LandmarkMatrix y;
  y.objects_.assign(objects.begin(), objects.end());
  y.dimension_ = dimension;
  const int fixed = objects.front()->points.count();
  // Without semilandmarks the layout holds just the fixed landmarks and no curves.
  const SemilandmarkLayout layout =
      rules.semilandmarks ? semilandmarkLayout(*objects.front()) : SemilandmarkLayout{fixed, {}};
  y.semilandmarks_ = layout.semilandmarks();
  y.landmarks_ = layout.total();
  const auto d = static_cast<std::size_t>(dimension);
  const auto k = static_cast<std::size_t>(y.landmarks_);
  const auto kf = static_cast<std::size_t>(fixed);
  // Every slot starts as present; only fixed landmarks can be marked missing below, so
  // semilandmark slots stay at 1.
  y.present_.assign(objects.size() * k, 1);
  y.missing_.assign(objects.size(), 0);
  // Filled row by row, without a first pass of zeros over what can be megabytes.
  y.values_.reserve(objects.size() * k * d);
  // Each row is kf times d landmark values followed by each curve's points; 16 landmarks and two
  // curves of 40 points in 2D give 192 values per row.
  for (std::size_t i = 0; i < objects.size(); ++i) {
    const auto& items = objects[i]->points.items;
    for (std::size_t p = 0; p < kf; ++p) {
      const Point& point = items[p];
      if (pointPresent(point, dimension)) {
        // Only the first d coordinates are copied, even when the point holds more.
        y.values_.insert(y.values_.end(), point.coords.begin(), point.coords.begin() + d);
      } else {
        // A missing landmark still takes its d places, so every row keeps the same width.
        y.values_.insert(y.values_.end(), d, std::numeric_limits<double>::quiet_NaN());
        y.present_[i * k + p] = 0;
        ++y.missing_[i];
        ++y.missingTotal_;
      }
    }
    for (const SemilandmarkCurve& c : layout.curves) {
      const Curve& curve = objects[i]->curves.items[static_cast<std::size_t>(c.curve)];
      // A curve's points are copied as one run of c.points times d doubles, starting at point(0).
      y.values_.insert(y.values_.end(), curve.point(0),
                       curve.point(0) + static_cast<std::size_t>(c.points) * d);
    }
  }
  return y;
}

std::vector<std::string> LandmarkMatrix::pointLabels() const {
  std::vector<std::string> labels;
  // The labels come from the first object; an empty matrix has none.
  if (objects_.empty()) return labels;
  const DataObject& first = *objects_.front();
  for (const Point& point : first.points.items) labels.push_back(point.label);
  if (semilandmarks_ == 0) return labels;
  for (const SemilandmarkCurve& c : semilandmarkLayout(first).curves) {
    const std::string& label = first.curves.items[static_cast<std::size_t>(c.curve)].label;
    // An unlabelled curve uses its 1-based index: curve index 1 with three points gives curve2.1,
    // curve2.2 and curve2.3.
    const std::string stem = label.empty() ? "curve" + std::to_string(c.curve + 1) : label;
    for (int j = 1; j <= c.points; ++j) labels.push_back(stem + "." + std::to_string(j));
  }
  return labels;
}

int analysedPoints(const DataSet& dataSet, int* semilandmarks) {
  // Cleared first, so the out value is set on every return.
  if (semilandmarks != nullptr) *semilandmarks = 0;
  if (dataSet.objects.empty()) return 0;
  const DataObject& first = *dataSet.objects.front();
  // Only the data set's own flag decides here, not any analysis's rules.
  if (!dataSet.curvesAsSemilandmarks) return first.points.count();
  const SemilandmarkLayout layout = semilandmarkLayout(first);
  if (semilandmarks != nullptr) *semilandmarks = layout.semilandmarks();
  return layout.total();
}

std::string semilandmarkSummary(const LandmarkMatrix& matrix) {
  // With 16 fixed landmarks and 1 semilandmark this gives "16 landmarks and 1 semilandmark".
  if (matrix.semilandmarks() == 0) return "";
  return std::to_string(matrix.fixedLandmarks()) + " landmark" +
         (matrix.fixedLandmarks() == 1 ? "" : "s") + " and " +
         std::to_string(matrix.semilandmarks()) + " semilandmark" +
         (matrix.semilandmarks() == 1 ? "" : "s");
}

LandmarkMean LandmarkMatrix::mean() const {
  // Without semilandmarks the rows hold exactly the objects' landmarks under the same presence
  // rule, so the objects are averaged directly.
  if (semilandmarks_ == 0) return landmarkMean(objects_, dimension_, landmarks_);
  // With semilandmarks the rows hold more than the objects' landmarks: averaged from the rows.
  LandmarkMean mean;
  mean.dimension = dimension_;
  const auto k = static_cast<std::size_t>(landmarks_);
  const auto d = static_cast<std::size_t>(dimension_);
  mean.values.assign(k * d, 0.0);
  mean.present.assign(k, 0);
  for (int i = 0; i < objects(); ++i) {
    const double* r = row(i);
    for (std::size_t p = 0; p < k; ++p) {
      // The mask skips the NaN values of missing landmarks, which would otherwise spread into the
      // sum.
      if (!present(i, static_cast<int>(p))) continue;
      for (std::size_t j = 0; j < d; ++j) mean.values[p * d + j] += r[p * d + j];
      ++mean.present[p];
    }
  }
  for (std::size_t p = 0; p < k; ++p) {
    if (mean.present[p] == 0) continue;
    for (std::size_t j = 0; j < d; ++j) mean.values[p * d + j] /= mean.present[p];
  }
  return mean;
}

}  // namespace talvex
