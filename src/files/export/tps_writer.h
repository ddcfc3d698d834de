#pragma once

#include <string>

namespace talvex {

struct Context;
class DataSet;

// Two-dimensional objects as a TPS landmark file: one block of keyword lines per object, the
// coordinates in the units of the object's first image (its scale written back beside them).
// An existing file may be replaced, never appended to.
bool writeTps(Context& context, const std::string& path, const DataSet& set);

}  // namespace talvex
