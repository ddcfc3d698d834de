#include "shell/config_file.h"

#include "console/text_services.h"
#include "shell/context.h"

namespace talvex {

bool loadConfigFile(Context& /*context*/, const std::string& path, std::string& message) {
  if (!fileExists(path)) {
    message = "Unable to open - " + path;
    return false;
  }
  return true;
}

}  // namespace talvex
