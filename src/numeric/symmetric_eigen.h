#pragma once

#include <vector>

namespace talvex {

// Eigenvalues and eigenvectors of the symmetric n x n matrix `a` (row-major; only the lower
// triangle is read): Householder reduction to tridiagonal form, then the implicit QL method.
// On success `a` holds the unit eigenvectors as rows (row j belongs to values[j]) and `values`
// the eigenvalues in descending order. False when an eigenvalue has not converged within 30
// iterations; `a` and `values` are then of no use.
bool symmetricEigen(std::vector<double>& a, int n, std::vector<double>& values);

}  // namespace talvex
