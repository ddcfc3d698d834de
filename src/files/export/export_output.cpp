#include "files/export/export_output.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>

#include "core/context.h"
#include "data/data_set.h"
#include "files/output_file.h"
#include "ui/text_services.h"
#include "ui/ui_hooks.h"

namespace talvex {
namespace {

constexpr std::string_view kAppendedHeading = "\nREM ****** APPENDED TO EXISTING FILE ******\n";

bool writeAll(int fd, std::string_view text) {
  while (!text.empty()) {
    ssize_t written = ::write(fd, text.data(), text.size());
    if (written <= 0) return false;
    text.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

bool readWhole(const std::string& path, std::string& text) {
  std::ifstream file(path, std::ios::binary);
  if (!file) return false;
  std::ostringstream contents;
  contents << file.rdbuf();
  text = contents.str();
  return !file.bad();
}

}  // namespace

bool replaceFileContents(const std::string& path, bool append, std::string_view text) {
  std::string contents;
  if (append && !readWhole(path, contents)) return false;
  contents += text;

  std::string temporary = path + ".XXXXXX";
  int fd = ::mkstemp(temporary.data());
  if (fd < 0) return false;
  // The file keeps the permissions it had; a new one gets those of any newly made file.
  struct stat existing {};
  mode_t mode = 0;
  if (::stat(path.c_str(), &existing) == 0) {
    mode = existing.st_mode & 07777;
  } else {
    mode_t mask = ::umask(0);
    ::umask(mask);
    mode = 0666 & ~mask;
  }
  bool ok = ::fchmod(fd, mode) == 0 && writeAll(fd, contents) && ::fsync(fd) == 0;
  ok = ::close(fd) == 0 && ok;
  ok = ok && std::rename(temporary.c_str(), path.c_str()) == 0;
  if (!ok) std::remove(temporary.c_str());
  return ok;
}

ExportFile::~ExportFile() {
  if (madeByOpen_ && !committed_) std::remove(path_.c_str());
}

bool ExportFile::open(Context& context, const std::string& path, bool appendAllowed) {
  UiHooks& ui = context.ui;
  path_ = path;
  append_ = false;
  bool exists = fileExists(path);
  if (exists) {
    FileMode mode = context.options.fileMode;
    if (!appendAllowed && mode == FileMode::kAppend) {
      ui.showError("Append not allowed.");
      return false;
    }
    if (!appendAllowed && mode == FileMode::kInquire) {
      if (!ui.askYesNo(path + " exists! Overwrite?")) {
        ui.showText(" Operation cancelled.");
        return false;
      }
    } else {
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
  madeByOpen_ = !exists;
  return true;
}

bool ExportFile::commit(UiHooks& ui) {
  std::string_view heading = append_ ? kAppendedHeading : std::string_view();
  if (!replaceFileContents(path_, append_, std::string(heading) + text_)) {
    ui.showError("Unable to write file " + path_ + ".");
    return false;
  }
  committed_ = true;
  return true;
}

bool checkExportConsistency(UiHooks& ui, const DataSet& set, bool checkDimension, bool checkPoints,
                            bool checkUserVariables, int& dimension, int& points,
                            int& userVariables) {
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

}  // namespace talvex
