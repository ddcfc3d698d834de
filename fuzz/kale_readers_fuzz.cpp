// libFuzzer target for the links, KALE and MorphoSys readers; the first byte picks the reader.
#include "import_fuzz_common.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const char* const kWords[] = {"links", "kale", "morphosys"};
  if (size == 0) return 0;
  fuzzing::importAndCheck(kWords[data[0] % 3], data + 1, size - 1, "in.txt");
  return 0;
}
