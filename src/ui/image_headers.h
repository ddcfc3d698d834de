#pragma once

#include <optional>
#include <string>
#include <utility>

namespace talvex {

// Width and height from the header of a BMP file or a TIFF file (either byte order); absent
// when the file is neither or its header cannot be read.
std::optional<std::pair<int, int>> readImageSize(const std::string& path);

}  // namespace talvex
