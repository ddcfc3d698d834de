#pragma once

#include <optional>
#include <string>
#include <utility>

#include "console/front_end.h"

namespace talvex {

// The front end for people: standard output and standard input.
class ConsoleFrontEnd : public FrontEnd {
 public:
  void write(std::string_view text) override;
  std::optional<std::string> readLine(std::string_view prompt, InputKind kind) override;
  std::optional<std::pair<int, int>> imageSize(const std::string& path) override;
};

// Width and height from the header of a BMP file or a TIFF file (either byte order); absent
// when the file is neither or its header cannot be read.
std::optional<std::pair<int, int>> readImageSize(const std::string& path);

}  // namespace talvex
