/*
 * Keeps the data set's bookkeeping: appending objects, comments, plot links and the missing-value
 * token, and the consistency checks run before analyses. Appends that belong to the written file
 * also push a code onto fileOrder, so the writer can replay objects, file comments and
 * missing-value definitions in entry order; program comments and plot links push none. Each check
 * reports only the first inconsistency it meets through the UI hooks and returns false. Text
 * translation writes a code into every object's copy of one user variable.
 */
#include "data/data_set.h"

#include <algorithm>
#include <cstdio>

#include "core/context.h"
#include "core/results_guard.h"
#include "ui/text_services.h"
#include "ui/ui_hooks.h"

namespace talvex {

// Deletes with the standard deleter here, where DataSet's full definition is included.
void DataSetDeleter::operator()(DataSet* dataSet) const {
  std::default_delete<DataSet>()(dataSet);
}

// Adding to grouped data ungroups first, with the results-invalidation question; the new object
// takes the set's current dimension and is owned by objects.
DataObject* DataSet::addObject(Context& context, std::string_view label, bool missing) {
  if (grouped) ungroup(context, true);
  auto object = std::make_unique<DataObject>(dimension, missing);
  object->setLabel(label);
  objects.push_back(std::move(object));
  fileOrder.push_back(FileOrderCode::kObject);
  return objects.back().get();
}

void DataSet::addFileComment(std::string_view text) {
  fileComments.emplace_back(text);
  fileOrder.push_back(FileOrderCode::kFileComment);
}

void DataSet::addProgramComment(std::string_view text) {
  programComments.emplace_back(text);
}

// Stores the smaller number first, so addPlotLink(5, 2) keeps {2, 5}; duplicates are kept.
void DataSet::addPlotLink(int a, int b) {
  plotLinks.push_back(PlotLink{std::min(a, b), std::max(a, b)});
}

void DataSet::sortPlotLinks() {
  // Ascending by first, ties by second; duplicates stay.
  std::stable_sort(plotLinks.begin(), plotLinks.end(), [](const PlotLink& x, const PlotLink& y) {
    return x.first != y.first ? x.first < y.first : x.second < y.second;
  });
}

std::unique_ptr<DataSet> DataSet::clone() const {
  return std::make_unique<DataSet>(*this);
}

// The token is always kept as text; a number is kept too only when the token is non-empty and
// parses as a real, so isMissing can also match the same value written differently, such as -999
// and -999.0.
void DataSet::setMissingValue(std::string_view token) {
  missingText = std::string(token);
  double value = 0.0;
  if (parseReal(value, token) && !token.empty()) {
    missingValue = value;
  } else {
    missingValue.reset();
  }
  fileOrder.push_back(FileOrderCode::kMissingValue);
}

// With a numeric missing value, any token parsing to the same number matches; failing that, only
// exact equality with the stored text counts.
bool DataSet::isMissing(std::string_view token) const {
  if (!missingText) return false;
  if (missingValue) {
    double value = 0.0;
    if (!token.empty() && parseReal(value, token) && value == *missingValue) return true;
  }
  return token == *missingText;
}

void DataSet::addMeasurement(MeasurementType type, std::string_view label, int p1, int p2, int p3) {
  measurements.add(type, label, p1, p2, p3);
}

DataObject* DataSet::objectAt(int i) {
  if (i < 1 || i > objectCount()) return nullptr;
  return objects[static_cast<std::size_t>(i - 1)].get();
}

const DataObject* DataSet::objectAt(int i) const {
  if (i < 1 || i > objectCount()) return nullptr;
  return objects[static_cast<std::size_t>(i - 1)].get();
}

void DataSet::computeCurveStatistics() {
  for (auto& object : objects) object->computeCurveStatistics();
}

void DataSet::ungroup(Context& context, bool ask) {
  // The answer does not stop the ungrouping; the guard only clears results.
  if (ask) (void)confirmResultsInvalidation(context, true);
  grouped = false;
  groupingDescription = "Objects are ungrouped.";
  context.ui.showText(" Objects have been ungrouped.");
}

// d receives the set's dimension even on failure; the message starts with the object's text naming
// the list that differs.
bool DataSet::checkDimensions(UiHooks& ui, int& d) const {
  d = dimension;
  for (int k = 1; k <= objectCount(); ++k) {
    std::string message;
    if (!objectAt(k)->checkDimension(dimension, message)) {
      ui.showError(message + " of object " + std::to_string(k) + ".");
      return false;
    }
  }
  return true;
}

namespace {

// The first object's count is the reference; the first object whose count differs is named by its
// 1-based number.
template <typename CountOf>
bool checkCommonCount(UiHooks& ui, const DataSet& set, int& n, CountOf countOf,
                      std::string_view message) {
  if (set.objects.empty()) {
    ui.showError("No objects.");
    return false;
  }
  n = countOf(*set.objects.front());
  for (int k = 1; k <= set.objectCount(); ++k) {
    if (countOf(*set.objectAt(k)) != n) {
      ui.showError(std::string(message) + " " + std::to_string(k) + ".");
      return false;
    }
  }
  return true;
}

}  // namespace

bool DataSet::checkPoints(UiHooks& ui, int& n) const {
  return checkCommonCount(
      ui, *this, n, [](const DataObject& o) { return o.points.count(); },
      "Inconsistency in number of points found in object");
}

bool DataSet::checkSecondaryPoints(UiHooks& ui, int& n) const {
  return checkCommonCount(
      ui, *this, n, [](const DataObject& o) { return o.secondaryPoints.count(); },
      "Inconsistency in number of secondary points found in object");
}

// n is the sum of both common counts: 10 landmarks and 4 secondary points give 14.
bool DataSet::checkAllPoints(UiHooks& ui, int& n) const {
  int primary = -1;
  int secondary = -1;
  if (!checkPoints(ui, primary) || !checkSecondaryPoints(ui, secondary)) return false;
  n = primary + secondary;
  return true;
}

bool DataSet::checkUserVariables(UiHooks& ui, int& n) const {
  if (!checkCommonCount(
          ui, *this, n,
          [](const DataObject& o) { return static_cast<int>(o.userVariables.size()); },
          "Inconsistency in number of user variables found in object")) {
    return false;
  }
  // The j-th variable of every object must have the type the first object gives it.
  for (int j = 1; j <= n; ++j) {
    auto index = static_cast<std::size_t>(j - 1);
    UserVariableType type = objects.front()->userVariables[index].type;
    for (int k = 1; k <= objectCount(); ++k) {
      if (objectAt(k)->userVariables[index].type != type) {
        ui.showError("Type incosistency detected in object " + std::to_string(k) +
                     " user variable " + std::to_string(j) + ".");
        return false;
      }
    }
  }
  return true;
}

// Every object is checked before any code changes, so a refusal leaves existing codes as they
// were.
bool DataSet::translateTextVariable(UiHooks& ui, int k, bool caseSensitive) {
  auto index = static_cast<std::size_t>(k - 1);
  for (auto& object : objects) {
    if (k < 1 || index >= object->userVariables.size()) {
      ui.showError("No user variable " + std::to_string(k) + " to translate.");
      return false;
    }
    UserVariableType type = object->userVariables[index].type;
    if (type == UserVariableType::kInt || type == UserVariableType::kDbl) {
      ui.showError("User variable " + std::to_string(k) + " is not a text variable.");
      return false;
    }
  }
  // A missing value compares as empty text, so missing values share one code with any empty TEXT
  // value.
  auto comparisonText = [&](const UserVariable& v) {
    std::string text;
    if (!v.missing) text = v.type == UserVariableType::kText ? v.text : std::string(1, v.charValue);
    if (!caseSensitive) toLowerCase(text);
    return text;
  };
  // Zero marks a value not yet coded, so codes start at 1. Each uncoded value takes the next code
  // and passes it to every later value with the same comparison text: case-insensitive a, B, b, a
  // give 1, 2, 2, 1.
  for (auto& object : objects) object->userVariables[index].code = 0;
  std::int32_t next = 0;
  for (std::size_t i = 0; i < objects.size(); ++i) {
    UserVariable& first = objects[i]->userVariables[index];
    if (first.code != 0) continue;
    ++next;
    std::string text = comparisonText(first);
    for (std::size_t j = i; j < objects.size(); ++j) {
      UserVariable& v = objects[j]->userVariables[index];
      if (comparisonText(v) == text) v.code = next;
    }
  }
  return true;
}

std::string summaryLine(const DataSet* dataSet) {
  if (dataSet == nullptr) return "No data!";
  char text[64];
  std::snprintf(text, sizeof text, "%d %d-dimensional", dataSet->objectCount(), dataSet->dimension);
  std::string line = text;
  line += dataSet->objectCount() == 1 ? " object loaded from " : " objects loaded from ";
  line += dataSet->multipleFiles ? "multiple files." : dataSet->fileName + ".";
  return line;
}

}  // namespace talvex
