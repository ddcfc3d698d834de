#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/data_object.h"
#include "data/measurements.h"
#include "data/owned_list.h"

namespace talvex {

struct Context;
class UiHooks;

// What each entry of the data set's file order stands for.
enum class FileOrderCode : std::uint8_t { kFileComment = 0, kObject = 7, kMissingValue = 8 };

// A pair of point numbers joined by a line in plots; first <= second.
struct PlotLink {
  std::int32_t first = 0;
  std::int32_t second = 0;
};

// The loaded data: objects with their records, and what belongs to the file as a whole.
class DataSet {
 public:
  static constexpr int kMaxGroupSpecs = 20;

  DataSet() = default;
  // Copies are deep: a copy owns copies of every object and record.
  DataSet(const DataSet&) = default;
  DataSet& operator=(const DataSet&) = default;
  DataSet(DataSet&&) = default;
  DataSet& operator=(DataSet&&) = default;

  // Grouping (the group, label and ungroup commands).
  std::array<std::string, kMaxGroupSpecs> groupSpec;
  bool grouped = false;
  int groupCount = 1;
  std::string groupingDescription = "Objects are ungrouped.";
  std::vector<std::string> groupLabels;
  int groupSpecCount = 0;
  // The user variable of the last `group by`; empty when the groups were made by size. A saved
  // file regroups by it, so that groups beyond what a group command line holds survive.
  std::string groupVariable;

  std::string fileName;
  bool nativeSource = false;
  bool multipleFiles = false;
  int dimension = 2;
  // In file order.
  OwnedList<DataObject> objects;
  std::optional<std::string> missingText;
  std::optional<double> missingValue;
  bool imageErrorsSilenced = false;
  // The points of the primary curves follow the landmarks in every analysis, as semilandmarks
  // (the superimposition's semilandmarks setting keeps it; see data/landmark_matrix.h).
  bool curvesAsSemilandmarks = false;
  std::vector<std::string> fileComments;
  std::vector<std::string> programComments;
  std::vector<PlotLink> plotLinks;
  MeasurementList measurements;
  std::vector<FileOrderCode> fileOrder;

  int objectCount() const { return static_cast<int>(objects.size()); }

  // A deep copy: objects and records are copied.
  std::unique_ptr<DataSet> clone() const;
  void setDimension(int d) { dimension = d; }

  // Appends an object of the data set's dimension (ungrouping grouped data first) and
  // returns it; null when refused.
  DataObject* addObject(Context& context, std::string_view label, bool missing);
  void addFileComment(std::string_view text);
  void addProgramComment(std::string_view text);
  void addPlotLink(int a, int b);
  void sortPlotLinks();
  void setMissingValue(std::string_view token);
  // True when a missing value is defined and the token equals it as a number or as text.
  bool isMissing(std::string_view token) const;
  void addMeasurement(MeasurementType type, std::string_view label, int p1, int p2, int p3);

  // 1-based; null outside 1..objectCount.
  DataObject* objectAt(int i);
  const DataObject* objectAt(int i) const;

  void computeCurveStatistics();

  // Leaves the grouping (labels and group numbers stay for a later regrouping).
  void ungroup(Context& context, bool ask);

  // The consistency checks run before analyses and exports; each reports the first
  // inconsistency.
  bool checkDimensions(UiHooks& ui, int& d) const;
  bool checkPoints(UiHooks& ui, int& n) const;
  bool checkSecondaryPoints(UiHooks& ui, int& n) const;
  bool checkAllPoints(UiHooks& ui, int& n) const;
  bool checkUserVariables(UiHooks& ui, int& n) const;

  // Numbers the values of the k-th (1-based) CHAR or TEXT user variable in order of first
  // appearance; false for INT and DBL variables.
  bool translateTextVariable(UiHooks& ui, int k, bool caseSensitive);
};

// "12 2-dimensional objects loaded from wings.txt.", or "No data!" without a data set.
std::string summaryLine(const DataSet* dataSet);

}  // namespace talvex
