#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace talvex {

// Reads a JSON text in place, value by value, without building a tree: a reader walks the
// members it wants and skips the rest, so that memory stays that of the deepest nesting
// however large the file. Every value skipped is checked all the same: a text that is not JSON
// is refused wherever its fault lies. The first fault is kept with its byte offset; after it
// every call fails.
class JsonReader {
 public:
  enum class Kind { kObject, kArray, kString, kNumber, kTrue, kFalse, kNull, kEnd, kInvalid };

  // Nesting deeper than this is refused: no landmark file needs it, and it bounds the stack.
  static constexpr int kMaxDepth = 64;

  explicit JsonReader(std::string_view text);

  // What the next value is, white space skipped; nothing is consumed.
  Kind peek();
  // The offset of the next value (after white space), for messages.
  std::size_t valueOffset();

  // '{' consumed; then nextMember gives each key, the reader standing before its value, until
  // it returns false at the closing '}' (or at a fault: see failed()).
  bool enterObject();
  bool nextMember(std::string& key);
  // '[' consumed; then nextElement is true before each element, false at the closing ']'.
  bool enterArray();
  bool nextElement();

  bool readString(std::string& text);
  // A number; the bare words NaN and null, which some writers put for a coordinate they do
  // not have, read as not-a-number when `notANumberAllowed` (missing is then true).
  bool readNumber(double& value, bool& missing, bool notANumberAllowed);
  // Any value, checked and passed over.
  bool skipValue();
  // After the document: only white space may follow.
  bool finish();

  bool failed() const { return failed_; }
  const std::string& error() const { return error_; }
  std::size_t errorOffset() const { return errorOffset_; }
  // Records a fault found by the caller (a value of the wrong kind, say) at an offset.
  bool fail(std::size_t offset, std::string_view reason);

 private:
  void skipWhite();
  bool expect(char c, std::string_view what);
  bool readLiteral(std::string_view word);
  bool scanNumber(std::string_view& token);
  bool endOfContainer(char close, bool& more);

  std::string_view text_;
  std::size_t pos_ = 0;
  // One entry per open object or array: whether its first member or element is still to come.
  std::vector<bool> first_;
  bool failed_ = false;
  std::string error_;
  std::size_t errorOffset_ = 0;
};

// The 1-based line and column (in bytes) of an offset of a text: how messages name a place.
void textPosition(std::string_view text, std::size_t offset, unsigned long& line,
                  unsigned long& column);

}  // namespace talvex
