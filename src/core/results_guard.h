#pragma once

namespace talvex {

struct Context;

// Consulted before any change of the data that analysis results depend on: asks (when results
// exist and askToReplace is on) and clears every analysis object. False when refused.
[[nodiscard]] bool confirmResultsInvalidation(Context& context, bool announce);

}  // namespace talvex
