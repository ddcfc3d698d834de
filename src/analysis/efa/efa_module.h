#pragma once

#include <memory>

#include "core/analysis_base.h"

namespace talvex {

struct CommandLine;
struct Context;

// The EFA module's operations for its registry row.
std::unique_ptr<mAnalysisClass> createEfaModule(Context& context);
// "list efa options".
void listEfaModuleOptions(Context& context, CommandLine& line);
// "set efa KEYWORD VALUE": results made with the old settings are cleared first (or the
// change is refused with them).
void setEfaModuleOption(Context& context, CommandLine& line);

}  // namespace talvex
