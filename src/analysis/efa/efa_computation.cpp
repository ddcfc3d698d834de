#include "analysis/efa/efa_computation.h"

#include <algorithm>
#include <cmath>
#include <cstring>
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
// coordinate (coordinate j's slopes together, segment after segment) and the arc length at each
// segment's end. Also adds up the constant terms' sums S (the integral of x - x1 over t).
long collectSegments(const Curve& outline, int d, EfaWorkspace& w) {
  std::size_t m = static_cast<std::size_t>(outline.pointCount());
  std::size_t dims = static_cast<std::size_t>(d);
  w.slopes.resize(m * dims);
  w.ends.resize(m);
  w.sums.assign(dims, 0.0);
  w.run.assign(dims, 0.0);  // X: x at the segment's start minus x1
  w.delta.resize(dims);
  // Plain pointers that the compiler may take as unaliased: the sums stay in registers.
  double* __restrict dx = w.delta.data();
  double* __restrict sums = w.sums.data();
  double* __restrict run = w.run.data();
  double* __restrict slopes = w.slopes.data();
  const double* __restrict coords = outline.coords.data();
  double* __restrict ends = w.ends.data();
  double t = 0.0;
  std::size_t count = 0;
  for (std::size_t p = 0; p < m; ++p) {
    const double* from = coords + p * dims;
    const double* to = coords + (p + 1 < m ? p + 1 : 0) * dims;
    double squared = 0.0;
    for (std::size_t j = 0; j < dims; ++j) {
      dx[j] = to[j] - from[j];
      squared += dx[j] * dx[j];
    }
    double dt = std::sqrt(squared);
    if (dt == 0.0) continue;
    double before = t;
    t += dt;
    double inverse = 1.0 / dt;
    double halfSquares = 0.5 * (t * t - before * before);
    for (std::size_t j = 0; j < dims; ++j) {
      double slope = dx[j] * inverse;
      double xi = run[j] - slope * before;
      sums[j] += slope * halfSquares + xi * dt;
      run[j] += dx[j];
      slopes[j * m + count] = slope;
    }
    ends[count++] = t;
  }
  // Close up the gaps that skipped segments left between the coordinates' runs of slopes.
  for (std::size_t j = 1; j < dims; ++j) {
    std::copy_n(w.slopes.begin() + static_cast<std::ptrdiff_t>(j * m), count,
                w.slopes.begin() + static_cast<std::ptrdiff_t>(j * count));
  }
  return static_cast<long>(count);
}

// The steps, lengths and slopes of the m segments of a closed plane outline (each slope
// infinite or NaN for a zero-length segment). A square root and a division per segment make
// this the dearest part of an outline's preparation: the AVX2 copy takes four segments at once.
__attribute__((target_clones("avx2", "default"))) void segmentSteps(
    std::size_t m, const double* __restrict c, double* __restrict ax, double* __restrict ay,
    double* __restrict length, double* __restrict kx, double* __restrict ky) {
  for (std::size_t p = 0; p + 1 < m; ++p) {
    ax[p] = c[2 * p + 2] - c[2 * p];
    ay[p] = c[2 * p + 3] - c[2 * p + 1];
  }
  ax[m - 1] = c[0] - c[2 * m - 2];
  ay[m - 1] = c[1] - c[2 * m - 1];
  for (std::size_t p = 0; p < m; ++p) {
    length[p] = std::sqrt(ax[p] * ax[p] + ay[p] * ay[p]);
    const double inverse = 1.0 / length[p];
    kx[p] = ax[p] * inverse;
    ky[p] = ay[p] * inverse;
  }
}

// collectSegments for plane outlines, with the same arithmetic in the same order: what each
// segment needs alone first (segmentSteps), then the running sums, which carry from segment to
// segment, in registers.
long collectPlaneSegments(const Curve& outline, EfaWorkspace& w) {
  const std::size_t m = static_cast<std::size_t>(outline.pointCount());
  w.slopes.resize(2 * m);
  w.ends.resize(m);
  w.segments.resize(5 * m);
  const double* __restrict c = outline.coords.data();
  double* __restrict ax = w.segments.data();
  double* __restrict ay = ax + m;
  double* __restrict length = ay + m;
  double* __restrict kx = length + m;
  double* __restrict ky = kx + m;
  segmentSteps(m, c, ax, ay, length, kx, ky);
  double* __restrict slopes = w.slopes.data();
  double* __restrict ends = w.ends.data();
  double t = 0.0, sumX = 0.0, sumY = 0.0, runX = 0.0, runY = 0.0;
  std::size_t count = 0;
  for (std::size_t p = 0; p < m; ++p) {
    const double dt = length[p];
    if (dt == 0.0) continue;
    const double before = t;
    t += dt;
    const double halfSquares = 0.5 * (t * t - before * before);
    sumX += kx[p] * halfSquares + (runX - kx[p] * before) * dt;
    sumY += ky[p] * halfSquares + (runY - ky[p] * before) * dt;
    runX += ax[p];
    runY += ay[p];
    slopes[count] = kx[p];
    slopes[m + count] = ky[p];
    ends[count++] = t;
  }
  std::copy_n(w.slopes.begin() + static_cast<std::ptrdiff_t>(m), count,
              w.slopes.begin() + static_cast<std::ptrdiff_t>(count));
  w.sums.assign({sumX, sumY});
  return static_cast<long>(count);
}

// Sum over p of k(p) (f(t(p)) - f(t(p-1))), with f(t(0)) = cos 0 = 1 or sin 0 = 0, regrouped by
// parts as sum of (k(p) - k(p+1)) f(t(p)), the last k(P) f(t(P)), minus k(1) for the cosines:
// one product per point and harmonic instead of a difference and a product.
void slopeWeights(long count, int d, EfaWorkspace& w) {
  std::size_t n = static_cast<std::size_t>(count);
  w.weights.resize(n * static_cast<std::size_t>(d));
  w.firstSlopes.resize(static_cast<std::size_t>(d));
  for (std::size_t j = 0; j < static_cast<std::size_t>(d); ++j) {
    const double* k = w.slopes.data() + j * n;
    double* weight = w.weights.data() + j * n;
    for (std::size_t p = 0; p + 1 < n; ++p) weight[p] = k[p] - k[p + 1];
    weight[n - 1] = k[n - 1];
    w.firstSlopes[j] = k[0];
  }
}

// The cosine and sine sums of one coordinate's weights with the current harmonic.
void weightedSums(long count, const double* __restrict weight, const double* __restrict cosines,
                  const double* __restrict sines, double& cosSum, double& sinSum) {
  // Two running sums each keep the additions from waiting on one another.
  double c0 = 0.0, c1 = 0.0, s0 = 0.0, s1 = 0.0;
  long p = 0;
  for (; p + 1 < count; p += 2) {
    c0 += weight[p] * cosines[p];
    c1 += weight[p + 1] * cosines[p + 1];
    s0 += weight[p] * sines[p];
    s1 += weight[p + 1] * sines[p + 1];
  }
  if (p < count) {
    c0 += weight[p] * cosines[p];
    s0 += weight[p] * sines[p];
  }
  cosSum = c0 + c1;
  sinSum = s0 + s1;
}

// Four doubles handled as one. Built for any x86-64, the compiler splits each operation into
// two SSE2 halves; the AVX2 copy of planeHarmonic (chosen at start-up on processors that have
// it) runs each as one. The arithmetic and its order are the same in both, so every processor
// gives the same coefficients to the last bit.
using DoubleQuad = double __attribute__((vector_size(32)));

// The plane case in one pass per harmonic: the four weighted sums of harmonic n (x and y
// weights with the cosines and sines), and the tables moved on to harmonic n + 1.
__attribute__((target_clones("avx2", "default"))) void planeHarmonic(
    long count, const double* __restrict weightX, const double* __restrict weightY,
    double* __restrict cosines, double* __restrict sines, const double* __restrict baseCos,
    const double* __restrict baseSin, double sums[4]) {
  DoubleQuad xc = {0.0, 0.0, 0.0, 0.0}, xs = xc, yc = xc, ys = xc;
  long p = 0;
  for (; p + 3 < count; p += 4) {
    // Loaded and stored by memcpy: the tables need no 32-byte alignment.
    DoubleQuad c, s, wx, wy, bc, bs;
    std::memcpy(&c, cosines + p, sizeof c);
    std::memcpy(&s, sines + p, sizeof s);
    std::memcpy(&wx, weightX + p, sizeof wx);
    std::memcpy(&wy, weightY + p, sizeof wy);
    std::memcpy(&bc, baseCos + p, sizeof bc);
    std::memcpy(&bs, baseSin + p, sizeof bs);
    xc += wx * c;
    xs += wx * s;
    yc += wy * c;
    ys += wy * s;
    const DoubleQuad nextC = c * bc - s * bs, nextS = s * bc + c * bs;
    std::memcpy(cosines + p, &nextC, sizeof nextC);
    std::memcpy(sines + p, &nextS, sizeof nextS);
  }
  sums[0] = (xc[0] + xc[1]) + (xc[2] + xc[3]);
  sums[1] = (xs[0] + xs[1]) + (xs[2] + xs[3]);
  sums[2] = (yc[0] + yc[1]) + (yc[2] + yc[3]);
  sums[3] = (ys[0] + ys[1]) + (ys[2] + ys[3]);
  for (; p < count; ++p) {
    double c = cosines[p], s = sines[p];
    sums[0] += weightX[p] * c;
    sums[1] += weightX[p] * s;
    sums[2] += weightY[p] * c;
    sums[3] += weightY[p] * s;
    cosines[p] = c * baseCos[p] - s * baseSin[p];
    sines[p] = s * baseCos[p] + c * baseSin[p];
  }
}

// Moves the tables from harmonic n to n + 1: cos((n+1)x) = cos(nx) cos(x) - sin(nx) sin(x),
// sin((n+1)x) = sin(nx) cos(x) + cos(nx) sin(x).
void nextHarmonic(long count, double* __restrict cosines, double* __restrict sines,
                  const double* __restrict baseCos, const double* __restrict baseSin) {
  for (long p = 0; p < count; ++p) {
    double c = cosines[p], s = sines[p];
    cosines[p] = c * baseCos[p] - s * baseSin[p];
    sines[p] = s * baseCos[p] + c * baseSin[p];
  }
}

// cos and sin of phi(p) = 2 pi t(p) / T for every segment end. Consecutive angles are close on
// any densely digitized outline, so most points step on from the previous one by the small
// angle between them, whose cosine and sine a short series gives to full precision (below
// 0.25 the first omitted terms are under 1e-14); every 64th point and every large step start
// afresh from the library functions, which bounds the rounding that the steps add up.
constexpr double kSmallStep = 0.25;
constexpr std::size_t kRestart = 64;
constexpr std::size_t kLanes = 4;
// The angle tables and the segment ends reach this far past the last point, so that every run
// of four can be computed whole.
constexpr std::size_t kAnglePadding = kLanes * kRestart;

// The cosine and sine of a small step, and the angle (c, s) moved on by it. T is double or
// DoubleQuad: the scalar and the vector forms are one and the same arithmetic.
template <class T>
inline void stepOn(const T& step, T& c, T& s) {
  // Multiplied by the reciprocals: a division each would cost more than all the rest.
  T q = step * step;
  T stepSin =
      step * (1.0 - q * (1.0 / 6) *
                        (1.0 - q * (1.0 / 20) * (1.0 - q * (1.0 / 42) * (1.0 - q * (1.0 / 72)))));
  T stepCos =
      1.0 -
      q * 0.5 *
          (1.0 - q * (1.0 / 12) *
                     (1.0 - q * (1.0 / 30) * (1.0 - q * (1.0 / 56) * (1.0 - q * (1.0 / 90)))));
  T nextC = c * stepCos - s * stepSin;
  s = s * stepCos + c * stepSin;
  c = nextC;
}

// The lanes whose step is too large for the series start afresh; the others step on. Rare, and
// kept apart so that the lanes stay in registers on the common path.
[[gnu::noinline]] void stepOnOrAfresh(const DoubleQuad& end, const DoubleQuad& step, double scale,
                                      DoubleQuad& c, DoubleQuad& s) {
  for (std::size_t lane = 0; lane < kLanes; ++lane) {
    double laneC = c[lane], laneS = s[lane];
    if (step[lane] > kSmallStep) {
      const double phi = end[lane] * scale;
      laneC = std::cos(phi);
      laneS = std::sin(phi);
    } else {
      stepOn(step[lane], laneC, laneS);
    }
    c[lane] = laneC;
    s[lane] = laneS;
  }
}

// Each run of kRestart points starts afresh, so runs are independent: four of them advance side
// by side, one per lane, from `first` on. Lanes never mix, so an angle does not depend on the
// lane, or the processor, that computes it. `ends`, `cosines` and `sines` reach kAnglePadding
// entries past the last point: lanes that run past the end work on padding instead of testing.
__attribute__((target_clones("avx2", "default"))) void fourRuns(std::size_t first,
                                                                const double* __restrict ends,
                                                                double scale,
                                                                double* __restrict cosines,
                                                                double* __restrict sines) {
  const double* e0 = ends + first;
  const double* e1 = e0 + kRestart;
  const double* e2 = e1 + kRestart;
  const double* e3 = e2 + kRestart;
  DoubleQuad previous = {e0[0], e1[0], e2[0], e3[0]};
  const DoubleQuad phi = previous * scale;
  DoubleQuad c = {std::cos(phi[0]), std::cos(phi[1]), std::cos(phi[2]), std::cos(phi[3])};
  DoubleQuad s = {std::sin(phi[0]), std::sin(phi[1]), std::sin(phi[2]), std::sin(phi[3])};
  for (std::size_t i = 0;;) {
    double* cp = cosines + first + i;
    double* sp = sines + first + i;
    cp[0] = c[0], cp[kRestart] = c[1], cp[2 * kRestart] = c[2], cp[3 * kRestart] = c[3];
    sp[0] = s[0], sp[kRestart] = s[1], sp[2 * kRestart] = s[2], sp[3 * kRestart] = s[3];
    if (++i == kRestart) break;
    const DoubleQuad end = {e0[i], e1[i], e2[i], e3[i]};
    const DoubleQuad step = (end - previous) * scale;
    if (step[0] > kSmallStep || step[1] > kSmallStep || step[2] > kSmallStep ||
        step[3] > kSmallStep) {
      stepOnOrAfresh(end, step, scale, c, s);
    } else {
      stepOn(step, c, s);
    }
    previous = end;
  }
}

// `ends`, `cosines` and `sines` reach kAnglePadding entries past `count`, `ends` padded with
// its last value.
void baseAngles(std::size_t count, const double* ends, double total, double* cosines,
                double* sines) {
  const double scale = 2.0 * kEfaPi / total;
  for (std::size_t first = 0; first < count; first += kLanes * kRestart) {
    fourRuns(first, ends, scale, cosines, sines);
  }
}

}  // namespace

OutlineStatus computeOutlineCoefficients(const Curve& outline, EfaRecord& record, EfaWorkspace& w) {
  int d = record.dimension();
  int h = record.harmonics();
  if (outline.pointCount() == 0) return OutlineStatus::kNoPoints;
  long count = d == 2 ? collectPlaneSegments(outline, w) : collectSegments(outline, d, w);
  double total = count > 0 ? w.ends[static_cast<std::size_t>(count - 1)] : 0.0;
  if (!(total > 0.0)) return OutlineStatus::kZeroLength;
  // Coordinates near the largest doubles overflow the segment lengths.
  if (!std::isfinite(total)) return OutlineStatus::kTooLarge;
  w.length = total;

  const double* first = outline.point(0);
  for (int j = 1; j <= d; ++j) {
    record.constantTerms(1, j) = w.sums[static_cast<std::size_t>(j - 1)] / total + first[j - 1];
  }

  // One cosine and sine per point gives harmonic 1; every further harmonic follows from the
  // angle-sum identities.
  std::size_t n = static_cast<std::size_t>(count);
  w.ends.resize(std::max(w.ends.size(), n + kAnglePadding));
  std::fill_n(w.ends.begin() + static_cast<std::ptrdiff_t>(n), kAnglePadding, total);
  w.baseCos.resize(n + kAnglePadding);
  w.baseSin.resize(n + kAnglePadding);
  baseAngles(n, w.ends.data(), total, w.baseCos.data(), w.baseSin.data());
  w.cosines.assign(w.baseCos.begin(), w.baseCos.begin() + static_cast<std::ptrdiff_t>(n));
  w.sines.assign(w.baseSin.begin(), w.baseSin.begin() + static_cast<std::ptrdiff_t>(n));
  slopeWeights(count, d, w);

  for (int harmonic = 1; harmonic <= h; ++harmonic) {
    double factor = total / (2.0 * harmonic * harmonic * kEfaPiSquared);
    if (d == 2) {
      double sums[4];
      planeHarmonic(count, w.weights.data(), w.weights.data() + n, w.cosines.data(), w.sines.data(),
                    w.baseCos.data(), w.baseSin.data(), sums);
      record.coefficients(1, 2 * harmonic - 1) = (sums[0] - w.firstSlopes[0]) * factor;
      record.coefficients(1, 2 * harmonic) = sums[1] * factor;
      record.coefficients(2, 2 * harmonic - 1) = (sums[2] - w.firstSlopes[1]) * factor;
      record.coefficients(2, 2 * harmonic) = sums[3] * factor;
      continue;
    }
    for (int j = 1; j <= d; ++j) {
      std::size_t jj = static_cast<std::size_t>(j - 1);
      double cosSum = 0.0, sinSum = 0.0;
      weightedSums(count, w.weights.data() + jj * n, w.cosines.data(), w.sines.data(), cosSum,
                   sinSum);
      record.coefficients(j, 2 * harmonic - 1) = (cosSum - w.firstSlopes[jj]) * factor;
      record.coefficients(j, 2 * harmonic) = sinSum * factor;
    }
    nextHarmonic(count, w.cosines.data(), w.sines.data(), w.baseCos.data(), w.baseSin.data());
  }
  return OutlineStatus::kOk;
}

bool standardizeRecord(EfaRecord& record, const EfaSettings& settings, double outlineLength,
                       EfaFrame& frame) {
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
  // A genuine outline's first harmonic is of the order of its length over 2 pi; one a billion
  // times smaller is rounding left over from a harmonic that is really 0.
  constexpr double kNegligible = 1e-9;
  if (!(size > kNegligible * outlineLength) || !std::isfinite(size)) return false;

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
                                     bool atOrigin, std::vector<double> storage)
    : record_(record), table_(table), points_(std::move(storage)) {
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
  if (d == 2) {
    // Both coordinates of a point in one pass: the pairs vectorize, and the arithmetic of
    // each value is that of the general loop below.
    const double ax = record_.coefficients(1, 2 * n - 1), bx = record_.coefficients(1, 2 * n);
    const double ay = record_.coefficients(2, 2 * n - 1), by = record_.coefficients(2, 2 * n);
    double* __restrict xy = points_.data();
    for (std::size_t i = 0; i < std::size_t(table_.points); ++i) {
      xy[2 * i] += ax * c[i] + bx * s[i];
      xy[2 * i + 1] += ay * c[i] + by * s[i];
    }
    return;
  }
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
