#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace talvex {

// What a front end must provide: raw console output and line input. Everything the user sees
// passes through here, so the core never touches the terminal. The console front end and the
// test recorder implement it; the message policy on top of it lives in UiHooks.
class FrontEnd {
 public:
  enum class InputKind { kCommand, kAnswer };

  virtual ~FrontEnd() = default;

  // Writes text to the console exactly as given (line breaks included).
  virtual void write(std::string_view text) = 0;

  // Writes the prompt (no line break; it may be empty) and reads one line without its line end.
  // Absent at end of input. A line editor shows the prompt itself so that it can redraw it.
  virtual std::optional<std::string> readLine(std::string_view prompt, InputKind kind) = 0;

  // True when a person types the input: only then may the program wait for a key press,
  // since from a pipe or a file the awaited key would be the next command.
  virtual bool inputIsTerminal() const { return false; }

  // Called once per batch line and inside long analysis loops.
  virtual void yieldToInterface() {}

  // A passing progress line of a long computation, rewritten in place; the empty text erases
  // it. Only a terminal shows it: it belongs in no log, batch output or pipe.
  virtual void showProgress(std::string_view /*text*/) {}

  // Told of every error line, so that a recorder can keep errors apart from text.
  virtual void noteError(std::string_view /*text*/) {}

  // Width and height of an image file, when the front end can read its header.
  virtual std::optional<std::pair<int, int>> imageSize(const std::string& /*path*/) {
    return std::nullopt;
  }
};

}  // namespace talvex
