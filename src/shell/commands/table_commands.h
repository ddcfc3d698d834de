#pragma once

#include "shell/dispatcher.h"

namespace talvex {

// merge FILE [key=COLUMN]: joins a specimen table to the objects by their labels.
void mergeCommand(Context& context, CommandLine& line);

}  // namespace talvex
