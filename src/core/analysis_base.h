#pragma once

#include <cstddef>
#include <optional>

namespace talvex {

struct CommandLine;
struct Context;

// The analysis modules, in the order the shell consults them.
enum class AnalysisKind {
  kSuperimposition = 0,
  kEfa = 1,
  kPtest = 2,
  kPmissing = 3,
  kPca = 4,
  kCva = 5,
  kModel = 6,
};
inline constexpr std::size_t kAnalysisCount = 7;

// The base of the analyses. An analysis object works on the loaded data set and keeps its
// results between commands until an operation that invalidates them destroys it.
class mAnalysisClass {
 public:
  virtual ~mAnalysisClass() = default;

  // A command line addressed to the module, command word included.
  virtual void command(Context& context, CommandLine& line) = 0;

  // Called by the results guard just before it destroys the object, while the data set is still
  // loaded: an analysis that changed the data in place leaves there what later commands must
  // know (a superimposition, the scaling of each object).
  virtual void beforeResultsCleared() {}
  // The module whose class this object is; none for a stand-in (a test's). analysisIn relies
  // on it: only a module's own class answers with the module's kind.
  virtual std::optional<AnalysisKind> kind() const { return std::nullopt; }
};

// State whose type a higher layer defines (an analysis module's settings, the help files): the
// context owns it without knowing what it holds.
class ContextPart {
 public:
  virtual ~ContextPart() = default;
};

// An analysis module's settings record: made with its defaults on first use, kept for the whole
// run (the results guard destroys analysis objects, never settings).
using ModuleSettings = ContextPart;

}  // namespace talvex
