#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <variant>
#include <vector>

#include "data/data_object.h"

namespace talvex {

class DataSet;
class UiHooks;

// The landmarks of a data set as the analyses need them: one row per object, the k landmarks'
// m coordinates side by side (n x (k m), row by row), checked once when the matrix is built.
//
// How an analysis starts from it:
//   LandmarkRules rules;                       // which faults the analysis tolerates
//   auto built = LandmarkMatrix::build(data, rules);
//   if (auto* fault = std::get_if<LandmarkFault>(&built)) {
//     ui.showError(fault->describe());         // or the analysis's own wording of the fault
//     return false;
//   }
//   const LandmarkMatrix& y = std::get<LandmarkMatrix>(built);
// A caller that transforms the objects in place and needs no copy (the superimposition) runs
// only the checks: checkLandmarks(data, rules).

// The one rule for "this landmark has coordinates": not marked missing and holding at least
// the data's dimension of values.
inline bool pointPresent(const Point& point, int dimension) {
  return !point.missing && point.coords.size() >= static_cast<std::size_t>(dimension);
}
// The same for landmark `index0` (0-based) of an object; false past the object's landmarks.
inline bool pointPresent(const DataObject& object, int index0, int dimension) {
  return index0 >= 0 && index0 < object.points.count() &&
         pointPresent(object.points.items[static_cast<std::size_t>(index0)], dimension);
}

// What a data set must satisfy. The dimensions of every object are always checked, and the
// primary landmark counts always agree.
struct LandmarkRules {
  // Landmarks without coordinates stay in the matrix (as NaN, with the mask saying so).
  bool allowMissingLandmarks = false;
  // Objects marked missing are allowed (their rows are all missing).
  bool allowMissingObjects = false;
  // The secondary landmark counts agree too.
  bool sameSecondaryCount = false;
  // The points of the primary curves follow the landmarks as semilandmarks (every object with
  // the same curves, none missing). A data set's own curvesAsSemilandmarks turns this on.
  bool semilandmarks = false;
};

// The first fault found: the dimensions of every object first, then object by object (in
// file order) a missing object, its landmark count, its secondary count, its missing landmarks.
struct LandmarkFault {
  enum class Kind {
    kNoObjects,
    kDimension,         // `detail` names what differs ("points", "curves", ...)
    kMissingObject,     // object marked missing
    kPointCount,        // `count` landmarks, the first object `expected`
    kSecondaryCount,    // `count` secondary landmarks, the first object `expected`
    kMissingLandmarks,  // `count` landmarks without coordinates, the first of them `landmark`
    kCurves             // the curves do not match as semilandmarks; `detail` says how
  };
  Kind kind = Kind::kNoObjects;
  int object = 0;  // 1-based
  int count = 0;
  int expected = 0;
  int landmark = 0;  // 1-based
  std::string detail;

  // "object 12 has 3 missing landmarks", "object 7 has 14 points, the others 16", ...
  std::string describe() const;
};

// Reports the fault as the data set's own consistency checks word it ("Inconsistency in
// number of points found in object 3.", then " All objects must have the same number of
// points."), for the analyses that have always spoken so.
void showDataSetFault(UiHooks& ui, const LandmarkFault& fault);
// Its two parts: the error, and the line that follows it (empty when none does).
std::string dataSetFaultError(const LandmarkFault& fault);
std::string dataSetFaultNote(const LandmarkFault& fault);

// Checks without copying anything.
std::optional<LandmarkFault> checkLandmarks(const DataSet& dataSet, const LandmarkRules& rules);
std::optional<LandmarkFault> checkLandmarks(std::span<const DataObject* const> objects,
                                            int dimension, const LandmarkRules& rules);

// The landmark-wise mean of the objects' primary (or secondary) landmarks: each coordinate is
// the sum over the objects that have the landmark, added in object order, divided by their
// number. `present[p]` counts those objects; a landmark no object has keeps zeros.
struct LandmarkMean {
  int dimension = 0;
  std::vector<double> values;  // count x dimension, row by row
  std::vector<int> present;

  const double* at(int index0) const {
    return values.data() + static_cast<std::size_t>(index0) * static_cast<std::size_t>(dimension);
  }
};
LandmarkMean landmarkMean(std::span<const DataObject* const> objects, int dimension, int count,
                          bool secondary = false);

// "16 landmarks and 80 semilandmarks": how an analysis's reply names what it used; empty when
// the matrix holds landmarks only, so that such replies read as they always did.
class LandmarkMatrix;
std::string semilandmarkSummary(const LandmarkMatrix& matrix);

// The points of a row of the data set's matrix: the first object's landmarks, and its
// semilandmarks when the data set gives its curves as such; `semilandmarks` gets their number.
int analysedPoints(const DataSet& dataSet, int* semilandmarks = nullptr);

class LandmarkMatrix {
 public:
  static std::variant<LandmarkMatrix, LandmarkFault> build(const DataSet& dataSet,
                                                           const LandmarkRules& rules);
  // A subset of objects (in the order given) of one dimension; the grouping is the objects'
  // own group numbers.
  static std::variant<LandmarkMatrix, LandmarkFault> build(
      std::span<const DataObject* const> objects, int dimension, const LandmarkRules& rules);

  int objects() const { return static_cast<int>(objects_.size()); }
  // Every point of a row: the landmarks, then the semilandmarks when the rules took them.
  int landmarks() const { return landmarks_; }
  int semilandmarks() const { return semilandmarks_; }
  int fixedLandmarks() const { return landmarks_ - semilandmarks_; }
  // The labels of the points of a row: the first object's landmark labels, then for each
  // semilandmark its curve's label (or "curveN") with its number on the curve, "edge.3".
  std::vector<std::string> pointLabels() const;
  int dimension() const { return dimension_; }
  // Values per row: landmarks() * dimension().
  int width() const { return landmarks_ * dimension_; }

  // The dense coordinates, row by row; a missing landmark's values are NaN.
  const std::vector<double>& values() const { return values_; }
  // Hands the coordinates over (the matrix is left without them).
  std::vector<double> takeValues() { return std::move(values_); }
  // Row i (0-based).
  const double* row(int i) const {
    return values_.data() + static_cast<std::size_t>(i) * static_cast<std::size_t>(width());
  }

  // The missing mask: landmark p (0-based) of object i (0-based) has coordinates.
  bool present(int i, int p) const {
    return present_[static_cast<std::size_t>(i) * static_cast<std::size_t>(landmarks_) +
                    static_cast<std::size_t>(p)] != 0;
  }
  int missingCount(int i) const { return missing_[static_cast<std::size_t>(i)]; }
  bool complete() const { return missingTotal_ == 0; }

  // Labels, groups (0-based, as the objects hold them) and user variables of row i.
  const std::string& label(int i) const { return object(i).label; }
  int group(int i) const { return object(i).group; }
  const std::vector<UserVariable>& userVariables(int i) const { return object(i).userVariables; }
  // The object of row i; it must outlive the matrix.
  const DataObject& object(int i) const { return *objects_[static_cast<std::size_t>(i)]; }

  // The landmark-wise mean of the rows (see landmarkMean).
  LandmarkMean mean() const;

 private:
  std::vector<const DataObject*> objects_;
  int landmarks_ = 0;
  int semilandmarks_ = 0;
  int dimension_ = 0;
  std::vector<double> values_;
  std::vector<unsigned char> present_;
  std::vector<int> missing_;
  int missingTotal_ = 0;
};

}  // namespace talvex
