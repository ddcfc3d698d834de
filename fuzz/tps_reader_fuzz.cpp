// libFuzzer target for the TPS reader.
#include "import_fuzz_common.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzzing::importAndCheck("tps", data, size, "in.tps");
  return 0;
}
