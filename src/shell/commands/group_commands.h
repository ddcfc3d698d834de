#pragma once

#include "shell/dispatcher.h"

namespace talvex {

// "group SIZE...": divides the objects into groups of consecutive objects; "group by VARIABLE"
// groups them by a user variable's values.
void groupCommand(Context& context, CommandLine& line);
// "label LABEL...": names the groups in order; "*" keeps a label.
void labelCommand(Context& context, CommandLine& line);
// "ungroup"
void ungroupCommand(Context& context, CommandLine& line);

}  // namespace talvex
