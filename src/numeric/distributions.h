#pragma once

namespace talvex {

// The regularized incomplete beta function I_x(a, b) for a, b > 0 and 0 <= x <= 1; NaN
// outside that domain.
double incompleteBetaRatio(double x, double a, double b);

// P(F > f) for an F distribution with d1 and d2 degrees of freedom (both positive); 1 for
// f <= 0, NaN when an argument is not a number or a degree of freedom is not positive.
double fUpperTail(double f, double d1, double d2);

}  // namespace talvex
