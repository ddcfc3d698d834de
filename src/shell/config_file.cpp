/*
 * Reads and writes the configuration file. loadConfiguration reads lines of at most 255 characters
 * and skips empty and comment lines. It passes each other line to applySettingLine, which tries
 * the directory, integer, superimposition and switch keys in that order; the first prefix that
 * matches sets its ProgramOptions or SuperimpositionOptions value. Earlier lines stay applied even
 * when a later line is refused. saveConfiguration builds the whole text in memory, in the
 * key=value form that the loader accepts, and writes it through writeFileSafely. setConfigFileItem
 * only changes the file's name.
 */
#include "shell/config_file.h"

#include <array>
#include <cstdio>
#include <optional>
#include <sstream>

#include "analysis/superimposition/superimposition_options.h"
#include "core/context.h"
#include "files/input_file.h"
#include "files/output_file.h"
#include "help/help_topics.h"
#include "ui/text_services.h"

namespace talvex {
namespace {

// Lines that begin with one of these are comments.
constexpr std::string_view kCommentCharacters = ":;\"'`/";
// The refusal message for long lines repeats this number as text, so the two must change together.
constexpr std::size_t kMaxConfigurationLineLength = 255;

// Keys are matched as case-sensitive prefixes that include the '=', so "prgdir=..." and "
// prgDir=..." match no key.
struct DirectoryKey {
  std::string_view key;
  std::string ProgramOptions::*member;
};

constexpr std::array<DirectoryKey, 5> kDirectoryKeys = {{
    {"prgDir=", &ProgramOptions::prgDir},
    {"usrDir=", &ProgramOptions::usrDir},
    {"tmpDir=", &ProgramOptions::tmpDir},
    {"wrkDir=", &ProgramOptions::wrkDir},
    {"dtaDir=", &ProgramOptions::dtaDir},
}};

struct IntegerKey {
  std::string_view key;
  int ProgramOptions::*member;
};

constexpr std::array<IntegerKey, 2> kIntegerKeys = {{
    {"fieldWidth=", &ProgramOptions::fieldWidth},
    {"decPlaces=", &ProgramOptions::decPlaces},
}};

struct SwitchKey {
  std::string_view key;
  // This is a function rather than a member pointer because fullPrecision and verboseOutput reach
  // their stored bool only through setting().
  bool& (*setting)(ProgramOptions& options);
};

constexpr std::array<SwitchKey, 4> kSwitchKeys = {{
    {"fullPrecision=", [](ProgramOptions& o) -> bool& { return o.fullPrecision.setting(); }},
    {"verboseOutput=", [](ProgramOptions& o) -> bool& { return o.verboseOutput.setting(); }},
    {"askToReplace=", [](ProgramOptions& o) -> bool& { return o.askToReplace; }},
    {"pause=", [](ProgramOptions& o) -> bool& { return o.pause; }},
}};

// The name shown is the key without its trailing '=', so "fieldWidth=" appears as fieldWidth; the
// key must not be empty.
void reportInvalidValue(UiHooks& ui, std::string_view key) {
  ui.showText(UiHooks::kRule);
  std::string name(key.substr(0, key.size() - 1));
  ui.showError("Invalid configuration value for " + name + ". Using current value.");
}

// The superimposition's semilandmark and projection keys; nullopt when the line holds none of
// them, else whether its value was accepted.
std::optional<bool> applySlidingLine(Context& context, const std::string& line) {
  // The options are changed in place. An accepted semilandmarks value also calls
  // applySemilandmarksSetting, while the other three keys only store their value.
  SuperimpositionOptions& o = superimpositionOptions(context);
  auto valueOf = [&](std::string_view key) -> std::optional<std::string> {
    if (!line.starts_with(key)) return std::nullopt;
    return line.substr(key.size());
  };
  bool accepted = false;
  std::string_view key;
  if (auto value = valueOf("semilandmarks=")) {
    key = "semilandmarks=";
    if (auto sliding = slidingFrom(*value)) {
      o.semilandmarks = *sliding;
      applySemilandmarksSetting(context);
      accepted = true;
    }
  } else if (auto value = valueOf("projection=")) {
    key = "projection=";
    if (auto projection = projectionFrom(*value)) {
      o.projection = *projection;
      accepted = true;
    }
  } else if (auto value = valueOf("slideCritical=")) {
    key = "slideCritical=";
    accepted = setRealSetting(context.ui, key, o.slideCritical, *value, true);
  } else if (auto value = valueOf("maxSlides=")) {
    key = "maxSlides=";
    // maxSlides goes through a local int, because setIntegerSetting takes an int&.
    int v = o.maxSlides;
    accepted = setIntegerSetting(context.ui, key, v, *value, true);
    o.maxSlides = v;
  } else {
    return std::nullopt;
  }
  if (!accepted) reportInvalidValue(context.ui, key);
  return accepted;
}

// Applies one setting line; false when its value was refused. Lines with no known key are
// ignored.
bool applySettingLine(Context& context, const std::string& line) {
  ProgramOptions& options = context.options;
  // Directory values are taken as they stand, with no check and no refusal, even when empty; each
  // one then has ensureTrailingBackslash applied.
  for (const DirectoryKey& entry : kDirectoryKeys) {
    if (!line.starts_with(entry.key)) continue;
    std::string& directory = options.*entry.member;
    directory = line.substr(entry.key.size());
    ensureTrailingBackslash(directory);
    return true;
  }
  for (const IntegerKey& entry : kIntegerKeys) {
    if (!line.starts_with(entry.key)) continue;
    if (setIntegerSetting(context.ui, entry.key, options.*entry.member,
                          std::string_view(line).substr(entry.key.size()), true)) {
      return true;
    }
    reportInvalidValue(context.ui, entry.key);
    return false;
  }
  // A line with none of the superimposition keys returns nullopt, so the search goes on to the
  // switch keys.
  if (std::optional<bool> sliding = applySlidingLine(context, line)) return *sliding;
  for (const SwitchKey& entry : kSwitchKeys) {
    if (!line.starts_with(entry.key)) continue;
    if (setSwitchSetting(context.ui, entry.key, entry.setting(options),
                         std::string_view(line).substr(entry.key.size()), true)) {
      return true;
    }
    reportInvalidValue(context.ui, entry.key);
    return false;
  }
  // An unknown key counts as accepted. A misspelled "fieldWith=8" is ignored without a message and
  // the load still reports success.
  return true;
}

// These are the words written for each switch; on load they are passed back to setSwitchSetting.
std::string_view trueOrFalse(bool flag) {
  return flag ? "TRUE" : "FALSE";
}

}  // namespace

// An empty path leaves every option as it is and still returns true; only a file that cannot be
// opened returns false before reading.
bool loadConfiguration(Context& context, const std::string& path, std::string& message) {
  if (path.empty()) {
    message = "No filename. Using current option values.";
    return true;
  }
  InputFilePtr file = openInputFile(path);
  if (!file) {
    message = "Unable to open - " + path;
    return false;
  }
  LineReader lines(file.get(), kMaxConfigurationLineLength);
  bool allAccepted = true;
  int lineNumber = 0;
  std::string line;
  for (LineReader::Result read; (read = lines.next(line)) != LineReader::Result::kEnd;) {
    ++lineNumber;
    // A longer line would set a directory to a cut-off path; it is refused whole.
    if (read == LineReader::Result::kTooLong) {
      context.ui.showError("Configuration line " + std::to_string(lineNumber) +
                           " is longer than 255 characters; it was not read.");
      allAccepted = false;
      continue;
    }
    // Only the first character decides whether a line is a comment, so a line that starts with a
    // blank is not trimmed and falls through as an unknown key.
    if (line.empty() || kCommentCharacters.find(line[0]) != std::string_view::npos) continue;
    if (!applySettingLine(context, line)) allAccepted = false;
  }
  // A read error makes the whole load report failure, but the lines read before it stay applied.
  if (lines.failed()) allAccepted = false;
  message = allAccepted ? "Options loaded from " + path : "Problem loading options.";
  return allAccepted;
}

bool saveConfiguration(Context& context, const std::string& path, std::string& message) {
  if (path.empty()) {
    message = "No configuration filename.";
    return false;
  }
  const ProgramOptions& o = context.options;
  // The text is built in memory first, so the existing file is untouched until writeFileSafely
  // runs.
  std::ostringstream file;
  file << ":Talvex configuration file.\n"
       << ":-----------------------------------\n"
       << ":The location and name of this file can be \n"
       << ":specified on the commandline by: -cfg path+fn\n"
       << "\n"
       << ":Location of the main program files.\n"
       << ":These include the program's executable file,\n"
       << ":and the gui, cmd, and sys help files.\n"
       << "prgDir=" << o.prgDir << "\n"
       << "\n"
       << ":Location of the user's program directory.\n"
       << ":This is usually the place where the user's \n"
       << ":personal configuration file and t-usr.hlp reside. \n"
       << "usrDir=" << o.usrDir << "\n"
       << "\n"
       << ":Directory for the storage of temporary or scratch files.\n"
       << "tmpDir=" << o.tmpDir << "\n"
       << "\n"
       << ":The current directory.\n"
       << "wrkDir=" << o.wrkDir << "\n"
       << "\n"
       << ":The data directory.\n"
       << "dtaDir=" << o.dtaDir << "\n"
       << "\n"
       << ":Number formatting options.\n"
       << "fieldWidth=" << o.fieldWidth << "\n"
       << "decPlaces=" << o.decPlaces << "\n"
       << "fullPrecision=" << trueOrFalse(o.fullPrecision) << "\n"
       << "\n"
       << ":Verbose output.\n"
       << "verboseOutput=" << trueOrFalse(o.verboseOutput) << "\n"
       << "askToReplace=" << trueOrFalse(o.askToReplace) << "\n"
       << "\n"
       << ":Wait for <Enter> after a full page (typed input only).\n"
       << "pause=" << trueOrFalse(o.pause) << "\n";
  // Written only when in use, so that a file saved without them reads as it always did.
  const SuperimpositionOptions& super = superimpositionOptions(context);
  if (super.slidingSettingsChanged()) {
    char critical[32];
    // %.17g gives enough digits for any double to read back as the same value.
    std::snprintf(critical, sizeof critical, "%.17g", super.slideCritical);
    file << "\n"
         << ":Sliding semilandmarks and tangent projection (super gpa).\n"
         << "semilandmarks=" << slidingName(super.semilandmarks) << "\n"
         << "slideCritical=" << critical << "\n"
         << "maxSlides=" << super.maxSlides << "\n"
         << "projection=" << projectionName(super.projection) << "\n";
  }
  // outputTargetProblem is checked before writing; the reason it returns is put into the message.
  if (std::optional<std::string> problem = outputTargetProblem(path)) {
    message = "Cannot write " + path + ": " + *problem;
    return false;
  }
  switch (writeFileSafely(path, file.str(), false)) {
    case WriteOutcome::kWritten:
      break;
    case WriteOutcome::kNotOpened:
      message = "Unable to open - " + path;
      return false;
    case WriteOutcome::kNotWritten:
      message = "Unable to write - " + path;
      return false;
  }
  message = "Configuration data saved to - " + path;
  return true;
}

// This changes only the stored name. Reading or writing happens only through the loadconfig and
// saveconfig commands, and an empty value just shows the current name.
void setConfigFileItem(Context& context, std::string_view value) {
  std::string& configFile = context.options.configFile;
  if (value.empty()) {
    context.ui.showText(" Configuration file is currently: " + configFile);
    return;
  }
  configFile = std::string(value);
  context.ui.showText(" Configuration file set to: " + configFile);
}

}  // namespace talvex
