/*
 * Times one progress line: due() needs a second of running and 200 ms since the last show(), which
 * records its time.
 */
#include "ui/progress_line.h"

#include "ui/ui_hooks.h"

namespace talvex {

ProgressLine::ProgressLine(UiHooks& ui) : ui_(ui), start_(Clock::now()), shownAt_(start_) {}

bool ProgressLine::due() const {
  const Clock::time_point now = Clock::now();
  return now - start_ > std::chrono::seconds(1) &&
         (!everShown_ || now - shownAt_ > std::chrono::milliseconds(200));
}

void ProgressLine::show(std::string_view text) {
  ui_.showProgress(text);
  everShown_ = true;
  shownAt_ = Clock::now();
}

void ProgressLine::erase() {
  // Erasing only after a show leaves quick loops' terminals untouched.
  if (everShown_) ui_.showProgress("");
}

}  // namespace talvex
