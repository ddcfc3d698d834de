/*
 * Works out each object's centroid size and stores it in the object's CSize variable.
 * addCentroidSizes makes two passes over the objects. The first pass computes every size and
 * refuses, before anything changes, when an existing CSize is not DBL or when a scaling factor
 * cannot be undone. Only after that pass is the missing-value text chosen and the second pass
 * writes the values. Each size from objectCentroidSize is divided by the object's sizeFactor times
 * the caller's factor for that object.
 */
#include "data/centroid_size.h"

#include <cmath>
#include <string>

#include "data/data_set.h"
#include "data/subsets.h"
#include "data/user_variables.h"
#include "ui/ui_hooks.h"

namespace talvex {

std::optional<double> objectCentroidSize(const DataObject& object) {
  const auto d = static_cast<std::size_t>(std::max(object.points.dimension, 0));
  std::vector<double> centroid(d, 0.0);
  long present = 0;
  // A point counts only when it is not missing and holds exactly d coordinates; both loops apply
  // the same test, so the centroid and the sum use the same points.
  auto isPresent = [&](const Point& p) { return !p.missing && p.coords.size() == d && d > 0; };
  for (const Point& p : object.points.items) {
    if (!isPresent(p)) continue;
    for (std::size_t j = 0; j < d; ++j) centroid[j] += p.coords[j];
    ++present;
  }
  // Fewer than two counted points give no size, which the caller stores as a missing value.
  if (present < 2) return std::nullopt;
  for (double& c : centroid) c /= static_cast<double>(present);
  // Squares of the deviations from the centroid, not of the coordinates: no cancellation for
  // specimens digitized far from the origin.
  double sum = 0.0;
  for (const Point& p : object.points.items) {
    if (!isPresent(p)) continue;
    for (std::size_t j = 0; j < d; ++j) {
      double deviation = p.coords[j] - centroid[j];
      sum += deviation * deviation;
    }
  }
  // Example: points (0,0) and (3,4) have centroid (1.5,2), each contributes 2.25 + 4 = 6.25, the
  // sum is 12.5 and the size is about 3.54.
  return std::sqrt(sum);
}

bool addCentroidSizes(UiHooks& ui, DataSet& dataSet, const std::vector<double>& factors) {
  const int count = dataSet.objectCount();
  std::vector<std::optional<double>> sizes(static_cast<std::size_t>(count));
  std::vector<int> withoutSize;
  std::vector<int> missingObjects;
  bool rescaled = false;
  for (int k = 1; k <= count; ++k) {
    const DataObject& object = *dataSet.objectAt(k);
    if (object.missing) {
      missingObjects.push_back(k);
      continue;
    }
    if (const UserVariable* old = findVariable(object, kCentroidSizeName);
        old != nullptr && old->type != UserVariableType::kDbl) {
      ui.showError(objectName(k, object) + " has a " + std::string(typeName(old->type)) +
                   " variable " + std::string(kCentroidSizeName) +
                   ": csize refreshes only a DBL one. Nothing was changed.");
      return false;
    }
    std::optional<double> size = objectCentroidSize(object);
    if (!size) {
      withoutSize.push_back(k);
      continue;
    }
    double factor = object.sizeFactor;
    // A factors vector shorter than the object count leaves later objects divided by their
    // sizeFactor alone.
    if (static_cast<std::size_t>(k - 1) < factors.size()) {
      factor *= factors[static_cast<std::size_t>(k - 1)];
    }
    // NaN fails factor > 0.0, so zero, negative, NaN and infinite products are all refused.
    // Example: sizeFactor 0.5 times factor 2 gives 1, so a size of 10 stays 10 and rescaled stays
    // false.
    if (!(factor > 0.0) || !std::isfinite(factor)) {
      ui.showError(objectName(k, object) +
                   " has been scaled by a factor that cannot be undone; nothing was changed.");
      return false;
    }
    rescaled = rescaled || factor != 1.0;
    sizes[static_cast<std::size_t>(k - 1)] = *size / factor;
  }
  // A missing size must be savable: without a missing-data string the native file could not
  // hold it. Table imports choose NA in the same case.
  const bool missingTextChosen = !withoutSize.empty() && !dataSet.missingText;
  if (missingTextChosen) dataSet.setMissingValue("NA");

  int added = 0;
  for (int k = 1; k <= count; ++k) {
    DataObject& object = *dataSet.objectAt(k);
    if (object.missing) continue;
    const std::optional<double>& size = sizes[static_cast<std::size_t>(k - 1)];
    // The first pass showed that an existing CSize is DBL, so it is overwritten where it stands
    // and keeps its place among the object's variables.
    if (UserVariable* old = findVariable(object, kCentroidSizeName)) {
      old->missing = !size;
      old->dblValue = size.value_or(0.0);
      continue;
    }
    object.addDouble(ui, kCentroidSizeName, size.value_or(0.0), !size);
    ++added;
  }
  const int given = count - static_cast<int>(missingObjects.size());
  // Example: with 5 objects, 1 of them MISSING, 4 new variables give "added to 4 objects", none
  // new gives "refreshed on", and a mix gives "set on".
  std::string what = added == given ? "added to " : added == 0 ? "refreshed on " : "set on ";
  ui.showText(" " + std::string(kCentroidSizeName) + " " + what + std::to_string(given) +
              (given == 1 ? " object" : " objects") +
              ": the centroid size of the primary landmarks.");
  ui.showText(rescaled
                  ? " Sizes are in the units of the file, before the superimposition's scaling."
                  : " Sizes are in the units of the file.");
  if (!withoutSize.empty()) {
    ui.showText(" Missing where fewer than two landmarks are present: " +
                objectList(dataSet, withoutSize) + ".");
    if (missingTextChosen) {
      ui.showText(" Missing values are saved as NA (set missing NEW_VAL to change that).");
    }
  }
  if (!missingObjects.empty()) {
    ui.showText(" MISSING objects hold no variables: " + objectList(dataSet, missingObjects) + ".");
  }
  return true;
}

}  // namespace talvex
