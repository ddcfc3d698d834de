// libFuzzer target for the rk-digit reader; the first byte picks the counts.
#include "import_fuzz_common.h"

// The first byte, taken modulo 8, picks one of the eight command lines below; the remaining bytes
// become in.txt.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const char* const kWords[] = {"rkd",
                                       "rkd 2 points",
                                       "rkd 2 points 1 curve",
                                       "rkd curves=1 points=3",
                                       "rkd m=-999 1 curve",
                                       "rkd 0 points curves",
                                       "rkd pts=1 curves=2 m=NA",
                                       "rkd 3 points"};
  // Without this, an empty input has no byte to pick with, and size - 1 would wrap around.
  if (size == 0) return 0;
  fuzzing::importAndCheck(kWords[data[0] % 8], data + 1, size - 1, "in.txt");
  return 0;
}
