/*
 * Looks up user variables on data objects by name and turns their values into numbers or text for
 * grouping, matching and messages. variableNames gathers every distinct label over all objects,
 * and resolveVariableName uses that list to accept an exact spelling first and a spelling that
 * differs only in letter case only when it is unique; otherwise it reports why through the UI
 * hooks. Callers resolve a name once, then use findVariable on each object with the exact
 * spelling. hasValue, numericValue and valueText read one variable according to its type tag.
 */
#include "data/user_variables.h"

#include <algorithm>
#include <array>
#include <charconv>

#include "data/data_set.h"
#include "ui/text_services.h"
#include "ui/ui_hooks.h"

namespace talvex {
namespace {

// Names listed in a refusal; more are counted.
constexpr std::size_t kNamesShown = 10;

// Lists at most kNamesShown names and counts the rest: twelve names give the first ten, then " and
// 2 more".
std::string nameList(const std::vector<std::string>& names) {
  std::string list;
  for (std::size_t i = 0; i < names.size() && i < kNamesShown; ++i) {
    if (i > 0) list += ", ";
    list += names[i];
  }
  if (names.size() > kNamesShown) {
    list += " and " + std::to_string(names.size() - kNamesShown) + " more";
  }
  return list;
}

}  // namespace

// Each label is kept once, where it first appears. Labels that differ only in letter case stay
// separate names, which is what lets resolveVariableName detect an ambiguous name.
std::vector<std::string> variableNames(const DataSet& dataSet) {
  std::vector<std::string> names;
  for (const auto& object : dataSet.objects) {
    for (const UserVariable& v : object->userVariables) {
      if (std::find(names.begin(), names.end(), v.label) == names.end()) names.push_back(v.label);
    }
  }
  return names;
}

std::optional<std::string> resolveVariableName(UiHooks& ui, const DataSet& dataSet,
                                               std::string_view name) {
  std::vector<std::string> names = variableNames(dataSet);
  // An exact match wins even when other names differ from it only in case. With "Size" and "size"
  // both present, "size" resolves to itself.
  if (std::find(names.begin(), names.end(), name) != names.end()) return std::string(name);
  std::vector<std::string> alike;
  for (const std::string& candidate : names) {
    if (lowerCased(candidate) == lowerCased(name)) alike.push_back(candidate);
  }
  // A single case-insensitive match is accepted: with only "Sex" present, "sex" returns "Sex".
  if (alike.size() == 1) return alike.front();
  // The user's text is escaped before it goes into a message.
  std::string shown = escapeControlBytes(name);
  if (alike.size() > 1) {
    ui.showError("Variable name " + shown + " is ambiguous: " + nameList(alike) +
                 ". Type it with its exact letter case.");
  } else if (names.empty()) {
    ui.showError("No user variable " + shown + ": the objects have no user variables.");
  } else {
    ui.showError("No user variable " + shown + ". The objects have: " + nameList(names) + ".");
  }
  return std::nullopt;
}

const UserVariable* findVariable(const DataObject& object, std::string_view name) {
  for (const UserVariable& v : object.userVariables) {
    if (v.label == name) return &v;
  }
  return nullptr;
}

UserVariable* findVariable(DataObject& object, std::string_view name) {
  for (UserVariable& v : object.userVariables) {
    if (v.label == name) return &v;
  }
  return nullptr;
}

// A text made only of spaces and tabs has no value. CHAR, INT and DBL values have one unless they
// are flagged missing.
bool hasValue(const UserVariable& variable) {
  if (variable.missing) return false;
  if (variable.type == UserVariableType::kText) {
    return variable.text.find_first_not_of(" \t") != std::string::npos;
  }
  return true;
}

bool isNumeric(const UserVariable& variable) {
  return variable.type == UserVariableType::kInt || variable.type == UserVariableType::kDbl;
}

// Meant for values where isNumeric holds; any type other than INT reads dblValue.
double numericValue(const UserVariable& variable) {
  return variable.type == UserVariableType::kInt ? static_cast<double>(variable.intValue)
                                                 : variable.dblValue;
}

std::string valueText(const UserVariable& variable) {
  switch (variable.type) {
    case UserVariableType::kChar:
      return std::string(1, variable.charValue);
    case UserVariableType::kText:
      return variable.text;
    case UserVariableType::kInt:
      return std::to_string(variable.intValue);
    case UserVariableType::kDbl:
      break;
  }
  // Without a format, to_chars writes the shortest text that reads back as the same double. On an
  // error the result is an empty string.
  std::array<char, 32> buffer{};
  auto [end, error] =
      std::to_chars(buffer.data(), buffer.data() + buffer.size(), variable.dblValue);
  return error == std::errc() ? std::string(buffer.data(), end) : std::string();
}

// DBL is also the fallback for any value outside the four listed cases.
std::string_view typeName(UserVariableType type) {
  switch (type) {
    case UserVariableType::kChar:
      return "CHAR";
    case UserVariableType::kText:
      return "TEXT";
    case UserVariableType::kInt:
      return "INT";
    case UserVariableType::kDbl:
      break;
  }
  return "DBL";
}

}  // namespace talvex
