#pragma once

namespace talvex {

struct Context;
class TokenArray;

// The base of the four analyses. An analysis object works on the loaded data set and keeps its
// results between commands until an operation that invalidates them destroys it.
class mAnalysisClass {
 public:
  virtual ~mAnalysisClass() = default;

  // A command line addressed to the module, command word included.
  virtual void command(Context& context, TokenArray& tokens) = 0;
};

// A module's settings record: made with its defaults on first use and kept for the whole run,
// so that it outlives the analysis object.
struct ModuleSettings {
  virtual ~ModuleSettings() = default;
};

}  // namespace talvex
