#include "files/output_file.h"

#include "core/program_options.h"
#include "ui/text_services.h"
#include "ui/ui_hooks.h"

namespace talvex {

std::optional<bool> appendToExistingFile(UiHooks& ui, FileMode mode, const std::string& path) {
  if (!fileExists(path)) return false;
  switch (mode) {
    case FileMode::kAppend:
      return true;
    case FileMode::kOverwrite:
      return false;
    case FileMode::kInquire:
      break;
  }
  bool append = false;
  if (!ui.askFileMode(append)) return std::nullopt;
  return append;
}

}  // namespace talvex
