/*
 * Handles the "set" and "list" commands. Both lowercase the second token and first look for an
 * analysis module of that name, which moduleItem hands the line to. After that, set tries
 * "missing" and then the program settings in setProgramSetting. List tries the data items, then
 * "groups", then the program settings in listProgramSetting. An item that none of these takes gets
 * the matching unknown-item message. The "list list" and "list set" tables join the fixed lines
 * here to each module's line and are printed by printItemList, which pauses by page;
 * commandListing builds the "list commands" lines from the command table and the modules' words.
 */
#include "shell/commands/settings_commands.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <string>
#include <vector>

#include "analysis/analysis_registry.h"
#include "core/context.h"
#include "data/data_set.h"
#include "data/grouping.h"
#include "data/listings.h"
#include "help/help_topics.h"
#include "shell/config_file.h"
#include "ui/formatting.h"
#include "ui/text_services.h"

namespace talvex {
namespace {

// Shown for a set item that nothing recognizes, and also for a module item whose module is not
// available, so the two cases look the same to the user.
constexpr std::string_view kUnknownSetItem =
    "Unrecognized request. Use \"list set\" to view a list of setable items.";
// The list counterpart of kUnknownSetItem, used in the same two cases.
constexpr std::string_view kUnknownListItem =
    "Unrecognized request. Use \"list list\" to view a list of listable items.";

// The fixed items of "list list" and "list set"; each analysis module's lines come from its
// registry row (withModuleLines).
constexpr auto kListableItems = std::to_array<std::string_view>({
    "asktoreplace  - ask when replacing data or exiting program?",
    "case          - use case-sensitive text/char variables?",
    "commands      - list of command-line commands.",
    "config        - name of configuration file.",
    "data          - summary of currently loaded data.",
    "decplaces     - decimal places to use when displaying numbers.",
    "degrees       - report/interpret angles in degrees?",
    "dirs          - names of various program directories.",
    "fieldwidth    - number of spaces for number and text output.",
    "filemode      - what to do when writing to existing files.",
    "fullprecision - numbers with maximum precision?",
    "groups        - object grouping information.",
    "help          - currently loaded help topics.",
    "infinity      - test for infinity: x > infinity = infinity",
    "links         - currently loaded plot links.",
    "list          - this list of listable items.",
    "measurements  - currently loaded measurement variables.",
    "missing       - missing-data string/value.",
    "object i      - information on the ith object.",
    "objects       - currently loaded objects.",
    "pause         - wait for <Enter> after a full page?",
    "radians       - report/interpret angles in radians?",
    "realzero      - test for zero: x < realzero = 0.0",
    "savegroups    - save group membership and labeling?",
    "set           - list of things you can set.",
    "silentRunning - be quiet?",
    "verboseoutput - maximum information in output?",
});

// setProgramSetting also accepts words not shown here, such as stealth, batchdebug and several
// synonyms; "missing" is handled by setMissing and the module items come from the registry.
constexpr auto kSettableItems = std::to_array<std::string_view>({
    "asktoreplace  - ask when replacing data or exiting program?",
    "case          - use case-sensitive text/char variables?",
    "config        - name of configuration file.",
    "decplaces     - decimal places to use when displaying numbers.",
    "degrees       - report/interpret angles in degrees?",
    "dtadir        - location to look for data.",
    "fieldwidth    - number of spaces for number and text output.",
    "filemode      - what to do when writing to existing files.",
    "fullprecision - numbers with maximum precision?",
    "infinity      - test for infinity: x > infinity = infinity",
    "missing       - missing-data string/value.",
    "pause         - wait for <Enter> after a full page (typed input only)?",
    "prgdir        - location of program and non-user help files.",
    "radians       - report/interpret angles in radians?",
    "realzero      - test for zero: x < realzero = 0.0",
    "savegroups    - save group membership and labeling?",
    "silentRunning - be quiet?",
    "tmpdir        - location for temporary or scratch files.",
    "usrdir        - location of user-help file, t-usr.hlp.",
    "verboseoutput - maximum information in output?",
    "wrkdir        - working directory for saving output.",
});

// The kInquire case breaks to the final return, so a value outside the three enumerators also
// reads as "INQUIRE".
std::string_view fileModeName(FileMode mode) {
  switch (mode) {
    case FileMode::kAppend:
      return "APPEND";
    case FileMode::kOverwrite:
      return "OVERWRITE";
    case FileMode::kInquire:
      break;
  }
  return "INQUIRE";
}

std::string onOff(bool flag) {
  return flag ? "ON" : "OFF";
}

// The list items that show the loaded data; false when the item is none of them.
bool listDataItem(Context& context, CommandLine& line) {
  // Each branch checks for a loaded data set before it calls a listing routine; it returns true
  // whenever the word was a data item, even if only an error was shown.
  const TokenArray& tokens = line.tokens;
  std::string item = lowerCased(tokens[1]);
  const DataSet* set = context.options.dataSet.get();
  bool verbose = context.options.verboseOutput;
  UiHooks& ui = context.ui;
  if (item == "data") {
    if (set == nullptr) {
      ui.showError("No data to list.");
    } else {
      listData(context, set, verbose);
    }
  } else if (item == "objects") {
    if (set == nullptr) {
      ui.showError("No data to list.");
    } else {
      listObjects(context, *set, verbose);
    }
  } else if (item == "object" || item == "o") {
    if (set == nullptr) {
      ui.showError("No data to list.");
    } else if (tokens.count() <= 2) {
      ui.showError("Syntax = list object i [verbosely], where i is from 1 to " +
                   std::to_string(set->objectCount()) + ".");
    } else {
      int i = 0;
      // A token that does not parse as an integer becomes 0, which lies outside the 1-to-count
      // range that the syntax message names.
      if (!parseInteger(i, tokens[2])) i = 0;
      std::vector<std::string> entries;
      // The whole line, including "list" and the item word, is passed as entries, so listObject
      // can read any words that follow the number.
      for (int k = 0; k < tokens.count(); ++k) entries.push_back(tokens[k]);
      listObject(context, *set, verbose, i, entries);
    }
  } else if (item == "links") {
    if (set == nullptr) {
      ui.showError("No data loaded.");
    } else {
      listLinks(context, *set);
    }
  } else if (item == "measurements" || item == "mea" || item == "meas") {
    if (set == nullptr) {
      ui.showError("No data loaded.");
    } else {
      listMeasurements(context, *set);
    }
  } else if (item == "missing") {
    if (set == nullptr) {
      ui.showError("No data.");
    } else {
      listMissing(context, *set);
    }
  } else {
    return false;
  }
  return true;
}

// A module's set or list item: handed to the module, or refused while the module is not part
// of the program.
void moduleItem(Context& context, CommandLine& line, const AnalysisEntry& module, bool set) {
  // An unavailable module is refused with the unknown-item message, so its name behaves like any
  // unrecognized word; an available one receives the whole line through setOptions or listOptions.
  if (!module.available()) {
    context.ui.showError(set ? kUnknownSetItem : kUnknownListItem);
    return;
  }
  (set ? module.setOptions : module.listOptions)(context, line);
}

// A directory setting: shown, or replaced by the value (unchecked) with its trailing separator.
void directoryItem(UiHooks& ui, std::string& directory, const std::string& value,
                   std::string_view name) {
  // An empty value only shows the current directory. Any other text replaces it as typed, with no
  // check that the path exists, and ensureTrailingBackslash is then applied to it.
  if (value.empty()) {
    ui.showText(" " + std::string(name) + " is currently: " + directory);
    return;
  }
  directory = value;
  ensureTrailingBackslash(directory);
  ui.showText(" " + std::string(name) + " set to: " + directory);
}

// "set missing VALUE": the data set's missing-data value.
void setMissing(Context& context, const CommandLine& line) {
  // This needs a loaded data set and exactly three tokens, as in "set missing NA"; "set missing"
  // alone and "set missing a b" both get the syntax message.
  DataSet* dataSet = context.options.dataSet.get();
  if (dataSet == nullptr) {
    context.ui.showError("No data.");
    return;
  }
  if (line.tokens.count() != 3) {
    context.ui.showError("Syntax is 'set missing NEW_VAL'.");
    return;
  }
  dataSet->setMissingValue(line.tokens[2]);
  // missingText is optional, so an empty string is shown if setMissingValue left it unset.
  context.ui.showText(" Missing-data string set to: " + dataSet->missingText.value_or(""));
}

// An empty value only reports the current mode.
void setFileMode(UiHooks& ui, FileMode& mode, const std::string& value) {
  if (value.empty()) {
    ui.showText(" Filemode is currently: " + std::string(fileModeName(mode)));
    return;
  }
  // Only the first letter decides the mode, in any case: "append" and "ask" both give APPEND,
  // "Over" gives OVERWRITE, and anything else, such as "inquire" or "x", gives INQUIRE.
  char first = lowerCased(value.substr(0, 1))[0];
  mode = first == 'a'   ? FileMode::kAppend
         : first == 'o' ? FileMode::kOverwrite
                        : FileMode::kInquire;
  ui.showText(" Filemode set to: " + std::string(fileModeName(mode)));
}

// The setting items that need no data set and no module; false when the item is not one.
bool setProgramSetting(Context& context, const std::string& item, const std::string& value) {
  // The words are tried in order and the first match wins; returning false lets setCommand report
  // an unknown item. Every toggle goes through setSwitchSetting with false as its last argument,
  // as do the integer and real settings here.
  ProgramOptions& o = context.options;
  UiHooks& ui = context.ui;
  auto toggle = [&](std::string_view label, bool& flag) {
    setSwitchSetting(ui, label, flag, value, false);
  };
  if (item == "casesensitivetextvars" || item == "case") {
    toggle("Use of case-sensitive text/char variables", o.caseSensitive);
  } else if (item == "config" || item == "configfile") {
    setConfigFileItem(context, value);
  } else if (item == "fieldwidth") {
    setIntegerSetting(ui, "Field width", o.fieldWidth, value, false);
  } else if (item == "decplaces" || item == "decimalplaces") {
    setIntegerSetting(ui, "Decimal places", o.decPlaces, value, false);
  } else if (item == "dtadir") {
    directoryItem(ui, o.dtaDir, value, "Data directory");
  } else if (item == "filemode") {
    setFileMode(ui, o.fileMode, value);
  } else if (item == "fullprecision") {
    // fullPrecision and verboseOutput are wrapped, so setting() supplies the stored bool that the
    // toggle changes, while listProgramSetting reads them through their bool conversion.
    toggle("Full precision", o.fullPrecision.setting());
  } else if (item == "stealth") {
    toggle("Stealth mode", o.stealth);
  } else if (item == "pause") {
    toggle("Pausing after a full page", o.pause);
  } else if (item == "prgdir") {
    directoryItem(ui, o.prgDir, value, "Program directory");
  } else if (item == "silentrunning" || item == "quiet" || item == "silent") {
    toggle("Silent running", o.silentRunning);
  } else if (item == "tmpdir") {
    directoryItem(ui, o.tmpDir, value, "Temporary directory");
  } else if (item == "usrdir") {
    directoryItem(ui, o.usrDir, value, "User directory");
  } else if (item == "verboseoutput") {
    toggle("Verbose output", o.verboseOutput.setting());
  } else if (item == "asktoreplace") {
    toggle("Ask to replace", o.askToReplace);
  } else if (item == "degrees") {
    toggle("Reporting of angles in degrees", o.degrees);
  } else if (item == "radians") {
    // Radians is not stored; it is the inverse of degrees. It is toggled on a local copy and
    // written back, so "set radians on" leaves degrees false.
    bool radians = !o.degrees;
    toggle("Reporting of angles in radians", radians);
    o.degrees = !radians;
  } else if (item == "savegroups") {
    toggle("Saving group membership and labeling", o.saveGroups);
  } else if (item == "wrkdir") {
    directoryItem(ui, o.wrkDir, value, "Working directory");
  } else if (item == "batchdebug" || item == "debug") {
    toggle("Batch debugging", o.batchDebug);
  } else if (item == "realzero") {
    setRealSetting(ui, "Test value for zero", o.realzero, value, false);
  } else if (item == "infinity") {
    setRealSetting(ui, "Test value for infinity", o.infinity, value, false);
  } else {
    return false;
  }
  return true;
}

// This follows the field width or decimal places line, so the user sees whether full precision is
// on alongside those values.
void showPrecisionLine(Context& context) {
  context.ui.showText(context.options.fullPrecision ? " But, fullprecision is ON."
                                                    : " Full precision is OFF.");
}

// The listing items that need no data set and no module; false when the item is not one.
bool listProgramSetting(Context& context, const std::string& item) {
  // These are the list words that read only ProgramOptions or the static tables; a return of false
  // sends listCommand to the unknown-item message.
  const ProgramOptions& o = context.options;
  UiHooks& ui = context.ui;
  auto state = [&](std::string_view text, bool flag) {
    ui.showText(std::string(text) + onOff(flag) + ".");
  };
  // withModuleLines merges each registry module's listItem or setItem line into the fixed table
  // before printing.
  if (item == "list") {
    printItemList(context, "Alphabetical list of things you can list...",
                  withModuleLines(kListableItems, &AnalysisEntry::listItem));
  } else if (item == "set") {
    printItemList(context, "Alphabetical list of things you can set...",
                  withModuleLines(kSettableItems, &AnalysisEntry::setItem));
  } else if (item == "commands") {
    // The views point into lines, which must stay alive until printItemList returns.
    std::vector<std::string> lines = commandListing();
    std::vector<std::string_view> views(lines.begin(), lines.end());
    printItemList(context, "Alphabetical list of command-line commands...", views);
  } else if (item == "help") {
    listHelpTopics(context);
  } else if (item == "fullprecision") {
    // Field width and decimal places are shown only while full precision is off, as those values
    // are what formats the numbers then.
    if (o.fullPrecision) {
      ui.showText(" Full precision is ON.");
    } else {
      ui.showText(" Full precision is OFF.");
      ui.showText(" Field width and decimal places are " + std::to_string(o.fieldWidth) + " and " +
                  std::to_string(o.decPlaces) + ".");
    }
  } else if (item == "filemode") {
    ui.showText(" Filemode is currently " + std::string(fileModeName(o.fileMode)) + ".");
  } else if (item == "verboseoutput" || item == "verbose") {
    state(" Verbose output is ", o.verboseOutput);
  } else if (item == "asktoreplace") {
    state(" Asking to replace data is ", o.askToReplace);
  } else if (item == "radians") {
    ui.showText(o.degrees ? " Reporting of angles in radians is OFF. Angles reported in degrees."
                          : " Reporting of angles in radians is ON.");
  } else if (item == "degrees") {
    ui.showText(o.degrees ? " Reporting of angles in degrees is ON."
                          : " Reporting of angles in degrees is OFF. Angles reported in radians.");
  } else if (item == "savegroups") {
    ui.showText(o.saveGroups ? " Saving group membership and labeling is ON."
                             : " Saving group membership and labeling OFF.");
  } else if (item == "case") {
    state(" Use of case-sensitive text/char is ", o.caseSensitive);
  } else if (item == "pause") {
    state(" Pausing after a full page is ", o.pause);
  } else if (item == "silentrunning") {
    state(" Silent running (quiet mode) is ", o.silentRunning);
  } else if (item == "fieldwidth") {
    ui.showText(" Field width: " + std::to_string(o.fieldWidth));
    showPrecisionLine(context);
  } else if (item == "decimalplaces" || item == "decplaces") {
    ui.showText(" Decimal places: " + std::to_string(o.decPlaces));
    showPrecisionLine(context);
  } else if (item == "config" || item == "configfile") {
    ui.showText(" Configuration file: " + o.configFile);
  } else if (item == "dirs" || item == "directories") {
    ui.showText("   Program (prgDir): " + o.prgDir);
    ui.showText("      User (usrDir): " + o.usrDir);
    ui.showText(" Temporary (tmpDir): " + o.tmpDir);
    ui.showText("   Working (wrkDir): " + o.wrkDir);
    ui.showText("      Data (dtaDir): " + o.dtaDir);
  } else if (item == "realzero") {
    ui.showText(" realzero = " + formatSetting(o.realzero));
  } else if (item == "infinity") {
    ui.showText(" infinity = " + formatSetting(o.infinity));
  } else {
    return false;
  }
  return true;
}

}  // namespace

// Each analysis module word must be found by findCommand, because its result is dereferenced to
// copy the row.
std::vector<std::string> commandListing() {
  // Rows with the same handler and description are one command under several words: it is
  // listed once, under its longest word (of equal ones the last, "quit" rather than "bye",
  // "done" or "exit"), with the others as synonyms.
  struct Entry {
    std::string_view name;
    const CommandRow* row;
    std::vector<std::string_view> synonyms;
  };
  // The analysis modules' words are commands too; their rows come from the registry.
  std::vector<CommandRow> rows(commandTable().begin(), commandTable().end());
  for (const AnalysisEntry& module : analysisEntries()) {
    for (std::string_view word : module.words) rows.push_back(*findCommand(word));
  }
  // Two rows are merged into one entry only when both the handler and the description are equal;
  // rows that share a handler but differ in description stay separate.
  std::vector<Entry> entries;
  for (const CommandRow& row : rows) {
    auto same = std::find_if(entries.begin(), entries.end(), [&](const Entry& e) {
      return e.row->handler == row.handler && e.row->description == row.description;
    });
    if (same == entries.end()) {
      // The row pointer points into rows, which is not resized after this loop and outlives
      // entries and the lines built from them.
      entries.push_back({row.name, &row, {}});
    } else if (row.name.size() >= same->name.size()) {
      same->synonyms.push_back(same->name);
      same->name = row.name;
    } else {
      same->synonyms.push_back(row.name);
    }
  }
  // Names are compared as byte strings, so an uppercase word sorts before any lowercase one.
  std::sort(entries.begin(), entries.end(),
            [](const Entry& a, const Entry& b) { return a.name < b.name; });
  constexpr std::size_t kNameColumn = 16;
  std::vector<std::string> lines;
  for (Entry& e : entries) {
    std::string line(e.name);
    // The name is padded to 16 characters, with at least one blank after it. "merge" is padded to
    // 16 so the dash lands in column 17, and a 16-letter name grows to 17.
    line.resize(std::max(kNameColumn, line.size() + 1), ' ');
    line += "- ";
    line += e.row->description;
    // Synonyms are sorted before they are appended, which gives text such as " (also bye, done,
    // exit)".
    std::sort(e.synonyms.begin(), e.synonyms.end());
    for (std::size_t i = 0; i < e.synonyms.size(); ++i) {
      line += i == 0 ? " (also " : ", ";
      line += e.synonyms[i];
    }
    if (!e.synonyms.empty()) line += ")";
    lines.push_back(std::move(line));
  }
  return lines;
}

void printItemList(Context& context, std::string_view heading,
                   std::span<const std::string_view> lines) {
  // counter starts at 2 to count the heading and the empty line. With linesPerPage 25 the first
  // pause comes after 22 items, and then after every 24. linesPerPage must exceed 1, since
  // linesPerPage - 1 is the divisor.
  UiHooks& ui = context.ui;
  ui.showText(heading);
  ui.showText("");
  int counter = 2;
  for (std::string_view line : lines) {
    ui.showText(" " + std::string(line));
    ++counter;
    if (counter % (ui.linesPerPage - 1) == 0) ui.waitForEnter();
  }
}

void setCommand(Context& context, CommandLine& line) {
  // Module names are checked before "missing" and the program settings, so a module named like a
  // setting word would take that word. The third token, which may be empty, is the value handed to
  // setProgramSetting.
  std::string item = lowerCased(line.tokens[1]);
  if (const AnalysisEntry* module = analysisNamed(item)) {
    moduleItem(context, line, *module, true);
    return;
  }
  if (item == "missing") {
    setMissing(context, line);
    return;
  }
  if (!setProgramSetting(context, item, line.tokens[2])) context.ui.showError(kUnknownSetItem);
}

void listCommand(Context& context, CommandLine& line) {
  // The order is module, then data items, then "groups", then program settings; "groups" is
  // handled here rather than in listDataItem, and it also needs a loaded data set.
  std::string item = lowerCased(line.tokens[1]);
  if (const AnalysisEntry* module = analysisNamed(item)) {
    moduleItem(context, line, *module, false);
    return;
  }
  if (listDataItem(context, line)) return;
  if (item == "groups") {
    if (context.options.dataSet) {
      listGroups(context, *context.options.dataSet);
    } else {
      context.ui.showError("No data loaded.");
    }
    return;
  }
  if (!listProgramSetting(context, item)) context.ui.showError(kUnknownListItem);
}

}  // namespace talvex
