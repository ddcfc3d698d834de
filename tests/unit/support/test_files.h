#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>

namespace talvex::testing {

// The whole file as bytes (empty when it cannot be read).
inline std::string readFile(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  std::stringstream bytes;
  bytes << file.rdbuf();
  return bytes.str();
}

// Replaces the file with exactly these bytes.
inline void writeFile(const std::string& path, std::string_view bytes) {
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file << bytes;
}

// A directory of the running test's own (named after it under the test temporary directory),
// made empty on construction and removed afterwards.
class ScratchDirectory {
 public:
  explicit ScratchDirectory(std::string_view prefix = "scratch_") {
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name(prefix);
    if (test != nullptr) name += std::string(test->test_suite_name()) + "_" + test->name();
    dir_ = std::filesystem::path(::testing::TempDir()) / name;
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
  }
  ~ScratchDirectory() {
    std::error_code ignored;
    std::filesystem::remove_all(dir_, ignored);
  }
  ScratchDirectory(const ScratchDirectory&) = delete;
  ScratchDirectory& operator=(const ScratchDirectory&) = delete;

  // The directory with its trailing '/', as the program's directory settings hold it.
  std::string path() const { return dir_.string() + "/"; }
  std::string file(std::string_view name) const { return (dir_ / name).string(); }

 private:
  std::filesystem::path dir_;
};

}  // namespace talvex::testing
