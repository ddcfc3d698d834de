/*
 * Passes group, label and ungroup to the grouping routines of the loaded data set. "group by"
 * joins the rest of the line into one variable name and takes the grouping path that follows an
 * initial reference.
 */
#include "shell/commands/group_commands.h"

#include <string>
#include <vector>

#include "analysis/superimposition/superimposition_options.h"
#include "core/context.h"
#include "data/data_set.h"
#include "data/grouping.h"
#include "ui/text_services.h"

namespace talvex {
namespace {

// The entries after the command word.
std::vector<std::string> arguments(const TokenArray& tokens) {
  // Index 0, the command word, is skipped.
  std::vector<std::string> entries;
  for (int i = 1; i < tokens.count(); ++i) entries.push_back(tokens[i]);
  return entries;
}

// "group by VARIABLE": a name with blanks may stand in quotes or as several words.
void groupByCommand(Context& context, const TokenArray& tokens) {
  if (tokens.count() < 3) {
    context.ui.showError("Syntax: group by VARIABLE");
    return;
  }
  std::string name = tokens[2];
  // The words are joined with single blanks, so "group by body size" looks up the variable "body
  // size".
  for (int i = 3; i < tokens.count(); ++i) name += " " + tokens[i];
  // This is created before the grouping, and follow is called only when groupByVariable reports
  // success.
  InitialReferenceFollower reference(context);
  if (groupByVariable(context, *context.options.dataSet, name, context.options.caseSensitive,
                      true)) {
    reference.follow();
  }
}

}  // namespace

void groupCommand(Context& context, CommandLine& line) {
  // "by" is matched in any case. Any other first entry is taken as part of the group sizes.
  if (line.tokens.count() > 1 && lowerCased(line.tokens[1]) == "by") {
    groupByCommand(context, line.tokens);
    return;
  }
  groupObjects(context, *context.options.dataSet, arguments(line.tokens), true);
}

void labelCommand(Context& context, CommandLine& line) {
  labelGroups(context, *context.options.dataSet, arguments(line.tokens), true);
}

void ungroupCommand(Context& context, CommandLine& /*line*/) {
  ungroupObjects(context, *context.options.dataSet, true);
}

}  // namespace talvex
