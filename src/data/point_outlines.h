#pragma once

namespace talvex {

class DataSet;
class UiHooks;

// "curves from points": each object's primary points, in order, become a new primary curve
// after the curves it has (the points stay). Points without coordinates are left out of the
// curve; an object with fewer than 3 usable points gets none. Reports what was made; false,
// reported, when no object got a curve.
bool curvesFromPoints(UiHooks& ui, DataSet& dataSet);

}  // namespace talvex
