/*
 * Sends the directory commands to listDirectory with a fixed directory word and an optional mask.
 * It also prepares fileconvert lines by pulling out the mode word and any "format" words, leaving
 * only file names for convertFile.
 */
#include "shell/commands/file_commands.h"

#include <string>

#include "core/context.h"
#include "files/directory_listing.h"
#include "files/line_ends.h"
#include "ui/text_services.h"

namespace talvex {
namespace {

// The mask is the first entry after the command word, or an empty string when there is none. Any
// further entries are ignored.
void listWith(Context& context, CommandLine& line, std::string_view which) {
  listDirectory(context, which, line.tokens.count() > 1 ? line.tokens[1] : std::string());
}

}  // namespace

void dirCommand(Context& context, CommandLine& /*line*/) {
  context.ui.showError("Use 'help dir' for information on directory listings.");
}

void sysDirCommand(Context& context, CommandLine& line) {
  listWith(context, line, "sys");
}
void prgDirCommand(Context& context, CommandLine& line) {
  listWith(context, line, "prg");
}
void usrDirCommand(Context& context, CommandLine& line) {
  listWith(context, line, "usr");
}
void tmpDirCommand(Context& context, CommandLine& line) {
  listWith(context, line, "tmp");
}
void wrkDirCommand(Context& context, CommandLine& line) {
  listWith(context, line, "wrk");
}
void dtaDirCommand(Context& context, CommandLine& line) {
  listWith(context, line, "dta");
}

bool fileConvert(Context& context, TokenArray& tokens) {
  std::string modeWord;
  // Only the first of mac, dos or unix, in any case, becomes the mode and is removed. A second one
  // stays and is treated as a file name. With none, modeWord stays empty.
  for (int i = 0; i < tokens.count(); ++i) {
    std::string word = lowerCased(tokens[i]);
    if (word != "mac" && word != "dos" && word != "unix") continue;
    modeWord = word;
    tokens.removeTokens(i, 1);
    break;
  }
  // The index moves on only when nothing was removed, because a removal shifts the next token into
  // position i. Every "format" is dropped, not just the first.
  for (int i = 0; i < tokens.count();) {
    if (lowerCased(tokens[i]) == "format") {
      tokens.removeTokens(i, 1);
    } else {
      ++i;
    }
  }
  return convertFile(context, modeWord, tokens.arguments(0));
}

void fileConvertCommand(Context& context, CommandLine& line) {
  // The command word is removed here because fileConvert expects a line without it.
  line.tokens.removeTokens(0, 1);
  (void)fileConvert(context, line.tokens);  // the operation has reported its outcome
}

}  // namespace talvex
