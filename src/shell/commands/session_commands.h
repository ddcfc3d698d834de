#pragma once

#include "core/command_line.h"

namespace talvex {

struct Context;

// batch FILE
void batchCommand(Context& context, CommandLine& line);

// loadconfig: reads `configFile`, then reloads the help files (whose directories it may set).
void loadConfigCommand(Context& context, CommandLine& line);
// saveconfig: writes `configFile`.
void saveConfigCommand(Context& context, CommandLine& line);

// log FILE: copies every typed command and every line of output to a file in the working
// directory (appending, replacing or asking, as the file mode says).
void startLog(Context& context, CommandLine& line);

// nolog
void stopLog(Context& context, CommandLine& line);

}  // namespace talvex
