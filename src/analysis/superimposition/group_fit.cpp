// Fitting by groups: each group superimposed on its own, then the group references on each
// other, and the transformations carried over to the real objects.
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "analysis/superimposition/superimposition.h"
#include "core/context.h"
#include "data/data_set.h"
#include "data/grouping.h"
#include "ui/ui_hooks.h"

namespace talvex {
namespace {

constexpr std::size_t kFittedGroupLabelCapacity = 129;

// Moves the whole object by the exact map of the record: every coordinate row v becomes
// factor * (v * rotation) + offset.
bool applyExactMap(UiHooks& ui, DataObject& object, const ObjectTransform& record) {
  object.scale(record.factor());
  return object.transform(ui, &record.rotation) && object.translate(ui, record.offset);
}

}  // namespace

bool mSuperimpositionClass::fitByGroups(const SuperimpositionRequest& request) {
  DataSet* data = dataSet();
  if (data == nullptr) {
    ui_.showError("No data.");
    return false;
  }
  if (!isGrouped(*data)) {
    ui_.showError("Objects not grouped.");
    return false;
  }
  ui_.showText("Fitting by groups...");
  ui_.showText("");
  listGroups(context_, *data);
  ui_.showText("");

  const int d = data->dimension;
  const SuperimpositionOptions& options = superimpositionOptions(context_);
  const int groups = groupCount(*data);
  SuperimpositionRequest perGroup = request;
  perGroup.byGroups = false;
  auto references = std::make_unique<DataSet>();
  references->setDimension(d);
  // What each group's run did to its copies, by object number; applied to the real objects
  // only when every run has succeeded.
  std::vector<ObjectTransform> groupRun(data->objects.size(), ObjectTransform(d));

  for (int g = 1; g <= groups; ++g) {
    char heading[64];
    std::snprintf(heading, sizeof heading, " Fitting group %d: ", g);
    ui_.showText(heading + groupLabel(*data, g - 1, kFittedGroupLabelCapacity));
    auto members = std::make_unique<DataSet>();
    members->setDimension(d);
    std::vector<std::size_t> indices;
    for (std::size_t k = 0; k < data->objects.size(); ++k) {
      const DataObject& object = *data->objects[k];
      if (object.group != g - 1) continue;
      DataObject* copy = members->addObject(context_, "", object.missing);
      if (copy == nullptr || !copy->copyPointsFrom(ui_, object)) return false;
      indices.push_back(k);
    }
    mSuperimpositionClass inner(context_, members.get());
    inner.setThreads(engine_.threads());
    if (!inner.run(perGroup)) return false;
    if (!options.grpScaleInd) inner.restore(RestoreKind::kScale);
    if (!options.grpRotateInd) inner.restore(RestoreKind::kRotation);
    if (!options.grpTranslateInd) inner.restore(RestoreKind::kTranslation);
    for (std::size_t i = 0; i < indices.size(); ++i) groupRun[indices[i]] = inner.transforms()[i];
    if (inner.reference() == nullptr) return false;
    DataObject* reference = references->addObject(context_, "", inner.reference()->missing);
    if (reference == nullptr || !reference->copyPointsFrom(ui_, *inner.reference())) return false;
  }

  mSuperimpositionClass between(context_, references.get());
  between.setThreads(engine_.threads());
  if (!between.run(perGroup)) return false;

  // Each real object receives exactly what its copy received, then what its group's
  // reference received.
  for (std::size_t k = 0; k < data->objects.size(); ++k) {
    ui_.yieldToInterface();
    DataObject& object = *data->objects[k];
    const int g = object.group;  // 0-based
    if (g < 0 || g >= groups) continue;
    const ObjectTransform& ofGroup = between.transforms()[static_cast<std::size_t>(g)];
    ObjectTransform whole = groupRun[k];
    whole.append(ofGroup);
    if (!applyExactMap(ui_, object, whole)) return false;
    engine_.appendTransform(k, whole);
  }
  ui_.showText("");
  return true;
}

}  // namespace talvex
