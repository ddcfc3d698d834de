// libFuzzer target for the Morphometrika table and outline readers; the first byte picks one.
#include "import_fuzz_common.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  fuzzing::importAndCheck(data[0] % 2 ? "mka outline" : "mka", data + 1, size - 1, "in.txt");
  return 0;
}
