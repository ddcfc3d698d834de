#pragma once

#include <cstddef>
#include <vector>

#include "data/data_object.h"
#include "data/landmark_matrix.h"

namespace talvex {

struct ObjectTransform;

// The building blocks of every fit, free of any console or settings. They work on coordinate
// blocks stored row by row (one row per point, `dimension` values each).

// Coordinates of the primary points two objects both have, position by position: `x` from a,
// `y` from b, `rows` their number. False (nothing reported) when either object has no points
// or the counts differ.
bool pairPoints(const DataObject& a, const DataObject& b, std::vector<double>& x,
                std::vector<double>& y, int& rows);

// The power of two that brings the largest magnitude among `count` values near one, when
// squares of the values could overflow or vanish (beyond 2^480 or below 2^-480); 1 otherwise,
// so that ordinary data are computed exactly as they always were. Scaling by it is exact.
double rangeScale(const double* values, std::size_t count);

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
