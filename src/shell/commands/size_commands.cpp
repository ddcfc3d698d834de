/*
 * Handles the "csize" command, which stores each object's centroid size through addCentroidSizes.
 * If a superimposition exists for this same data set, its per-object scale factors are passed
 * along so the sizes can be given in the file's units.
 */
#include "shell/commands/size_commands.h"

#include <vector>

#include "analysis/superimposition/superimposition.h"
#include "core/context.h"
#include "data/centroid_size.h"
#include "data/data_set.h"

namespace talvex {

// context.options.dataSet must be loaded, because it is dereferenced without a check.
void csizeCommand(Context& context, CommandLine& line) {
  UiHooks& ui = context.ui;
  if (line.tokens.count() > 1) {
    ui.showError("Syntax: csize (it takes no parameters).");
    return;
  }
  DataSet& dataSet = *context.options.dataSet;
  // A live superimposition has scaled the objects in place; its records give each factor.
  std::vector<double> factors;
  const auto* superimposition = analysisIn<mSuperimpositionClass>(context);
  // Only a superimposition that was run on this data set counts. It needs one transform record per
  // object, taken in object order; otherwise factors stays empty.
  if (superimposition != nullptr && superimposition->dataSet() == &dataSet) {
    const std::vector<ObjectTransform>& transforms = superimposition->transforms();
    if (transforms.size() != dataSet.objects.size()) {
      ui.showError(
          "The superimposition's records do not match the objects; run it again "
          "before csize.");
      return;
    }
    for (const ObjectTransform& record : transforms) factors.push_back(record.factor());
  }
  addCentroidSizes(ui, dataSet, factors);
}

}  // namespace talvex
