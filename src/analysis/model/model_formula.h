#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace talvex {

// One variable as a model term names it: `CSize`, `log(CSize)` or `factor(family)`.
struct FormulaAtom {
  enum class Kind { kPlain, kLog, kFactor };
  Kind kind = Kind::kPlain;
  std::string variable;  // as written; resolved against the data later

  // "log(CSize)": as the tables show it.
  std::string text() const;
  bool operator==(const FormulaAtom& other) const = default;
};

// A main effect (one atom) or an interaction (several, joined by ':').
struct FormulaTerm {
  std::vector<FormulaAtom> atoms;

  // "log(CSize):species".
  std::string text() const;
};

// The right-hand side of `shape ~ TERMS`: terms in the order their sums of squares are taken
// (main effects first, then two-way interactions, and so on; within an order as written), each
// once.
struct ModelFormula {
  std::vector<FormulaTerm> terms;

  // "log(CSize) + species + log(CSize):species".
  std::string text() const;
};

// Parses TERMS ('+' between terms, '*' for main effects and interaction, ':' for interaction
// alone, log() and factor() around a variable). Empty, with `error` saying what is wrong and
// where, when the text is not a model.
std::optional<ModelFormula> parseFormula(std::string_view text, std::string& error);

}  // namespace talvex
