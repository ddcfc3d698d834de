#pragma once

namespace talvex {

// The loaded data: objects with their points, curves and records, and the file-level records.
class DataSet {
 public:
  DataSet() = default;
  DataSet(const DataSet&) = delete;
  DataSet& operator=(const DataSet&) = delete;
};

}  // namespace talvex
