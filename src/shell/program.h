#pragma once

#include <optional>
#include <string>
#include <vector>

namespace talvex {

struct Context;

// Start-up, the prompt loop and the closing text: the whole life of one program run. The
// parameters are the program's own, without the program name. Returns the exit status.
int runProgram(Context& context, const std::vector<std::string>& parameters);

// Interprets the program parameters (-v, -stealth, -cfg, -btc/-batch/-b), loads the
// configuration file and the help files, shows the banner and returns the batch command that
// must run before the first prompt, if any.
std::optional<std::string> processProgramParameters(Context& context,
                                                    const std::vector<std::string>& parameters);

// Prompts for one command line. Absent at end of input.
std::optional<std::string> readCommand(Context& context);

// True when the program may end; asks before discarding loaded data and results.
bool confirmQuit(Context& context);

}  // namespace talvex
