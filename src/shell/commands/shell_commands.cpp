#include "shell/commands/shell_commands.h"

#include "core/context.h"

namespace talvex {

void remarkCommand(Context& /*context*/, CommandLine& /*line*/) {}

void quitCommand(Context& context, CommandLine& /*line*/) {
  context.quitRequested = true;
}

}  // namespace talvex
