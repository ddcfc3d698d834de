#include "files/import/import_common.h"

#include "console/text_services.h"
#include "data/data_set.h"
#include "files/text_scanner.h"

namespace talvex {

bool isNotANumberToken(std::string_view token) {
  std::string lower = lowerCased(token);
  return lower == "na" || lower == "nan";
}

CoordinateToken classifyCoordinate(DataSet& dataSet, std::string_view token,
                                   bool notANumberIsMissing, double& value) {
  value = 0.0;
  if (dataSet.isMissing(token)) return CoordinateToken::kMissing;
  if (parseNumberToken(token, value)) return CoordinateToken::kNumber;
  if (notANumberIsMissing && isNotANumberToken(token)) {
    if (!dataSet.missingText) dataSet.setMissingValue(token);
    value = 0.0;
    return CoordinateToken::kMissing;
  }
  return CoordinateToken::kOther;
}

bool readCoordinateTuple(TextScanner& scanner, DataSet& dataSet, bool notANumberIsMissing,
                         std::vector<double>& values, bool& missing) {
  missing = false;
  for (double& value : values) {
    std::string_view token = scanner.nextToken();
    switch (classifyCoordinate(dataSet, token, notANumberIsMissing, value)) {
      case CoordinateToken::kNumber:
        break;
      case CoordinateToken::kMissing:
        missing = true;
        value = 0.0;
        break;
      case CoordinateToken::kOther:
        return false;
    }
  }
  return true;
}

bool hasParameterKey(std::string_view lower, std::string_view key, bool last) {
  return last ? lower.starts_with(key) : lower.find(key) != std::string_view::npos;
}

std::string afterEquals(std::string_view token) {
  std::size_t equals = token.find('=');
  return std::string(equals == std::string_view::npos ? std::string_view()
                                                      : token.substr(equals + 1));
}

std::string joinWords(std::string_view text) {
  std::string joined;
  std::string_view rest = text;
  for (std::string_view word = firstField(rest, &rest); !word.empty();
       word = firstField(rest, &rest)) {
    if (!joined.empty()) joined += ' ';
    joined += word;
  }
  return joined;
}

}  // namespace talvex
