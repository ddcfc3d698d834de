#include "console/console_front_end.h"

#include <cstdio>
#include <iostream>
#include <string>

namespace talvex {

void ConsoleFrontEnd::write(std::string_view text) {
  std::fwrite(text.data(), 1, text.size(), stdout);
}

std::optional<std::string> ConsoleFrontEnd::readLine(std::string_view prompt,
                                                     InputKind /*kind*/) {
  write(prompt);
  std::fflush(stdout);
  std::string line;
  if (!std::getline(std::cin, line)) return std::nullopt;
  // Lines typed on other systems or piped from their files may end in CR LF.
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return line;
}

}  // namespace talvex
