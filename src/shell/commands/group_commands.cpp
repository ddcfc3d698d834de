#include "shell/commands/group_commands.h"

#include <string>
#include <vector>

#include "core/context.h"
#include "data/data_set.h"
#include "data/grouping.h"

namespace talvex {
namespace {

// The entries after the command word.
std::vector<std::string> arguments(const TokenArray& tokens) {
  std::vector<std::string> entries;
  for (int i = 1; i < tokens.count(); ++i) entries.push_back(tokens[i]);
  return entries;
}

}  // namespace

void groupCommand(Context& context, CommandLine& line) {
  groupObjects(context, *context.options.dataSet, arguments(line.tokens), true);
}

void labelCommand(Context& context, CommandLine& line) {
  labelGroups(context, *context.options.dataSet, arguments(line.tokens), true);
}

void ungroupCommand(Context& context, CommandLine& /*line*/) {
  ungroupObjects(context, *context.options.dataSet, true);
}

}  // namespace talvex
