/*
 * Tests JsonReader as a pull reader: the caller enters an object, walks members with nextMember,
 * reads or skips each value, then calls finish to require that only whitespace remains. Refusals
 * are checked by their message and by errorOffset, which textPosition turns into a line and a
 * column counted from 1.
 */
#include "files/json_reader.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace talvex {
namespace {

TEST(JsonReader, WalksWhatItWantsAndChecksWhatItSkips) {
  // The text opens with a byte-order mark that must be accepted; the skipped "skip" member holds
  // every kind of value, so skipValue has to check each one.
  JsonReader json(
      "\xEF\xBB\xBF{\"skip\": {\"a\": [1, -2.5e3, true, false, null, \"x\\\"y\"], \"b\": {}},\n"
      " \"name\": \"caf\\u00e9 \\ud83d\\ude00\\t/\\/\",\n"
      " \"nums\": [0, -0.125, 1E2, NaN, null], \"empty\": []}  \n");
  ASSERT_TRUE(json.enterObject());
  std::string key;
  std::vector<std::string> keys;
  std::string name;
  std::vector<double> numbers;
  std::vector<bool> missing;
  while (json.nextMember(key)) {
    keys.push_back(key);
    if (key == "name") {
      ASSERT_TRUE(json.readString(name));
    } else if (key == "nums") {
      ASSERT_TRUE(json.enterArray());
      while (json.nextElement()) {
        double value = 0.0;
        bool isMissing = false;
        // The final true lets NaN and null read as missing, each with value 0, as the expected
        // vectors below show.
        ASSERT_TRUE(json.readNumber(value, isMissing, true));
        numbers.push_back(value);
        missing.push_back(isMissing);
      }
    } else {
      ASSERT_TRUE(json.skipValue());
    }
  }
  // The loop ends when nextMember returns false, so failed() tells an error apart from the
  // object's end.
  ASSERT_FALSE(json.failed()) << json.error();
  EXPECT_TRUE(json.finish());
  EXPECT_EQ(keys, (std::vector<std::string>{"skip", "name", "nums", "empty"}));
  EXPECT_EQ(name, "caf\xC3\xA9 \xF0\x9F\x98\x80\t//");
  EXPECT_EQ(numbers, (std::vector<double>{0, -0.125, 100, 0, 0}));
  EXPECT_EQ(missing, (std::vector<bool>{false, false, false, true, true}));
}

TEST(JsonReader, RefusesWhatIsNotJsonWithItsPlace) {
  struct Case {
    std::string text;
    std::string error;
    unsigned long line;
    unsigned long column;
  } cases[] = {
      {"", "the text ends where a value is expected", 1, 1},
      {"{\"a\": 1,}", "a member name in double quotes expected", 1, 9},
      {"[1, 2,]", "a value expected", 1, 7},
      {"[1 2]", "',' or ']' expected", 1, 4},
      {"{\"a\" 1}", "':' expected", 1, 6},
      {"{\n  \"a\": [1,\n", "the text ends where a value is expected", 3, 1},
      {"{\"a\": 01}", "a number with a leading zero", 1, 7},
      {"{\"a\": 1.}", "a number without digits after its point", 1, 7},
      {"{\"a\": 1e}", "a number without digits in its exponent", 1, 7},
      {"{\"a\": 1e999}", "a number too large to hold", 1, 7},
      {"{\"a\": .5}", "a value expected", 1, 7},
      {"{\"a\": tru}", "a value expected", 1, 7},
      {"{\"a\": \"b}", "a text without its closing double quote", 1, 7},
      {"{\"a\": \"b\\q\"}", "an unknown escape in a text", 1, 9},
      {"{\"a\": \"\\u12g4\"}", "a \\u escape without four hexadecimal digits", 1, 8},
      {"{\"a\": \"tab\there\"}", "a control character inside a text", 1, 11},
      {"{} x", "text after the end of the document", 1, 4},
      {std::string(70, '[') + std::string(70, ']'), "nested too deeply", 1, 65},
  };
  for (const Case& c : cases) {
    JsonReader json(c.text);
    // && stops early: finish runs only after a whole value was read, which is how "{} x" reaches
    // its error.
    EXPECT_FALSE(json.skipValue() && json.finish()) << c.text;
    EXPECT_EQ(json.error(), c.error) << c.text;
    unsigned long line = 0;
    unsigned long column = 0;
    // With "[1 2]" the error offset is 3, giving column 4; with 70 '[' the column is 65, so 64
    // levels are accepted and the 65th is refused.
    textPosition(c.text, json.errorOffset(), line, column);
    EXPECT_EQ(line, c.line) << c.text;
    EXPECT_EQ(column, c.column) << c.text;
  }
}

}  // namespace
}  // namespace talvex
