#include <string>
#include <vector>

#include "console/console_front_end.h"
#include "shell/context.h"
#include "shell/program.h"

int main(int argc, char** argv) {
  std::vector<std::string> parameters(argv + 1, argv + argc);
  talvex::ConsoleFrontEnd frontEnd;
  talvex::Context context(frontEnd);
  return talvex::runProgram(context, parameters);
}
