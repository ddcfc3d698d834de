#pragma once

#include "shell/dispatcher.h"

namespace talvex {

// "import FORMAT [PARAMETERS] FILENAME": replaces the loaded data by a file of another program.
void importCommand(Context& context, CommandLine& line);

}  // namespace talvex
