/*
 * Unit tests for the text helpers: strict integer and real parsing, blank trimming, control-byte
 * escaping, ASCII lowercasing, path joining and splitting, number characters and file checks.
 * Table-driven cases compare the success flag and, only on success, the value.
 */
#include "ui/text_services.h"

#include <gtest/gtest.h>

namespace talvex {
namespace {

TEST(ParseInteger, AcceptsOptionalMinusAndDigitsOnly) {
  struct Case {
    const char* text;
    bool ok;
    int value;
  };
  // A lone "-" reads as 0, and a plus sign, blanks or a point fail. Values past the int range
  // fail; the minimum is written as -2147483647 - 1 because the literal 2147483648 is not an int.
  const Case cases[] = {
      {"12", true, 12},
      {"-0", true, 0},
      {"-", true, 0},
      {"-17", true, -17},
      {"12a", false, 0},
      {"+5", false, 0},
      {"", false, 0},
      {" 5", false, 0},
      {"1.0", false, 0},
      {"2147483647", true, 2147483647},
      {"2147483648", false, 0},
      {"-2147483648", true, -2147483647 - 1},
      {"99999999999999999999", false, 0},
  };
  for (const Case& c : cases) {
    int value = 0;
    EXPECT_EQ(parseInteger(value, c.text), c.ok) << c.text;
    if (c.ok) {
      EXPECT_EQ(value, c.value) << c.text;
    }
  }
}

TEST(ParseReal, WholeTextMustBeADecimalNumber) {
  struct Case {
    const char* text;
    bool ok;
    double value;
  };
  // Empty text reads as 0, and leading blanks pass but trailing ones fail. nan, inf, hex, the
  // overflowing 1e999 and a bare "-" or "." all fail.
  const Case cases[] = {
      {"1e-3", true, 1e-3}, {"", true, 0.0},       {"  2.5", true, 2.5}, {"-.5", true, -0.5},
      {"5.", true, 5.0},    {"+4E2", true, 400.0}, {"5 ", false, 5.0},   {"abc", false, 0.0},
      {"1e", false, 1.0},   {"   ", false, 0.0},   {"nan", false, 0.0},  {"inf", false, 0.0},
      {"0x10", false, 0.0}, {"1e999", false, 0.0}, {"-", false, 0.0},    {".", false, 0.0},
  };
  for (const Case& c : cases) {
    // The sentinel proves that a success such as "" really writes 0.0 rather than leaving the
    // value as it was.
    double value = -123.0;
    EXPECT_EQ(parseReal(value, c.text), c.ok) << c.text;
    if (c.ok) {
      EXPECT_DOUBLE_EQ(value, c.value) << c.text;
    }
  }
}

TEST(ParseReal, StoresTheValueReadEvenWhenTrailingTextFollows) {
  double value = 0.0;
  EXPECT_FALSE(parseReal(value, "5 "));
  EXPECT_DOUBLE_EQ(value, 5.0);
}

TEST(TrimBlanks, RemovesEveryKindOfBlankAtBothEnds) {
  std::string text = " \t\r\n\v\f a b \t";
  trimBlanks(text);
  EXPECT_EQ(text, "a b");
  std::string blanks = " \t \t";
  trimBlanks(blanks);
  EXPECT_EQ(blanks, "");
}

TEST(EscapeControlBytes, OnlyControlBytesButTabAndLineFeed) {
  EXPECT_EQ(escapeControlBytes("plain\ttext\n"), "plain\ttext\n");
  // Carriage return, DEL and bell each become \x and two lowercase hex digits, while printable
  // bytes such as '[' stay.
  EXPECT_EQ(escapeControlBytes("\x1b[2Jlabel\r\x7f\a"), "\\x1b[2Jlabel\\x0d\\x7f\\x07");
  // The length argument keeps the embedded NUL, which a plain literal would end at.
  EXPECT_EQ(escapeControlBytes(std::string("a\0b", 3)), "a\\x00b");
  // Bytes of 0x80 and above, as in UTF-8 letters, are not treated as control bytes.
  EXPECT_EQ(escapeControlBytes("Müller Łódź"), "Müller Łódź");
}

TEST(ToLowerCase, ChangesOnlyAsciiCapitals) {
  std::string text = "OPEN File.TXT [Z]";
  toLowerCase(text);
  EXPECT_EQ(text, "open file.txt [z]");
}

TEST(Paths, FullPathsAreKeptAndOthersGoIntoTheDirectory) {
  // A drive letter, a leading backslash or a leading slash marks a full path, which is kept; any
  // other name gets the directory prefixed verbatim.
  EXPECT_EQ(makePath("data/", "c:\\x.txt"), "c:\\x.txt");
  EXPECT_EQ(makePath("data/", "\\x.txt"), "\\x.txt");
  EXPECT_EQ(makePath("data/", "/tmp/x.txt"), "/tmp/x.txt");
  EXPECT_EQ(makePath("data/", "x.txt"), "data/x.txt");
  EXPECT_EQ(makePath("data\\", "x.txt"), "data\\x.txt");

  std::string directory = "old";
  std::string name;
  // With no separator the directory becomes empty, replacing "old".
  splitPath(directory, name, "x.txt");
  EXPECT_EQ(directory, "");
  EXPECT_EQ(name, "x.txt");
  // The split falls after the last separator of either style, and the directory keeps it.
  splitPath(directory, name, "/home/u/data/x.txt");
  EXPECT_EQ(directory, "/home/u/data/");
  EXPECT_EQ(name, "x.txt");
  splitPath(directory, name, "c:\\data\\x.txt");
  EXPECT_EQ(directory, "c:\\data\\");
  EXPECT_EQ(name, "x.txt");

  std::string dir = "data";
  // Appends '/' only when no separator ends the text, so a second call and an existing trailing
  // backslash change nothing.
  ensureTrailingBackslash(dir);
  EXPECT_EQ(dir, "data/");
  ensureTrailingBackslash(dir);
  EXPECT_EQ(dir, "data/");
  std::string windows = "c:\\data\\";
  ensureTrailingBackslash(windows);
  EXPECT_EQ(windows, "c:\\data\\");
}

TEST(IsNumberChar, DigitsMinusAndPoint) {
  for (char c : std::string("0123456789-.")) EXPECT_TRUE(isNumberChar(c)) << c;
  // '+' and exponent letters are rejected here although parseReal accepts them.
  for (char c : std::string("+eE ,a")) EXPECT_FALSE(isNumberChar(c)) << c;
}

TEST(FileExists, TellsWhetherAFileCanBeRead) {
  // TALVEX_TEST_DATA_DIR is a string literal, joined to the name by literal concatenation.
  EXPECT_TRUE(fileExists(TALVEX_TEST_DATA_DIR "/hello.txt"));
  EXPECT_FALSE(fileExists(TALVEX_TEST_DATA_DIR "/no-such-file.txt"));
}

}  // namespace
}  // namespace talvex
