#pragma once

#include <vector>

namespace talvex {

class DataSet;
struct Curve;
class UiHooks;

// A curve is closed when its last point repeats its first exactly (outlines are stored so).
bool isClosedCurve(const Curve& curve);

// The points of a curve at `count` equal steps of arc length, row by row. An open curve keeps
// its first and last points; a closed one gets `count` points around it, the first repeated at
// the end so that it stays closed. Empty when the curve has fewer than two points or no length.
std::vector<double> resampledCurve(const Curve& curve, int count);

// "curves resample N [CURVE]" in two steps, so that the results guard can ask in between:
// the check finds (and reports) the first reason to refuse: N below kFewestResampledPoints, no
// primary curve at all, an object without curve CURVE, a curve marked missing, of fewer than two
// points or of no length. `curve` is 1-based, 0 for every primary curve.
bool checkCurveResampling(UiHooks& ui, const DataSet& dataSet, int count, int curve);
// Every chosen curve of every object becomes `count` points equally spaced along its arc
// length; reports what was done. Call it only after the check passed.
void resampleCurves(UiHooks& ui, DataSet& dataSet, int count, int curve);

// The fewest points a resampled curve may have.
inline constexpr int kFewestResampledPoints = 3;

}  // namespace talvex
