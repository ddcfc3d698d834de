#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace talvex {

class UiHooks;
enum class FileMode : std::uint8_t;

// How an output file is to be written under the file-mode setting: true to append to an
// existing file, false to write it anew, absent when the user cancelled at the question.
std::optional<bool> appendToExistingFile(UiHooks& ui, FileMode mode, const std::string& path);

}  // namespace talvex
