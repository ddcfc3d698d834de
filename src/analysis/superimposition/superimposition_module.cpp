/*
 * Builds the superimposition analysis object on the data set currently loaded in the context,
 * which may be null.
 */
#include "analysis/superimposition/superimposition_module.h"

#include "analysis/superimposition/superimposition.h"
#include "core/context.h"

namespace talvex {

std::unique_ptr<mAnalysisClass> createSuperimposition(Context& context) {
  return std::make_unique<mSuperimpositionClass>(context, context.options.dataSet.get());
}

}  // namespace talvex
