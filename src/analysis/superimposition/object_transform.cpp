#include "analysis/superimposition/object_transform.h"

#include <array>
#include <vector>

namespace talvex {
namespace {

// m = m * r: m has n columns, r is n x n row by row. The usual dimensions need no heap.
void multiplyRight(Matrix& m, const double* r) {
  const int n = m.cols();
  std::array<double, 8> small{};
  std::vector<double> large;
  double* row = small.data();
  if (n > static_cast<int>(small.size())) {
    large.resize(static_cast<std::size_t>(n));
    row = large.data();
  }
  for (int i = 1; i <= m.rows(); ++i) {
    double* mi = m.row(i);
    for (int c = 0; c < n; ++c) {
      double sum = 0.0;
      for (int j = 0; j < n; ++j) sum += mi[j] * r[j * n + c];
      row[c] = sum;
    }
    for (int c = 0; c < n; ++c) mi[c] = row[c];
  }
}

}  // namespace

void ObjectTransform::reset(int dimension) {
  prescale = 1.0;
  scale = 1.0;
  // Built (not redimensioned) so that a failed allocation reaches the out-of-memory guard
  // instead of leaving an empty record that the fit would index.
  translation = Matrix(1, dimension);
  rotation = Matrix(dimension, dimension);
  rotation.identity();
  offset = Matrix(1, dimension);
}

void ObjectTransform::addTranslation(const double* t) {
  for (int j = 1; j <= translation.cols(); ++j) {
    translation(1, j) += t[j - 1];
    offset(1, j) += t[j - 1];
  }
}

void ObjectTransform::multiplyPrescale(double s) {
  prescale *= s;
  for (int j = 1; j <= offset.cols(); ++j) offset(1, j) *= s;
}

void ObjectTransform::multiplyScale(double s) {
  const double kept = prescale;
  multiplyPrescale(s);
  prescale = kept;
  scale *= s;
}

void ObjectTransform::multiplyRotation(const double* r) {
  multiplyRight(rotation, r);
  multiplyRight(offset, r);
}

void ObjectTransform::append(const ObjectTransform& later) {
  // c2 ((c1 v R1 + o1) R2) + o2 = c1 c2 v R1 R2 + (c2 o1 R2 + o2)
  const int n = dimension();
  const double c = later.factor();
  for (int j = 1; j <= n; ++j) offset(1, j) *= c;
  multiplyRight(offset, later.rotation.row(1));
  for (int j = 1; j <= n; ++j) offset(1, j) += later.offset(1, j);
  prescale *= later.prescale;
  scale *= later.scale;
  for (int j = 1; j <= n; ++j) translation(1, j) += later.translation(1, j);
  multiplyRight(rotation, later.rotation.row(1));
}

}  // namespace talvex
