/*
 * Reads JSON one value at a time over borrowed text: the caller asks peek what comes next, then
 * consumes it with enterObject and nextMember, enterArray and nextElement, readString, readNumber
 * or skipValue, and calls finish at the end. The position pos_ only moves forward, except for one
 * step back when a surrogate pair turns out incomplete. first_ holds one flag per open container,
 * so that commas are required between items but not before the first. The first call to fail
 * records a reason and an offset, after which the reading calls return false, and textPosition
 * turns that offset into a line and column.
 */
#include "files/json_reader.h"

#include <algorithm>
#include <cstdint>

#include "files/text_scanner.h"

namespace talvex {
namespace {

bool isJsonWhite(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Encodes one code point as one to four UTF-8 bytes; for example 0xE9, below 0x800, gives 0xC3
// 0xA9. The largest value it is given is 0x10FFFF, from a surrogate pair.
void appendUtf8(std::string& out, std::uint32_t code) {
  if (code < 0x80) {
    out += static_cast<char>(code);
  } else if (code < 0x800) {
    out += static_cast<char>(0xC0 | (code >> 6));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else if (code < 0x10000) {
    out += static_cast<char>(0xE0 | (code >> 12));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (code >> 18));
    out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  }
}

}  // namespace

JsonReader::JsonReader(std::string_view text) : text_(text) {
  // A byte order mark is what some editors put before the text.
  if (text_.starts_with("\xEF\xBB\xBF")) pos_ = 3;
}

// Only the first fault is kept, so a fault that follows from it cannot replace its reason. The
// offset is clamped to the text size so that textPosition stays in range. It returns false so that
// callers can write return fail(...).
bool JsonReader::fail(std::size_t offset, std::string_view reason) {
  if (!failed_) {
    failed_ = true;
    error_ = std::string(reason);
    errorOffset_ = std::min(offset, text_.size());
  }
  return false;
}

void JsonReader::skipWhite() {
  while (pos_ < text_.size() && isJsonWhite(text_[pos_])) ++pos_;
}

std::size_t JsonReader::valueOffset() {
  skipWhite();
  return pos_;
}

// The kind is decided by the first character alone: a 't' gives kTrue even when the word is not
// true, and readLiteral refuses it later.
JsonReader::Kind JsonReader::peek() {
  if (failed_) return Kind::kInvalid;
  skipWhite();
  if (pos_ >= text_.size()) return Kind::kEnd;
  switch (text_[pos_]) {
    case '{':
      return Kind::kObject;
    case '[':
      return Kind::kArray;
    case '"':
      return Kind::kString;
    case 't':
      return Kind::kTrue;
    case 'f':
      return Kind::kFalse;
    case 'n':
      return Kind::kNull;
    case 'N':
      return Kind::kNumber;  // NaN, as some writers put it
    default:
      break;
  }
  char c = text_[pos_];
  if (c == '-' || (c >= '0' && c <= '9')) return Kind::kNumber;
  return Kind::kInvalid;
}

bool JsonReader::expect(char c, std::string_view what) {
  if (failed_) return false;
  skipWhite();
  if (pos_ >= text_.size())
    return fail(pos_, "the text ends where " + std::string(what) + " is expected");
  if (text_[pos_] != c) return fail(pos_, std::string(what) + " expected");
  ++pos_;
  return true;
}

bool JsonReader::enterObject() {
  if (!expect('{', "'{'")) return false;
  // first_ counts the open containers, so the 65th nested one is refused; pos_ - 1 points back at
  // the bracket just consumed.
  if (static_cast<int>(first_.size()) >= kMaxDepth) return fail(pos_ - 1, "nested too deeply");
  first_.push_back(true);
  return true;
}

bool JsonReader::enterArray() {
  if (!expect('[', "'['")) return false;
  if (static_cast<int>(first_.size()) >= kMaxDepth) return fail(pos_ - 1, "nested too deeply");
  first_.push_back(true);
  return true;
}

// At the start of a member or element: the closing character ends the container (more is
// false), a comma (not before the first) announces one more.
bool JsonReader::endOfContainer(char close, bool& more) {
  // With no container open there is nothing to end: false is returned without recording a fault.
  more = false;
  if (failed_ || first_.empty()) return false;
  skipWhite();
  if (pos_ >= text_.size())
    return fail(pos_, std::string("the text ends where ',' or '") + close + "' is expected");
  if (text_[pos_] == close) {
    ++pos_;
    first_.pop_back();
    return true;
  }
  // The first item needs no comma; clearing the flag makes every later item need one, so [1 2]
  // fails at the 2 with "',' or ']' expected".
  if (first_.back()) {
    first_.back() = false;
  } else if (!expect(',', std::string("',' or '") + close + "'")) {
    return false;
  }
  more = true;
  return true;
}

// False both at '}' and on a fault; on success the key is read and ':' consumed, so the reader
// stands at the value. A trailing comma fails here because no quote follows.
bool JsonReader::nextMember(std::string& key) {
  bool more = false;
  if (!endOfContainer('}', more) || !more) return false;
  skipWhite();
  if (pos_ >= text_.size() || text_[pos_] != '"')
    return fail(pos_, "a member name in double quotes expected");
  if (!readString(key)) return false;
  return expect(':', "':'");
}

bool JsonReader::nextElement() {
  bool more = false;
  if (!endOfContainer(']', more)) return false;
  if (more) {
    skipWhite();
    // A comma directly before ']' (as in [1,]) is refused here rather than read as the end.
    if (pos_ < text_.size() && text_[pos_] == ']') return fail(pos_, "a value expected");
  }
  return more;
}

bool JsonReader::readString(std::string& out) {
  out.clear();
  if (!expect('"', "a text in double quotes")) return false;
  // start is the opening quote, so an unterminated text is reported where it began.
  std::size_t start = pos_ - 1;
  while (pos_ < text_.size()) {
    char c = text_[pos_++];
    if (c == '"') return true;
    // Raw bytes below 0x20 are refused; bytes of 0x80 and above pass unchanged, without any UTF-8
    // check.
    if (static_cast<unsigned char>(c) < 0x20)
      return fail(pos_ - 1, "a control character inside a text");
    if (c != '\\') {
      out += c;
      continue;
    }
    // A backslash as the last byte leaves the loop and is reported as an unterminated text.
    if (pos_ >= text_.size()) break;
    char e = text_[pos_++];
    switch (e) {
      case '"':
      case '\\':
      case '/':
        out += e;
        break;
      case 'b':
        out += '\b';
        break;
      case 'f':
        out += '\f';
        break;
      case 'n':
        out += '\n';
        break;
      case 'r':
        out += '\r';
        break;
      case 't':
        out += '\t';
        break;
      case 'u': {
        auto hex4 = [&](std::uint32_t& code) {
          if (pos_ + 4 > text_.size()) return false;
          code = 0;
          for (int i = 0; i < 4; ++i) {
            int v = hexValue(text_[pos_ + static_cast<std::size_t>(i)]);
            if (v < 0) return false;
            code = code * 16 + static_cast<std::uint32_t>(v);
          }
          pos_ += 4;
          return true;
        };
        std::uint32_t code = 0;
        // pos_ - 2 is the backslash, since hex4 does not advance on failure.
        if (!hex4(code)) return fail(pos_ - 2, "a \\u escape without four hexadecimal digits");
        // A surrogate pair stands for one character beyond the first plane; a lone half
        // becomes the replacement character.
        if (code >= 0xD800 && code < 0xDC00 && text_.substr(pos_, 2) == "\\u") {
          std::size_t back = pos_;
          pos_ += 2;
          std::uint32_t low = 0;
          if (hex4(low) && low >= 0xDC00 && low < 0xE000) {
            code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
          } else {
            // Going back leaves the following escape to be read on its own as the next character.
            pos_ = back;
            code = 0xFFFD;
          }
        } else if (code >= 0xD800 && code < 0xE000) {
          code = 0xFFFD;
        }
        appendUtf8(out, code);
        break;
      }
      default:
        return fail(pos_ - 2, "an unknown escape in a text");
    }
  }
  return fail(start, "a text without its closing double quote");
}

bool JsonReader::readLiteral(std::string_view word) {
  if (failed_) return false;
  skipWhite();
  if (text_.substr(pos_, word.size()) != word) return fail(pos_, "a value expected");
  pos_ += word.size();
  return true;
}

// The characters of a number by the JSON grammar: -?(0|[1-9][0-9]*)(.[0-9]+)?([eE][+-]?[0-9]+)?
bool JsonReader::scanNumber(std::string_view& token) {
  // start stays at the sign, so every message points at the whole number. Under these rules 012 is
  // refused, while 0.5, -0 and 1e5 pass.
  std::size_t start = pos_;
  auto digits = [&] {
    std::size_t from = pos_;
    while (pos_ < text_.size() && text_[pos_] >= '0' && text_[pos_] <= '9') ++pos_;
    return pos_ - from;
  };
  if (pos_ < text_.size() && text_[pos_] == '-') ++pos_;
  std::size_t intStart = pos_;
  std::size_t intDigits = digits();
  if (intDigits == 0) return fail(start, "a value expected");
  if (intDigits > 1 && text_[intStart] == '0') return fail(start, "a number with a leading zero");
  if (pos_ < text_.size() && text_[pos_] == '.') {
    ++pos_;
    if (digits() == 0) return fail(start, "a number without digits after its point");
  }
  if (pos_ < text_.size() && (text_[pos_] == 'e' || text_[pos_] == 'E')) {
    ++pos_;
    if (pos_ < text_.size() && (text_[pos_] == '+' || text_[pos_] == '-')) ++pos_;
    if (digits() == 0) return fail(start, "a number without digits in its exponent");
  }
  token = text_.substr(start, pos_ - start);
  return true;
}

// When NaN and null are not allowed, null is refused as "a number expected". A false return from
// parseNumberToken is reported as a number too large to hold.
bool JsonReader::readNumber(double& value, bool& missing, bool notANumberAllowed) {
  missing = false;
  value = 0.0;
  if (failed_) return false;
  skipWhite();
  std::size_t start = pos_;
  // substr never reads past the end, because pos_ is at most the text size.
  if (notANumberAllowed && (text_.substr(pos_, 3) == "NaN" || text_.substr(pos_, 4) == "null")) {
    pos_ += text_[pos_] == 'N' ? 3 : 4;
    missing = true;
    return true;
  }
  if (pos_ >= text_.size() || !(text_[pos_] == '-' || (text_[pos_] >= '0' && text_[pos_] <= '9'))) {
    return fail(start, "a number expected");
  }
  std::string_view token;
  if (!scanNumber(token)) return false;
  if (!parseNumberToken(token, value)) return fail(start, "a number too large to hold");
  return true;
}

// Recursion goes one level per container, so its depth is bounded by the kMaxDepth check in
// enterObject and enterArray. NaN is accepted here because numbers are read with
// notANumberAllowed.
bool JsonReader::skipValue() {
  std::string text;
  double value = 0.0;
  bool missing = false;
  switch (peek()) {
    case Kind::kObject: {
      if (!enterObject()) return false;
      std::string key;
      while (nextMember(key)) {
        if (!skipValue()) return false;
      }
      // The member loop ends both at '}' and on a fault, and failed_ tells the two apart.
      return !failed_;
    }
    case Kind::kArray:
      if (!enterArray()) return false;
      while (nextElement()) {
        if (!skipValue()) return false;
      }
      return !failed_;
    case Kind::kString:
      return readString(text);
    case Kind::kNumber:
      return readNumber(value, missing, true);
    case Kind::kTrue:
      return readLiteral("true");
    case Kind::kFalse:
      return readLiteral("false");
    case Kind::kNull:
      return readLiteral("null");
    case Kind::kEnd:
      return fail(pos_, "the text ends where a value is expected");
    case Kind::kInvalid:
      break;
  }
  return fail(pos_, "a value expected");
}

// Anything other than white space after the document is a fault, so two documents in one text are
// refused.
bool JsonReader::finish() {
  if (failed_) return false;
  skipWhite();
  if (pos_ < text_.size()) return fail(pos_, "text after the end of the document");
  return true;
}

void textPosition(std::string_view text, std::size_t offset, unsigned long& line,
                  unsigned long& column) {
  offset = std::min(offset, text.size());
  std::string_view before = text.substr(0, offset);
  line = 1 + static_cast<unsigned long>(std::count(before.begin(), before.end(), '\n'));
  std::size_t lineStart = before.find_last_of('\n');
  lineStart = lineStart == std::string_view::npos ? 0 : lineStart + 1;
  column = 1 + static_cast<unsigned long>(offset - lineStart);
}

}  // namespace talvex
