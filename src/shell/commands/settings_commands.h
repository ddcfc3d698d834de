#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "shell/dispatcher.h"

namespace talvex {

// "set ITEM [VALUE]": changes a program setting, or hands the line to an analysis module.
void setCommand(Context& context, CommandLine& line);

// "list ITEM ...": shows a setting, the data, or an analysis module's options and results.
void listCommand(Context& context, CommandLine& line);

// The lines of "list commands": every command of the command table under the word the
// dispatcher accepts, its synonyms beside it.
std::vector<std::string> commandListing();

// The heading, an empty line and each line after one blank, pausing when a page is full.
void printItemList(Context& context, std::string_view heading,
                   std::span<const std::string_view> lines);

}  // namespace talvex
