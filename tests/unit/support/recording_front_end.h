#pragma once

#include <deque>
#include <string>
#include <vector>

#include "core/context.h"
#include "ui/front_end.h"

namespace talvex::testing {

// A front end for tests: keeps everything written, the errors apart, and answers questions
// and prompts from a script (end of input when the script runs out).
class RecordingFrontEnd : public FrontEnd {
 public:
  void write(std::string_view text) override { output += text; }

  std::optional<std::string> readLine(std::string_view prompt, InputKind /*kind*/) override {
    output += prompt;
    if (answers.empty()) return std::nullopt;
    std::string answer = answers.front();
    answers.pop_front();
    return answer;
  }

  void noteError(std::string_view text) override { errors.emplace_back(text); }

  bool inputIsTerminal() const override { return terminal; }

  // The output lines, without the BEL characters of beeps.
  std::vector<std::string> lines() const {
    std::vector<std::string> result;
    std::string current;
    for (char c : output) {
      if (c == '\a') continue;
      if (c == '\n') {
        result.push_back(current);
        current.clear();
      } else {
        current += c;
      }
    }
    if (!current.empty()) result.push_back(current);
    return result;
  }

  void clear() {
    output.clear();
    errors.clear();
  }

  std::string output;
  std::vector<std::string> errors;
  std::deque<std::string> answers;
  // Pages pause only for typed input; the tests of paging play a terminal.
  bool terminal = true;
};

// A context with a recording front end, as every unit test of the core needs one.
struct TestContext {
  RecordingFrontEnd frontEnd;
  Context context{frontEnd};
  UiHooks& ui() { return context.ui; }
  ProgramOptions& options() { return context.options; }
};

}  // namespace talvex::testing
