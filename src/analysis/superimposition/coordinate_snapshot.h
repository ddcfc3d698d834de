#pragma once

#include <vector>

namespace talvex {

class DataSet;

// Every value a similarity moves (points, secondary points, curves, image placements), so
// that a run that fails half-way can leave the data as they were. Taken and put back on the
// same objects, whose lists keep their sizes in between.
class CoordinateSnapshot {
 public:
  explicit CoordinateSnapshot(const DataSet& dataSet);
  void restore(DataSet& dataSet) const;

 private:
  std::vector<double> values_;
};

}  // namespace talvex
