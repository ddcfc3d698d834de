/*
 * Turns the words of a "super" command line into a SuperimpositionRequest, and maps that request
 * onto the fit engine's FitRequest. Parsing makes one pass over every token, the command word
 * included. Each recognized word sets a flag, a restore kind or the method, and unknown words are
 * passed over. Only the first method word counts. A bookstein baseline that cannot be read ends
 * the parse with an error shown through the UI hooks; otherwise fit() is later called on the
 * request to get the engine's input.
 */
#include "analysis/superimposition/superimposition_request.h"

#include "core/command_line.h"
#include "ui/text_services.h"
#include "ui/ui_hooks.h"

namespace talvex {

FitRequest SuperimpositionRequest::fit() const {
  FitRequest request;
  // kGpa and kBookstein map to the same-named engine methods; every other value, kNone, kOpa, kGrf
  // and kRf alike, becomes kOpa.
  request.method = method == Method::kBookstein ? FitRequest::Method::kBookstein
                   : method == Method::kGpa     ? FitRequest::Method::kGpa
                                                : FitRequest::Method::kOpa;
  request.b1 = b1;
  request.b2 = b2;
  return request;
}

std::optional<SuperimpositionRequest> parseSuperimpositionRequest(UiHooks& ui,
                                                                  const TokenArray& tokens) {
  using Method = SuperimpositionRequest::Method;
  SuperimpositionRequest request;
  request.wordCount = tokens.count();
  // A save can take its file name from this last word; an empty line leaves lastWord empty.
  if (tokens.count() > 0) request.lastWord = tokens[tokens.count() - 1];
  auto chooseMethod = [&](Method m) {
    if (request.method == Method::kNone) request.method = m;
  };
  for (int i = 0; i < tokens.count(); ++i) {
    const std::string word = lowerCased(tokens[i]);
    if (word == "gls" || word == "gpa") {
      chooseMethod(Method::kGpa);
    } else if (word == "ls" || word == "opa") {
      chooseMethod(Method::kOpa);
    } else if (word == "grf") {
      chooseMethod(Method::kGrf);
    } else if (word == "rf") {
      chooseMethod(Method::kRf);
    } else if (word == "bookstein" || word == "book") {
      // The two tokens after the word are the baseline points: "super book 1 5" has four tokens
      // with the word at 1, and 3 < 4 passes, while "super book 1" fails.
      if (i + 2 >= tokens.count()) {
        ui.showError("Baseline not specified.");
        return std::nullopt;
      }
      int values[2] = {0, 0};
      for (int j = 0; j < 2; ++j) {
        if (!parseInteger(values[j], tokens[i + 1 + j])) {
          ui.showError("Bad baseline point spec - " + tokens[i + 1 + j]);
          return std::nullopt;
        }
      }
      // The baseline is taken only when no method came before, matching chooseMethod's first-wins
      // rule. The number tokens are not skipped: the loop reads them next as words, and they match
      // no branch.
      if (request.method == Method::kNone) {
        request.b1 = values[0];
        request.b2 = values[1];
      }
      chooseMethod(Method::kBookstein);
    } else if (word == "norm" || word == "normalize") {
      request.normalize = true;
    } else if (word == "lsref" || word == "lsreference") {
      request.lsReference = true;
    } else if (word == "ss") {
      request.sumOfSquares = true;
    } else if (word == "ref" || word == "mean" || word == "median") {
      request.sumOfSquaresTo = word;
    } else if (word == "restore") {
      request.restore = true;
    } else if (word == "prescale" || word == "prescaling") {
      request.restoreKind = RestoreKind::kPrescale;
      request.savePrescales = true;
    } else if (word == "scale" || word == "scales" || word == "size") {
      // "scales" and "size" only ask for the scales to be saved; only "scale" also sets the
      // restore kind, and a later restore word overwrites it.
      if (word == "scale") request.restoreKind = RestoreKind::kScale;
      request.saveScales = true;
    } else if (word == "translation") {
      request.restoreKind = RestoreKind::kTranslation;
    } else if (word == "rotation") {
      request.restoreKind = RestoreKind::kRotation;
    } else if (word == "strict" || word == "strictfit") {
      request.restoreKind = RestoreKind::kStrict;
    } else if (word == "save" || word == "saveas") {
      request.save = true;
    } else if (word == "group") {
      request.byGroups = true;
    }
    // Checked outside the chain, so "mean" both names the sum-of-squares target and asks for the
    // means to be saved; "means" does only the latter.
    if (word == "mean" || word == "means") request.saveMeans = true;
  }
  return request;
}

}  // namespace talvex
