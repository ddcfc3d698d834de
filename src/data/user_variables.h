#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/data_object.h"

namespace talvex {

class DataSet;
class UiHooks;

// User variables are found by name on each object: files may give objects their variables in
// different orders, and an object without the variable simply has no value for it.

// The spelling of the variable that `name` stands for: a name some object carries exactly,
// else the one name that equals it but for letter case. Empty, with the reason reported (the
// names the objects do carry, so the user can retype), when there is none or several.
std::optional<std::string> resolveVariableName(UiHooks& ui, const DataSet& dataSet,
                                               std::string_view name);

// The object's variable of exactly this name; null when it has none.
const UserVariable* findVariable(const DataObject& object, std::string_view name);
UserVariable* findVariable(DataObject& object, std::string_view name);

// Every variable name in order of first appearance over the objects.
std::vector<std::string> variableNames(const DataSet& dataSet);

// A value to group by or to match: missing values, and texts that are empty, have none.
bool hasValue(const UserVariable& variable);
bool isNumeric(const UserVariable& variable);
// INT and DBL values as numbers.
double numericValue(const UserVariable& variable);
// CHAR and TEXT values as text; numbers in their shortest exact form.
std::string valueText(const UserVariable& variable);

// "DBL", "TEXT", ...: how messages name a type.
std::string_view typeName(UserVariableType type);

}  // namespace talvex
