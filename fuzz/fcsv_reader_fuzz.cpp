// libFuzzer target for the .fcsv markup reader.
#include "import_fuzz_common.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzzing::importAndCheck("fcsv", data, size, "in.fcsv");
  return 0;
}
