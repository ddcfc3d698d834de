#pragma once

#include "shell/dispatcher.h"

namespace talvex {

// log FILE: copies every typed command and every line of output to a file in the working
// directory (appending, replacing or asking, as the file mode says).
void startLog(Context& context, CommandLine& line);

// nolog
void stopLog(Context& context, CommandLine& line);

}  // namespace talvex
