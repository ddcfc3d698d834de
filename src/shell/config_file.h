#pragma once

#include <string>
#include <string_view>

#include "core/command_line.h"

namespace talvex {

// Reads the settings stored in a configuration file. Invalid values are reported one by one
// and keep their settings; reading goes on. `message` says how it went ("Options loaded from
// " and the path, "Problem loading options.", "Unable to open - " and the path). An empty path
// reads nothing and succeeds.
bool loadConfiguration(Context& context, const std::string& path, std::string& message);

// Writes the stored settings as the 32-line configuration file, replacing the file.
bool saveConfiguration(Context& context, const std::string& path, std::string& message);

// The "config" and "configfile" items of the set command: shows `configFile` when the value is
// empty, otherwise takes the value as the new name (unchecked).
void setConfigFileItem(Context& context, std::string_view value);

}  // namespace talvex
