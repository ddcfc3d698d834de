#include "analysis/efa/efa_coefficient_file.h"

#include "analysis/efa/efa_computation.h"
#include "analysis/efa/efa_settings.h"
#include "core/context.h"
#include "data/data_set.h"
#include "files/output_file.h"
#include "ui/formatting.h"
#include "ui/ui_hooks.h"

namespace talvex {
namespace {

std::string onOffWord(bool flag) {
  return flag ? "ON" : "OFF";
}

}  // namespace

std::string efaCoefficientText(const ProgramOptions& options, const DataSet& data,
                               const EfaSettings& settings, const std::vector<EfaRecord>& records) {
  int d = data.dimension;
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
      text += " 0 ";
    }
    text += "\n";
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
  if (!checkOutputTarget(ui, path)) return false;
  std::optional<bool> append = appendToExistingFile(ui, context.options.fileMode, path);
  if (!append) {
    ui.showText(" Operation cancelled.");
    return false;
  }
  std::string text = efaCoefficientText(context.options, data, settings, records);
  if (*append) text = "\n\" ****** APPENDED TO EXISTING FILE ******\n" + text;
  // Written beside the target and renamed over it: a full disk leaves the old file whole.
  switch (writeFileSafely(path, text, *append)) {
    case WriteOutcome::kWritten:
      return true;
    case WriteOutcome::kNotOpened:
      ui.showError("Unable to open file.");
      return false;
    case WriteOutcome::kNotWritten:
      break;
  }
  ui.showError("Unable to write file " + path + ".");
  return false;
}

}  // namespace talvex
