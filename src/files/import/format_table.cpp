#include "files/import/format_table.h"

#include <algorithm>
#include <array>

#include "core/context.h"
#include "data/data_set.h"
#include "files/format_keywords.h"
#include "files/import/fcsv_reader.h"
#include "files/import/import_file.h"
#include "files/import/kale_readers.h"
#include "files/import/morphologika_reader.h"
#include "files/import/morphometrika_reader.h"
#include "files/import/mrk_reader.h"
#include "files/import/tps_reader.h"
#include "files/input_file.h"
#include "files/native/native_reader.h"
#include "ui/formatting.h"

namespace talvex {
namespace {

bool readNative(Context& context, const std::string& path, std::string_view text,
                DataSet& dataSet) {
  return readNativeText(context, path, text, dataSet, false);
}

bool readNothing(Context& context, const std::string&, std::string_view, DataSet&) {
  context.ui.showText("Nothing to load for format code 3.");
  return true;
}

// An image imported as a data set of one object without points.
bool readImage(Context& context, const std::string& path, DataSet& dataSet, ImageKind kind) {
  dataSet.fileName = path;
  DataObject* object = dataSet.addObject(context, "", false);
  if (object == nullptr) return false;
  // Image file names are looked up in the data directory; a path that already begins with it
  // keeps only the part below, or the directory would be put in front twice.
  std::string_view name = path;
  const std::string& directory = context.options.dtaDir;
  if (!directory.empty() && name.starts_with(directory)) {
    name.remove_prefix(directory.size());
  }
  ImageSpec image;
  image.kind = kind;
  image.label = kind == ImageKind::kBmp ? "Imported bitmap" : "Imported tiff file";
  image.fileName = name;
  return object->addImage(context.ui, image, dataSet.imageErrorsSilenced);
}

bool readBitmap(Context& context, const std::string& path, std::string_view, DataSet& dataSet) {
  return readImage(context, path, dataSet, ImageKind::kBmp);
}

bool readTiff(Context& context, const std::string& path, std::string_view, DataSet& dataSet) {
  return readImage(context, path, dataSet, ImageKind::kTiff);
}

// One row per format, sorted by code. To add a format, write its reader family in
// files/import/, give it a code in import_file.h and add a row here.
constexpr auto kFormats = std::to_array<FormatEntry>({
    {kNativeFormat, "", true, readNative},
    {kMatrixFormat, "nt ntsys nt-sys kalext kale_xt kale-xt", true, nullptr},
    {kLinksFormat, "lnks links", true, readLinksText},
    {3, "", false, readNothing},
    {kMorphoSysFormat, "morphosys", true, readMorphoSysText},
    {kKaleFormat, "kale oldkale", true, readKaleText},
    {kDigitizerFormat, "rk-digit rkdigit rkd", true, nullptr},
    {kTpsFormat, "tps tpspline", true, readTpsText},
    {kBitmapFormat, "bmp bitmap", false, readBitmap},
    {kTiffFormat, "tif tiff", false, readTiff},
    {kMorphometrikaFormat, "morphometrika metrika mka", true, readMorphometrikaText},
    // Reached by "outline" after a Morphometrika keyword.
    {kMorphometrikaOutlineFormat, "", true, nullptr},
    // Reached by "scale=apply" after a TPS keyword.
    {kTpsScaledWherePresentFormat, "", true, readTpsTextScalingWherePresent},
    // Reached by "csv"; takes parameters.
    {kCsvFormat, "csv", true, nullptr},
    {kMorphologikaFormat, "morphologika", true, readMorphologikaText},
    // One specimen a file: several names or patterns, read by runImport.
    {kFcsvFormat, "fcsv", true, readFcsvText},
    {kMrkFormat, "mrk", true, readMrkText},
});

static_assert(std::is_sorted(kFormats.begin(), kFormats.end(),
                             [](const FormatEntry& a, const FormatEntry& b) {
                               return a.code < b.code;
                             }),
              "the format rows must stay sorted by code");

}  // namespace

std::span<const FormatEntry> formatTable() {
  return kFormats;
}

const FormatEntry* findFormat(int code) {
  auto row = std::find_if(kFormats.begin(), kFormats.end(),
                          [code](const FormatEntry& e) { return e.code == code; });
  return row == kFormats.end() ? nullptr : &*row;
}

const FormatEntry* formatNamed(std::string_view keyword) {
  auto row = std::find_if(kFormats.begin(), kFormats.end(),
                          [&](const FormatEntry& e) { return listsKeyword(e.keywords, keyword); });
  return row == kFormats.end() ? nullptr : &*row;
}

void recordLoad(DataSet& dataSet) {
  dataSet.computeCurveStatistics();
  dataSet.addProgramComment(summaryLine(&dataSet));
  dataSet.addProgramComment(timeStamp());
}

bool LoadDataFile(Context& context, const std::string& fileName, int formatCode, DataSet& dataSet) {
  const FormatEntry* format = findFormat(formatCode);
  if (format == nullptr || format->read == nullptr) {
    context.ui.showError("Unsupported data format code " + std::to_string(formatCode) + ".");
    return false;
  }
  InputText contents;
  if (format->readsText ? !readInputFile(context.ui, fileName, contents)
                        : !checkInputFile(context.ui, fileName)) {
    return false;
  }
  FlagRaiser loading(context.options.loading);
  if (!format->read(context, fileName, contents, dataSet)) return false;
  recordLoad(dataSet);
  return true;
}

}  // namespace talvex
