#pragma once

#include "numeric/matrix.h"

namespace talvex {

// What has been done to one object (or the reference) by superimposition steps. The first
// four members are the summary the restore requests undo: the product of the prescale and of
// the scale factors, the sum of the translations and the product of the rotations. The summary
// forgets where the translations came between the other steps, so the offset of the exact map
// is kept beside it: every step so far took a coordinate row v to
// prescale * scale * (v * rotation) + offset, which group fitting carries over to the real
// objects.
struct ObjectTransform {
  explicit ObjectTransform(int dimension = 2) { reset(dimension); }

  double prescale = 1.0;
  double scale = 1.0;
  Matrix translation;  // 1 x dimension
  Matrix rotation;     // dimension x dimension
  Matrix offset;       // 1 x dimension

  int dimension() const { return rotation.rows(); }

  // Back to the identity: factors 1, zero translation, identity rotation.
  void reset(int dimension);

  // Each step as applied to the object after everything recorded so far.
  void addTranslation(const double* t);
  void multiplyPrescale(double s);
  void multiplyScale(double s);
  // r is dimension x dimension, stored row by row; applied on the right of coordinate rows.
  void multiplyRotation(const double* r);

  // Appends the exact map of `later` to this one, so that this record describes applying this
  // map and then that one; the summary takes over later's factors, translation sum and
  // rotation product.
  void append(const ObjectTransform& later);

  // The factor of the exact map.
  double factor() const { return prescale * scale; }
};

}  // namespace talvex
