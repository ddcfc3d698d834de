#include "analysis/analysis_registry.h"

namespace talvex {

// Each analysis module adds its entry here when it joins the program.
const AnalysisEntry* analysisEntry(AnalysisKind /*kind*/) { return nullptr; }

}  // namespace talvex
