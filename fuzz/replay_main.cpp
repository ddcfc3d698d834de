// Runs a fuzz target over files without libFuzzer, each once: the files named, and every file
// under the directories named (in name order; a directory that does not exist is passed over,
// as the local corpora are not part of the repository). CI replays the seeds and every input a
// fuzzer once found this way, so that a fault found stays fixed.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace {

void replay(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // An empty file still passes a valid pointer, as libFuzzer does: targets may hand it to
  // functions that must not get a null one.
  static const std::uint8_t nothing = 0;
  const auto* data = bytes.empty() ? &nothing : reinterpret_cast<const std::uint8_t*>(bytes.data());
  LLVMFuzzerTestOneInput(data, bytes.size());
}

}  // namespace

int main(int argc, char** argv) {
  namespace fs = std::filesystem;
  std::vector<fs::path> files;
  for (int i = 1; i < argc; ++i) {
    const fs::path given(argv[i]);
    std::error_code error;
    if (fs::is_regular_file(given, error)) {
      files.push_back(given);
    } else if (fs::is_directory(given, error)) {
      for (const auto& entry : fs::recursive_directory_iterator(given)) {
        if (entry.is_regular_file()) files.push_back(entry.path());
      }
    }
  }
  std::sort(files.begin(), files.end());
  for (const fs::path& file : files) replay(file);
  std::printf("%zu inputs replayed\n", files.size());
  // No input at all means the paths are wrong, not that all is well.
  return files.empty() ? 1 : 0;
}
