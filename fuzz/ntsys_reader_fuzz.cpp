// libFuzzer target for the NTSYS and KALE-XT matrix reader; the first byte picks the command
// line parameters.
#include "import_fuzz_common.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const char* const kWords[] = {"ntsys",
                                       "ntsys 3d",
                                       "ntsys curves",
                                       "ntsys class=1",
                                       "kale-xt coords=2-5 missing=NA",
                                       "ntsys class 1-2 curves",
                                       "nt 1d",
                                       "ntsys missing=0"};
  if (size == 0) return 0;
  fuzzing::importAndCheck(kWords[data[0] % 8], data + 1, size - 1, "in.nts");
  return 0;
}
