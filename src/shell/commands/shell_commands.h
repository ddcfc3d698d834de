#pragma once

#include "shell/dispatcher.h"

namespace talvex {

// The commands of the shell itself.
void remarkCommand(Context& context, CommandLine& line);
void quitCommand(Context& context, CommandLine& line);

}  // namespace talvex
