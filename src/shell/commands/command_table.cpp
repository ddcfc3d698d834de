/*
 * Holds the program's command table: a sorted, compile-time array of rows, each giving a word,
 * whether it needs loaded data, its handler, a one-line description and, on some rows, the
 * read-only mark. commandTable exposes the fixed rows as they stand. findCommand looks a word up
 * by binary search and, failing that, asks the analysis registry, building a row for the module on
 * the fly. The static_assert guards the sort order that the search relies on.
 */
#include <algorithm>
#include <array>

#include "analysis/analysis_registry.h"
#include "shell/commands/analysis_commands.h"
#include "shell/commands/data_commands.h"
#include "shell/commands/edit_commands.h"
#include "shell/commands/export_commands.h"
#include "shell/commands/file_commands.h"
#include "shell/commands/group_commands.h"
#include "shell/commands/help_commands.h"
#include "shell/commands/import_commands.h"
#include "shell/commands/links_and_curves_commands.h"
#include "shell/commands/plot_commands.h"
#include "shell/commands/session_commands.h"
#include "shell/commands/settings_commands.h"
#include "shell/commands/shell_commands.h"
#include "shell/commands/size_commands.h"
#include "shell/commands/subset_commands.h"
#include "shell/commands/table_commands.h"
#include "shell/dispatcher.h"

namespace talvex {
namespace {

// Every command word of the program, synonyms included, one row each, except the analysis
// modules' words, which come from the analysis registry (analysis/analysis_registry.cpp). To add
// a command, put its handler in the file of its family under shell/commands/ and add a row here,
// keeping the rows sorted by word (byte order: '?' sorts before the letters). A row whose data
// requirement is "needs data" answers "No data." when nothing is loaded; every other
// precondition is the handler's. A row ending in kReadsOnly can change neither the data nor
// the results (mark a row so only when no path through its handler does).
constexpr bool kReadsOnly = true;

// Rows that give no fifth value take CommandRow's default for that member.
constexpr auto kCommands = std::to_array<CommandRow>({
    {"?", false, helpCommand, "show a help topic", kReadsOnly},
    {"addmissing", true, editPointsOrCurves, "insert a missing point"},
    {"append", false, appendCommand, "append a data file to the loaded data"},
    {"batch", false, batchCommand, "run the commands of a batch file"},
    {"bye", false, quitCommand, "end the program", kReadsOnly},
    {"close", true, closeCommand, "close the loaded data set"},
    {"cmdhelp", false, cmdHelpCommand, "show a help topic from t-cmd.hlp", kReadsOnly},
    {"csize", true, csizeCommand, "add each object's centroid size as variable CSize"},
    {"curves", true, curvesCommand, "make outline curves from points, or resample the curves"},
    {"delete", true, deleteCommand, "delete objects, or a point or curve"},
    {"demote", true, editPointsOrCurves, "make a primary point or curve secondary"},
    {"dir", false, dirCommand, "point to the directory-listing commands", kReadsOnly},
    {"done", false, quitCommand, "end the program", kReadsOnly},
    {"dtadir", false, dtaDirCommand, "list the data directory", kReadsOnly},
    {"exit", false, quitCommand, "end the program", kReadsOnly},
    {"exp", false, exportCommand, "write the data in another program's format"},
    {"export", false, exportCommand, "write the data in another program's format"},
    {"fc", false, fileConvertCommand, "convert the line ends of a text file", kReadsOnly},
    {"fileconvert", false, fileConvertCommand, "convert the line ends of a text file", kReadsOnly},
    {"group", true, groupCommand, "divide the objects into groups (by sizes, or by a variable)"},
    {"guihelp", false, guiHelpCommand, "show a help topic from t-gui.hlp", kReadsOnly},
    {"help", false, helpCommand, "show a help topic", kReadsOnly},
    {"helpstatus", false, helpStatusCommand, "show the status of the help files", kReadsOnly},
    {"imp", false, importCommand, "import a file of another program"},
    {"import", false, importCommand, "import a file of another program"},
    {"keep", true, keepCommand, "keep only the listed or matching objects"},
    {"l", false, listCommand, "list settings, data or results", kReadsOnly},
    {"label", true, labelCommand, "set group labels"},
    {"links", true, linksCommand, "add or clear the links drawn between landmarks"},
    {"list", false, listCommand, "list settings, data or results", kReadsOnly},
    {"loadconfig", false, loadConfigCommand, "load the settings of the configuration file"},
    {"log", false, startLog, "copy the session to a log file", kReadsOnly},
    {"makemissing", true, editPointsOrCurves, "mark a point or curve missing"},
    {"merge", true, mergeCommand, "join a specimen table to the objects by their labels"},
    {"nolog", false, stopLog, "stop the log file", kReadsOnly},
    {"open", false, openCommand, "open a data file"},
    {"plot", true, plotCommand, "draw data, components, shapes or outlines to an SVG file"},
    {"prgdir", false, prgDirCommand, "list the program directory", kReadsOnly},
    {"promote", true, editPointsOrCurves, "make a secondary point or curve primary"},
    {"q", false, quitCommand, "end the program", kReadsOnly},
    {"quit", false, quitCommand, "end the program", kReadsOnly},
    {"reflect", false, reflectCommand, "reflect a data axis"},
    {"reindex", false, reindexCommand, "regenerate the index of help files", kReadsOnly},
    {"reinit", false, reinitCommand, "load the help files again", kReadsOnly},
    {"rem", false, remarkCommand, "a remark; nothing happens", kReadsOnly},
    {"rotate", false, rotateCommand, "rotate the data in coordinate planes"},
    {"save", false, saveCommand, "save the data to its file"},
    {"saveas", false, saveCommand, "save the data to another file"},
    {"saveconfig", false, saveConfigCommand, "save the settings to the configuration file",
     kReadsOnly},
    {"set", false, setCommand, "change a setting"},
    {"swap", true, editPointsOrCurves, "exchange two points or curves"},
    {"sysdir", false, sysDirCommand, "list a directory named by a path mask", kReadsOnly},
    {"syshelp", false, sysHelpCommand, "show a help topic from t-sys.hlp", kReadsOnly},
    {"tmpdir", false, tmpDirCommand, "list the temporary directory", kReadsOnly},
    {"ungroup", true, ungroupCommand, "ungroup the objects"},
    {"usrdir", false, usrDirCommand, "list the user directory", kReadsOnly},
    {"usrhelp", false, usrHelpCommand, "show a help topic from t-usr.hlp", kReadsOnly},
    {"wrkdir", false, wrkDirCommand, "list the working directory", kReadsOnly},
    {"x", false, quitCommand, "end the program", kReadsOnly},
});

// This is the same name comparison that findCommand's lower_bound uses, so a row out of order
// stops the build instead of silently becoming unreachable by the search.
static_assert(std::is_sorted(kCommands.begin(), kCommands.end(),
                             [](const CommandRow& a, const CommandRow& b) {
                               return a.name < b.name;
                             }),
              "the command table must stay sorted by command word");

}  // namespace

// Only the fixed rows are returned; the analysis modules' words are not among them.
std::span<const CommandRow> commandTable() {
  return kCommands;
}

std::optional<CommandRow> findCommand(std::string_view word) {
  // lower_bound gives the first row not less than the word, and it counts only when its name is
  // equal. For example, "lis" lands on "list" and is rejected, so abbreviations never match.
  auto row = std::lower_bound(kCommands.begin(), kCommands.end(), word,
                              [](const CommandRow& r, std::string_view w) { return r.name < w; });
  if (row != kCommands.end() && row->name == word) return *row;
  // Module words get a row that does not need data, because analysisCommand itself answers "No
  // data." when nothing is loaded.
  const AnalysisEntry* module = analysisNamed(word);
  if (module == nullptr) return std::nullopt;
  // The registry's copy of the word, which outlives the caller's.
  auto name = std::find(module->words.begin(), module->words.end(), word);
  return CommandRow{*name, false, analysisCommand, module->description};
}

}  // namespace talvex
