#pragma once

#include "shell/dispatcher.h"

namespace talvex {

// "links A-B [C-D ...]" adds plot links (a token may hold several, comma-separated, as "list
// links" shows them); "links clear" removes them all; "links" alone lists them.
void linksCommand(Context& context, CommandLine& line);

// "curves from points": each object's points become an outline curve as well.
void curvesCommand(Context& context, CommandLine& line);

}  // namespace talvex
