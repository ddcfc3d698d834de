/*
 * Reads and reports the values of integer, real, fraction and on/off settings. Each setter shows
 * the current value when the text is empty. Otherwise it parses the text, keeps the old value on
 * bad input and replies with what the setting now holds. quiet suppresses both the replies and the
 * error messages. A setter returns false only when it refused the text.
 */
#include "core/program_options.h"

#include <cstdio>
#include <limits>
#include <string>

#include "ui/formatting.h"
#include "ui/text_services.h"
#include "ui/ui_hooks.h"

namespace talvex {
namespace {

// Reports the reply line " <label><verb><value>." unless quiet.
void reply(UiHooks& ui, bool quiet, std::string_view label, std::string_view verb,
           std::string_view value) {
  // With label "Limit", verb " set to " and value "5" the line reads " Limit set to 5.".
  if (quiet) return;
  std::string line(" ");
  line += label;
  line += verb;
  line += value;
  line += '.';
  ui.showText(line);
}

bool allDigits(std::string_view text) {
  if (text.empty()) return false;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

// The common path of the real-valued settings: show, or read and range-check, then reply.
bool setBoundedReal(UiHooks& ui, std::string_view label, double& value, std::string_view text,
                    bool quiet, double upper, std::string_view rangeMessage) {
  // Showing the value counts as success, so the setter returns true.
  if (text.empty()) {
    reply(ui, quiet, label, " is currently ", formatSetting(value));
    return true;
  }
  double parsed = 0.0;
  bool inRange = false;
  if (parseReal(parsed, text)) {
    // Both bounds are inclusive: for a fraction 0 and 1 pass while -0.1 and 1.5 fail. Text that is
    // not a real gets no error message, only the "unchanged" reply.
    inRange = parsed >= 0.0 && parsed <= upper;
    if (!inRange && !quiet) ui.showError(rangeMessage);
  }
  if (!inRange) {
    reply(ui, quiet, label, " unchanged at ", formatSetting(value));
    return false;
  }
  value = parsed;
  reply(ui, quiet, label, " set to ", formatSetting(value));
  return true;
}

}  // namespace

bool setIntegerSetting(UiHooks& ui, std::string_view label, int& value, std::string_view text,
                       bool quiet) {
  if (text.empty()) {
    reply(ui, quiet, label, " is currently ", std::to_string(value));
    return true;
  }
  // Digits only (no sign); a number too large for a setting is refused like a negative one.
  int parsed = 0;
  // Empty text was handled above, so allDigits sees at least one character; "+5" and "-3" are
  // refused here just like letters.
  if (!allDigits(text) || !parseInteger(parsed, text)) {
    if (!quiet) {
      ui.showError("Only positive integers allowed.");
      ui.showText("");
    }
    reply(ui, quiet, label, " unchanged at ", std::to_string(value));
    return false;
  }
  value = parsed;
  reply(ui, quiet, label, " set to ", std::to_string(value));
  return true;
}

bool setRealSetting(UiHooks& ui, std::string_view label, double& value, std::string_view text,
                    bool quiet) {
  return setBoundedReal(ui, label, value, text, quiet, std::numeric_limits<double>::max(),
                        "Positive values only.");
}

bool setFractionSetting(UiHooks& ui, std::string_view label, double& value, std::string_view text,
                        bool quiet) {
  return setBoundedReal(ui, label, value, text, quiet, 1.0, "Out of Range: 0.0 - 1.0");
}

bool setSwitchSetting(UiHooks& ui, std::string_view label, bool& flag, std::string_view text,
                      bool quiet) {
  // Matching ignores case, so "ON", "Yes" and "True" are accepted.
  std::string word = lowerCased(text);
  std::string_view verb = " set to ";
  bool accepted = true;
  if (word.empty()) {
    verb = " is currently ";
  } else if (word == "true" || word == "on" || word == "yes" || word == "+") {
    flag = true;
  } else if (word == "false" || word == "off" || word == "no" || word == "-") {
    flag = false;
  } else {
    if (!quiet) {
      ui.showError("Valid values are true/false, yes/no, on/off, +/-");
      ui.showText("");
    }
    // A refused word leaves the flag as it was, and the reply gives that kept value after " is
    // still ".
    verb = " is still ";
    accepted = false;
  }
  reply(ui, quiet, label, verb, flag ? "ON" : "OFF");
  return accepted;
}

}  // namespace talvex
