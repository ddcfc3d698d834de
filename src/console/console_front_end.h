#pragma once

#include <optional>
#include <string>
#include <utility>

#include "ui/front_end.h"

namespace talvex {

// The front end for people: standard output and standard input. When both are a terminal and
// the program was built with libedit, typed lines can be edited and earlier commands recalled
// (arrow keys, Ctrl-R); the history is kept across runs in ~/.talvex_history. Piped input is
// read plainly. With TALVEX_ECHO_INPUT set in the environment, plainly read lines are echoed
// after their prompt as a terminal would show them (commands after "> ", the end of input as
// "^D"), so that a piped session reads as the transcript of a typed one.
class ConsoleFrontEnd : public FrontEnd {
 public:
  ConsoleFrontEnd();
  ~ConsoleFrontEnd() override;
  ConsoleFrontEnd(const ConsoleFrontEnd&) = delete;
  ConsoleFrontEnd& operator=(const ConsoleFrontEnd&) = delete;

  void write(std::string_view text) override;
  void showProgress(std::string_view text) override;
  bool inputIsTerminal() const override { return inputIsTerminal_; }
  std::optional<std::string> readLine(std::string_view prompt, InputKind kind) override;
  std::optional<std::pair<int, int>> imageSize(const std::string& path) override;

  // The directory of the running program file, ending in '/'; empty when unknown.
  static std::string programDirectory();

 private:
  std::optional<std::string> readEditedLine(std::string_view prompt, InputKind kind);

  void echo(const std::optional<std::string>& line, InputKind kind);

  bool lineEditing_ = false;
  bool inputIsTerminal_ = false;
  bool echoInput_ = false;
  std::string historyPath_;
};

}  // namespace talvex
