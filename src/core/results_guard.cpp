/*
 * If any analysis slot holds results and askToReplace is on, this asks whether to clear them; a
 * refusal leaves every slot untouched, and otherwise each occupied slot is notified and every slot
 * is emptied.
 */
#include "core/results_guard.h"

#include <algorithm>

#include "core/context.h"

namespace talvex {

bool confirmResultsInvalidation(Context& context, bool announce) {
  bool haveResults = std::any_of(context.analysisSlots.begin(), context.analysisSlots.end(),
                                 [](const auto& slot) { return slot != nullptr; });
  // With askToReplace off, results are cleared without asking.
  if (context.options.askToReplace && haveResults &&
      !context.ui.askYesNo("Operation may invalidate results. Clear results and proceed?")) {
    if (announce) context.ui.showText(" Operation cancelled. Results retained.");
    return false;
  }
  for (auto& slot : context.analysisSlots) {
    if (slot) slot->beforeResultsCleared();
    slot.reset();
  }
  return true;
}

}  // namespace talvex
