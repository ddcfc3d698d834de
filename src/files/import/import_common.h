#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace talvex {

class DataSet;
class TextScanner;

// What one coordinate token of a foreign file is.
enum class CoordinateToken { kNumber, kMissing, kOther };

// "NA", "nan" and "NaN" (any case): how R, Python and many digitizers write a missing value.
bool isNotANumberToken(std::string_view token);

// A number, a missing token of the data set, or (when `notANumberIsMissing`) one of the
// not-a-number spellings, which then also become the data set's missing value when it has
// none, so that the missing points survive a save and a reopen.
CoordinateToken classifyCoordinate(DataSet& dataSet, std::string_view token,
                                   bool notANumberIsMissing, double& value);

// Reads `values.size()` coordinate tokens from the scanner. False at the first token that is
// neither a number nor a missing token, or at the end of the text; `missing` tells whether any
// coordinate was missing (its value is then 0).
[[nodiscard]] bool readCoordinateTuple(TextScanner& scanner, DataSet& dataSet,
                                       bool notANumberIsMissing, std::vector<double>& values,
                                       bool& missing);

// Tests a lower-cased command token for a "key=" parameter, which may stand anywhere in it.
// The file name, last on the line, is a parameter only when it begins with the key: a file may
// well be called wind=3.nts.
bool hasParameterKey(std::string_view lower, std::string_view key, bool last);

// The text after the first "=" of a token; empty without one.
std::string afterEquals(std::string_view token);

// A label as the program can keep and save it: at most 255 characters, and no double quote
// (which ends a label in a data file; a single quote stands in for it).
std::string labelText(std::string_view text);

// The words of a text joined by single blanks.
std::string joinWords(std::string_view text);

}  // namespace talvex
