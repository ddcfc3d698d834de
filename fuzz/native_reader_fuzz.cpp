// libFuzzer target for the native data file reader: every input must load or fail cleanly,
// and whatever loads must save, load again and save again to the same bytes, but for the
// program comments ("REM *" lines) that each load adds: the saved file carries every value,
// label, missing mark and file comment, so a value changed on the way back shows up as a
// difference between the two saves.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <optional>
#include <string>

#include "core/context.h"
#include "data/data_set.h"
#include "files/import/format_table.h"
#include "files/native/native_reader.h"
#include "files/native/native_writer.h"
#include "ui/front_end.h"

namespace {

// Discards output; every question is answered with end of input.
class SilentFrontEnd : public talvex::FrontEnd {
 public:
  void write(std::string_view) override {}
  std::optional<std::string> readLine(std::string_view, InputKind) override { return std::nullopt; }
};

std::string scratchPath(const char* name) {
  return "/tmp/talvex_fuzz_" + std::to_string(getpid()) + "_" + name;
}

std::string readWithoutProgramComments(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::string kept, line;
  while (std::getline(in, line)) {
    if (!line.starts_with("REM *")) kept += line + "\n";
  }
  return kept;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const std::string input = scratchPath("in.txt");
  static const std::string output = scratchPath("out.txt");
  if (std::FILE* f = std::fopen(input.c_str(), "wb")) {
    std::fwrite(data, 1, size, f);
    std::fclose(f);
  } else {
    return 0;
  }
  SilentFrontEnd frontEnd;
  talvex::Context context(frontEnd);
  context.options.fileMode = talvex::FileMode::kOverwrite;
  talvex::DataSet first;
  if (!talvex::LoadDataFile(context, input, 0, first)) return 0;
  context.options.fullPrecision = true;
  if (!talvex::WriteNativeFile(context, first, output)) return 0;
  talvex::DataSet second;
  if (!talvex::LoadDataFile(context, output, 0, second)) __builtin_trap();
  if (second.objectCount() != first.objectCount()) __builtin_trap();
  static const std::string again = scratchPath("again.txt");
  if (!talvex::WriteNativeFile(context, second, again)) __builtin_trap();
  if (readWithoutProgramComments(output) != readWithoutProgramComments(again)) __builtin_trap();
  return 0;
}
