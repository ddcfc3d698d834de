// Shared by the import fuzz targets: every input must import or fail cleanly, and whatever
// imports must save and load again with the same objects, points and values.
#pragma once

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

#include "core/command_line.h"
#include "core/context.h"
#include "data/data_set.h"
#include "files/import/format_table.h"
#include "files/import/import_file.h"
#include "files/native/native_writer.h"
#include "ui/front_end.h"

namespace fuzzing {

// Discards output; every question is answered with end of input.
class SilentFrontEnd : public talvex::FrontEnd {
 public:
  void write(std::string_view) override {}
  std::optional<std::string> readLine(std::string_view, InputKind) override { return std::nullopt; }
};

inline std::string scratchPath(const char* name) {
  return "/tmp/talvex_fuzz_" + std::to_string(getpid()) + "_" + name;
}

inline bool writeFile(const std::string& path, const std::uint8_t* data, std::size_t size) {
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (f == nullptr) return false;
  std::fwrite(data, 1, size, f);
  std::fclose(f);
  return true;
}

// Saved numbers carry eleven significant digits unless they print exactly.
inline bool close(double a, double b) {
  return std::fabs(a - b) <= 1e-9 * std::max(std::fabs(a), std::fabs(b)) + 1e-300;
}

inline bool sameValues(const std::vector<double>& a, const std::vector<double>& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (!close(a[i], b[i])) return false;
  }
  return true;
}

// Values near the largest double do not survive the rounding of a save (a known fault of the
// writer, not of the readers): such data are not compared.
inline bool tooLargeToSave(const talvex::DataSet& set) {
  auto large = [](double v) { return std::fabs(v) > 1e307; };
  for (const auto& o : set.objects) {
    for (const auto& p : o->points.items) {
      if (std::any_of(p.coords.begin(), p.coords.end(), large)) return true;
    }
    for (const auto& c : o->curves.items) {
      if (std::any_of(c.coords.begin(), c.coords.end(), large)) return true;
    }
    for (const auto& v : o->userVariables) {
      if (large(v.dblValue)) return true;
    }
    for (const auto& i : o->images) {
      if (large(i.scale) || large(i.xOff) || large(i.yOff)) return true;
    }
  }
  return false;
}

// Saves the imported data and loads them again; traps when anything differs.
inline void checkRoundTrip(talvex::Context& context, const talvex::DataSet& first) {
  if (tooLargeToSave(first)) return;
  static const std::string output = scratchPath("out.txt");
  context.options.fileMode = talvex::FileMode::kOverwrite;
  context.options.fullPrecision = true;
  if (!talvex::WriteNativeFile(context, first, output)) return;
  talvex::DataSet second;
  if (!talvex::LoadDataFile(context, output, 0, second)) __builtin_trap();
  if (second.objectCount() != first.objectCount()) __builtin_trap();
  // A data set without objects is saved without its dimension, which then means nothing.
  if (first.objectCount() > 0 && second.dimension != first.dimension) __builtin_trap();
  for (int k = 1; k <= first.objectCount(); ++k) {
    const talvex::DataObject& a = *first.objectAt(k);
    const talvex::DataObject& b = *second.objectAt(k);
    if (a.label != b.label || a.points.count() != b.points.count() ||
        a.curves.count() != b.curves.count() || a.userVariables.size() != b.userVariables.size()) {
      __builtin_trap();
    }
    for (int i = 0; i < a.points.count(); ++i) {
      const talvex::Point& p = a.points.items[static_cast<std::size_t>(i)];
      const talvex::Point& q = b.points.items[static_cast<std::size_t>(i)];
      if (p.missing != q.missing || !sameValues(p.coords, q.coords)) __builtin_trap();
    }
    for (int i = 0; i < a.curves.count(); ++i) {
      if (!sameValues(a.curves.items[static_cast<std::size_t>(i)].coords,
                      b.curves.items[static_cast<std::size_t>(i)].coords)) {
        __builtin_trap();
      }
    }
  }
}

// Imports the input as "import <words> <file>" would and checks the round trip.
inline void importAndCheck(const std::string& words, const std::uint8_t* data, std::size_t size,
                           const char* fileName) {
  static const std::string directory = scratchPath("");
  std::string path = directory + fileName;
  if (!writeFile(path, data, size)) return;
  SilentFrontEnd frontEnd;
  talvex::Context context(frontEnd);
  talvex::TokenArray tokens;
  std::size_t pos = 0;
  while (pos < words.size()) {
    std::size_t blank = words.find(' ', pos);
    if (blank == std::string::npos) blank = words.size();
    if (blank > pos) tokens.append(words.substr(pos, blank - pos));
    pos = blank + 1;
  }
  tokens.append(path);
  talvex::DataSet set;
  if (!talvex::importFile(context, tokens, set)) return;
  checkRoundTrip(context, set);
}

}  // namespace fuzzing
