#include "analysis/efa/efa_computation.h"

#include <cmath>
#include <limits>

#include "analysis/efa/efa_settings.h"
#include "data/data_object.h"

namespace talvex {

bool EfaRecord::make(int dimension, int harmonics) {
  // Two columns per harmonic must stay countable; such a record would not fit in memory anyway.
  if (harmonics < 0 || harmonics > std::numeric_limits<int>::max() / 2) return false;
  return constantTerms.redim(1, dimension) && coefficients.redim(dimension, 2 * harmonics);
}

namespace {

// The non-zero segments of the closed outline P1 P2 ... Pm P1: the slope dx/dt of each
// coordinate and the arc length at each segment's end. Also returns the constant terms'
// sums S (the integral of x - x1 over t), as the segments go by.
long collectSegments(const Curve& outline, int d, EfaWorkspace& w, std::vector<double>& sums) {
  long m = outline.pointCount();
  w.slopes.clear();
  w.ends.clear();
  w.slopes.reserve(static_cast<std::size_t>(m * d));
  w.ends.reserve(static_cast<std::size_t>(m));
  sums.assign(static_cast<std::size_t>(d), 0.0);
  std::vector<double> run(static_cast<std::size_t>(d), 0.0);  // X: x at the segment start - x1
  double t = 0.0;
  double delta[16];
  std::vector<double> deltaHeap;
  double* dx = d <= 16 ? delta : (deltaHeap.resize(static_cast<std::size_t>(d)), deltaHeap.data());
  for (long p = 0; p < m; ++p) {
    const double* from = outline.point(p);
    const double* to = outline.point(p + 1 < m ? p + 1 : 0);
    double squared = 0.0;
    for (int j = 0; j < d; ++j) {
      dx[j] = to[j] - from[j];
      squared += dx[j] * dx[j];
    }
    double dt = std::sqrt(squared);
    if (dt == 0.0) continue;
    double before = t;
    t += dt;
    for (int j = 0; j < d; ++j) {
      double slope = dx[j] / dt;
      std::size_t jj = static_cast<std::size_t>(j);
      double xi = run[jj] - slope * before;
      sums[jj] += slope / 2.0 * (t * t - before * before) + xi * dt;
      run[jj] += dx[j];
      w.slopes.push_back(slope);
    }
    w.ends.push_back(t);
  }
  return static_cast<long>(w.ends.size());
}

// Sums over the segments of slope * (f(t(p)) - f(t(p-1))) for f = cos and sin of harmonic n,
// for each coordinate, then moves the tables on to harmonic n + 1 by the angle-sum identity.
void harmonicSums2(long count, const double* slopes, double* cosines, double* sines,
                   const double* baseCos, const double* baseSin, double sums[4]) {
  double a = 0.0, b = 0.0, c = 0.0, e = 0.0;
  double prevCos = 1.0, prevSin = 0.0;  // t(0) = 0
  for (long p = 0; p < count; ++p) {
    double cn = cosines[p], sn = sines[p];
    double dc = cn - prevCos, ds = sn - prevSin;
    double kx = slopes[2 * p], ky = slopes[2 * p + 1];
    a += kx * dc;
    b += kx * ds;
    c += ky * dc;
    e += ky * ds;
    prevCos = cn;
    prevSin = sn;
    cosines[p] = cn * baseCos[p] - sn * baseSin[p];
    sines[p] = sn * baseCos[p] + cn * baseSin[p];
  }
  sums[0] = a;
  sums[1] = b;
  sums[2] = c;
  sums[3] = e;
}

void harmonicSums(long count, int d, const double* slopes, double* cosines, double* sines,
                  const double* baseCos, const double* baseSin, double* sums) {
  for (int i = 0; i < 2 * d; ++i) sums[i] = 0.0;
  double prevCos = 1.0, prevSin = 0.0;
  for (long p = 0; p < count; ++p) {
    double cn = cosines[p], sn = sines[p];
    double dc = cn - prevCos, ds = sn - prevSin;
    const double* k = slopes + p * d;
    for (int j = 0; j < d; ++j) {
      sums[2 * j] += k[j] * dc;
      sums[2 * j + 1] += k[j] * ds;
    }
    prevCos = cn;
    prevSin = sn;
    cosines[p] = cn * baseCos[p] - sn * baseSin[p];
    sines[p] = sn * baseCos[p] + cn * baseSin[p];
  }
}

}  // namespace

OutlineStatus computeOutlineCoefficients(const Curve& outline, EfaRecord& record, EfaWorkspace& w) {
  int d = record.dimension();
  int h = record.harmonics();
  if (outline.pointCount() == 0) return OutlineStatus::kNoPoints;
  std::vector<double> sums;
  long count = collectSegments(outline, d, w, sums);
  double total = count > 0 ? w.ends.back() : 0.0;
  if (!(total > 0.0) || !std::isfinite(total)) return OutlineStatus::kZeroLength;

  const double* first = outline.point(0);
  for (int j = 1; j <= d; ++j) {
    record.constantTerms(1, j) = sums[static_cast<std::size_t>(j - 1)] / total + first[j - 1];
  }

  // One cosine and sine per point gives harmonic 1; every further harmonic follows from
  // cos((n+1)x) = cos(nx) cos(x) - sin(nx) sin(x) and its sine counterpart.
  std::size_t n = static_cast<std::size_t>(count);
  w.baseCos.resize(n);
  w.baseSin.resize(n);
  for (std::size_t p = 0; p < n; ++p) {
    double phi = 2.0 * kEfaPi * w.ends[p] / total;
    w.baseCos[p] = std::cos(phi);
    w.baseSin[p] = std::sin(phi);
  }
  w.cosines.assign(w.baseCos.begin(), w.baseCos.end());
  w.sines.assign(w.baseSin.begin(), w.baseSin.end());

  std::vector<double> harmonicSumsOf(static_cast<std::size_t>(2 * d));
  for (int harmonic = 1; harmonic <= h; ++harmonic) {
    double* s = harmonicSumsOf.data();
    if (d == 2) {
      harmonicSums2(count, w.slopes.data(), w.cosines.data(), w.sines.data(), w.baseCos.data(),
                    w.baseSin.data(), s);
    } else {
      harmonicSums(count, d, w.slopes.data(), w.cosines.data(), w.sines.data(), w.baseCos.data(),
                   w.baseSin.data(), s);
    }
    double factor = total / (2.0 * harmonic * harmonic * kEfaPiSquared);
    for (int j = 1; j <= d; ++j) {
      record.coefficients(j, 2 * harmonic - 1) = s[2 * (j - 1)] * factor;
      record.coefficients(j, 2 * harmonic) = s[2 * (j - 1) + 1] * factor;
    }
  }
  return OutlineStatus::kOk;
}

bool standardizeRecord(EfaRecord& record, const EfaSettings& settings, EfaFrame& frame) {
  frame = EfaFrame{};
  if (!settings.scale && !settings.startingPt && !settings.orientation) return true;
  Matrix& m = record.coefficients;
  double a1 = m(1, 1), b1 = m(1, 2), c1 = m(2, 1), d1 = m(2, 2);
  double theta = 0.5 * std::atan2(2.0 * (a1 * b1 + c1 * d1), a1 * a1 + c1 * c1 - b1 * b1 - d1 * d1);
  double aStar = a1 * std::cos(theta) + b1 * std::sin(theta);
  double cStar = c1 * std::cos(theta) + d1 * std::sin(theta);
  double psi = settings.orientation ? std::atan2(cStar, aStar) : 0.0;
  double size = settings.scale ? std::sqrt(aStar * aStar + cStar * cStar) : 1.0;
  if (!settings.startingPt) theta = 0.0;
  // A first harmonic of length 0 has no size to divide by (the outline is not a closed loop
  // traced once, or is a point).
  if (!(size > 0.0) || !std::isfinite(size)) return false;

  double cp = std::cos(psi), sp = std::sin(psi);
  for (int n = 1; n <= record.harmonics(); ++n) {
    double ct = std::cos(n * theta), st = std::sin(n * theta);
    double a = m(1, 2 * n - 1), b = m(1, 2 * n), c = m(2, 2 * n - 1), d = m(2, 2 * n);
    // [a b; c d] * [cos, -sin; sin, cos] (starting point), then rotation on the left.
    double a2 = a * ct + b * st, b2 = -a * st + b * ct;
    double c2 = c * ct + d * st, d2 = -c * st + d * ct;
    m(1, 2 * n - 1) = (cp * a2 + sp * c2) / size;
    m(1, 2 * n) = (cp * b2 + sp * d2) / size;
    m(2, 2 * n - 1) = (-sp * a2 + cp * c2) / size;
    m(2, 2 * n) = (-sp * b2 + cp * d2) / size;
  }
  frame.psi = psi;
  frame.size = size;
  return true;
}

void EfaAngleTable::make(int harmonicCount, int pointCount) {
  harmonics = harmonicCount;
  points = pointCount;
  std::size_t total =
      static_cast<std::size_t>(harmonicCount) * static_cast<std::size_t>(pointCount);
  cosines.resize(total);
  sines.resize(total);
  for (int n = 1; n <= harmonicCount; ++n) {
    double* c = cosines.data() + (n - 1) * std::size_t(pointCount);
    double* s = sines.data() + (n - 1) * std::size_t(pointCount);
    for (int i = 0; i < pointCount; ++i) {
      double angle = i * kEfaFullTurn / pointCount;
      c[i] = std::cos(n * angle);
      s[i] = std::sin(n * angle);
    }
  }
}

EfaReconstruction::EfaReconstruction(const EfaRecord& record, const EfaAngleTable& table,
                                     bool atOrigin)
    : record_(record), table_(table) {
  int d = record.dimension();
  points_.resize(static_cast<std::size_t>(table.points) * static_cast<std::size_t>(d));
  for (int j = 0; j < d; ++j) {
    double centre = atOrigin ? 0.0 : record.constantTerms(1, j + 1);
    for (int i = 0; i < table.points; ++i) points_[std::size_t(i) * d + j] = centre;
  }
  addHarmonic(1);
}

void EfaReconstruction::addHarmonic(int n) {
  int d = record_.dimension();
  if (n > table_.harmonics) return;
  const double* c = table_.cosRow(n);
  const double* s = table_.sinRow(n);
  for (int j = 0; j < d; ++j) {
    double a = record_.coefficients(j + 1, 2 * n - 1);
    double b = record_.coefficients(j + 1, 2 * n);
    double* x = points_.data() + j;
    for (int i = 0; i < table_.points; ++i) x[std::size_t(i) * d] += a * c[i] + b * s[i];
  }
}

double nearestPointError(const std::vector<double>& outline, const std::vector<double>& points,
                         int dimension) {
  std::size_t d = static_cast<std::size_t>(dimension);
  std::size_t m = outline.size() / d;
  std::size_t n = points.size() / d;
  double total = 0.0;
  for (std::size_t p = 0; p < m; ++p) {
    const double* x = outline.data() + p * d;
    double nearest = 1e36;
    for (std::size_t i = 0; i < n; ++i) {
      const double* y = points.data() + i * d;
      double squared = 0.0;
      for (std::size_t j = 0; j < d; ++j) squared += (x[j] - y[j]) * (x[j] - y[j]);
      if (squared < nearest) nearest = squared;
    }
    total += nearest;
  }
  return total;
}

}  // namespace talvex
