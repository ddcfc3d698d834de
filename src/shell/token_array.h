#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace talvex {

class UiHooks;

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
  void set(int i, std::string_view text);
  void append(std::string_view text);
  void clear() { entries_.clear(); }
  // Removes n entries starting at the 0-based index; past the end only the count shrinks.
  void removeTokens(int index, int n);

 private:
  std::vector<std::string> entries_;
};

// Splits a command line at blanks, honouring double quotes; reports "Unmatched quote!" or
// "Too many command line parameters!" and returns false when the line cannot be split.
bool tokenize(UiHooks& ui, std::string_view line, TokenArray& tokens);

// Which analysis module a command line names.
struct ModuleFlags {
  bool superimpositionNamed = false;
  bool efaNamed = false;
  bool ptestNamed = false;
  bool pmissingNamed = false;
};

// Notes module names, removes "please" (setting `polite`) and the filler words, and joins
// key = value pieces into one entry.
void dropFillerWords(TokenArray& tokens, ModuleFlags& modules, bool& polite);

// The per-command modifier words: each removes itself and sets the flag; the last one wins.
void applyPrecisionModifiers(bool& fullPrecision, TokenArray& tokens);
void applyVerbosityModifiers(bool& verboseOutput, TokenArray& tokens);

}  // namespace talvex
