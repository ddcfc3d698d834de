/*
 * Copies every point and curve coordinate and image placement of a data set into one flat vector,
 * then writes them back in the same visiting order. Restore pairs values with slots by position
 * only, so the lists must keep their sizes in between.
 */
#include "analysis/superimposition/coordinate_snapshot.h"

#include "data/data_set.h"

namespace talvex {
namespace {

// Visits every movable value of the data set in one fixed order.
template <typename Object, typename Visit>
void forEachValue(Object& object, Visit visit) {
  for (auto* list : {&object.points, &object.secondaryPoints}) {
    for (auto& p : list->items) {
      for (auto& v : p.coords) visit(v);
    }
  }
  for (auto* list : {&object.curves, &object.secondaryCurves}) {
    for (auto& c : list->items) {
      for (auto& v : c.coords) visit(v);
    }
  }
  for (auto& image : object.images) {
    visit(image.xOff);
    visit(image.yOff);
    visit(image.scale);
  }
}

}  // namespace

CoordinateSnapshot::CoordinateSnapshot(const DataSet& dataSet) {
  for (const auto& object : dataSet.objects) {
    forEachValue(*object, [this](double v) { values_.push_back(v); });
  }
}

void CoordinateSnapshot::restore(DataSet& dataSet) const {
  std::size_t at = 0;
  for (auto& object : dataSet.objects) {
    forEachValue(*object, [&](double& v) {
      // Slots beyond the saved count keep their current values.
      if (at < values_.size()) v = values_[at++];
    });
  }
}

}  // namespace talvex
