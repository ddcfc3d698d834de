#pragma once

#include <string>

namespace talvex {

struct Context;

// Loads the settings stored in a configuration file. On failure `message` says why (for
// example "Unable to open - " and the name) and the current settings stay.
bool loadConfigFile(Context& context, const std::string& path, std::string& message);

}  // namespace talvex
