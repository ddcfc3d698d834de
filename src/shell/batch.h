#pragma once

#include <string>

#include "core/command_line.h"

namespace talvex {

// The longest line a batch file may hold, line end not counted.
inline constexpr std::size_t kMaxBatchLineLength = 255;

// Runs the commands of a batch file in the working directory one by one, as if typed, until
// its end, a "stop" line or the first error (which also ends every enclosing batch run).
void runBatchFile(Context& context, const std::string& name);

}  // namespace talvex
