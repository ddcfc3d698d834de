/*
 * Serves the help command: the words after the command word become one request for showHelp, which
 * in this file answers only "about", searched in all files, by printing the banner.
 */
#include "help/help_commands.h"

#include "console/text_services.h"
#include "help/about_text.h"
#include "shell/context.h"

namespace talvex {
namespace {

// The request of a help command: its entries after the command word, joined by single blanks.
std::string joinedTopic(const TokenArray& tokens) {
  std::string topic;
  // Starting at 1 skips the command word: help list commands asks for "list commands".
  for (int i = 1; i < tokens.count(); ++i) {
    if (i > 1) topic += ' ';
    topic += tokens[i];
  }
  return topic;
}

}  // namespace

bool showHelp(Context& context, std::string_view request, HelpFile which) {
  if (which == HelpFile::kAll && lowerCased(request) == "about") {
    for (std::string_view line : kAboutText) context.ui.showText(line);
    return true;
  }
  return false;
}

void helpCommand(Context& context, CommandLine& line) {
  UiHooks& ui = context.ui;
  // A bare help asks for the topic "help"; when nothing is shown, an error and two hints follow.
  if (line.tokens.count() == 1) {
    if (showHelp(context, "help", HelpFile::kAll)) return;
    ui.showError("Unable to process help request. Try 'helpstatus'.");
    ui.showText(" See documentation for information on troubleshooting");
    ui.showText(" and configuring the help system.");
    return;
  }
  if (!showHelp(context, joinedTopic(line.tokens), HelpFile::kAll)) {
    ui.showError("Topic not found. Try 'list help'.");
  }
}

}  // namespace talvex
