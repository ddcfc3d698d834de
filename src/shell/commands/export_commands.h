#pragma once

#include "shell/dispatcher.h"

namespace talvex {

// "export FORMAT [options] FILE": writes the loaded data in another program's format.
void exportCommand(Context& context, CommandLine& line);

}  // namespace talvex
