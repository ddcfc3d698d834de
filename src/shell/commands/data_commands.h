#pragma once

#include "shell/dispatcher.h"

namespace talvex {

// The commands that load, save and close the data set.
void openCommand(Context& context, CommandLine& line);
void closeCommand(Context& context, CommandLine& line);
void saveCommand(Context& context, CommandLine& line);
void appendCommand(Context& context, CommandLine& line);

}  // namespace talvex
