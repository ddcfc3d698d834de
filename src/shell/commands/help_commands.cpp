/*
 * Carries help requests to showHelp, either across all help sources or from one source. It reports
 * a missing or unknown topic and passes status, reindex and reinit requests on.
 */
#include "shell/commands/help_commands.h"

#include <string>

#include "core/context.h"
#include "help/help_topics.h"

namespace talvex {
namespace {

// The request of a help command: its entries after the command word, joined by single blanks.
std::string joinedTopic(const TokenArray& tokens) {
  // Example: "help plot pca" gives "plot pca". With only the command word the result is empty.
  std::string topic;
  for (int i = 1; i < tokens.count(); ++i) {
    if (i > 1) topic += ' ';
    topic += tokens[i];
  }
  return topic;
}

void showTopicFromOneFile(Context& context, CommandLine& line, HelpSource which) {
  // The single-source commands have no default topic, unlike help itself.
  if (line.tokens.count() == 1) {
    context.ui.showError("You must provide a topic.");
    return;
  }
  if (!showHelp(context, joinedTopic(line.tokens), which)) {
    context.ui.showError("Topic not found. Try 'list help'.");
  }
}

}  // namespace

void helpCommand(Context& context, CommandLine& line) {
  UiHooks& ui = context.ui;
  if (line.tokens.count() == 1) {
    // Bare help shows the topic named "help". If even that fails, the help system as a whole is
    // taken to be unusable, and the user is pointed to helpstatus rather than to the topic list.
    if (showHelp(context, "help", HelpSource::kAll)) return;
    ui.showError("Unable to process help request. Try 'helpstatus'.");
    ui.showText(" See documentation for information on troubleshooting");
    ui.showText(" and configuring the help system.");
    return;
  }
  if (!showHelp(context, joinedTopic(line.tokens), HelpSource::kAll)) {
    ui.showError("Topic not found. Try 'list help'.");
  }
}

void guiHelpCommand(Context& context, CommandLine& line) {
  showTopicFromOneFile(context, line, HelpSource::kGui);
}

void cmdHelpCommand(Context& context, CommandLine& line) {
  showTopicFromOneFile(context, line, HelpSource::kCmd);
}

void sysHelpCommand(Context& context, CommandLine& line) {
  showTopicFromOneFile(context, line, HelpSource::kSys);
}

void usrHelpCommand(Context& context, CommandLine& line) {
  showTopicFromOneFile(context, line, HelpSource::kUsr);
}

void helpStatusCommand(Context& context, CommandLine& /*line*/) {
  helpStatus(context);
}

void reindexCommand(Context& context, CommandLine& line) {
  if (line.tokens.count() == 1) {
    context.ui.showError("You must specify which help to index: gui, cmd, sys, usr, or all");
    return;
  }
  // Only the first entry names what to index, and any further entries are ignored.
  reindexHelp(context, line.tokens[1]);
}

void reinitCommand(Context& context, CommandLine& /*line*/) {
  reinitializeHelp(context);
}

}  // namespace talvex
