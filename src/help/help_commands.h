#pragma once

#include <string_view>

#include "shell/dispatcher.h"

namespace talvex {

// Which help files a request searches: all of them, or one.
enum class HelpFile { kAll = 0, kGui = 1, kCmd = 2, kSys = 3, kUsr = 4 };

// Shows the topic; "about" (in all files) is the built-in banner. False when nothing was shown.
bool showHelp(Context& context, std::string_view request, HelpFile which);

// help and ?: a topic from any help file.
void helpCommand(Context& context, CommandLine& line);

}  // namespace talvex
