#pragma once

#include <optional>
#include <string_view>
#include <vector>

namespace talvex {

class DataObject;
class DataSet;
class UiHooks;

// The name of the variable csize gives every object.
inline constexpr std::string_view kCentroidSizeName = "CSize";

// The centroid size of the object's present primary landmarks, as its coordinates stand: the
// square root of the summed squared distances of those landmarks from their centroid. Empty
// with fewer than two present landmarks.
std::optional<double> objectCentroidSize(const DataObject& object);

// Gives every object the DBL variable CSize, refreshed in place where the object has it and
// added after its other variables where not: its centroid size in the units of its file, that
// is divided by its sizeFactor and by `factors[k]`, the factor by which live analysis results
// have scaled object k+1 (empty when none have). An object with fewer than two present
// landmarks gets a missing value; MISSING objects hold no variables and are passed over.
// Refused, with nothing changed, when an object's CSize is not DBL, or when a missing value is
// needed and the data set has none to write it with. The reply says what was done.
bool addCentroidSizes(UiHooks& ui, DataSet& dataSet, const std::vector<double>& factors);

}  // namespace talvex
