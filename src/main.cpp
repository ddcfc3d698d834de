#include <string>
#include <vector>

#include "console/console_front_end.h"
#include "console/heap_pages.h"
#include "core/context.h"
#include "help/help_file.h"
#include "shell/program.h"

int main(int argc, char** argv) {
  talvex::preferLargeHeapPages();
  std::vector<std::string> parameters(argv + 1, argv + argc);
  talvex::ConsoleFrontEnd frontEnd;
  talvex::Context context(frontEnd);
  // The shipped help files lie next to the program in the build tree and in share/talvex
  // beside bin/ after installation.
  if (std::string directory = talvex::ConsoleFrontEnd::programDirectory(); !directory.empty()) {
    helpSystem(context).shippedDirectories = {directory, directory + "../share/talvex/"};
  }
  return talvex::runProgram(context, parameters);
}
