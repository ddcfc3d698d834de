/*
 * Maps a typed edit command onto one of the data-set edit routines. editTarget turns the KIND
 * entry into an EditTarget. editPointsOrCurves checks the line's syntax, the optional object index
 * and the missing-data text. It then asks to drop the current results, and only after that calls
 * one edit routine chosen by verb and target. rotate and reflect ask the same question and then
 * hand their arguments on.
 */
#include "shell/commands/edit_commands.h"

#include <array>
#include <optional>
#include <string_view>

#include "core/context.h"
#include "core/results_guard.h"
#include "data/data_set.h"
#include "data/editing.h"
#include "data/rotation.h"
#include "ui/text_services.h"

namespace talvex {
namespace {

// The four KIND meanings: curves chooses curve edits over point edits, and secondary chooses the
// secondary set over the primary one.
struct EditTarget {
  bool curves;
  bool secondary;
};

// The KIND entry, compared exactly as typed.
std::optional<EditTarget> editTarget(std::string_view kind) {
  struct Name {
    std::string_view word;
    EditTarget target;
  };
  // Twenty spellings cover the four combinations, six each for primary and secondary points, three
  // for primary curves and five for secondary curves. The scan is exact, so "SP" matches nothing.
  static constexpr std::array<Name, 20> kNames = {{
      {"points", {false, false}}, {"point", {false, false}}, {"pt", {false, false}},
      {"pts", {false, false}},    {"p", {false, false}},     {"p1", {false, false}},
      {"spoints", {false, true}}, {"spoint", {false, true}}, {"spt", {false, true}},
      {"spts", {false, true}},    {"sp", {false, true}},     {"p2", {false, true}},
      {"c", {true, false}},       {"curve", {true, false}},  {"curves", {true, false}},
      {"c2", {true, true}},       {"sc", {true, true}},      {"seccrv", {true, true}},
      {"scurve", {true, true}},   {"scurves", {true, true}},
  }};
  for (const Name& name : kNames) {
    if (name.word == kind) return name.target;
  }
  return std::nullopt;
}

}  // namespace

// Example: "swap p 2 5 3" needs 4 entries and has 5, so the last entry, 3, is the object. "delete
// c 4" has exactly 3 entries, so object stays 0, which stands for no OBJECT given.
void editPointsOrCurves(Context& context, CommandLine& line) {
  UiHooks& ui = context.ui;
  const TokenArray& tokens = line.tokens;
  const std::string& verb = tokens[0];
  bool swap = verb == "swap";
  int entriesNeeded = swap ? 4 : 3;
  std::optional<EditTarget> target = editTarget(tokens[1]);
  int first = 0;
  int second = 0;
  // The verb is compared as typed. Any verb other than the five edit verbs and swap passes these
  // checks and then matches no branch below.
  if (!target || tokens.count() < entriesNeeded || !parseInteger(first, tokens[2]) ||
      (swap && !parseInteger(second, tokens[3]))) {
    ui.showError("Syntax error. See help for command syntax.");
    return;
  }
  int object = 0;
  // Only the last entry is read as the object, however many extra entries come before it.
  if (tokens.count() > entriesNeeded &&
      (!parseInteger(object, tokens[tokens.count() - 1]) || object < 1)) {
    ui.showError("Object index out of range.");
    return;
  }
  DataSet& dataSet = *context.options.dataSet;
  bool needsMissingValue = verb == "makemissing" || verb == "addmissing";
  // Both verbs that write missing values need the data set's missing-data text set first. The
  // check comes before the confirmation so that nothing is put at stake.
  if (needsMissingValue && !dataSet.missingText) {
    ui.showError("Missing-data string not set.");
    return;
  }
  // An edit changes the data the analysis results were computed from.
  if (!confirmResultsInvalidation(context, true)) return;
  // The flag is true for promote and for every secondary KIND. So "demote p 3" passes false, while
  // "demote sp 3" and "delete c2 1" pass true.
  bool flag = verb == "promote" || target->secondary;
  ui.yieldToInterface();
  // This is built only after every check and the confirmation, so an early return never reaches
  // it. It is held until the chosen edit has returned.
  FlagRaiser loading(context.options.loading);
  if (verb == "promote" || verb == "demote") {
    if (target->curves) {
      promoteDemoteCurves(ui, dataSet, first, object, flag);
    } else {
      promoteDemotePoints(ui, dataSet, first, object, flag);
    }
  } else if (verb == "delete") {
    if (target->curves) {
      deleteCurve(ui, dataSet, first, object, flag);
    } else {
      deletePoint(ui, dataSet, first, object, flag);
    }
  } else if (verb == "makemissing") {
    if (target->curves) {
      makeCurveMissing(ui, dataSet, first, object, flag);
    } else {
      makePointMissing(ui, dataSet, first, object, flag);
    }
  } else if (verb == "addmissing") {
    if (target->curves) {
      addMissingCurve(ui, dataSet, first, object, flag);
    } else {
      addMissingPoint(ui, dataSet, first, object, flag);
    }
  } else if (swap) {
    if (target->curves) {
      swapCurves(ui, dataSet, first, second, object, flag);
    } else {
      swapPoints(ui, dataSet, first, second, object, flag);
    }
  }
}

// The confirmation comes first, so a refusal leaves the data untouched. Every entry after the
// command word goes to rotateData.
void rotateCommand(Context& context, CommandLine& line) {
  if (!confirmResultsInvalidation(context, true)) return;
  rotateData(context, context.options.dataSet.get(), line.tokens.arguments(1));
}

// The confirmation comes first here as well, and the entries after "reflect" go to reflectData.
void reflectCommand(Context& context, CommandLine& line) {
  if (!confirmResultsInvalidation(context, true)) return;
  reflectData(context, context.options.dataSet.get(), line.tokens.arguments(1));
}

}  // namespace talvex
