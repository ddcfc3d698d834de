#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace talvex {

class DataSet;
class Matrix;
class UiHooks;

// What each entry of an object's data order stands for; the writer replays it.
enum class DataOrderCode : std::uint8_t {
  kComment = 0,
  kUserVariable = 1,
  kPoint = 2,
  kSecondaryPoint = 3,
  kCurve = 4,
  kSecondaryCurve = 5,
  kImage = 6,
};

enum class UserVariableType : std::uint8_t { kChar = 0, kText = 1, kInt = 2, kDbl = 3 };

enum class ImageKind : std::uint8_t { kBmp = 0, kTiff = 1, kUnsupported = 2 };

// A point's coordinate values. Up to kInlineCount of them live inside the object, so the
// usual two- and three-dimensional landmarks need no allocation of their own (a large file
// holds millions of them); more values go to one heap block. Reads like a vector of doubles.
class Coordinates {
 public:
  using value_type = double;
  using iterator = double*;
  using const_iterator = const double*;
  static constexpr std::size_t kInlineCount = 3;

  Coordinates() noexcept {}
  Coordinates(const Coordinates& other) { assign(other.begin(), other.end()); }
  Coordinates(Coordinates&& other) noexcept { takeFrom(other); }
  Coordinates& operator=(const Coordinates& other) {
    if (this != &other) assign(other.begin(), other.end());
    return *this;
  }
  Coordinates& operator=(Coordinates&& other) noexcept {
    if (this != &other) {
      clear();
      takeFrom(other);
    }
    return *this;
  }
  ~Coordinates() { clear(); }

  void assign(const double* first, const double* last);
  // Empties the values and returns any heap block at once.
  void clear() noexcept;
  void shrink_to_fit() noexcept {}  // clear already gives the memory back

  bool empty() const noexcept { return size_ == 0; }
  std::size_t size() const noexcept { return size_; }
  double* data() noexcept { return onHeap() ? heap_.get() : inline_.data(); }
  const double* data() const noexcept { return onHeap() ? heap_.get() : inline_.data(); }
  double* begin() noexcept { return data(); }
  double* end() noexcept { return data() + size_; }
  const double* begin() const noexcept { return data(); }
  const double* end() const noexcept { return data() + size_; }
  double& operator[](std::size_t i) noexcept { return data()[i]; }
  double operator[](std::size_t i) const noexcept { return data()[i]; }

  operator std::vector<double>() const { return std::vector<double>(begin(), end()); }
  friend bool operator==(const Coordinates& a, const Coordinates& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end());
  }
  friend bool operator==(const Coordinates& a, const std::vector<double>& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end());
  }

 private:
  bool onHeap() const noexcept { return size_ > kInlineCount; }
  void takeFrom(Coordinates& other) noexcept;

  union {
    std::array<double, kInlineCount> inline_{};
    std::unique_ptr<double[]> heap_;  // the active member while size_ > kInlineCount
  };
  std::size_t size_ = 0;
};

// One landmark. Coordinates are empty when the point is missing or none were given.
struct Point {
  std::string label;
  bool missing = false;
  Coordinates coords;
};

// Primary and secondary points are two lists of an object. An empty list is the same as no
// list: editing removes a list that it empties.
struct PointList {
  int dimension = 2;
  std::vector<Point> items;
  int count() const { return static_cast<int>(items.size()); }
};

// One outline: `dimension` coordinates per point, the points stored one after the other.
struct Curve {
  std::string label;
  int dimension = 2;
  bool missing = false;
  std::vector<double> coords;
  // Coordinate-wise statistics; empty until computed.
  std::vector<double> minimum;
  std::vector<double> maximum;
  std::vector<double> mean;

  long pointCount() const {
    return dimension > 0 ? static_cast<long>(coords.size() / static_cast<std::size_t>(dimension))
                         : 0;
  }
  // The k-th point (0-based) as `dimension` contiguous values.
  const double* point(long k) const { return coords.data() + k * dimension; }
  double* point(long k) { return coords.data() + k * dimension; }
  void computeStatistics();
};

struct CurveList {
  int dimension = 2;
  std::vector<Curve> items;
  int count() const { return static_cast<int>(items.size()); }
};

struct ImageRecord {
  std::string label;
  std::string fileName;  // empty when the image is missing
  ImageKind kind = ImageKind::kBmp;
  int width = 0;
  int height = 0;
  bool missing = false;
  double scale = 1.0;
  double theta = 0.0;
  double xOff = 0.0;
  double yOff = 0.0;
};

struct UserVariable {
  std::string label;
  UserVariableType type = UserVariableType::kInt;
  bool missing = false;
  char charValue = '\0';
  std::string text;
  std::int32_t intValue = 0;
  double dblValue = 0.0;
  // Translation code of a CHAR or TEXT value (see DataSet::translateTextVariable).
  std::int32_t code = 0;
};

// The i-th text (0-based) when it is shorter than capacity; empty when it does not fit. False
// only when there is no i-th entry.
bool textAt(const std::vector<std::string>& list, std::size_t i, std::size_t capacity,
            std::string& text);

// Parameters of an image as addImage takes them.
struct ImageSpec {
  std::string_view label;
  std::string_view fileName;
  bool missing = false;
  ImageKind kind = ImageKind::kBmp;
  double scale = 1.0;
  double xOff = 0.0;
  double yOff = 0.0;
  double theta = 0.0;
};

// One specimen. Every add refuses an object marked MISSING and appends its code to
// `dataOrder`, so the writer can replay the order in which the items were entered.
class DataObject {
 public:
  DataObject(int dimension, bool missing);

  int group = 1;
  int dimension = 2;
  bool missing = false;
  std::string label;
  std::vector<std::string> comments;
  std::vector<UserVariable> userVariables;
  PointList points;
  PointList secondaryPoints;
  CurveList secondaryCurves;
  CurveList curves;
  std::vector<ImageRecord> images;
  std::vector<DataOrderCode> dataOrder;
  // The factor by which analyses whose results have since been cleared scaled this object in
  // place (a superimposition does): 1 while the coordinates are as read. Centroid size divides
  // by it to give the size in the units of the file.
  double sizeFactor = 1.0;

  void setLabel(std::string_view text) { label = std::string(text); }

  bool addComment(UiHooks& ui, std::string_view text);
  // A CHAR (value holds one character) or an INT.
  bool addIntOrChar(UiHooks& ui, std::string_view label, std::int32_t value, bool isChar,
                    bool missing);
  bool addText(UiHooks& ui, std::string_view label, std::string_view text, bool missing);
  bool addDouble(UiHooks& ui, std::string_view label, double value, bool missing);
  // coords holds `dimension` values or is null; a missing point keeps none.
  bool addPoint(UiHooks& ui, std::string_view label, const double* coords, bool missing);
  bool addSecondaryPoint(UiHooks& ui, std::string_view label, const double* coords, bool missing);
  bool addCurve(UiHooks& ui, std::string_view label, bool missing);
  bool addCurvePoint(UiHooks& ui, const double* coords);
  bool addSecondaryCurve(UiHooks& ui, std::string_view label, bool missing);
  bool addSecondaryCurvePoint(UiHooks& ui, const double* coords);
  // Reads the image header for width and height unless the image is missing or unsupported;
  // false when the user chose to abort at an unreadable image.
  bool addImage(UiHooks& ui, const ImageSpec& image, bool& imageErrorsSilenced);

  // 1-based lookups; null when there is no such item.
  const Point* pointAt(int i) const;
  Point* pointAt(int i);
  const Curve* curveAt(int i) const;

  // Empty when every list has the dimension d, else the name of the first list that differs.
  bool checkDimension(int d, std::string& message) const;

  // Geometric transforms of every point and curve point (see the .cpp for what images do).
  bool transform(UiHooks& ui, const Matrix* m);
  bool translate(UiHooks& ui, const Matrix& t);
  void scale(double s);
  bool reflect(UiHooks& ui, int axis);

  // Appends copies of the source's points, secondary points, curves, secondary curves and
  // images (not its label, comments or user variables).
  bool copyDataFrom(UiHooks& ui, const DataObject& source);
  bool copyPointsFrom(UiHooks& ui, const DataObject& source);

  void computeCurveStatistics();

 private:
  bool refuseIfMissing(UiHooks& ui) const;
  bool addPointTo(UiHooks& ui, PointList& list, DataOrderCode code, std::string_view label,
                  const double* coords, bool missing);
  bool addCurveTo(UiHooks& ui, CurveList& list, DataOrderCode code, std::string_view label,
                  bool missing);
};

// "Object N", and the label in parentheses when there is one: how messages name an object.
std::string objectName(int number, const DataObject& object);

}  // namespace talvex
