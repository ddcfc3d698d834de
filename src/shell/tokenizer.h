#pragma once

#include <string_view>

#include "core/command_line.h"

namespace talvex {

class UiHooks;

// Splits a command line at blanks, honouring double quotes; reports "Unmatched quote!" or
// "Too many command line parameters!" and returns false when the line cannot be split.
[[nodiscard]] bool tokenize(UiHooks& ui, std::string_view line, TokenArray& tokens);

// Notes module names, removes "please" (setting `polite`) and the filler words, and joins
// key = value pieces into one entry.
void dropFillerWords(TokenArray& tokens, ModuleFlags& modules, bool& polite);

// The per-command modifier words: each removes itself and sets the flag; the last one wins.
void applyPrecisionModifiers(bool& fullPrecision, TokenArray& tokens);
void applyVerbosityModifiers(bool& verboseOutput, TokenArray& tokens);

}  // namespace talvex
