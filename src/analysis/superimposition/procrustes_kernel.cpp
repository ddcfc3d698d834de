/*
 * Carries the numeric steps of a least-squares superimposition. Present points of two objects are
 * first gathered into row-major blocks. From these blocks come a translation to the centroid, the
 * size after it, an optional exact power-of-two rescaling for extreme magnitudes, and the best
 * rotation for a cross-product matrix. That rotation is worked out in closed form in two
 * dimensions and by Jacobi sweeps in three. applySimilarity then moves every coordinate of an
 * object and its images through translation, scaling, optional rotation and optional translation,
 * and accumulates each step in the ObjectTransform record. No state is kept between calls.
 */
#include "analysis/superimposition/procrustes_kernel.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "analysis/superimposition/object_transform.h"
#include "data/data_object.h"

namespace talvex {
namespace {

// Two-dimensional fit in closed form: trace(M R) is p c + q s for a rotation by the angle with
// cosine c and sine s, and p' c + q' s for a reflection, so the best of each lies along (p, q).
void rotation2d(const double* m, bool allowReflections, double* r) {
  // With M = [[m0, m1], [m2, m3]] and R = [[c, -s], [s, c]], the diagonal of M R is m0 c + m1 s
  // and -m2 s + m3 c, which gives these p and q; M the identity gives p = 2, q = 0, so c = 1, s =
  // 0 and R is the identity.
  const double p = m[0] + m[3];
  const double q = m[1] - m[2];
  const double h = std::hypot(p, q);
  if (allowReflections) {
    // A reflection [[c, s], [s, -c]] gives the diagonal m0 c + m1 s and m2 s - m3 c, hence pr and
    // qr; it is taken only when strictly better, so a tie keeps the proper rotation.
    const double pr = m[0] - m[3];
    const double qr = m[1] + m[2];
    const double hr = std::hypot(pr, qr);
    if (hr > h) {
      r[0] = pr / hr;
      r[1] = qr / hr;
      r[2] = qr / hr;
      r[3] = -pr / hr;
      return;
    }
  }
  // A zero, NaN or infinite length gives no direction, so the identity is returned; the negated
  // test also catches NaN.
  if (!(h > 0.0) || !std::isfinite(h)) {
    r[0] = 1.0;
    r[1] = 0.0;
    r[2] = 0.0;
    r[3] = 1.0;
    return;
  }
  const double c = p / h;
  const double s = q / h;
  r[0] = c;
  r[1] = -s;
  r[2] = s;
  r[3] = c;
}

using Vec3 = std::array<double, 3>;

double dot(const Vec3& a, const Vec3& b) {
  return a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
}
Vec3 cross(const Vec3& a, const Vec3& b) {
  return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}
bool normalize(Vec3& a) {
  double n = std::sqrt(dot(a, a));
  if (!(n > 0.0) || !std::isfinite(n)) return false;
  for (double& v : a) v /= n;
  return true;
}

// Three-dimensional fit: one-sided Jacobi rotations orthogonalize the columns of M, so that
// M V = U diag(d); R = V diag(1, 1, s) U' with the sign s chosen for a proper rotation or, with
// reflections allowed, as the decomposition has it. The third column of U is completed as the
// cross product of the first two, which stays exact when M is singular (planar or linear
// configurations).
void rotation3d(const double* m, bool allowReflections, double* r) {
  // V starts as the identity, so a = M V holds before any sweep, and each plane rotation below is
  // applied to both a and v to keep it.
  std::array<Vec3, 3> a{};  // columns of M V
  std::array<Vec3, 3> v{};  // columns of V
  for (int j = 0; j < 3; ++j) {
    for (int i = 0; i < 3; ++i) a[j][i] = m[i * 3 + j];
    v[j] = {0.0, 0.0, 0.0};
    v[j][j] = 1.0;
  }
  constexpr double kEpsilon = 2.220446049250313e-16;
  // Each sweep visits the pairs (0,1), (0,2) and (1,2); the loop ends once a whole sweep finds
  // every pair orthogonal within epsilon relative to the column lengths.
  for (int sweep = 0; sweep < 60; ++sweep) {
    bool rotated = false;
    for (int p = 0; p < 2; ++p) {
      for (int q = p + 1; q < 3; ++q) {
        const double alpha = dot(a[p], a[p]);
        const double beta = dot(a[q], a[q]);
        const double gamma = dot(a[p], a[q]);
        if (gamma == 0.0 || std::fabs(gamma) <= kEpsilon * std::sqrt(alpha * beta)) continue;
        rotated = true;
        // Zeroing the rotated columns' inner product gives t^2 + 2 zeta t - 1 = 0; the smaller
        // root keeps |t| <= 1, an angle within 45 degrees. Above 1e150 zeta squared would
        // overflow, and 0.5 / zeta is the root's limit. Example: equal lengths give zeta = 0, t =
        // 1, c = s = 1/sqrt(2).
        const double zeta = (beta - alpha) / (2.0 * gamma);
        const double t =
            std::fabs(zeta) > 1e150
                ? 0.5 / zeta
                : std::copysign(1.0, zeta) / (std::fabs(zeta) + std::sqrt(1.0 + zeta * zeta));
        const double c = 1.0 / std::sqrt(1.0 + t * t);
        const double s = c * t;
        for (int i = 0; i < 3; ++i) {
          const double ap = a[p][i];
          const double aq = a[q][i];
          a[p][i] = c * ap - s * aq;
          a[q][i] = s * ap + c * aq;
          const double vp = v[p][i];
          const double vq = v[q][i];
          v[p][i] = c * vp - s * vq;
          v[q][i] = s * vp + c * vq;
        }
      }
    }
    if (!rotated) break;
  }
  std::array<double, 3> d{};
  for (int j = 0; j < 3; ++j) d[j] = std::sqrt(dot(a[j], a[j]));
  // Descending singular values; the order of equal ones is kept.
  for (int i = 0; i < 2; ++i) {
    int best = i;
    for (int j = i + 1; j < 3; ++j) {
      if (d[j] > d[best]) best = j;
    }
    if (best != i) {
      std::swap(d[i], d[best]);
      std::swap(a[i], a[best]);
      std::swap(v[i], v[best]);
    }
  }
  std::array<Vec3, 3> u{};
  u[0] = a[0];
  // A zero or non-finite largest singular value leaves M without an orientation, so the identity
  // is written.
  if (!normalize(u[0])) {
    for (int i = 0; i < 9; ++i) r[i] = (i % 4 == 0) ? 1.0 : 0.0;
    return;
  }
  u[1] = a[1];
  double along = dot(u[1], u[0]);
  for (int i = 0; i < 3; ++i) u[1][i] -= along * u[0][i];
  if (!normalize(u[1])) {
    // Rank one: any direction perpendicular to the first serves equally well.
    const int axis = std::fabs(u[0][0]) < 0.5 ? 0 : (std::fabs(u[0][1]) < 0.5 ? 1 : 2);
    Vec3 e{0.0, 0.0, 0.0};
    e[axis] = 1.0;
    u[1] = cross(u[0], e);
    normalize(u[1]);
  }
  u[2] = cross(u[0], u[1]);
  const double detV = dot(cross(v[0], v[1]), v[2]);
  double sign = 1.0;
  // As u2 = u0 x u1, det U = +1. With reflections allowed, a third column of M V pointing against
  // u2 means the decomposition's U holds -u2 there, so sign = -1 reproduces V U'. Otherwise sign
  // follows det V (which is +1 or -1), giving det R = +1.
  if (allowReflections) {
    if (dot(a[2], u[2]) < 0.0) sign = -1.0;
  } else {
    sign = detV < 0.0 ? -1.0 : 1.0;
  }
  for (int i = 0; i < 3; ++i) {
    for (int k = 0; k < 3; ++k) {
      r[i * 3 + k] = v[0][i] * u[0][k] + v[1][i] * u[1][k] + sign * v[2][i] * u[2][k];
    }
  }
}

// One coordinate tuple through the steps of applySimilarity.
inline void moveTuple(double* values, int n, const double* before, double factor,
                      const double* rotation, const double* after) {
  // Each tuple is a row vector multiplied by R from the right, new[k] = sum over j of x[j]
  // R[j][k], the same rule as the general path.
  if (n == 3 && rotation != nullptr) {
    const double a = (values[0] + before[0]) * factor;
    const double b = (values[1] + before[1]) * factor;
    const double c = (values[2] + before[2]) * factor;
    values[0] = a * rotation[0] + b * rotation[3] + c * rotation[6];
    values[1] = a * rotation[1] + b * rotation[4] + c * rotation[7];
    values[2] = a * rotation[2] + b * rotation[5] + c * rotation[8];
    if (after != nullptr) {
      values[0] += after[0];
      values[1] += after[1];
      values[2] += after[2];
    }
    return;
  }
  if (n == 2 && rotation != nullptr) {
    const double a = (values[0] + before[0]) * factor;
    const double b = (values[1] + before[1]) * factor;
    values[0] = a * rotation[0] + b * rotation[2];
    values[1] = a * rotation[1] + b * rotation[3];
    if (after != nullptr) {
      values[0] += after[0];
      values[1] += after[1];
    }
    return;
  }
  // The general path rotates only tuples of at most 8 values through this buffer; longer tuples
  // are translated and scaled, but not rotated.
  std::array<double, 8> small{};
  for (int j = 0; j < n; ++j) values[j] = (values[j] + before[j]) * factor;
  if (rotation != nullptr && n <= static_cast<int>(small.size())) {
    for (int k = 0; k < n; ++k) {
      double sum = 0.0;
      for (int j = 0; j < n; ++j) sum += values[j] * rotation[j * n + k];
      small[static_cast<std::size_t>(k)] = sum;
    }
    for (int k = 0; k < n; ++k) values[k] = small[static_cast<std::size_t>(k)];
  }
  if (after != nullptr) {
    for (int j = 0; j < n; ++j) values[j] += after[j];
  }
}

}  // namespace

bool pairPoints(const DataObject& a, const DataObject& b, std::vector<double>& x,
                std::vector<double>& y, int& rows) {
  rows = 0;
  const int n = a.points.count();
  if (n == 0 || b.points.count() == 0 || n != b.points.count()) return false;
  const auto d = static_cast<std::size_t>(a.dimension);
  x.resize(static_cast<std::size_t>(n) * d);
  y.resize(static_cast<std::size_t>(n) * d);
  std::size_t at = 0;
  for (int i = 0; i < n; ++i) {
    const Point& pa = a.points.items[static_cast<std::size_t>(i)];
    const Point& pb = b.points.items[static_cast<std::size_t>(i)];
    // A position is dropped when either object lacks it, both tested with a's dimension. Example:
    // five points with the third missing in b give rows = 4 and blocks holding points 1, 2, 4 and
    // 5; with every point missing, true is still returned with rows = 0.
    if (!pointPresent(pa, a.dimension) || !pointPresent(pb, a.dimension)) continue;
    const double* from = pa.coords.data();
    const double* to = pb.coords.data();
    for (std::size_t j = 0; j < d; ++j) {
      x[at + j] = from[j];
      y[at + j] = to[j];
    }
    at += d;
    ++rows;
  }
  return true;
}

double rangeScale(const double* values, std::size_t count) {
  double largest = 0.0;
  for (std::size_t i = 0; i < count; ++i) largest = std::max(largest, std::fabs(values[i]));
  // 2^480 squared is 2^960, leaving room below the largest double for sums of many squares; 2^-480
  // squared stays far above the smallest normal double.
  constexpr double kHigh = 0x1p480;
  constexpr double kLow = 0x1p-480;
  if (!std::isfinite(largest) || (largest <= kHigh && (largest >= kLow || largest == 0.0))) {
    return 1.0;
  }
  int exponent = 0;
  // frexp writes largest as f 2^e with f in [0.5, 1), so 2^-e brings it into that interval.
  // Example: 3 x 2^500 = 0.75 x 2^502 gives 2^-502.
  std::frexp(largest, &exponent);
  return std::ldexp(1.0, -exponent);
}

void centringTranslation(const double* block, int rows, int dimension, double* t) {
  for (int j = 0; j < dimension; ++j) {
    double sum = 0.0;
    for (int i = 0; i < rows; ++i) sum += block[i * dimension + j];
    // rows must be positive. Example: column values 1 and 3 give t = -2.
    t[j] = -sum / rows;
  }
}

bool centroidSize(const double* block, int rows, int dimension, const double* t, double& size) {
  double sum = 0.0;
  for (int i = 0; i < rows; ++i) {
    for (int j = 0; j < dimension; ++j) {
      const double v = block[i * dimension + j] + t[j];
      sum += v * v;
    }
  }
  // An exactly zero sum, all points on the centroid, or NaN gives false and leaves size unchanged.
  // Example: (1, 0) and (-1, 0) with t = 0 give size sqrt(2).
  if (sum == 0.0 || std::isnan(sum)) return false;
  size = std::sqrt(sum);
  return true;
}

bool optimalRotation(const double* m, int dimension, bool allowReflections, double* r) {
  if (dimension == 2) {
    rotation2d(m, allowReflections, r);
    return true;
  }
  if (dimension == 3) {
    rotation3d(m, allowReflections, r);
    return true;
  }
  return false;
}

void applySimilarity(DataObject& object, ObjectTransform& record, const double* before,
                     double factor, const double* rotation, const double* after) {
  const int d = object.dimension;
  // Missing or empty points are skipped. A point whose coordinate count differs from the object's
  // dimension is still translated and scaled over its own length, only without rotation, so before
  // and after must hold as many values as the longest tuple.
  for (PointList* list : {&object.points, &object.secondaryPoints}) {
    for (Point& p : list->items) {
      if (p.missing || p.coords.empty()) continue;
      moveTuple(p.coords.data(), static_cast<int>(p.coords.size()), before, factor,
                static_cast<int>(p.coords.size()) == d ? rotation : nullptr, after);
    }
  }
  for (CurveList* list : {&object.curves, &object.secondaryCurves}) {
    for (Curve& c : list->items) {
      if (c.missing) continue;
      for (long k = 0; k < c.pointCount(); ++k) {
        moveTuple(c.point(k), c.dimension, before, factor, c.dimension == d ? rotation : nullptr,
                  after);
      }
    }
  }
  // Images carry only x and y offsets and a scale, so they are never rotated; offsets move before
  // scaling, as points do.
  for (ImageRecord& image : object.images) {
    image.xOff += before[0];
    if (d >= 2) image.yOff += before[1];
    image.scale *= factor;
    image.xOff *= factor;
    image.yOff *= factor;
    if (after != nullptr) {
      image.xOff += after[0];
      if (d >= 2) image.yOff += after[1];
    }
  }
  record.addTranslation(before);
  record.multiplyScale(factor);
  if (rotation != nullptr) record.multiplyRotation(rotation);
  if (after != nullptr) record.addTranslation(after);
}

}  // namespace talvex
