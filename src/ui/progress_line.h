#pragma once

#include <chrono>
#include <string_view>

namespace talvex {

class UiHooks;

// The progress line of one long loop. Nothing shows until the loop has run for a second, so a
// quick computation leaves the terminal untouched, and the line is rewritten at most five times
// a second. Whether it reaches the screen at all is decided by UiHooks::showProgress and the
// front end (a terminal only; never a batch run, stealth mode, log or pipe).
class ProgressLine {
 public:
  explicit ProgressLine(UiHooks& ui);
  ~ProgressLine() { erase(); }
  ProgressLine(const ProgressLine&) = delete;
  ProgressLine& operator=(const ProgressLine&) = delete;

  // True when the loop has run long enough and the line is due for a rewrite; callers build
  // their text only then.
  bool due() const;
  void show(std::string_view text);
  // Clears a shown line before results print. Any text shown through UiHooks clears it too.
  void erase();

 private:
  using Clock = std::chrono::steady_clock;
  UiHooks& ui_;
  Clock::time_point start_;
  Clock::time_point shownAt_;
  bool everShown_ = false;
};

}  // namespace talvex
