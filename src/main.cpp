#include <string>
#include <vector>

#include "console/console_front_end.h"
#include "core/context.h"
#include "help/help_file.h"
#include "shell/program.h"
#include "ui/heap_pages.h"

int main(int argc, char** argv) {
  talvex::setUpHeap();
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
