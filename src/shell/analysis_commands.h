#pragma once

namespace talvex {

struct Context;
struct CommandLine;

// A module word ("ptest", ...): the module's analysis object is made on first use and handed
// the whole line, command word included.
void analysisCommand(Context& context, CommandLine& line);

}  // namespace talvex
