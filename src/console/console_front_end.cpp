/*
 * Implements the console front end over standard input and output. The constructor decides once
 * whether lines are edited with libedit, which needs the library built in and both streams on a
 * terminal, and loads the saved history. readLine then either hands off to readEditedLine or
 * prints the prompt and reads a plain line from std::cin, echoing it when the environment asks.
 * Progress text is drawn only on a terminal, rewriting the same line.
 */
#include "console/console_front_end.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>

#include "ui/image_headers.h"

#ifdef TALVEX_HAVE_LIBEDIT
#include <editline/readline.h>
#endif

namespace talvex {
namespace {

#ifdef TALVEX_HAVE_LIBEDIT
constexpr int kHistoryEntries = 1000;
constexpr std::string_view kHistoryFileName = ".talvex_history";

struct FreeDeleter {
  void operator()(char* p) const { std::free(p); }
};
#endif

}  // namespace

ConsoleFrontEnd::ConsoleFrontEnd() {
  const char* echo = std::getenv("TALVEX_ECHO_INPUT");
  echoInput_ = echo != nullptr && *echo != '\0';
  inputIsTerminal_ = isatty(STDIN_FILENO) != 0;
#ifdef TALVEX_HAVE_LIBEDIT
  // Unless both are terminals, lineEditing_ stays false, no history is loaded and readLine reads
  // plainly.
  lineEditing_ = isatty(STDIN_FILENO) != 0 && isatty(STDOUT_FILENO) != 0;
  if (!lineEditing_) return;
  rl_readline_name = "talvex";
  using_history();
  // History is capped at kHistoryEntries; without HOME no path is set, so nothing is read or
  // saved.
  stifle_history(kHistoryEntries);
  if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') {
    historyPath_ = std::string(home) + "/" + std::string(kHistoryFileName);
    read_history(historyPath_.c_str());
  }
#endif
}

ConsoleFrontEnd::~ConsoleFrontEnd() {
  std::fflush(stdout);
}

void ConsoleFrontEnd::write(std::string_view text) {
  std::fwrite(text.data(), 1, text.size(), stdout);
}

void ConsoleFrontEnd::showProgress(std::string_view text) {
  // Output going to a file or pipe receives no progress lines at all.
  if (isatty(STDOUT_FILENO) == 0) return;
  // Back to the start of the line, the text, and the rest of the line cleared.
  std::string line = "\r";
  line += text;
  line += "\x1b[K";
  std::fwrite(line.data(), 1, line.size(), stdout);
  std::fflush(stdout);
}

std::optional<std::string> ConsoleFrontEnd::readLine(std::string_view prompt, InputKind kind) {
  if (lineEditing_) return readEditedLine(prompt, kind);
  write(prompt);
  std::fflush(stdout);
  // Starts engaged with an empty string for getline to fill, and is reset to nothing at end of
  // input or on a read error.
  std::optional<std::string> line(std::in_place);
  if (!std::getline(std::cin, *line)) {
    line.reset();
  } else if (!line->empty() && line->back() == '\r') {
    // Lines typed on other systems or piped from their files may end in CR LF.
    line->pop_back();
  }
  if (echoInput_) echo(line, kind);
  return line;
}

void ConsoleFrontEnd::echo(const std::optional<std::string>& line, InputKind kind) {
  // Answers get no marker; a command is shown after "> ", and end of input as "^D".
  std::string text = kind == InputKind::kCommand ? "> " : "";
  text += line ? *line : "^D";
  text += '\n';
  write(text);
}

std::optional<std::string> ConsoleFrontEnd::readEditedLine(std::string_view prompt,
                                                           InputKind kind) {
#ifdef TALVEX_HAVE_LIBEDIT
  std::fflush(stdout);
  const std::string promptText(prompt);
  // readline returns a malloc'd line, freed here through FreeDeleter; a null result means end of
  // input.
  std::unique_ptr<char, FreeDeleter> raw(readline(promptText.c_str()));
  if (!raw) return std::nullopt;
  std::string line(raw.get());
  // Only commands are worth recalling; answers to questions are not. The file is written at
  // once so that the history survives however the program ends.
  if (kind == InputKind::kCommand && !line.empty()) {
    add_history(line.c_str());
    if (!historyPath_.empty()) write_history(historyPath_.c_str());
  }
  return line;
#else
  (void)prompt;
  (void)kind;
  // Reads as end of input; without libedit lineEditing_ is never set, so readLine does not come
  // here.
  return std::nullopt;
#endif
}

std::string ConsoleFrontEnd::programDirectory() {
  std::error_code error;
  // Relies on /proc; where the link cannot be read the result is empty.
  std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error || program.empty()) return {};
  std::string directory = program.parent_path().string();
  // "/usr/bin/talvex" gives "/usr/bin/", and the check keeps a root parent "/" from becoming "//".
  if (directory.empty() || directory.back() != '/') directory += '/';
  return directory;
}

std::optional<std::pair<int, int>> ConsoleFrontEnd::imageSize(const std::string& path) {
  return readImageSize(path);
}

}  // namespace talvex
