#pragma once

#include <memory>

#include "core/analysis_base.h"

namespace talvex {

struct Context;

// A superimposition object on the loaded data set (the shell fills the module's slot with it).
std::unique_ptr<mAnalysisClass> createSuperimposition(Context& context);

}  // namespace talvex
