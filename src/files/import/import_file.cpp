/*
 * Turns an import command line into an ImportRequest and then carries it out. parseImport finds
 * the format keyword anywhere among the tokens and lets that format's parameter scanner remove the
 * tokens it knows. What remains must be the file name, or for the markup formats a list of names
 * and patterns, which are expanded and checked for repeats. runImport then picks a reader: the
 * multi-file markup readers, the format table's loader for formats that have a read function, or a
 * switch over formats read with their parameters. Only the first and last paths record the load
 * after a successful read.
 */
#include "files/import/import_file.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <unordered_set>

#include "core/command_line.h"
#include "core/context.h"
#include "data/data_set.h"
#include "files/directory_listing.h"
#include "files/import/fcsv_reader.h"
#include "files/import/format_table.h"
#include "files/import/import_common.h"
#include "files/import/markup_files.h"
#include "files/import/morphometrika_reader.h"
#include "files/import/mrk_reader.h"
#include "files/import/rkdigit_reader.h"
#include "files/text_scanner.h"
#include "ui/text_services.h"

namespace talvex {
namespace {

// Index of the first token whose lower-cased text satisfies the test; -1 when none does.
template <class Test>
int findToken(const TokenArray& tokens, Test test) {
  // The test receives each token lower-cased, so keywords match in any letter case.
  for (int i = 0; i < tokens.count(); ++i) {
    if (test(lowerCased(tokens[i]))) return i;
  }
  return -1;
}

// A count written with its word: "pts=12", or "12 points". The word is removed, and so is a
// number before it that gave the count.
void takeCount(TokenArray& tokens, int& i, int& count) {
  // -1 means no count was found, which the counts read as "all remaining": "pts=x" or a bare
  // "points" give -1.
  count = -1;
  int value = 0;
  const std::string& word = tokens[i];
  if (word.find('=') != std::string::npos) {
    if (parseUnsigned(afterEquals(word), value)) count = value;
  } else if (i > 0 && parseUnsigned(tokens[i - 1], value)) {
    count = value;
    tokens.removeTokens(i - 1, 1);
    // After both removals i indexes the token that followed the word, which the caller's loop
    // examines next without advancing.
    --i;
  }
  tokens.removeTokens(i, 1);
}

// The files that the names and patterns typed stand for, in the order typed, each pattern's
// files in name order. A pattern that matches nothing and a file named twice are refused.
bool expandFileNames(Context& context, const TokenArray& tokens, ImportRequest& request) {
  UiHooks& ui = context.ui;
  // A hash set keeps the repeat check fast however many names a pattern yields.
  std::unordered_set<std::string> named;  // a pattern may match thousands of scans
  for (int i = 0; i < tokens.count(); ++i) {
    std::string path = makePath(context.options.dtaDir, tokens[i]);
    std::vector<std::string> found;
    if (hasWildcard(tokens[i])) {
      found = filesMatching(path);
      if (found.empty()) {
        ui.showError("No file matches " + path + ".");
        return false;
      }
    } else {
      found.push_back(path);
    }
    for (std::string& name : found) {
      // Repeats are compared as path strings, across all tokens, so "a*.fcsv ab.fcsv" is refused
      // when the pattern already matched ab.fcsv.
      if (!named.insert(name).second) {
        ui.showError("The file " + name + " is named twice.");
        return false;
      }
      request.paths.push_back(std::move(name));
    }
  }
  // One token names the request by itself. Several tokens leave path empty, which readMarkupFiles
  // takes to mean that several names were typed.
  request.path = tokens.count() == 1 ? makePath(context.options.dtaDir, tokens[0]) : "";
  return true;
}

}  // namespace

bool takesSeveralFiles(int code) {
  return code == kFcsvFormat || code == kMrkFormat;
}

bool scanDigitizerParameters(UiHooks& ui, TokenArray& tokens, DigitizerParameters& p) {
  // Counts start at 0 and missing starts empty, so nothing is left from an earlier request.
  p = DigitizerParameters();
  bool pointsSeen = false;
  bool curvesSeen = false;
  bool curvesFirst = false;
  int i = 0;
  while (i < tokens.count()) {
    const std::string lower = lowerCased(tokens[i]);
    // The last token is where the file name stands, so it is tested only by its beginning.
    const bool last = i == tokens.count() - 1;
    bool pointsWord = lower == "points" || lower == "pts" || lower == "point" || lower == "pt" ||
                      hasParameterKey(lower, "pts=", last) ||
                      hasParameterKey(lower, "points=", last);
    bool curvesWord =
        lower == "curves" || lower == "curve" || hasParameterKey(lower, "curves=", last);
    // Only the first points word is taken. A second one stays among the tokens, and parseImport
    // then refuses it as an unrecognized parameter.
    if (pointsWord && !pointsSeen) {
      pointsSeen = true;
      takeCount(tokens, i, p.points);
    } else if (curvesWord && !curvesSeen) {
      curvesSeen = true;
      // Records whether curves were named before points, which decides pointsFirst below.
      curvesFirst = !pointsSeen;
      takeCount(tokens, i, p.curves);
    } else if (hasParameterKey(lower, "missing=", last) || hasParameterKey(lower, "miss=", last) ||
               hasParameterKey(lower, "m=", last)) {
      // The token keeps its letters as typed: NA and na are different tokens.
      p.missing = afterEquals(tokens[i]).substr(0, 32);
      tokens.removeTokens(i, 1);
    } else {
      ++i;
    }
  }
  auto ambiguous = [&] {
    ui.showError("Ambiguous point/curve specification.");
    return false;
  };
  // Two open counts cannot be split: "points curves file" gives -1 for both.
  if (p.points < 0 && p.curves < 0) return ambiguous();
  // When neither word appears, both counts stay 0. Every point is then read and there are no
  // curves.
  if (p.points == 0 && p.curves == 0) {
    p.points = -1;
    p.curves = 0;
    p.pointsFirst = true;
    return true;
  }
  // Points come first unless both were named and curves came first.
  p.pointsFirst = !(pointsSeen && curvesSeen && curvesFirst);
  // An open count ("all that remain") may only stand last.
  if (p.pointsFirst && p.points < 0 && p.curves > 0) return ambiguous();
  if (!p.pointsFirst && p.curves < 0 && p.points > 0) return ambiguous();
  return true;
}

bool parseImport(Context& context, TokenArray& tokens, ImportRequest& request) {
  UiHooks& ui = context.ui;
  // The keyword may stand anywhere, and the first token that names a format wins. The empty test
  // keeps formatNamed from being asked about an empty token.
  int format = findToken(tokens, [](const std::string& lower) {
    return !lower.empty() && formatNamed(lower) != nullptr;
  });
  if (format < 0) {
    ui.showError("No file-format specification found.");
    return false;
  }
  // findToken found this token through formatNamed, so the lookup cannot return null here.
  request.code = formatNamed(lowerCased(tokens[format]))->code;
  tokens.removeTokens(format, 1);
  // Extra keywords select a variant code of the same format, and the keyword is removed so it is
  // not taken for a file name.
  if (request.code == kMorphometrikaFormat) {
    int outline = findToken(tokens, [](const std::string& lower) { return lower == "outline"; });
    if (outline >= 0) {
      request.code = kMorphometrikaOutlineFormat;
      tokens.removeTokens(outline, 1);
    }
  }
  if (request.code == kTpsFormat) {
    int scale = findToken(tokens, [](const std::string& lower) { return lower == "scale=apply"; });
    if (scale >= 0) {
      request.code = kTpsScaledWherePresentFormat;
      tokens.removeTokens(scale, 1);
    }
  }
  // The parameter scanners run before the file-name checks so that the tokens they take are gone
  // by then.
  if (request.code == kDigitizerFormat && !scanDigitizerParameters(ui, tokens, request.digitizer)) {
    return false;
  }
  if (request.code == kMatrixFormat && !scanMatrixParameters(ui, tokens, request.matrix)) {
    return false;
  }
  if (request.code == kCsvFormat && !scanCsvParameters(ui, tokens, request.csv)) return false;
  if (tokens.count() == 0) {
    ui.showError("Cannot find filename.");
    return false;
  }
  // The markup formats accept several names. Every other format needs exactly one token left.
  if (takesSeveralFiles(request.code)) return expandFileNames(context, tokens, request);
  // The file name is the last token; a word before it that no format knows is refused rather
  // than passed over (a file name with blanks must be quoted).
  if (tokens.count() > 1) {
    ui.showError("Unrecognized import parameter (" + tokens[0] + ").");
    return false;
  }
  request.path = makePath(context.options.dtaDir, tokens[0]);
  return true;
}

bool runImport(Context& context, const ImportRequest& request, DataSet& dataSet) {
  if (takesSeveralFiles(request.code)) {
    bool ok = false;
    {
      // The inner block ends the FlagRaiser's life before recordLoad runs.
      FlagRaiser loading(context.options.loading);
      MarkupFileReader read = request.code == kFcsvFormat ? readFcsvFile : readMrkFile;
      ok = readMarkupFiles(context, read, request.path, request.paths, dataSet);
    }
    if (ok) recordLoad(dataSet);
    return ok;
  }
  // Formats the table can read go through LoadDataFile, and this path calls no recordLoad.
  if (const FormatEntry* format = findFormat(request.code); format && format->read) {
    return LoadDataFile(context, request.path, request.code, dataSet);
  }
  bool ok = false;
  {
    FlagRaiser loading(context.options.loading);
    switch (request.code) {
      case kMorphometrikaOutlineFormat:
        ok = readMorphometrikaOutline(context, request.path, dataSet);
        break;
      case kDigitizerFormat: {
        const DigitizerParameters& p = request.digitizer;
        // The missing value is set before reading so that classifyCoordinate applies it to the
        // coordinates.
        if (!p.missing.empty()) dataSet.setMissingValue(p.missing);
        ok = readDigitizer(context, request.path, dataSet, p.pointsFirst, p.points, p.curves);
        break;
      }
      case kMatrixFormat:
        ok = importMatrixFile(context, request.path, request.matrix, dataSet);
        break;
      case kCsvFormat:
        ok = readCsvFile(context, request.path, request.csv, dataSet);
        break;
      // A code that reaches this point has neither a table reader nor a case of its own.
      default:
        context.ui.showError("Unsupported data format code " + std::to_string(request.code) + ".");
        break;
    }
  }
  if (ok) recordLoad(dataSet);
  return ok;
}

bool importFile(Context& context, TokenArray& tokens, DataSet& dataSet) {
  ImportRequest request;
  // runImport runs only when the line parsed, so a bad line never touches the data set.
  return parseImport(context, tokens, request) && runImport(context, request, dataSet);
}

}  // namespace talvex
