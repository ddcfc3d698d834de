#pragma once

#include "shell/dispatcher.h"

namespace talvex {

// "csize": every object's centroid size as the user variable CSize, in the units of its file
// even after a superimposition has scaled it. Keeps every analysis result.
void csizeCommand(Context& context, CommandLine& line);

}  // namespace talvex
