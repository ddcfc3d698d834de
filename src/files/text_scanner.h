#pragma once

#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>

namespace talvex {

class UiHooks;

// Texts read from a line (labels, rest-of-line texts, fields) keep at most this many
// characters; tokens shown in messages are cut to it as well.
inline constexpr std::size_t kMaxReadText = 255;

inline bool isWhite(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

// Decimal digits only, at least one.
bool isDigits(std::string_view text);
// An optional leading minus sign, then decimal digits only.
bool isInteger(std::string_view text);
// Decimal digits only, within the range of a 32-bit signed integer.
bool parseUnsigned(std::string_view text, int& value);
// A number as data files allow it: the decimal forms that parseReal accepts, finite.
bool parseNumberToken(std::string_view token, double& value);
// Without surrounding blanks, tabs, line ends and carriage returns.
std::string_view trimmed(std::string_view text);
// The first field of a text split at blanks and tabs, and what follows it.
std::string_view firstField(std::string_view text, std::string_view* rest = nullptr);
// A token cut to the length that messages show.
std::string shownToken(std::string_view token);

// Reads a file's text held in memory: tokens separated by white space, whole lines, and the
// true line number of the current position for error messages. Every reader uses it, so that
// line ends (LF or CR LF, the last one optional) are treated alike everywhere.
class TextScanner {
 public:
  explicit TextScanner(std::string_view text) : text_(text) {}

  std::string_view text() const { return text_; }
  std::size_t position() const { return pos_; }
  void setPosition(std::size_t pos) { pos_ = std::min(pos, text_.size()); }
  bool atEnd() const { return pos_ >= text_.size(); }
  // True when nothing but white space is left.
  bool onlyWhiteLeft() const {
    for (std::size_t i = pos_; i < text_.size(); ++i) {
      if (!isWhite(text_[i])) return false;
    }
    return true;
  }

  void skipWhite() {
    while (pos_ < text_.size() && isWhite(text_[pos_])) ++pos_;
  }

  // The next white-space separated token; empty at the end of the text.
  std::string_view nextToken() {
    skipWhite();
    std::size_t start = pos_;
    while (pos_ < text_.size() && !isWhite(text_[pos_])) ++pos_;
    return text_.substr(start, pos_ - start);
  }

  // The rest of the current line without its line end (a CR before the LF is dropped); the
  // line end is consumed. False only at the end of the text.
  bool nextLine(std::string_view& line) {
    if (atEnd()) return false;
    std::size_t start = pos_;
    std::size_t end = text_.find('\n', start);
    if (end == std::string_view::npos) end = text_.size();
    pos_ = end < text_.size() ? end + 1 : end;
    line = text_.substr(start, end - start);
    // CR CR LF is what a file converted to CR LF twice ends its lines with.
    while (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    return true;
  }

  // The rest of the current line, trimmed when asked, cut to `keep` characters. The whole
  // line is consumed: what lies beyond the kept text is never read as the next line.
  std::string restOfLine(bool trim, std::size_t keep = kMaxReadText) {
    std::string_view line;
    nextLine(line);
    if (trim) line = trimmed(line);
    return std::string(line.substr(0, keep));
  }

  // The next character that is not white space; -1 at the end of the text.
  int nextNonBlankChar() {
    skipWhite();
    if (atEnd()) return -1;
    return static_cast<unsigned char>(text_[pos_++]);
  }

  // A double-quoted label of at most maxLength characters; white space before the opening
  // quote is skipped. The label is a view of the text.
  bool readQuotedLabel(std::string_view& label, std::size_t maxLength = kMaxReadText) {
    skipWhite();
    if (atEnd() || text_[pos_] != '"') return false;
    std::size_t start = ++pos_;
    std::size_t close = text_.find('"', start);
    if (close == std::string_view::npos || close - start > maxLength) {
      pos_ = std::min(text_.size(), start + maxLength + 1);
      return false;
    }
    label = text_.substr(start, close - start);
    pos_ = close + 1;
    return true;
  }

  // The 1-based number of the line of the current position; a position just after a line end
  // still belongs to the line that it ends.
  unsigned long lineNumber() const;

  // Shows the message followed by " around line N." and returns false, so that readers can
  // write `return scanner.reportReadError(ui, "...")`.
  bool reportReadError(UiHooks& ui, std::string_view message) const;

 private:
  std::string_view text_;
  std::size_t pos_ = 0;
};

}  // namespace talvex
