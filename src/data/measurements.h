#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace talvex {

class DataObject;

enum class MeasurementType : std::uint8_t {
  kDist = 0,
  kAngle = 1,
  kTriarea = 2,
  kArea = 3,
  kPerimeter = 4,
  kArclength = 5,
};

// A named definition; its value is computed per object. Parameters the type does not use
// are 0.
struct Measurement {
  std::string label;
  MeasurementType type = MeasurementType::kDist;
  std::int32_t p1 = 0;
  std::int32_t p2 = 0;
  std::int32_t p3 = 0;
};

// Labels of definitions are read from files that allow at most this many characters.
inline constexpr std::size_t kMaxMeasurementLabel = 255;

// The definitions of a data set, in the order added, with counts per type.
class MeasurementList {
 public:
  void add(MeasurementType type, std::string_view label, int p1, int p2, int p3);
  const std::vector<Measurement>& items() const { return items_; }
  bool empty() const { return items_.empty(); }
  int total() const { return static_cast<int>(items_.size()); }
  int count(MeasurementType type) const { return counts_[static_cast<std::size_t>(type)]; }

 private:
  std::vector<Measurement> items_;
  std::array<int, 6> counts_{};
};

// "DIST      1   12      d1": the line of the measurement listing.
std::string listingForm(const Measurement& m);
// "DISTANCE  \"d1\" 1   12       ": the line the native writer saves.
std::string savedForm(const Measurement& m);
// The heading of a definition in the object listing ("  Dist%d: %d-%d ", ...), filled with the
// running number within its type and its point or curve numbers.
std::string objectHeading(const Measurement& m, int numberInType);

// The six computations. Each returns true unless the value cannot be formed; `missing` is set
// when a point or curve is absent, out of range or missing (then `value` is not meaningful).
bool pointDistance(const DataObject& object, double& value, bool& missing, int p1, int p2);
bool pointAngle(const DataObject& object, double& value, bool& missing, int p1, int p2, int p3,
                bool degrees);
bool triangleArea(const DataObject& object, double& value, bool& missing, int p1, int p2, int p3);
bool curveArea(const DataObject& object, double& value, bool& missing, int n);
bool curvePerimeter(const DataObject& object, double& value, bool& missing, int n);
bool curveArcLength(const DataObject& object, double& value, bool& missing, int n);

// The computation of the definition's type on the object.
bool evaluateMeasurement(const DataObject& object, const Measurement& m, bool degrees,
                         double& value, bool& missing);

}  // namespace talvex
