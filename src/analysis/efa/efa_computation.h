#pragma once

#include <utility>
#include <vector>

#include "numeric/matrix.h"

namespace talvex {

struct Curve;
struct EfaSettings;

// The series of one outline: the constant term per coordinate (1 x dimension) and, in row j,
// the cosine and sine coefficients of harmonic n in columns 2n-1 and 2n.
struct EfaRecord {
  Matrix constantTerms;
  Matrix coefficients;

  int dimension() const { return coefficients.rows(); }
  int harmonics() const { return coefficients.cols() / 2; }
  // Zero-filled for the given dimension and number of harmonics; false without memory.
  bool make(int dimension, int harmonics);
};

// The constants of the coefficient computation and of the reconstruction, kept as the
// program has always used them so that results match earlier runs.
inline constexpr double kEfaPi = 3.14159265;
inline constexpr double kEfaPiSquared = 9.869604378534024;
inline constexpr double kEfaFullTurn = 6.2831853;

// Scratch arrays of the coefficient computation, reused from one outline to the next.
struct EfaWorkspace {
  std::vector<double> slopes;    // dx/dt per segment, coordinate after coordinate
  std::vector<double> weights;   // the slopes regrouped for the harmonic sums
  std::vector<double> ends;      // t at the end of each segment
  std::vector<double> segments;  // plane outlines: dx, dy, length and slopes of each segment
  std::vector<double> baseCos, baseSin, cosines, sines;
  std::vector<double> sums, run, delta, firstSlopes;  // one value per coordinate
  double length = 0.0;                                // the last outline's length
};

enum class OutlineStatus { kOk, kNoPoints, kZeroLength, kTooLarge };

// The coefficients of a closed outline, chord-length parameterised; the record's size gives
// the dimension and the number of harmonics. Zero-length segments are left out.
OutlineStatus computeOutlineCoefficients(const Curve& outline, EfaRecord& record,
                                         EfaWorkspace& workspace);

// How a standardized outline relates to the original one: the harmonic part was rotated by
// [cos psi, sin psi; -sin psi, cos psi] and divided by size.
struct EfaFrame {
  double psi = 0.0;
  double size = 1.0;
};

// Standardizes a 2-dimensional record by its first harmonic as the settings ask. False, with
// the record unchanged, when size standardization meets a first harmonic that vanishes beside
// the outline's length (an outline traced twice, say): dividing by it would give noise.
bool standardizeRecord(EfaRecord& record, const EfaSettings& settings, double outlineLength,
                       EfaFrame& frame);

// cos(n s) and sin(n s) for n = 1 .. harmonics at the points s = i * full turn / count, shared
// by every reconstruction of a run. Row n-1 holds harmonic n.
struct EfaAngleTable {
  int harmonics = 0;
  int points = 0;
  std::vector<double> cosines;
  std::vector<double> sines;
  void make(int harmonicCount, int pointCount);
  const double* cosRow(int n) const { return cosines.data() + (n - 1) * std::size_t(points); }
  const double* sinRow(int n) const { return sines.data() + (n - 1) * std::size_t(points); }
};

// The reconstructed points of a record, `points` x dimension values point after point, from
// the constant terms (or the origin) and harmonics 1 .. n as added so far.
class EfaReconstruction {
 public:
  // The points are kept in `storage`, whose memory is reused when it has room enough.
  EfaReconstruction(const EfaRecord& record, const EfaAngleTable& table, bool atOrigin,
                    std::vector<double> storage = {});
  // Adds harmonic n (harmonics are added in order, from 1).
  void addHarmonic(int n);
  const std::vector<double>& points() const { return points_; }
  // Hands the points over; the reconstruction is spent afterwards.
  std::vector<double> takePoints() { return std::move(points_); }

 private:
  const EfaRecord& record_;
  const EfaAngleTable& table_;
  std::vector<double> points_;
};

// An outline rebuilt from its coefficients, and its error after each harmonic when measured.
struct RebuiltOutline {
  std::vector<double> points;
  std::vector<double> errors;
};

// The sum over the outline points of the squared distance to the nearest reconstructed point.
double nearestPointError(const std::vector<double>& outline, const std::vector<double>& points,
                         int dimension);

}  // namespace talvex
