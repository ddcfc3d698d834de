#include "shell/shell_commands.h"

#include "shell/context.h"

namespace talvex {

void remarkCommand(Context& /*context*/, CommandLine& /*line*/) {}

void quitCommand(Context& context, CommandLine& /*line*/) { context.quitRequested = true; }

}  // namespace talvex
