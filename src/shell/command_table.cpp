#include <algorithm>
#include <array>

#include "help/help_commands.h"
#include "shell/data_commands.h"
#include "shell/dispatcher.h"
#include "shell/edit_commands.h"
#include "shell/group_commands.h"
#include "shell/settings_commands.h"
#include "shell/shell_commands.h"

namespace talvex {
namespace {

// Every command word of the program, synonyms included, one row each. To add a command, put
// its handler in the file of its module and add a row here, keeping the rows sorted by word
// (byte order: '?' sorts before the letters). A row whose data requirement is "needs data"
// answers "No data." when nothing is loaded; every other precondition is the handler's.
constexpr auto kCommands = std::to_array<CommandRow>({
    {"?", false, helpCommand, "show a help topic"},
    {"addmissing", true, editPointsOrCurves, "insert a missing point"},
    {"append", false, appendCommand, "append a data file to the loaded data"},
    {"bye", false, quitCommand, "end the program"},
    {"close", true, closeCommand, "close the loaded data set"},
    {"delete", true, editPointsOrCurves, "delete a point or curve"},
    {"demote", true, editPointsOrCurves, "make a primary point or curve secondary"},
    {"done", false, quitCommand, "end the program"},
    {"exit", false, quitCommand, "end the program"},
    {"group", true, groupCommand, "divide the objects into groups"},
    {"help", false, helpCommand, "show a help topic"},
    {"l", false, listCommand, "list settings, data or results"},
    {"label", true, labelCommand, "set group labels"},
    {"list", false, listCommand, "list settings, data or results"},
    {"makemissing", true, editPointsOrCurves, "mark a point or curve missing"},
    {"open", false, openCommand, "open a data file"},
    {"promote", true, editPointsOrCurves, "make a secondary point or curve primary"},
    {"q", false, quitCommand, "end the program"},
    {"quit", false, quitCommand, "end the program"},
    {"reflect", false, reflectCommand, "reflect a data axis"},
    {"rem", false, remarkCommand, "a remark; nothing happens"},
    {"rotate", false, rotateCommand, "rotate the data in coordinate planes"},
    {"save", false, saveCommand, "save the data to its file"},
    {"saveas", false, saveCommand, "save the data to another file"},
    {"set", false, setCommand, "change a setting"},
    {"swap", true, editPointsOrCurves, "exchange two points or curves"},
    {"ungroup", true, ungroupCommand, "ungroup the objects"},
    {"x", false, quitCommand, "end the program"},
});

static_assert(std::is_sorted(kCommands.begin(), kCommands.end(),
                             [](const CommandRow& a, const CommandRow& b) {
                               return a.name < b.name;
                             }),
              "the command table must stay sorted by command word");

}  // namespace

std::span<const CommandRow> commandTable() { return kCommands; }

}  // namespace talvex
