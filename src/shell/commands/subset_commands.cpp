/*
 * Handles "delete objects" and "keep objects" by turning each form into a list of object numbers
 * to remove and passing that list to deleteObjects. The list comes from emptyObjects (delete
 * only), from objectsWhere on a condition parsed out of the raw line, or from a typed list of
 * numbers and ranges. Keep removes the complement, obtained from otherObjects. Before each
 * deletion an InitialReferenceFollower is built, and follow() is called only when deleteObjects
 * reports success.
 */
#include "shell/commands/subset_commands.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/superimposition/superimposition_options.h"
#include "core/context.h"
#include "data/data_set.h"
#include "data/subsets.h"
#include "shell/commands/edit_commands.h"
#include "ui/set_spec.h"
#include "ui/text_services.h"

namespace talvex {
namespace {

// Accepts "object" or "objects" in any case.
bool namesObjects(std::string_view word) {
  std::string lower = lowerCased(word);
  return lower == "objects" || lower == "object";
}

void showSyntax(UiHooks& ui, bool keep) {
  ui.showError(keep ? "Syntax: keep objects LIST|where VARIABLE=VALUE[,VALUE...]"
                    : "Syntax: delete objects LIST|empty|where VARIABLE=VALUE[,VALUE...]");
}

// A condition as typed after "where".
struct Condition {
  std::string variable;
  std::vector<std::string> values;
};

// The text after the word "where" of the typed line; from the tokens when the line is not at
// hand.
std::string afterWhere(const CommandLine& line) {
  // The raw text is scanned word by word for the first "where" in any case, and everything after
  // it, blanks and quotes included, is returned. For example, `delete objects where sex = "a b"`
  // yields ` sex = "a b"`.
  std::string_view text = line.text;
  std::size_t pos = 0;
  while (!text.empty() && pos < text.size()) {
    std::size_t start = text.find_first_not_of(' ', pos);
    if (start == std::string_view::npos) break;
    std::size_t end = text.find(' ', start);
    if (end == std::string_view::npos) end = text.size();
    if (lowerCased(text.substr(start, end - start)) == "where")
      return std::string(text.substr(end));
    pos = end;
  }
  // This fallback joins the tokens after the first "where" with single blanks, so any spacing
  // inside quotes is lost.
  std::string joined;
  bool seen = false;
  for (int i = 1; i < line.tokens.count(); ++i) {
    if (seen) joined += " " + line.tokens[i];
    seen = seen || lowerCased(line.tokens[i]) == "where";
  }
  return joined;
}

// VARIABLE=VALUE[,VALUE...]: a name or value in double quotes may hold blanks, commas and
// doubled quotes; blanks around '=' and ',' are allowed.
std::optional<Condition> parseCondition(UiHooks& ui, std::string_view text) {
  // `sex = m, "f,x"` parses to variable sex with values m and f,x. Inside quotes a doubled quote
  // stands for one, so `"a""b"` reads as a"b.
  std::size_t pos = 0;
  auto skipBlanks = [&] {
    while (pos < text.size() && (text[pos] == ' ' || text[pos] == '\t')) ++pos;
  };
  auto fail = [&](const std::string& why) -> std::optional<Condition> {
    ui.showError(why);
    return std::nullopt;
  };
  // A quoted or plain item; false on a quote left open.
  auto readItem = [&](std::string& item, std::string_view stops, bool& quoted) {
    item.clear();
    quoted = pos < text.size() && text[pos] == '"';
    if (!quoted) {
      while (pos < text.size() && stops.find(text[pos]) == std::string_view::npos) {
        item += text[pos++];
      }
      return true;
    }
    ++pos;
    while (pos < text.size()) {
      if (text[pos] == '"') {
        if (pos + 1 < text.size() && text[pos + 1] == '"') {
          item += '"';
          pos += 2;
          continue;
        }
        ++pos;
        return true;
      }
      item += text[pos++];
    }
    return false;
  };
  Condition condition;
  bool quoted = false;
  skipBlanks();
  if (!readItem(condition.variable, "= \t", quoted)) return fail("Unmatched quote!");
  skipBlanks();
  // This refuses a missing or empty variable (`=m`, `""=m`) and a variable not followed by '='.
  if (condition.variable.empty() || pos >= text.size() || text[pos] != '=') {
    return fail("Syntax: where VARIABLE=VALUE[,VALUE...]");
  }
  ++pos;
  while (true) {
    skipBlanks();
    std::string value;
    if (!readItem(value, ", \t", quoted)) return fail("Unmatched quote!");
    // A quoted empty value (`sex=""`) is accepted as an empty string. An unquoted empty value is
    // refused, which also catches a trailing comma in `sex=m,`.
    if (value.empty() && !quoted) {
      return fail("A value is missing after " + escapeControlBytes(condition.variable) + "=.");
    }
    condition.values.push_back(std::move(value));
    skipBlanks();
    if (pos >= text.size()) return condition;
    // Anything other than a comma after a value is refused; for example `sex=m f` reports the
    // unexpected "f".
    if (text[pos] != ',') {
      return fail("Unexpected \"" + escapeControlBytes(text.substr(pos)) +
                  "\" after the values: a value with blanks or commas goes in double quotes.");
    }
    ++pos;
  }
}

// "sex=m,f" as messages repeat the condition.
std::string shown(const Condition& condition) {
  // Values that are empty or hold a blank, comma or quote are shown in quotes. Values m and "a b"
  // give sex=m,"a b".
  std::string text = escapeControlBytes(condition.variable) + "=";
  for (std::size_t i = 0; i < condition.values.size(); ++i) {
    if (i > 0) text += ",";
    const std::string& v = condition.values[i];
    bool quote = v.empty() || v.find_first_of(" ,\"") != std::string::npos;
    text += quote ? "\"" + escapeControlBytes(v) + "\"" : escapeControlBytes(v);
  }
  return text;
}

// Object numbers and ranges, in one entry or several ("3,7-9" or "3 7-9"); empty after a
// reported error.
std::optional<std::vector<int>> parseObjectList(UiHooks& ui, const TokenArray& tokens, int count,
                                                bool keep) {
  std::string spec;
  // The tokens after the second word are joined with commas, so "3 7-9" and "3,7-9" both become
  // "3,7-9".
  for (int i = 2; i < tokens.count(); ++i) spec += (spec.empty() ? "" : ",") + tokens[i];
  // The spec may hold only digits, commas and hyphens, and must contain at least one digit;
  // "empty" in a keep line therefore gets the syntax message here.
  if (spec.find_first_not_of("0123456789,-") != std::string::npos ||
      spec.find_first_of("0123456789") == std::string::npos) {
    showSyntax(ui, keep);
    return std::nullopt;
  }
  // Numbers outside the data are named with the count, before the set reader's own checks.
  std::size_t pos = 0;
  // Each run of digits is checked against the data. With 20 objects, "3,25" reports "No object 25:
  // the data hold 20 objects.", and 0 is refused as below 1. Runs longer than 9 digits are refused
  // before stol is called, and empty pieces are left to parseSetSpec.
  while (pos < spec.size()) {
    std::size_t end = spec.find_first_of(",-", pos);
    if (end == std::string::npos) end = spec.size();
    std::string_view number = std::string_view(spec).substr(pos, end - pos);
    bool digits = !number.empty() && number.find_first_not_of("0123456789") == std::string::npos;
    if (digits && (number.size() > 9 || std::stol(std::string(number)) > count ||
                   std::stol(std::string(number)) < 1)) {
      ui.showError("No object " + std::string(number) + ": the data hold " + std::to_string(count) +
                   " objects.");
      return std::nullopt;
    }
    pos = end + 1;
  }
  // An empty result from parseSetSpec means it has already reported the problem, so nothing more
  // is shown.
  std::vector<int> numbers = parseSetSpec(ui, spec, count, true);
  if (numbers.empty()) return std::nullopt;
  return numbers;
}

void subsetCommand(Context& context, CommandLine& line, bool keep) {
  UiHooks& ui = context.ui;
  const TokenArray& tokens = line.tokens;
  // The data set must be loaded, because it is dereferenced without a check.
  DataSet& dataSet = *context.options.dataSet;
  if (tokens.count() < 3 || !namesObjects(tokens[1])) {
    showSyntax(ui, keep);
    return;
  }
  std::string how = lowerCased(tokens[2]);
  // "empty" is a form of delete only; for keep it falls through to parseObjectList, which refuses
  // it.
  if (how == "empty" && !keep) {
    if (tokens.count() > 3) {
      showSyntax(ui, keep);
      return;
    }
    std::vector<int> empty = emptyObjects(dataSet);
    if (empty.empty()) {
      ui.showText(" No object is empty; nothing was deleted.");
      return;
    }
    InitialReferenceFollower reference(context);
    if (deleteObjects(context, dataSet, empty, true)) reference.follow();
    return;
  }
  if (how == "where") {
    std::optional<Condition> condition = parseCondition(ui, afterWhere(line));
    if (!condition) return;
    std::vector<int> matched;
    if (!objectsWhere(ui, dataSet, condition->variable, condition->values,
                      context.options.caseSensitive, matched)) {
      return;
    }
    // A keep that matches nothing is refused as an error, because it would remove every object. A
    // delete that matches nothing only tells the user.
    if (matched.empty()) {
      if (keep) {
        ui.showError("No object has " + shown(*condition) + "; keeping none is refused.");
      } else {
        ui.showText(" No object has " + shown(*condition) + "; nothing was deleted.");
      }
      return;
    }
    InitialReferenceFollower reference(context);
    // For keep, the matched objects are turned into their complement, so that deleting those keeps
    // only the matches.
    if (deleteObjects(context, dataSet, keep ? otherObjects(dataSet, matched) : matched, true)) {
      reference.follow();
    }
    return;
  }
  std::optional<std::vector<int>> numbers =
      parseObjectList(ui, tokens, dataSet.objectCount(), keep);
  if (!numbers) return;
  InitialReferenceFollower reference(context);
  if (deleteObjects(context, dataSet, keep ? otherObjects(dataSet, *numbers) : *numbers, true)) {
    reference.follow();
  }
}

}  // namespace

// Only "delete object(s) ..." is handled here. A bare "delete" and every other delete go to
// editPointsOrCurves.
void deleteCommand(Context& context, CommandLine& line) {
  if (line.tokens.count() > 1 && namesObjects(line.tokens[1])) {
    subsetCommand(context, line, false);
    return;
  }
  editPointsOrCurves(context, line);
}

void keepCommand(Context& context, CommandLine& line) {
  subsetCommand(context, line, true);
}

}  // namespace talvex
