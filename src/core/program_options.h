#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "ui/formatting.h"
#include "ui/ui_hooks.h"

namespace talvex {

class DataSet;

// Deletes a data set. The data layer defines it: the options record owns the loaded data set
// without depending on what a data set is.
struct DataSetDeleter {
  DataSetDeleter() = default;
  DataSetDeleter(std::default_delete<DataSet> /*unused*/) {}  // NOLINT: std::make_unique converts
  void operator()(DataSet* dataSet) const;
};
using DataSetPtr = std::unique_ptr<DataSet, DataSetDeleter>;

// What to do when an output file already exists.
enum class FileMode : std::uint8_t { kAppend = 0, kOverwrite = 1, kInquire = 2 };

// A switch the user sets ("set fullprecision on") that one command line may override for its
// own run ("list +fp fieldwidth"). Reading gives the override while one is in force, so a
// modifier word never writes the user's setting; ModifierScope puts overrides in and takes
// them out.
class OverridableSwitch {
 public:
  OverridableSwitch(bool setting = false) : setting_(setting) {}  // NOLINT: reads as a bool
  operator bool() const { return override_.value_or(setting_); }  // NOLINT: reads as a bool
  OverridableSwitch& operator=(bool setting) {
    setting_ = setting;
    return *this;
  }
  // The user's setting itself, for the set command and the configuration file.
  bool& setting() { return setting_; }

 private:
  friend class ModifierScope;
  bool setting_;
  std::optional<bool> override_;
};

// Every program-wide setting, with its built-in default. The record lives from start to end;
// it holds the loaded data set (absent when no data are loaded). The message and number-format
// settings sit in the bases that the user interface reads.
struct ProgramOptions : MessageSettings, NumberFormat {
  ProgramOptions() = default;
  ProgramOptions(const ProgramOptions&) = delete;
  ProgramOptions& operator=(const ProgramOptions&) = delete;

  DataSetPtr dataSet;
  bool loading = false;
  OverridableSwitch fullPrecision = false;
  bool degrees = false;
  OverridableSwitch verboseOutput = false;
  bool verboseStartup = false;
  bool caseSensitive = false;
  bool saveGroups = true;
  std::string configFile;
  FileMode fileMode = FileMode::kInquire;
  std::string prgDir = "./";
  std::string usrDir = "./";
  std::string tmpDir = "./";
  bool askToReplace = true;
  double realzero = 1e-9;
  double infinity = 1e9;
};

// Raises a flag for the lifetime of the guard and puts the previous value back afterwards
// (used for `loading`, which several commands raise while nesting).
class FlagRaiser {
 public:
  explicit FlagRaiser(bool& flag) : flag_(flag), previous_(flag) { flag_ = true; }
  ~FlagRaiser() { flag_ = previous_; }
  FlagRaiser(const FlagRaiser&) = delete;
  FlagRaiser& operator=(const FlagRaiser&) = delete;

 private:
  bool& flag_;
  bool previous_;
};

// The precision and verbosity words of one command line, in force while the command runs: an
// absent word leaves the enclosing command's (a batch run's) or the user's setting in force,
// and the enclosing command's overrides come back when the scope ends.
class ModifierScope {
 public:
  ModifierScope(ProgramOptions& options, std::optional<bool> fullPrecision,
                std::optional<bool> verboseOutput)
      : options_(options),
        outerFullPrecision_(options.fullPrecision.override_),
        outerVerboseOutput_(options.verboseOutput.override_) {
    if (fullPrecision) options.fullPrecision.override_ = fullPrecision;
    if (verboseOutput) options.verboseOutput.override_ = verboseOutput;
  }
  ~ModifierScope() {
    options_.fullPrecision.override_ = outerFullPrecision_;
    options_.verboseOutput.override_ = outerVerboseOutput_;
  }
  ModifierScope(const ModifierScope&) = delete;
  ModifierScope& operator=(const ModifierScope&) = delete;

 private:
  ProgramOptions& options_;
  std::optional<bool> outerFullPrecision_;
  std::optional<bool> outerVerboseOutput_;
};

// The shared setting routines of every set command and of the configuration loader. Each
// shows one reply line (unless quiet) and returns false when the text was refused.
bool setIntegerSetting(UiHooks& ui, std::string_view label, int& value, std::string_view text,
                       bool quiet);
bool setRealSetting(UiHooks& ui, std::string_view label, double& value, std::string_view text,
                    bool quiet);
bool setFractionSetting(UiHooks& ui, std::string_view label, double& value, std::string_view text,
                        bool quiet);
bool setSwitchSetting(UiHooks& ui, std::string_view label, bool& flag, std::string_view text,
                      bool quiet);

}  // namespace talvex
