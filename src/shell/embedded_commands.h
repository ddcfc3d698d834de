#pragma once

#include <string>
#include <string_view>

#include "core/command_line.h"
#include "shell/dispatcher.h"

namespace talvex {

// Whether a data file's embedded command may run: empty when it may, otherwise the error that
// names the refused line. A shared data file may group, label and list its own data and change
// how numbers are shown, nothing else. The command is judged by the handler its word resolved
// to, so abbreviations and synonyms ("exp", "imp", "l") are judged as the command they stand
// for. Defined in shell/commands/, beside the handlers it names.
std::string dataFileRefusal(const CommandRow& row, const CommandLine& command,
                            std::string_view typed);

}  // namespace talvex
