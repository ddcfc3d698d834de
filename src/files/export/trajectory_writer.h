#pragma once

#include <string>

namespace talvex {

struct Context;
class DataSet;

// Every object becomes one point of a trajectory curve (its points flattened into one tuple),
// written as a native data file: one curve for all objects, or one per group.
bool writeTrajectory(Context& context, const std::string& path, const DataSet& set);

// Every point of every object's first curve becomes an object of nPts points of nDim
// coordinates, written as a native data file whose embedded commands group the new objects
// by the trajectory they came from.
bool writeShapes(Context& context, const std::string& path, const DataSet& set, int nDim, int nPts);

}  // namespace talvex
