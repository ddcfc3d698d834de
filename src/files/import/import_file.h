#pragma once

#include <string>
#include <vector>

#include "files/import/csv_reader.h"
#include "files/import/ntsys_reader.h"

namespace talvex {

struct Context;
class DataSet;
class TokenArray;
class UiHooks;

// Format codes of the readable formats.
enum FormatCode : int {
  kNativeFormat = 0,
  kMatrixFormat = 1,
  kLinksFormat = 2,
  kMorphoSysFormat = 4,
  kKaleFormat = 5,
  kDigitizerFormat = 6,
  kTpsFormat = 8,
  kBitmapFormat = 9,
  kTiffFormat = 10,
  kMorphometrikaFormat = 11,
  kMorphometrikaOutlineFormat = 12,
  kTpsScaledWherePresentFormat = 13,
  kCsvFormat = 20,
  // Codes from 30 on: the numbers between are taken by formats added beside these.
  kMorphologikaFormat = 30,
  kFcsvFormat = 31,
  kMrkFormat = 32,
};

// True for the formats of one specimen a file, which take several file names and patterns.
bool takesSeveralFiles(int code);

// The counts that cut a digitizer file into objects.
struct DigitizerParameters {
  bool pointsFirst = true;
  int points = 0;  // -1: all remaining
  int curves = 0;  // -1: all remaining
  std::string missing;
};

// Takes the digitizer parameters from the tokens (removing them): "[n] points" or "pts=n",
// "[n] curves" or "curves=n", "m=token". False, reported, when the counts are ambiguous.
[[nodiscard]] bool scanDigitizerParameters(UiHooks& ui, TokenArray& tokens,
                                           DigitizerParameters& parameters);

// An import command understood: the format, the file and the format's parameters.
struct ImportRequest {
  int code = -1;
  std::string path;
  // The files of a format that takes several, patterns expanded; `path` is then the one name
  // or pattern typed, or empty when several were.
  std::vector<std::string> paths;
  DigitizerParameters digitizer;
  MatrixParameters matrix;
  CsvImportParameters csv;
};

// Reads an import command line (without its command word): the format keyword, the
// parameters and the file name. Everything that is wrong with the line itself is found here,
// before any data are touched.
[[nodiscard]] bool parseImport(Context& context, TokenArray& tokens, ImportRequest& request);

// Reads the file into the new data set and records the load.
[[nodiscard]] bool runImport(Context& context, const ImportRequest& request, DataSet& dataSet);

// Both steps.
[[nodiscard]] bool importFile(Context& context, TokenArray& tokens, DataSet& dataSet);

}  // namespace talvex
