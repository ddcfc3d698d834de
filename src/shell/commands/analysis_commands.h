#pragma once

#include "core/command_line.h"

namespace talvex {

struct Context;

// superimposition, super, efa, ptest, pmissing, pmiss: a command line for an analysis module,
// handed to the module's analysis object (made on the module's first command).
void analysisCommand(Context& context, CommandLine& line);

}  // namespace talvex
