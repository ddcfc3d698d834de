#pragma once

#include <string>
#include <vector>

namespace talvex {

struct Context;

// Reads the format keyword, the options and the file name from the entries of an export
// command (the command word already removed), writes the loaded data set in that format and
// reports " Data exported to <format> file <path>.". False, having reported why, otherwise.
bool exportFile(Context& context, std::vector<std::string> tokens);

}  // namespace talvex
