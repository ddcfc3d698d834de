#pragma once

#include <cstddef>
#include <vector>

#include "data/data_object.h"

namespace talvex {

struct ObjectTransform;

// The building blocks of every fit, free of any console or settings. They work on coordinate
// blocks stored row by row (one row per point, `dimension` values each).

// Coordinates of the primary points two objects both have, position by position: `x` from a,
// `y` from b, `rows` their number. False (nothing reported) when either object has no points
// or the counts differ.
bool pairPoints(const DataObject& a, const DataObject& b, std::vector<double>& x,
                std::vector<double>& y, int& rows);

// True when the primary point (0-based) has coordinates.
inline bool hasCoordinates(const DataObject& object, int index0) {
  const Point& p = object.points.items[static_cast<std::size_t>(index0)];
  return !p.missing && !p.coords.empty();
}

// The translation that moves the centroid of the block to the origin (minus the column means).
void centringTranslation(const double* block, int rows, int dimension, double* t);

// Centroid size of the block after the translation t; false when it is zero or not a number.
bool centroidSize(const double* block, int rows, int dimension, const double* t, double& size);

// The rotation R (dimension x dimension, row by row) that maximizes trace(M R) for the cross
// product M = X'Y (row by row), so that Y R lies closest to X. Without reflections R is proper
// (determinant +1). Closed form in two dimensions and a Jacobi decomposition in three; no heap
// is touched. False for other dimensions.
bool optimalRotation(const double* m, int dimension, bool allowReflections, double* r);

// Applies to every coordinate of the whole object (primary and secondary points, curves) and
// its images: a translation by `before`, a scaling by `factor`, a rotation by `rotation` (may
// be null) and a translation by `after` (may be null), in this order, exactly as the object's
// own translate, scale and transform operations would; each step is also accumulated in the
// record.
void applySimilarity(DataObject& object, ObjectTransform& record, const double* before,
                     double factor, const double* rotation, const double* after);

}  // namespace talvex
