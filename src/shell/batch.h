#pragma once

#include <string>

#include "core/command_line.h"

namespace talvex {

// Batch files may run further batch files; deeper nesting than this is refused so that a
// batch file that runs itself ends with an error instead of exhausting the stack.
inline constexpr int kMaxBatchDepth = 32;
// The longest line a batch file may hold, line end not counted.
inline constexpr std::size_t kMaxBatchLineLength = 255;

// Runs the commands of a batch file in the working directory one by one, as if typed, until
// its end, a "stop" line or the first error (which also ends every enclosing batch run).
void runBatchFile(Context& context, const std::string& name);

}  // namespace talvex
