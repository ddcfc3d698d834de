#pragma once

#include <vector>

namespace talvex {

// The pieces of sliding semilandmarks by thin-plate-spline bending energy. Configurations are
// p points of d coordinates, row by row.

// Solves a x = b for `columns` right-hand sides (a is n x n, b n x columns, both row by row,
// overwritten; x replaces b) by Gaussian elimination with partial pivoting. False when a pivot
// vanishes against the matrix's scale (a singular system); b is then unusable.
bool solveLinearSystem(std::vector<double>& a, std::vector<double>& b, int n, int columns);

// Solves a x = b for a symmetric positive definite a (n x n, row by row; only its lower
// triangle is read, and overwritten by the Cholesky factor) and one right-hand side b
// (overwritten by x). False when a is not positive definite.
bool solveCholesky(std::vector<double>& a, std::vector<double>& b, int n);

// The bending-energy matrix of a reference configuration: the p x p upper-left block of the
// inverse of the thin-plate-spline matrix [K 1 X; 1' 0 0; X' 0 0], with the kernel
// U(r) = r^2 log r^2 in two dimensions and U(r) = -r in three or more. For any configuration
// Y of the same points, the bending energy of the spline from the reference onto Y is the sum
// over the coordinates of y' E y (up to a positive factor that no minimum depends on); E
// annihilates every affine function of the reference points. False when the points leave the
// spline undetermined (coincident points, all on one line or plane).
bool bendingEnergyMatrix(const double* reference, int p, int d, std::vector<double>& energy);

// The displacement t_j along the unit tangent u_j of each sliding point s_j that minimizes the
// bending energy sum_c (y_c + t u_c)' E (y_c + t u_c) of the configuration y moved so: the
// m x m system A t = -b with A_jl = E(s_j, s_l) u_j.u_l and b_j = sum_c u_jc (E y_c)(s_j).
// `tangents` holds m rows of d values; d is 1, 2 or 3. False when the system is singular.
bool bendingEnergySlide(const std::vector<double>& energy, int p, int d, const double* y,
                        const std::vector<int>& sliders, const double* tangents,
                        std::vector<double>& t);

}  // namespace talvex
