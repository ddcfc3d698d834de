// libFuzzer target for the .mrk.json markup reader and the JSON reader under it.
#include "import_fuzz_common.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzzing::importAndCheck("mrk", data, size, "in.mrk.json");
  return 0;
}
