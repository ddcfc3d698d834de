#pragma once

#include "shell/dispatcher.h"

namespace talvex {

// "delete objects LIST|empty|where VARIABLE=VALUE[,VALUE...]": removes objects; every other
// delete (points, curves) goes to the editing commands.
void deleteCommand(Context& context, CommandLine& line);
// "keep objects LIST|where VARIABLE=VALUE[,VALUE...]": removes every other object.
void keepCommand(Context& context, CommandLine& line);

}  // namespace talvex
