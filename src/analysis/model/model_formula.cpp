/*
 * Turns the right-hand side of a model formula into an ordered list of distinct terms. scan cuts
 * the text into tokens that carry 1-based columns and always end with a kEnd token. Parser reads
 * them by recursive descent: a sum of products joined by '+', a product of interactions joined by
 * '*', and an interaction of atoms joined by ':'. An atom is a name with optional log() or
 * factor() around it, and the first error is written into the caller's string. parseFormula then
 * orders each term's atoms by their first appearance in the whole formula, drops repeated terms
 * and stable-sorts the terms by how many atoms they hold.
 */
#include "analysis/model/model_formula.h"

#include <algorithm>
#include <cctype>

namespace talvex {
namespace {

// More factors than this in one product would expand to thousands of terms.
constexpr std::size_t kMaxProductFactors = 8;

// kOther covers the operators that scan recognizes but the grammar never accepts (~ - ^ / | , =),
// so that unexpected() can name them as unknown operators rather than as stray names.
struct Token {
  enum class Kind { kName, kPlus, kStar, kColon, kOpen, kClose, kOther, kEnd };
  Kind kind = Kind::kEnd;
  std::string text;
  std::size_t column = 0;  // 1-based
};

bool isOperator(char c) {
  return c == '+' || c == '*' || c == ':' || c == '(' || c == ')' || c == '~' || c == '-' ||
         c == '^' || c == '/' || c == '|' || c == ',' || c == '=';
}

// A name runs until a blank or an operator. For example "log(a)+b" gives name "log" at column 1,
// '(' at 4, name "a" at 5, ')' at 6, '+' at 7, name "b" at 8 and the end at 9.
std::vector<Token> scan(std::string_view text) {
  std::vector<Token> tokens;
  std::size_t i = 0;
  while (i < text.size()) {
    const char c = text[i];
    if (c == ' ' || c == '\t') {
      ++i;
      continue;
    }
    Token token;
    token.column = i + 1;
    if (isOperator(c)) {
      token.text = std::string(1, c);
      switch (c) {
        case '+':
          token.kind = Token::Kind::kPlus;
          break;
        case '*':
          token.kind = Token::Kind::kStar;
          break;
        case ':':
          token.kind = Token::Kind::kColon;
          break;
        case '(':
          token.kind = Token::Kind::kOpen;
          break;
        case ')':
          token.kind = Token::Kind::kClose;
          break;
        default:
          token.kind = Token::Kind::kOther;
          break;
      }
      ++i;
    } else {
      const std::size_t start = i;
      while (i < text.size() && text[i] != ' ' && text[i] != '\t' && !isOperator(text[i])) ++i;
      token.kind = Token::Kind::kName;
      token.text = std::string(text.substr(start, i - start));
    }
    tokens.push_back(std::move(token));
  }
  // The end token sits one column past the text, so peek() never reads beyond the vector and an
  // error at the end still has a column.
  Token end;
  end.column = text.size() + 1;
  tokens.push_back(end);
  return tokens;
}

std::string lower(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

class Parser {
 public:
  Parser(std::vector<Token> tokens, std::string& error)
      : tokens_(std::move(tokens)), error_(error) {}

  // Terms as written, before ordering: each a list of atoms.
  bool sum(std::vector<std::vector<FormulaAtom>>& terms) {
    // Blank or empty text scans to the end token alone.
    if (peek().kind == Token::Kind::kEnd) return fail("No terms after '~'.");
    while (true) {
      if (!product(terms)) return false;
      if (peek().kind == Token::Kind::kEnd) return true;
      if (peek().kind != Token::Kind::kPlus) return unexpected();
      ++at_;
    }
  }

 private:
  const Token& peek() const { return tokens_[at_]; }

  bool fail(std::string message) {
    error_ = std::move(message);
    return false;
  }

  bool unexpected() {
    const Token& token = peek();
    if (token.kind == Token::Kind::kEnd) return fail("The model ends where a term was expected.");
    std::string what = "'" + token.text + "' at column " + std::to_string(token.column);
    if (token.kind == Token::Kind::kOther) {
      return fail("Unknown operator " + what + ": terms are joined by +, * and :.");
    }
    if (token.kind == Token::Kind::kOpen || token.kind == Token::Kind::kClose) {
      return fail("Unexpected " + what +
                  ": brackets only go around a variable, in log(VAR) and factor(VAR).");
    }
    return fail("Unexpected " + what + ".");
  }

  // Function names are matched case-insensitively and stored as the atom's kind, while the
  // variable name is kept exactly as written. A nested call, a missing variable or a missing ')'
  // is reported by unexpected() at the offending token.
  bool atom(FormulaAtom& result) {
    if (peek().kind != Token::Kind::kName) return unexpected();
    const Token name = peek();
    ++at_;
    if (peek().kind != Token::Kind::kOpen) {
      result = {FormulaAtom::Kind::kPlain, name.text};
      return true;
    }
    const std::string function = lower(name.text);
    if (function != "log" && function != "factor") {
      return fail("Unknown function '" + name.text + "' at column " + std::to_string(name.column) +
                  ": only log(VAR) and factor(VAR) are allowed.");
    }
    ++at_;
    if (peek().kind != Token::Kind::kName) return unexpected();
    result = {function == "log" ? FormulaAtom::Kind::kLog : FormulaAtom::Kind::kFactor,
              peek().text};
    ++at_;
    if (peek().kind != Token::Kind::kClose) return unexpected();
    ++at_;
    return true;
  }

  bool interaction(std::vector<FormulaAtom>& atoms) {
    while (true) {
      FormulaAtom next;
      if (!atom(next)) return false;
      // A repeated atom is kept once, so a:a is the same as a.
      if (std::find(atoms.begin(), atoms.end(), next) == atoms.end()) atoms.push_back(next);
      if (peek().kind != Token::Kind::kColon) return true;
      ++at_;
    }
  }

  // a * b * c: every non-empty combination of the factors.
  bool product(std::vector<std::vector<FormulaAtom>>& terms) {
    std::vector<std::vector<FormulaAtom>> factors;
    while (true) {
      factors.emplace_back();
      if (!interaction(factors.back())) return false;
      if (peek().kind != Token::Kind::kStar) break;
      ++at_;
    }
    if (factors.size() > kMaxProductFactors) {
      return fail("Too many factors joined by '*': at most " + std::to_string(kMaxProductFactors) +
                  ".");
    }
    // Each bit of the mask picks one factor. For a*b*c the masks 1 to 7 give a, b, a:b, c, a:c,
    // b:c and a:b:c. The cap of kMaxProductFactors keeps this at most 255 terms and the shift
    // within range.
    const std::size_t combinations = std::size_t{1} << factors.size();
    for (std::size_t mask = 1; mask < combinations; ++mask) {
      std::vector<FormulaAtom> term;
      for (std::size_t f = 0; f < factors.size(); ++f) {
        if ((mask & (std::size_t{1} << f)) == 0) continue;
        for (const FormulaAtom& a : factors[f]) {
          // Factors that are interactions can share atoms: (a:b)*(b:c) at mask 3 gives a:b:c, not
          // a:b:b:c.
          if (std::find(term.begin(), term.end(), a) == term.end()) term.push_back(a);
        }
      }
      terms.push_back(std::move(term));
    }
    return true;
  }

  std::vector<Token> tokens_;
  std::string& error_;
  std::size_t at_ = 0;
};

}  // namespace

std::string FormulaAtom::text() const {
  switch (kind) {
    case Kind::kLog:
      return "log(" + variable + ")";
    case Kind::kFactor:
      return "factor(" + variable + ")";
    case Kind::kPlain:
      break;
  }
  return variable;
}

std::string FormulaTerm::text() const {
  std::string out;
  for (const FormulaAtom& atom : atoms) {
    if (!out.empty()) out += ':';
    out += atom.text();
  }
  return out;
}

std::string ModelFormula::text() const {
  std::string out;
  for (const FormulaTerm& term : terms) {
    if (!out.empty()) out += " + ";
    out += term.text();
  }
  return out;
}

// On failure `error` holds the parser's message and nothing is returned. The text is never
// required to contain '~'.
std::optional<ModelFormula> parseFormula(std::string_view text, std::string& error) {
  std::vector<std::vector<FormulaAtom>> written;
  Parser parser(scan(text), error);
  if (!parser.sum(written)) return std::nullopt;

  // Atoms in order of first appearance: an interaction names its variables in that order
  // whichever way it was written, so that a:b and b:a are one term.
  std::vector<FormulaAtom> appearance;
  for (const auto& term : written) {
    for (const FormulaAtom& atom : term) {
      if (std::find(appearance.begin(), appearance.end(), atom) == appearance.end()) {
        appearance.push_back(atom);
      }
    }
  }
  // An atom's position in `appearance`. Every atom of every term is in that list, so the search
  // always finds it.
  auto rank = [&](const FormulaAtom& atom) {
    return std::find(appearance.begin(), appearance.end(), atom) - appearance.begin();
  };
  ModelFormula formula;
  for (auto& atoms : written) {
    std::sort(atoms.begin(), atoms.end(),
              [&](const FormulaAtom& a, const FormulaAtom& b) { return rank(a) < rank(b); });
    // Repeats are found only after sorting, so "a:b + b:a" keeps a single a:b. The stable sort
    // below keeps the written order within each term size: "a:b + c" ends up as c + a:b.
    const bool seen = std::any_of(formula.terms.begin(), formula.terms.end(),
                                  [&](const FormulaTerm& term) { return term.atoms == atoms; });
    if (!seen) formula.terms.push_back({std::move(atoms)});
  }
  // Sums of squares are taken main effects first, then interactions by their order.
  std::stable_sort(
      formula.terms.begin(), formula.terms.end(),
      [](const FormulaTerm& a, const FormulaTerm& b) { return a.atoms.size() < b.atoms.size(); });
  return formula;
}

}  // namespace talvex
