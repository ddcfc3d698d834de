/*
 * Helpers shared by the import readers: sorting a coordinate token into number, missing or other,
 * reading a fixed-size tuple of such tokens, and small text tools for parameter tokens and labels.
 * classifyCoordinate tests the data set's missing text and value first, and it may set the missing
 * value from a not-a-number spelling, so readCoordinateTuple can change the data set while it
 * reads.
 */
#include "files/import/import_common.h"

#include <algorithm>

#include "data/data_set.h"
#include "files/text_scanner.h"
#include "ui/text_services.h"

namespace talvex {

bool isNotANumberToken(std::string_view token) {
  // Only two- or three-character tokens can spell "na" or "nan", so longer ones are never
  // lower-cased.
  if (token.size() < 2 || token.size() > 3) return false;
  std::string lower = lowerCased(token);
  return lower == "na" || lower == "nan";
}

CoordinateToken classifyCoordinate(DataSet& dataSet, std::string_view token,
                                   bool notANumberIsMissing, double& value) {
  // The test of DataSet::isMissing, with the number read once.
  bool number = parseNumberToken(token, value);
  // A data set without missing text has no missing test. With one, a number equal to the missing
  // value counts as missing, and so does the exact text.
  if (dataSet.missingText) {
    if (number && dataSet.missingValue && value == *dataSet.missingValue) {
      value = 0.0;
      return CoordinateToken::kMissing;
    }
    if (token == *dataSet.missingText) {
      value = 0.0;
      return CoordinateToken::kMissing;
    }
  }
  if (number) return CoordinateToken::kNumber;
  value = 0.0;
  if (notANumberIsMissing && isNotANumberToken(token)) {
    // The first spelling met becomes the missing value. A later "nan" after "NA" still counts as
    // missing through the spelling test but leaves the value as it is.
    if (!dataSet.missingText) dataSet.setMissingValue(token);
    return CoordinateToken::kMissing;
  }
  return CoordinateToken::kOther;
}

bool readCoordinateTuple(TextScanner& scanner, DataSet& dataSet, bool notANumberIsMissing,
                         std::vector<double>& values, bool& missing) {
  missing = false;
  // The slots are filled in order. When the tuple stops, the failing slot is 0 and later slots
  // keep what they held.
  for (double& value : values) {
    std::string_view token = scanner.nextToken();
    switch (classifyCoordinate(dataSet, token, notANumberIsMissing, value)) {
      case CoordinateToken::kNumber:
        break;
      case CoordinateToken::kMissing:
        missing = true;
        value = 0.0;
        break;
      // A word, or the end of the text, stops the tuple.
      case CoordinateToken::kOther:
        return false;
    }
  }
  return true;
}

bool hasParameterKey(std::string_view lower, std::string_view key, bool last) {
  // With key "pts=", "mypts=1.txt" is a parameter when it is not last but not when it is last.
  return last ? lower.starts_with(key) : lower.find(key) != std::string_view::npos;
}

std::string afterEquals(std::string_view token) {
  std::size_t equals = token.find('=');
  // "pts=12" gives "12", and "pts=" gives "".
  return std::string(equals == std::string_view::npos ? std::string_view()
                                                      : token.substr(equals + 1));
}

std::string labelText(std::string_view text) {
  // The text is cut to kMaxReadText characters before the quotes are replaced.
  std::string label(text.substr(0, kMaxReadText));
  std::replace(label.begin(), label.end(), '"', '\'');
  return label;
}

std::string joinWords(std::string_view text) {
  std::string joined;
  std::string_view rest = text;
  // Words come one at a time until firstField gives an empty one, so "  a   b " becomes "a b".
  for (std::string_view word = firstField(rest, &rest); !word.empty();
       word = firstField(rest, &rest)) {
    if (!joined.empty()) joined += ' ';
    joined += word;
  }
  return joined;
}

}  // namespace talvex
