// libFuzzer target for the Morphologika reader.
#include "import_fuzz_common.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzzing::importAndCheck("morphologika", data, size, "in.txt");
  return 0;
}
