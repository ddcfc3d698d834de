/*
 * Writes the elliptic Fourier coefficients of analysed outlines to disk in two forms.
 * efaCoefficientText builds a commented text file laid out as a rectangular data matrix.
 * writeEfaCoefficientFile asks whether to append, puts a marker in front of the text when
 * appending, and writes it beside the target. makeEfaCoefficientTable flattens the records of
 * analysed objects into a row-major table, and writeEfaCoefficientCsv writes that table as CSV
 * with each object's label and group. The CSV writer takes the table's object indices as indices
 * into the data set it is given.
 */
#include "analysis/efa/efa_coefficient_file.h"

#include "analysis/efa/efa_computation.h"
#include "analysis/efa/efa_settings.h"
#include "core/context.h"
#include "data/data_set.h"
#include "files/export/export_output.h"
#include "files/output_file.h"
#include "files/text_scanner.h"
#include "ui/formatting.h"
#include "ui/ui_hooks.h"

namespace talvex {
namespace {

std::string onOffWord(bool flag) {
  return flag ? "ON" : "OFF";
}

// A CSV field: quoted when it holds a separator, a quote or a line end.
std::string csvText(const std::string& text) {
  // Text without a comma, quote or line end passes unchanged; otherwise each quote is doubled and
  // the whole is wrapped, so He said "hi" becomes "He said ""hi""".
  if (text.find_first_of(",\"\r\n") == std::string::npos) return text;
  std::string quoted = "\"";
  for (char c : text) {
    if (c == '"') quoted += '"';
    quoted += c;
  }
  return quoted + "\"";
}

}  // namespace

std::string efaCoefficientText(const ProgramOptions& options, const DataSet& data,
                               const EfaSettings& settings, const std::vector<EfaRecord>& records) {
  int d = data.dimension;
  // With no records the header still states a harmonic count, taken from the settings.
  int h = records.empty() ? settings.nHarmonics : records.front().harmonics();
  std::string text;
  text += "\" ****** TALVEX EFA COEFFICIENTS ******\n";
  text += "\" Original data file: " + data.fileName + "\n";
  if (d == 2) {
    text += "\" Size standardization: " + onOffWord(settings.scale) + "\n";
    text += "\" Location standardization: " + onOffWord(settings.location) + "\n";
    text += "\" Starting point standardization: " + onOffWord(settings.startingPt) + "\n";
    text += "\" Orientation standardization: " + onOffWord(settings.orientation) + "\n";
  } else {
    text += "\" *** Standardizations available for 2D data only ***\n";
  }
  text += "\" Harmonics: " + std::to_string(h) + "\n";
  // The third field counts the values per object, 2d(h + 1): each of the h harmonic lines holds 2d
  // values, and the constant line holds d pairs of constant and 0. For example d = 2, h = 10 gives
  // 44.
  text += "1 " + std::to_string(records.size()) + " " + std::to_string(2 * d * (h + 1)) + " 0\n";
  // Every digit is kept: the file feeds further statistics, not the eye.
  auto number = [&](double value) {
    return formatNumberKeepingValue(options, value, options.fullPrecision);
  };
  // Like the reconstruction, location standardization concerns 2-dimensional data only.
  bool centred = d == 2 && settings.location;
  for (const EfaRecord& record : records) {
    for (int j = 1; j <= d; ++j) {
      text += centred ? std::string("0") : number(record.constantTerms(1, j));
      // A 0 follows each constant so that this line has 2d values, like every harmonic line.
      text += " 0 ";
    }
    text += "\n";
    // Each harmonic line gives, for each coordinate in turn, its cosine term (column 2n - 1) and
    // then its sine term (column 2n).
    for (int n = 1; n <= h; ++n) {
      for (int j = 1; j <= d; ++j) {
        text += number(record.coefficients(j, 2 * n - 1));
        text += " ";
        text += number(record.coefficients(j, 2 * n));
        text += " ";
      }
      text += "\n";
    }
  }
  return text;
}

bool writeEfaCoefficientFile(Context& context, const DataSet& data, const EfaSettings& settings,
                             const std::vector<EfaRecord>& records, const std::string& path) {
  UiHooks& ui = context.ui;
  std::optional<bool> append = appendToExistingFile(ui, context.options.fileMode, path);
  if (!append) {
    ui.showText(" Operation cancelled.");
    return false;
  }
  std::string text = efaCoefficientText(context.options, data, settings, records);
  // The marker goes in front of the whole block, so every appended run starts with it.
  if (*append) text = "\n\" ****** APPENDED TO EXISTING FILE ******\n" + text;
  // Written beside the target and renamed over it: a full disk leaves the old file whole.
  switch (writeFileSafely(path, text, *append)) {
    case WriteOutcome::kWritten:
      return true;
    case WriteOutcome::kNotOpened:
      ui.showError("Unable to open file.");
      return false;
    case WriteOutcome::kNotWritten:
      // A failed write falls out of the switch to the message that names the path.
      break;
  }
  ui.showError("Unable to write file " + path + ".");
  return false;
}

EfaCoefficientTable makeEfaCoefficientTable(const std::vector<EfaRecord>& records,
                                            const std::vector<bool>& analysed) {
  EfaCoefficientTable table;
  // No records gives a table with no columns and no rows.
  if (records.empty()) return table;
  const int d = records.front().dimension();
  const int h = records.front().harmonics();
  for (int n = 1; n <= h; ++n) {
    for (int j = 0; j < d; ++j) {
      // Coordinate j, counted from 0, takes the letters 'a' + 2j and 'b' + 2j, so j = 2 gives e
      // and f. Harmonic 3 in the plane gives a3 b3 c3 d3.
      table.columns.push_back(std::string(1, static_cast<char>('a' + 2 * j)) + std::to_string(n));
      table.columns.push_back(std::string(1, static_cast<char>('b' + 2 * j)) + std::to_string(n));
    }
  }
  // Column order a1 b1 c1 d1: x's cosine and sine terms, then y's.
  for (std::size_t k = 0; k < records.size() && k < analysed.size(); ++k) {
    if (!analysed[k]) continue;
    table.objects.push_back(static_cast<int>(k));
    const EfaRecord& record = records[k];
    for (int n = 1; n <= h; ++n) {
      for (int j = 1; j <= d; ++j) {
        table.values.push_back(record.coefficients(j, 2 * n - 1));
        table.values.push_back(record.coefficients(j, 2 * n));
      }
    }
  }
  return table;
}

bool writeEfaCoefficientCsv(Context& context, const DataSet& data, const EfaCoefficientTable& table,
                            const std::string& path) {
  const ProgramOptions& options = context.options;
  ExportFile file;
  if (!file.open(context, path, false)) return false;
  std::string& text = file.text();
  text = "label,group";
  for (const std::string& column : table.columns) text += "," + column;
  text += "\n";
  for (int r = 0; r < table.rows(); ++r) {
    const int k = table.objects[static_cast<std::size_t>(r)];
    const DataObject& object = *data.objects[static_cast<std::size_t>(k)];
    // An unlabelled object is named by its 1-based index, so k = 4 becomes "Object 5".
    text += csvText(object.label.empty() ? "Object " + std::to_string(k + 1) : object.label);
    text += ",";
    // The group field stays empty for ungrouped data or a group index outside the labels, so the
    // row keeps its column count.
    if (data.grouped && object.group >= 0 &&
        static_cast<std::size_t>(object.group) < data.groupLabels.size()) {
      text += csvText(data.groupLabels[static_cast<std::size_t>(object.group)]);
    }
    for (int c = 0; c < table.cols(); ++c) {
      text += ",";
      text += trimmed(formatNumberKeepingValue(options, table.at(r, c), options.fullPrecision));
    }
    text += "\n";
  }
  // The success message is shown only once the commit has succeeded.
  if (!file.commit(context.ui)) return false;
  context.ui.showText(" Coefficients of " + std::to_string(table.rows()) + " objects saved to " +
                      path + ".");
  return true;
}

}  // namespace talvex
