#include "console/console_front_end.h"

#include <signal.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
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

// What a signal handler may touch: the pending request and the time of the last Ctrl-C. The one
// piece of process-wide state, because a signal reaches the process, not an object.
volatile std::sig_atomic_t interruptPending = 0;
volatile std::sig_atomic_t lastInterruptSeconds = -1;
volatile std::sig_atomic_t lastInterruptNanoseconds = 0;

constexpr long kSecondInterruptWindowNs = 1'000'000'000L;

void onInterrupt(int signal) {
  const int savedErrno = errno;
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  if (lastInterruptSeconds >= 0) {
    const long elapsed = (static_cast<long>(now.tv_sec) - lastInterruptSeconds) * 1'000'000'000L +
                         (now.tv_nsec - lastInterruptNanoseconds);
    if (elapsed < kSecondInterruptWindowNs) {
      // A second Ctrl-C within a second: the user wants out, as before Ctrl-C was caught.
      std::signal(signal, SIG_DFL);
      std::raise(signal);
      return;
    }
  }
  lastInterruptSeconds = static_cast<std::sig_atomic_t>(now.tv_sec);
  lastInterruptNanoseconds = static_cast<std::sig_atomic_t>(now.tv_nsec);
  interruptPending = 1;
  errno = savedErrno;
}

// Without SA_RESTART, so that a read waiting at the prompt returns and the line can be cleared.
void catchInterrupts() {
  struct sigaction action {};
  action.sa_handler = onInterrupt;
  sigemptyset(&action.sa_mask);
  action.sa_flags = 0;
  sigaction(SIGINT, &action, nullptr);
}

}  // namespace

ConsoleFrontEnd::ConsoleFrontEnd() {
  catchInterrupts();
  const char* echo = std::getenv("TALVEX_ECHO_INPUT");
  echoInput_ = echo != nullptr && *echo != '\0';
  inputIsTerminal_ = isatty(STDIN_FILENO) != 0;
#ifdef TALVEX_HAVE_LIBEDIT
  lineEditing_ = isatty(STDIN_FILENO) != 0 && isatty(STDOUT_FILENO) != 0;
  if (!lineEditing_) return;
  rl_readline_name = "talvex";
  using_history();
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
  if (isatty(STDOUT_FILENO) == 0) return;
  // Back to the start of the line, the text, and the rest of the line cleared.
  std::string line = "\r";
  line += text;
  line += "\x1b[K";
  std::fwrite(line.data(), 1, line.size(), stdout);
  std::fflush(stdout);
}

bool ConsoleFrontEnd::takeInterrupt() {
  if (interruptPending == 0) return false;
  interruptPending = 0;
  return true;
}

void ConsoleFrontEnd::flush() {
  std::fflush(stdout);
}

std::optional<std::string> ConsoleFrontEnd::readLine(std::string_view prompt, InputKind kind) {
  // A Ctrl-C that came while nothing could be stopped is not meant for the next command.
  takeInterrupt();
  if (lineEditing_) return readEditedLine(prompt, kind);
  std::optional<std::string> line(std::in_place);
  for (;;) {
    write(prompt);
    std::fflush(stdout);
    const bool read = static_cast<bool>(std::getline(std::cin, *line));
    // Ctrl-C at the prompt ends the read early, with what was typed so far or nothing: that
    // part is dropped and the prompt shown again. A whole line read is kept.
    const bool interrupted = takeInterrupt();
    if (read && !std::cin.eof()) break;
    if (!interrupted) {
      if (!read) line.reset();
      break;
    }
    std::cin.clear();
    std::clearerr(stdin);
    line->clear();
    write("\n");
  }
  if (line && !line->empty() && line->back() == '\r') {
    // Lines typed on other systems or piped from their files may end in CR LF.
    line->pop_back();
  }
  if (echoInput_) echo(line, kind);
  return line;
}

void ConsoleFrontEnd::echo(const std::optional<std::string>& line, InputKind kind) {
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
  std::unique_ptr<char, FreeDeleter> raw(readline(promptText.c_str()));
  // Ctrl-C while editing clears the line and asks again.
  while (!raw && takeInterrupt()) {
    write("\n");
    std::fflush(stdout);
    raw.reset(readline(promptText.c_str()));
  }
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
  return std::nullopt;
#endif
}

std::string ConsoleFrontEnd::programDirectory() {
  std::error_code error;
  std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error || program.empty()) return {};
  std::string directory = program.parent_path().string();
  if (directory.empty() || directory.back() != '/') directory += '/';
  return directory;
}

std::optional<std::pair<int, int>> ConsoleFrontEnd::imageSize(const std::string& path) {
  return readImageSize(path);
}

}  // namespace talvex
