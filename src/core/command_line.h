#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/analysis_base.h"

namespace talvex {

// The entries of one command line; entry 0 is the command word.
class TokenArray {
 public:
  static constexpr int kMaxTokens = 20;
  // Entries are texts of at most this many characters; nothing longer is ever stored.
  static constexpr std::size_t kMaxTokenLength = 255;

  int count() const { return static_cast<int>(entries_.size()); }
  bool empty() const { return entries_.empty(); }
  // Entries at and beyond the count read as the empty text.
  const std::string& operator[](int i) const;
  // The entries from the given 0-based index on (the arguments of a command: arguments(1)).
  std::span<const std::string> arguments(int first) const;
  void set(int i, std::string_view text);
  void append(std::string_view text);
  void clear() { entries_.clear(); }
  // Removes n entries starting at the 0-based index; past the end only the count shrinks.
  void removeTokens(int index, int n);

 private:
  std::vector<std::string> entries_;
};

// Which analysis modules a command line names ("save super means" is a module's save).
class ModuleFlags {
 public:
  void note(AnalysisKind kind) { named_[static_cast<std::size_t>(kind)] = true; }
  bool names(AnalysisKind kind) const { return named_[static_cast<std::size_t>(kind)]; }

 private:
  std::array<bool, kAnalysisCount> named_{};
};

// One command line after tokenizing: its entries and the analysis modules it names.
struct CommandLine {
  TokenArray tokens;
  ModuleFlags modules;
  // The line as typed: for the few commands whose values keep blanks, commas and quotes that
  // the tokens lose (delete objects where ...).
  std::string text = {};
};

}  // namespace talvex
