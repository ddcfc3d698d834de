#pragma once

#include <cstdint>
#include <memory>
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

// Every program-wide setting, with its built-in default. The record lives from start to end;
// it holds the loaded data set (absent when no data are loaded). The message and number-format
// settings sit in the bases that the user interface reads.
struct ProgramOptions : MessageSettings, NumberFormat {
  ProgramOptions() = default;
  ProgramOptions(const ProgramOptions&) = delete;
  ProgramOptions& operator=(const ProgramOptions&) = delete;

  DataSetPtr dataSet;
  bool loading = false;
  bool fullPrecision = false;
  bool degrees = false;
  bool verboseOutput = false;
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
