/*
 * Lists and sets the EFA module's settings from command tokens. The listing prints each switch as
 * on or off and each count with its possible values. Setting matches the lower-cased keyword and
 * passes the value to the shared switch or integer setters. A local wrapper makes the count
 * settings reject zero before the general integer setter sees the value.
 */
#include "analysis/efa/efa_settings.h"

#include <cstdio>
#include <string>
#include <string_view>

#include "core/command_line.h"
#include "core/program_options.h"
#include "ui/text_services.h"
#include "ui/ui_hooks.h"

namespace talvex {
namespace {

// Builds a listing line from the padded label, such as "        scale: on  [on|off]", so that the
// colons line up.
std::string switchLine(std::string_view label, bool flag) {
  return std::string(label) + (flag ? "on" : "off") + "  [on|off]";
}

// Harmonics and inverse points count things the run must have at least one of: 0 would leave
// no outline to reconstruct, or no first harmonic to standardize by.
void setCountSetting(UiHooks& ui, std::string_view label, int& value, const std::string& text) {
  int parsed = 0;
  // Only a text made of digits alone, such as "0" or "000", can be refused here. Negative, signed
  // or non-numeric text goes on to setIntegerSetting, which applies its own checks and messages.
  bool digitsOnly = !text.empty() && text.find_first_not_of("0123456789") == std::string::npos;
  if (digitsOnly && parseInteger(parsed, text) && parsed == 0) {
    ui.showError("Only positive integers allowed.");
    ui.showText("");
    // The message shows the value the setting keeps, so the user sees that nothing changed.
    ui.showText(" " + std::string(label) + " unchanged at " + std::to_string(value) + ".");
    return;
  }
  setIntegerSetting(ui, label, value, text, false);
}

}  // namespace

void listEfaSettings(UiHooks& ui, const EfaSettings& settings) {
  ui.showText(" Elliptic Fourier Analysis (EFA) options [possible]...");
  ui.showText("");
  ui.showText(switchLine("        scale: ", settings.scale));
  ui.showText(switchLine("     location: ", settings.location));
  ui.showText(switchLine("   startingPt: ", settings.startingPt));
  ui.showText(switchLine("  orientation: ", settings.orientation));
  ui.showText(switchLine(" computeError: ", settings.computeError));
  ui.showText("   nHarmonics: " + std::to_string(settings.nHarmonics) + "   [n]");
  ui.showText("      nInvPts: " + std::to_string(settings.nInvPts) + " [n]");
  ui.showText("        curve: " + std::to_string(settings.curve) + "   [n]");
}

void listEfaOptions(UiHooks& ui, const EfaSettings& settings, const TokenArray& tokens) {
  // Any token at any position that names the options starts the listing, and the first match ends
  // the search. Any other request gets the error below.
  for (int i = 0; i < tokens.count(); ++i) {
    const std::string& word = tokens[i];
    if (word == "options" || word == "option" || word == "opts" || word == "opt") {
      listEfaSettings(ui, settings);
      return;
    }
  }
  ui.showError("Unrecognized request. See 'help list EFA'.");
}

void setEfaOption(UiHooks& ui, EfaSettings& settings, const TokenArray& tokens) {
  if (tokens.count() < 3) {
    ui.showError("Too few parameters. See 'help set EFA'.");
    return;
  }
  // The keyword is compared lower-cased, so "startingPt", "STARTINGPT" and "startingpt" all select
  // the same setting.
  std::string keyword = lowerCased(tokens[2]);
  const std::string& value = tokens[3];
  if (keyword == "scale") {
    setSwitchSetting(ui, "Scale standardization", settings.scale, value, false);
  } else if (keyword == "location") {
    setSwitchSetting(ui, "Location standardization", settings.location, value, false);
  } else if (keyword == "startingpt") {
    setSwitchSetting(ui, "Starting point standardization", settings.startingPt, value, false);
  } else if (keyword == "orientation") {
    setSwitchSetting(ui, "Orientation standardization", settings.orientation, value, false);
  } else if (keyword == "computeerror") {
    setSwitchSetting(ui, "Error computation", settings.computeError, value, false);
  } else if (keyword == "nharmonics") {
    // The three counts share setCountSetting, so each of them rejects 0 in the same way.
    setCountSetting(ui, "EFA harmonics", settings.nHarmonics, value);
  } else if (keyword == "ninvpts") {
    setCountSetting(ui, "Inverse EFA points", settings.nInvPts, value);
  } else if (keyword == "curve") {
    setCountSetting(ui, "Outline curve", settings.curve, value);
  } else {
    // The message continues on a second line, matching the other modules' wording for unknown
    // items.
    ui.showError("Unrecognized request. Use \"list set\" to view a list of setable");
    ui.showText(" items.");
  }
}

}  // namespace talvex
