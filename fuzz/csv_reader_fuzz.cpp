// libFuzzer target for the table reader: the table itself must parse or fail cleanly, each row
// holding a field per column; then the input is imported as "import csv" (the first byte picks
// how the landmarks are found) and what imports must save and load again unchanged.
#include "files/csv_table.h"
#include "import_fuzz_common.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const char* const kWords[] = {"csv", "csv landmarks=1", "csv landmarks=2 dim=3",
                                       "csv label=id"};
  if (size == 0) return 0;
  std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
  fuzzing::SilentFrontEnd frontEnd;
  talvex::Context context(frontEnd);
  talvex::CsvTable table;
  if (table.parse(context.ui, "in.csv", text)) {
    if (table.columnCount() < 1 || table.rowCount() < 1) __builtin_trap();
    unsigned long line = 0;
    for (long r = 0; r < table.rowCount(); ++r) {
      if (table.lineOf(r) <= line) __builtin_trap();
      line = table.lineOf(r);
      for (int c = 0; c < table.columnCount(); ++c) {
        if (table.field(r, c).size() > text.size()) __builtin_trap();
      }
    }
    table.dropRowNumberColumn();
    if (table.columnCount() < 1) __builtin_trap();
  }
  fuzzing::importAndCheck(kWords[data[0] % 4], data + 1, size - 1, "in.csv");
  return 0;
}
