#include "shell/embedded_commands.h"

#include <algorithm>
#include <array>
#include <span>

#include "shell/commands/group_commands.h"
#include "shell/commands/settings_commands.h"
#include "shell/commands/shell_commands.h"
#include "ui/text_services.h"

namespace talvex {
namespace {

// Settings that change only how the data are shown, or the data set's own missing-data text.
// Everything else (directories, file mode, size limits, module settings) stays with the user.
constexpr auto kDisplaySettings =
    std::to_array<std::string_view>({"decimalplaces", "decplaces", "degrees", "fieldwidth",
                                     "fullprecision", "missing", "radians", "verboseoutput"});

// Listings of the loaded data only: no directory, no help file, no pause over pages of text.
constexpr auto kDataListings =
    std::to_array<std::string_view>({"data", "groups", "links", "mea", "meas", "measurements",
                                     "missing", "o", "object", "objects"});

bool oneOf(std::span<const std::string_view> words, const std::string& word) {
  return std::find(words.begin(), words.end(), word) != words.end();
}

bool allowed(const CommandRow& row, const CommandLine& command) {
  CommandHandler handler = row.handler;
  if (handler == groupCommand || handler == labelCommand || handler == ungroupCommand ||
      handler == remarkCommand) {
    return true;
  }
  const std::string item = lowerCased(command.tokens[1]);
  if (handler == setCommand) return oneOf(kDisplaySettings, item);
  if (handler == listCommand) return oneOf(kDataListings, item);
  return false;
}

}  // namespace

std::string dataFileRefusal(const CommandRow& row, const CommandLine& command,
                            std::string_view typed) {
  if (allowed(row, command)) return {};
  std::string shown(typed);
  trimBlanks(shown);
  return "Refused in a data file: \"" + shown +
         "\". A data file may only group, label and list its own data and change how numbers "
         "are shown.";
}

}  // namespace talvex
