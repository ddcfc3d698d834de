#pragma once

#include "core/command_line.h"

namespace talvex {

struct Context;

// help and ?: a topic from any help file.
void helpCommand(Context& context, CommandLine& line);
// guihelp, cmdhelp, syshelp, usrhelp: a topic from one help file.
void guiHelpCommand(Context& context, CommandLine& line);
void cmdHelpCommand(Context& context, CommandLine& line);
void sysHelpCommand(Context& context, CommandLine& line);
void usrHelpCommand(Context& context, CommandLine& line);
void helpStatusCommand(Context& context, CommandLine& line);
void reindexCommand(Context& context, CommandLine& line);
void reinitCommand(Context& context, CommandLine& line);

}  // namespace talvex
