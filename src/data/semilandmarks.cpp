/*
 * Lays out an object's primary curves as semilandmarks after its landmarks, checks that all
 * objects share that layout, and moves configurations between objects and flat arrays.
 * semilandmarkLayout gives the counts, slidersOf gives the tangent neighbours of each sliding
 * point, and checkSemilandmarks finds the first mismatch. gatherConfiguration and
 * scatterSemilandmarks copy rows out and back in by the same layout, which must be the layout of
 * the object being read or written.
 */
#include "data/semilandmarks.h"

#include <algorithm>
#include <limits>

#include "data/curve_resampling.h"
#include "data/landmark_matrix.h"

namespace talvex {

int SemilandmarkLayout::semilandmarks() const {
  int sum = 0;
  for (const SemilandmarkCurve& c : curves) sum += c.points;
  return sum;
}

SemilandmarkLayout semilandmarkLayout(const DataObject& object) {
  SemilandmarkLayout layout;
  layout.landmarks = object.points.count();
  for (int c = 0; c < object.curves.count(); ++c) {
    const Curve& curve = object.curves.items[static_cast<std::size_t>(c)];
    SemilandmarkCurve entry;
    entry.curve = c;
    entry.closed = isClosedCurve(curve);
    // A closed curve drops its repeated end, so a closed curve stored with 21 points gives 20
    // semilandmarks.
    entry.points = static_cast<int>(curve.pointCount()) - (entry.closed ? 1 : 0);
    layout.curves.push_back(entry);
  }
  return layout;
}

std::vector<Slider> slidersOf(const SemilandmarkLayout& layout) {
  std::vector<Slider> sliders;
  // Semilandmark indices start after the landmarks: with 5 landmarks, the first curve's points are
  // 5, 6, and so on.
  int start = layout.landmarks;
  for (const SemilandmarkCurve& c : layout.curves) {
    const int n = c.points;
    // Around a closed curve of n points, each point slides with neighbours that wrap round: for n
    // = 4 and start 5, point 5 uses 8 and 6. A closed curve with fewer than 3 points gives no
    // sliders.
    if (c.closed && n >= 3) {
      for (int j = 0; j < n; ++j) {
        sliders.push_back({start + j, start + (j + n - 1) % n, start + (j + 1) % n});
      }
    } else if (!c.closed) {
      // On an open curve the two end points stay fixed; only points 1 to n-2 slide.
      for (int j = 1; j + 1 < n; ++j) sliders.push_back({start + j, start + j - 1, start + j + 1});
    }
    start += n;
  }
  return sliders;
}

std::string SemilandmarkFault::describe() const {
  const std::string where = "object " + std::to_string(object);
  const std::string curveWhere = where + ", curve " + std::to_string(curve);
  switch (kind) {
    case Kind::kMissingCurve:
      return curveWhere + " is missing: semilandmarks need every curve ('demote curve " +
             std::to_string(curve) + "' sets a curve aside as a secondary curve)";
    case Kind::kCurveCount:
      return where + " has " + std::to_string(count) + " primary curve" + (count == 1 ? "" : "s") +
             ", the first object " + std::to_string(expected) +
             ": every object needs the same curves to slide them";
    case Kind::kPointCount:
      return curveWhere + " has " + std::to_string(count) + " point" + (count == 1 ? "" : "s") +
             ", the first object's " + std::to_string(expected) +
             ": every object needs the same number of points on each curve ('curves resample "
             "N' makes them equal)";
    case Kind::kClosure:
      return curveWhere + " is " + (closed ? "closed" : "open") + ", the first object's " +
             (closed ? "open" : "closed") +
             ": a curve is closed in every object or in none ('curves resample N' keeps "
             "each as it is)";
  }
  // Reached only for a kind outside the four cases.
  return where;
}

std::optional<SemilandmarkFault> checkSemilandmarks(std::span<const DataObject* const> objects) {
  if (objects.empty()) return std::nullopt;
  // The first object's layout is the reference. The loop also checks the first object itself, so a
  // missing curve in it is reported as object 1.
  const SemilandmarkLayout first = semilandmarkLayout(*objects.front());
  for (std::size_t k = 0; k < objects.size(); ++k) {
    const DataObject& object = *objects[k];
    SemilandmarkFault fault;
    fault.object = static_cast<int>(k) + 1;
    for (int c = 0; c < object.curves.count(); ++c) {
      // Missing curves are reported before any layout comparison, for the lowest such curve.
      if (!object.curves.items[static_cast<std::size_t>(c)].missing) continue;
      fault.kind = SemilandmarkFault::Kind::kMissingCurve;
      fault.curve = c + 1;
      return fault;
    }
    const SemilandmarkLayout layout = semilandmarkLayout(object);
    if (layout.curves.size() != first.curves.size()) {
      fault.kind = SemilandmarkFault::Kind::kCurveCount;
      fault.count = static_cast<int>(layout.curves.size());
      fault.expected = static_cast<int>(first.curves.size());
      return fault;
    }
    for (std::size_t c = 0; c < layout.curves.size(); ++c) {
      fault.curve = static_cast<int>(c) + 1;
      // Closure is compared before the point count, because a closure mismatch also shifts the
      // count by one and should be reported as closure.
      if (layout.curves[c].closed != first.curves[c].closed) {
        fault.kind = SemilandmarkFault::Kind::kClosure;
        fault.closed = layout.curves[c].closed;
        return fault;
      }
      if (layout.curves[c].points != first.curves[c].points) {
        fault.kind = SemilandmarkFault::Kind::kPointCount;
        fault.count = layout.curves[c].points;
        fault.expected = first.curves[c].points;
        return fault;
      }
    }
  }
  return std::nullopt;
}

void gatherConfiguration(const DataObject& object, const SemilandmarkLayout& layout, int dimension,
                         double* out) {
  // out must hold layout.total() rows of `dimension` values. Landmark rows come first, then each
  // curve's points in layout order, without a closed curve's repeated end.
  const auto d = static_cast<std::size_t>(dimension);
  for (int p = 0; p < layout.landmarks; ++p) {
    const Point& point = object.points.items[static_cast<std::size_t>(p)];
    if (pointPresent(point, dimension)) {
      std::copy(point.coords.begin(), point.coords.begin() + dimension, out);
    } else {
      // An absent landmark still takes its row, as NaN, so the later rows keep their positions.
      std::fill(out, out + d, std::numeric_limits<double>::quiet_NaN());
    }
    out += d;
  }
  for (const SemilandmarkCurve& c : layout.curves) {
    const Curve& curve = object.curves.items[static_cast<std::size_t>(c.curve)];
    for (int j = 0; j < c.points; ++j) {
      std::copy(curve.point(j), curve.point(j) + dimension, out);
      out += d;
    }
  }
}

void scatterSemilandmarks(DataObject& object, const SemilandmarkLayout& layout, int dimension,
                          const double* configuration) {
  const auto d = static_cast<std::size_t>(dimension);
  // Skips the landmark rows, since landmarks are never written back.
  const double* from = configuration + static_cast<std::size_t>(layout.landmarks) * d;
  for (const SemilandmarkCurve& c : layout.curves) {
    Curve& curve = object.curves.items[static_cast<std::size_t>(c.curve)];
    for (int j = 0; j < c.points; ++j) {
      std::copy(from, from + dimension, curve.point(j));
      from += d;
    }
    if (c.closed && c.points > 0) {
      // The repeated end point, at index `points`, is reset to the new first point so the curve
      // stays closed.
      std::copy(curve.point(0), curve.point(0) + dimension, curve.point(c.points));
    }
  }
}

}  // namespace talvex
