/*
 * Stores a command line's tokens within fixed bounds: each text is clipped to kMaxTokenLength
 * characters, and appends beyond kMaxTokens entries are dropped without notice.
 */
#include "core/command_line.h"

namespace talvex {
namespace {

std::string clipped(std::string_view text) {
  return std::string(text.substr(0, TokenArray::kMaxTokenLength));
}

}  // namespace

const std::string& TokenArray::operator[](int i) const {
  static const std::string kEmpty;
  // One shared empty string answers every out-of-range index, so callers may read past the end.
  if (i < 0 || i >= count()) return kEmpty;
  return entries_[static_cast<std::size_t>(i)];
}

std::span<const std::string> TokenArray::arguments(int first) const {
  std::span<const std::string> all(entries_);
  if (first <= 0) return all;
  if (static_cast<std::size_t>(first) >= all.size()) return {};
  return all.subspan(static_cast<std::size_t>(first));
}

void TokenArray::set(int i, std::string_view text) {
  if (i >= 0 && i < count()) entries_[static_cast<std::size_t>(i)] = clipped(text);
}

void TokenArray::append(std::string_view text) {
  if (count() < kMaxTokens) entries_.push_back(clipped(text));
}

void TokenArray::removeTokens(int index, int n) {
  // Stops once no entries remain; an index outside the range removes from the end instead, so
  // removeTokens(30, 2) on five entries leaves three.
  for (int k = 0; k < n && !entries_.empty(); ++k) {
    if (index >= 0 && index < count()) {
      entries_.erase(entries_.begin() + index);
    } else {
      entries_.pop_back();
    }
  }
}

}  // namespace talvex
