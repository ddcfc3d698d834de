#pragma once

#include <optional>
#include <string>

#include "analysis/superimposition/procrustes_engine.h"

namespace talvex {

class TokenArray;
class UiHooks;

// One "super ..." command line as a typed request: what the words ask for, in any order. Only
// a malformed baseline is refused while parsing; a request that names too little ("super ss")
// is refused when it runs, after the group fit has listed the groups, as it always was.
struct SuperimpositionRequest {
  enum class Method { kNone, kGpa, kOpa, kGrf, kRf, kBookstein };
  // The first method named counts.
  Method method = Method::kNone;
  int b1 = 0;
  int b2 = 0;
  bool normalize = false;
  bool lsReference = false;
  bool sumOfSquares = false;
  std::string sumOfSquaresTo;  // "ref", "mean" or "median"; empty when not named
  bool restore = false;
  std::optional<RestoreKind> restoreKind;
  bool save = false;
  bool saveMeans = false;
  bool saveScales = false;
  bool savePrescales = false;
  // "group": the request runs on each group, then on the groups' references.
  bool byGroups = false;
  // The words of the line (the file name of a save is the last of them).
  int wordCount = 0;
  std::string lastWord;

  FitRequest fit() const;
};

// The request of a command line; nothing when it is malformed, having said why.
std::optional<SuperimpositionRequest> parseSuperimpositionRequest(UiHooks& ui,
                                                                  const TokenArray& tokens);

}  // namespace talvex
