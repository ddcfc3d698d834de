#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "data/data_object.h"

namespace talvex {

// The primary curves of an object as semilandmarks: they follow the landmarks, curve after
// curve, point after point. A closed curve (its last point repeating its first) gives its
// points without the repeated one.
struct SemilandmarkCurve {
  int curve = 0;   // 0-based index among the object's primary curves
  int points = 0;  // semilandmarks it gives
  bool closed = false;
};

struct SemilandmarkLayout {
  int landmarks = 0;
  std::vector<SemilandmarkCurve> curves;

  int semilandmarks() const;
  int total() const { return landmarks + semilandmarks(); }
};

SemilandmarkLayout semilandmarkLayout(const DataObject& object);

// A point that slides (0-based, among all points of the layout) and the two points whose
// difference gives its tangent: the interior points of an open curve, every point of a closed
// one with its neighbours taken around the curve.
struct Slider {
  int point = 0;
  int before = 0;
  int after = 0;
};
std::vector<Slider> slidersOf(const SemilandmarkLayout& layout);

// The first object whose curves do not match the first object's, in file order: a curve marked
// missing, another number of curves, another number of points on a curve, open against closed.
struct SemilandmarkFault {
  enum class Kind { kMissingCurve, kCurveCount, kPointCount, kClosure };
  Kind kind = Kind::kCurveCount;
  int object = 0;  // 1-based
  int curve = 0;   // 1-based
  int count = 0;
  int expected = 0;
  bool closed = false;

  // "object 7, curve 2 has 18 points, the first object 20: ...", with the way out.
  std::string describe() const;
};
std::optional<SemilandmarkFault> checkSemilandmarks(std::span<const DataObject* const> objects);

// The landmarks, then the semilandmarks, of an object (layout.total() rows of `dimension`
// values). Landmarks without coordinates are NaN.
void gatherConfiguration(const DataObject& object, const SemilandmarkLayout& layout, int dimension,
                         double* out);
// Writes the semilandmark rows of `configuration` (laid out as gatherConfiguration gives them)
// back into the object's curves; a closed curve's repeated end point follows its first.
void scatterSemilandmarks(DataObject& object, const SemilandmarkLayout& layout, int dimension,
                          const double* configuration);

}  // namespace talvex
