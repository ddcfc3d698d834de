#pragma once

#include "core/analysis_base.h"

namespace talvex::testing {

// Stands for the results of an analysis, so that the results guard has something to ask
// about; counts its destruction when given a counter.
class FakeAnalysis : public mAnalysisClass {
 public:
  FakeAnalysis() = default;
  explicit FakeAnalysis(int& destroyed) : destroyed_(&destroyed) {}
  ~FakeAnalysis() override {
    if (destroyed_ != nullptr) ++*destroyed_;
  }
  void command(Context& /*context*/, CommandLine& /*line*/) override {}

 private:
  int* destroyed_ = nullptr;
};

}  // namespace talvex::testing
