#pragma once

#include "core/analysis_base.h"

namespace talvex {

class TokenArray;
class UiHooks;

// The module-level EFA settings: they exist from program start and outlive every analysis
// object.
struct EfaSettings : ModuleSettings {
  bool scale = true;
  bool location = true;
  bool startingPt = true;
  bool orientation = true;
  bool computeError = true;
  int nHarmonics = 8;
  int nInvPts = 100;
  // Which primary curve of each object is its outline (1-based).
  int curve = 1;
};

// The settings listing with the possible values of each.
void listEfaSettings(UiHooks& ui, const EfaSettings& settings);

// "list efa ...": the listing when a token asks for the options.
void listEfaOptions(UiHooks& ui, const EfaSettings& settings, const TokenArray& tokens);

// "set efa KEYWORD VALUE" once the results guard has agreed: tokens[2] is the keyword, tokens[3]
// the value (possibly empty).
void setEfaOption(UiHooks& ui, EfaSettings& settings, const TokenArray& tokens);

}  // namespace talvex
