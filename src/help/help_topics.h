#pragma once

#include <string_view>

namespace talvex {

struct Context;

// Which help files a request searches: all of them, or one.
enum class HelpSource { kAll = 0, kGui = 1, kCmd = 2, kSys = 3, kUsr = 4 };

// Shows a command-line topic; "about" (in all files) is the built-in banner. False when
// nothing was shown.
bool showHelp(Context& context, std::string_view request, HelpSource which);

// The status table of the four help files.
void helpStatus(Context& context);

// Re-indexes "gui", "cmd", "sys", "usr" or "all" of the help files, then shows the status.
void reindexHelp(Context& context, std::string_view word);

// Releases and loads the help files again, then shows the status ("reinit", "loadconfig").
void reinitializeHelp(Context& context);

// The topics of every help file, two to a line ("list help").
void listHelpTopics(Context& context);

}  // namespace talvex
