#pragma once

#include "console/front_end.h"

namespace talvex {

// The front end for people: standard output and standard input.
class ConsoleFrontEnd : public FrontEnd {
 public:
  void write(std::string_view text) override;
  std::optional<std::string> readLine(std::string_view prompt, InputKind kind) override;
};

}  // namespace talvex
