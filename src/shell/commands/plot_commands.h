#pragma once

#include "core/command_line.h"

namespace talvex {

struct Context;

// plot data|pca|shapes|grid|outlines FILE ...: an SVG figure of the data or of the results.
void plotCommand(Context& context, CommandLine& line);

}  // namespace talvex
