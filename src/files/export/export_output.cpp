/*
 * Gives every export one way to write its file. open settles the file-mode question and checks
 * that the path can be written. The writer then fills text(), and commit writes the whole text
 * with writeFileSafely, putting an appended-file heading in front when appending. If open created
 * the file and commit never succeeds, the destructor deletes it again. checkExportConsistency and
 * csvField are helpers that the writers share.
 */
#include "files/export/export_output.h"

#include <cstdio>

#include "core/context.h"
#include "data/data_set.h"
#include "files/output_file.h"
#include "ui/text_services.h"
#include "ui/ui_hooks.h"

namespace talvex {
namespace {

// The leading newline keeps the heading off the last line already in the file.
constexpr std::string_view kAppendedHeading = "\nREM ****** APPENDED TO EXISTING FILE ******\n";

}  // namespace

ExportFile::~ExportFile() {
  // A file that existed before open is never deleted, even when the export fails.
  if (madeByOpen_ && !committed_) std::remove(path_.c_str());
}

bool ExportFile::open(Context& context, const std::string& path, bool appendAllowed) {
  UiHooks& ui = context.ui;
  path_ = path;
  // Reset here, so that an earlier call to open on the same object cannot leave append mode set.
  append_ = false;
  if (!checkOutputTarget(ui, path)) return false;
  bool exists = fileExists(path);
  if (exists) {
    FileMode mode = context.options.fileMode;
    // With appendAllowed on, the APPEND mode is not refused here; it goes to appendToExistingFile
    // below.
    if (!appendAllowed && mode == FileMode::kAppend) {
      ui.showError("Append not allowed.");
      return false;
    }
    if (!appendAllowed && mode == FileMode::kInquire) {
      if (!ui.askToOverwrite(path + " exists! Overwrite?")) {
        ui.showText(" Operation cancelled.");
        return false;
      }
    } else {
      // An empty result means the user cancelled; otherwise it says whether to append or replace.
      std::optional<bool> append = appendToExistingFile(ui, mode, path);
      if (!append) {
        ui.showText(" Operation cancelled.");
        return false;
      }
      append_ = *append;
    }
  }
  // Opening for appending creates a missing file and leaves an existing one as it is: the
  // test that the file can be written changes nothing the user has.
  std::FILE* probe = std::fopen(path.c_str(), "ab");
  if (probe == nullptr) {
    ui.showError("Unable to open file.");
    return false;
  }
  std::fclose(probe);
  // Set only when the probe created the file, so that the destructor removes nothing the user
  // already had.
  madeByOpen_ = !exists;
  return true;
}

bool ExportFile::commit(UiHooks& ui) {
  std::string_view heading = append_ ? kAppendedHeading : std::string_view();
  // The heading and the text go out in one write, so a failure cannot leave the heading behind
  // without the data.
  if (writeFileSafely(path_, std::string(heading) + text_, append_) != WriteOutcome::kWritten) {
    ui.showError("Unable to write file " + path_ + ".");
    return false;
  }
  committed_ = true;
  return true;
}

bool checkExportConsistency(UiHooks& ui, const DataSet& set, bool checkDimension, bool checkPoints,
                            bool checkUserVariables, int& dimension, int& points,
                            int& userVariables) {
  // The checks run in the order dimension, points, user variables, and stop at the first failure;
  // later output values are then left untouched.
  if (checkDimension && !set.checkDimensions(ui, dimension)) {
    ui.showText(" Coordinate data must be of the same dimension.");
    return false;
  }
  if (checkPoints && !set.checkAllPoints(ui, points)) {
    ui.showText(" Objects must have the same number of points.");
    return false;
  }
  if (checkUserVariables && !set.checkUserVariables(ui, userVariables)) {
    ui.showText(" Objects must have the same number/type of user variables.");
    return false;
  }
  return true;
}

std::string csvField(std::string_view text) {
  // Unlike the table writer's quoting, blanks at the ends do not force quotes here.
  if (text.find_first_of(",\"\r\n") == std::string_view::npos) return std::string(text);
  std::string quoted = "\"";
  for (char c : text) {
    if (c == '"') quoted += '"';
    quoted += c;
  }
  return quoted + "\"";
}

}  // namespace talvex
