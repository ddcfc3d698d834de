#include "files/export/export_command.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string_view>

#include "core/context.h"
#include "data/data_set.h"
#include "files/export/csv_writer.h"
#include "files/export/kale_writer.h"
#include "files/export/matrix_writer.h"
#include "files/export/morphometrika_writer.h"
#include "files/export/tps_writer.h"
#include "files/export/trajectory_writer.h"
#include "files/format_keywords.h"
#include "files/text_scanner.h"
#include "ui/text_services.h"
#include "ui/ui_hooks.h"

namespace talvex {
namespace {

enum class ExportFormat : std::uint8_t {
  kMatrix = 1,
  kKaleXt = 2,
  kLinks = 3,
  kKale = 4,
  kNtsys = 5,
  kTps = 6,
  kMorphometrika = 9,
  kMorphometrikaOutline = 10,
  kTrajectory = 11,
  kShape = 12,
  kCsv = 13,
};

struct ExportParameters {
  std::optional<ExportFormat> format;
  MatrixLayout layout;
  int outlineId = 1;
  int nDim = 0;
  int nPts = 0;
  // "curves" (csv): every primary curve's points follow the landmarks as further columns.
  bool curves = false;
};

// One row per export format: the keywords that name it on the command line (blank-separated;
// none for a format reached by another word), the name the report gives it and its writer. To
// add a format, write its writer family in files/export/ and add a row here.
struct ExportRow {
  ExportFormat format;
  std::string_view keywords;
  std::string_view name;
  bool (*write)(Context& context, const ExportParameters& parameters, const std::string& path,
                DataSet& set);
};

constexpr auto kExportFormats = std::to_array<ExportRow>({
    {ExportFormat::kMatrix, "matrix mx", "matrix",
     [](Context& c, const ExportParameters& p, const std::string& path, DataSet& set) {
       return writeMatrix(c, path, set, p.layout);
     }},
    {ExportFormat::kKaleXt, "kalext kale-xt", "kale-xt",
     [](Context& c, const ExportParameters&, const std::string& path, DataSet& set) {
       return writeNtsys(c, path, set);
     }},
    {ExportFormat::kLinks, "lnks links", "kale-xt link",
     [](Context& c, const ExportParameters&, const std::string& path, DataSet& set) {
       return writeLinks(c, path, set);
     }},
    {ExportFormat::kKale, "kale oldkale", "kale",
     [](Context& c, const ExportParameters&, const std::string& path, DataSet& set) {
       return writeKale(c, path, set);
     }},
    {ExportFormat::kNtsys, "nt ntsys nt-sys", "ntsys",
     [](Context& c, const ExportParameters&, const std::string& path, DataSet& set) {
       return writeNtsys(c, path, set);
     }},
    {ExportFormat::kTps, "tps tpspline tpsspline", "tpspline",
     [](Context& c, const ExportParameters&, const std::string& path, DataSet& set) {
       return writeTps(c, path, set);
     }},
    {ExportFormat::kMorphometrika, "mka metrika morphometrika", "morphometrika",
     [](Context& c, const ExportParameters&, const std::string& path, DataSet& set) {
       return writeMorphometrika(c, path, set);
     }},
    // Reached by "outline" after a Morphometrika keyword (scanOutline).
    {ExportFormat::kMorphometrikaOutline, "", "morphometrika outline",
     [](Context& c, const ExportParameters& p, const std::string& path, DataSet& set) {
       return writeMorphometrikaOutline(c, path, set, p.outlineId);
     }},
    {ExportFormat::kTrajectory, "shape-to-trajectory shape_to_trajectory", "trajectory",
     [](Context& c, const ExportParameters&, const std::string& path, DataSet& set) {
       return writeTrajectory(c, path, set);
     }},
    {ExportFormat::kShape, "trajectory-to-shape trajectory_to_shape", "shape",
     [](Context& c, const ExportParameters& p, const std::string& path, DataSet& set) {
       return writeShapes(c, path, set, p.nDim, p.nPts);
     }},
    {ExportFormat::kCsv, "csv", "csv",
     [](Context& c, const ExportParameters& p, const std::string& path, DataSet& set) {
       return writeCsv(c, path, set, p.curves);
     }},
});

const ExportRow* formatNamed(std::string_view word) {
  auto row = std::find_if(kExportFormats.begin(), kExportFormats.end(),
                          [&](const ExportRow& r) { return listsKeyword(r.keywords, word); });
  return row == kExportFormats.end() ? nullptr : &*row;
}

const ExportRow& rowOf(ExportFormat format) {
  return *std::find_if(kExportFormats.begin(), kExportFormats.end(),
                       [&](const ExportRow& r) { return r.format == format; });
}

// Decimal digits only, within a 32-bit integer, and above 0.
bool positiveCount(std::string_view text, int& value) {
  if (text.empty() || text.find_first_not_of("0123456789") != std::string_view::npos) {
    return false;
  }
  int parsed = 0;
  if (!parseInteger(parsed, text) || parsed < 1) return false;
  value = parsed;
  return true;
}

// The value of an option written as one token ("pw=80"), when the token is that option.
std::optional<std::string_view> valueAfter(std::string_view token,
                                           std::initializer_list<std::string_view> names) {
  for (std::string_view name : names) {
    if (token.size() > name.size() && token.starts_with(name) && token[name.size()] == '=') {
      return token.substr(name.size() + 1);
    }
  }
  return std::nullopt;
}

bool isOneOf(std::string_view token, std::initializer_list<std::string_view> names) {
  return std::find(names.begin(), names.end(), token) != names.end();
}

// Takes the options and format keywords out of the entries (the file name is not among them);
// false, having reported why, at an option with a bad value. An option is a whole token of its
// own form, never a part of another word: "upwing.tps" is no page width.
bool scanOptions(UiHooks& ui, std::vector<std::string>& tokens, ExportParameters& parameters) {
  std::size_t i = 0;
  auto remove = [&](std::size_t n) {
    tokens.erase(tokens.begin() + static_cast<long>(i),
                 tokens.begin() + static_cast<long>(std::min(i + n, tokens.size())));
  };
  const std::initializer_list<std::string_view> pageWidth = {"pagewidth", "pw"};
  while (i < tokens.size()) {
    std::string copy = lowerCased(tokens[i]);
    if (std::optional<std::string_view> value = valueAfter(copy, pageWidth)) {
      if (!positiveCount(*value, parameters.layout.pageWidth)) {
        ui.showError("Invalid pagewidth specification.");
        return false;
      }
      remove(1);
    } else if (isOneOf(copy, pageWidth)) {
      if (i + 1 >= tokens.size() || !positiveCount(tokens[i + 1], parameters.layout.pageWidth)) {
        ui.showError("Invalid pagewidth specification.");
        return false;
      }
      remove(2);
    } else if (std::optional<std::string_view> count = valueAfter(copy, {"ndim", "npts"})) {
      int& target = copy.starts_with("ndim") ? parameters.nDim : parameters.nPts;
      if (!positiveCount(*count, target)) {
        ui.showError("Invalid parameter: " + copy);
        return false;
      }
      remove(1);
    } else if (isOneOf(copy, {"ndim", "npts"})) {
      int& target = copy == "ndim" ? parameters.nDim : parameters.nPts;
      if (i + 1 >= tokens.size() || !positiveCount(tokens[i + 1], target)) {
        ui.showError("Invalid parameter: " + copy);
        return false;
      }
      remove(2);
    } else if (copy == "curves" && parameters.format == ExportFormat::kCsv) {
      parameters.curves = true;
      remove(1);
    } else if (copy == "commas" || copy == "quotes" || copy == "indices" || copy == "comments" ||
               copy == "labels") {
      MatrixLayout& layout = parameters.layout;
      bool& flag = copy == "commas"     ? layout.commas
                   : copy == "quotes"   ? layout.quotes
                   : copy == "indices"  ? layout.indices
                   : copy == "comments" ? layout.comments
                                        : layout.labels;
      flag = true;
      remove(1);
    } else {
      const ExportRow* row = formatNamed(copy);
      if (row == nullptr) {
        ++i;
        continue;
      }
      parameters.format = row->format;  // the last format keyword of the line decides
      remove(1);
    }
  }
  return true;
}

// "outline" after a Morphometrika keyword asks for the outline file of one object.
bool scanOutline(UiHooks& ui, std::vector<std::string>& tokens, ExportParameters& parameters,
                 int objectCount) {
  for (std::size_t i = 0; i < tokens.size(); ++i) {
    if (lowerCased(tokens[i]) != "outline") continue;
    parameters.format = ExportFormat::kMorphometrikaOutline;
    tokens.erase(tokens.begin() + static_cast<long>(i));
    std::string_view id = i < tokens.size() ? std::string_view(tokens[i]) : std::string_view();
    bool isInteger = id.find_first_of("0123456789") != std::string_view::npos &&
                     parseInteger(parameters.outlineId, id);
    if (isInteger) {
      tokens.erase(tokens.begin() + static_cast<long>(i));
    } else if (objectCount > 1) {
      ui.showError("Outline id required when there is more than one object.");
      return false;
    }
    return true;
  }
  return true;
}

}  // namespace

bool exportFile(Context& context, std::vector<std::string> tokens) {
  UiHooks& ui = context.ui;
  DataSet* set = context.options.dataSet.get();
  if (set == nullptr || set->objectCount() == 0) {
    ui.showError("Nothing to export.");
    return false;
  }
  // The file name is the last token, whatever it holds; options and keywords stand before it,
  // except the "curves" of a table, which may also follow it ("export csv FILE curves").
  bool curvesAfterName = false;
  if (tokens.size() >= 3 && lowerCased(tokens.back()) == "curves" &&
      std::any_of(tokens.begin(), tokens.end(),
                  [](const std::string& t) { return lowerCased(t) == "csv"; })) {
    curvesAfterName = true;
    tokens.pop_back();
  }
  std::string fileName = tokens.back();
  tokens.pop_back();
  // A last word the command knows, or one that can only be a value, means the name was left
  // out: "export ntsys commas" writes no file called "commas".
  const std::string name = lowerCased(fileName);
  const std::string lastWord = tokens.empty() ? std::string() : lowerCased(tokens.back());
  bool nameLeftOut =
      isOneOf(name, {"commas", "quotes", "indices", "comments", "labels", "outline"}) ||
      formatNamed(name) != nullptr || isOneOf(lastWord, {"pagewidth", "pw", "ndim", "npts"}) ||
      (lastWord == "outline" && isDigits(name));
  if (nameLeftOut) {
    ui.showError(
        "No filename found: the file name is the last word (export FORMAT [OPTIONS] "
        "FILE).");
    return false;
  }
  ExportParameters parameters;
  if (!scanOptions(ui, tokens, parameters)) return false;
  parameters.curves = parameters.curves || curvesAfterName;
  if (!parameters.format) {
    ui.showError("No file-format specification found.");
    return false;
  }
  if (parameters.format == ExportFormat::kMorphometrika &&
      !scanOutline(ui, tokens, parameters, set->objectCount())) {
    return false;
  }
  std::string path = makePath(context.options.dtaDir, fileName);
  const ExportRow& row = rowOf(*parameters.format);
  if (!row.write(context, parameters, path, *set)) return false;
  ui.showText(" Data exported to " + std::string(row.name) + " file " + path + ".");
  return true;
}

}  // namespace talvex
