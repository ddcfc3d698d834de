/*
 * Feeds the setting routines text as a user would type it and checks both the value left behind
 * and what reaches the recording front end. Each call passes a label, the setting by reference,
 * the text and a quiet flag, and returns whether the text was accepted. Messages go to the front
 * end's lines or, for fractions, its errors list, so each test reads the one its routine uses.
 */
#include "core/program_options.h"

#include <gtest/gtest.h>

#include "support/recording_front_end.h"

namespace talvex {
namespace {

using testing::TestContext;
using Lines = std::vector<std::string>;

TEST(SetIntegerSetting, ShowsSetsOrRefuses) {
  TestContext t;
  int width = 8;
  // Lines accumulate over all five calls and are compared once at the end, so the message order
  // checks the order of the calls too.
  EXPECT_TRUE(setIntegerSetting(t.ui(), "Field width", width, "12", false));
  EXPECT_EQ(width, 12);
  // A refusal writes an error, a blank line, then "unchanged at 12"; an int overflow such as
  // 99999999999 is refused with the same message as a negative.
  EXPECT_FALSE(setIntegerSetting(t.ui(), "Field width", width, "-3", false));
  EXPECT_FALSE(setIntegerSetting(t.ui(), "Field width", width, "99999999999", false));
  // Empty text changes nothing and still returns true, only reporting the current value.
  EXPECT_TRUE(setIntegerSetting(t.ui(), "Field width", width, "", false));
  // Zero is accepted and set, despite the wording of the error for negatives.
  EXPECT_TRUE(setIntegerSetting(t.ui(), "Field width", width, "0", false));
  EXPECT_EQ(width, 0);
  EXPECT_EQ(t.frontEnd.lines(),
            (Lines{" Field width set to 12.", " ERROR: Only positive integers allowed.", "",
                   " Field width unchanged at 12.", " ERROR: Only positive integers allowed.", "",
                   " Field width unchanged at 12.", " Field width is currently 12.",
                   " Field width set to 0."}));
}

TEST(SetRealSetting, RefusesUnreadableTextSilentlyAndNegativesWithAnError) {
  TestContext t;
  double value = 0.5;
  // Unreadable text is refused with only the "unchanged" line, while -1 first prints an error;
  // both leave 0.5.
  EXPECT_FALSE(setRealSetting(t.ui(), "Zero", value, "abc", false));
  EXPECT_FALSE(setRealSetting(t.ui(), "Zero", value, "-1", false));
  EXPECT_TRUE(setRealSetting(t.ui(), "Zero", value, "0", false));
  EXPECT_TRUE(setRealSetting(t.ui(), "Zero", value, "1e-9", false));
  EXPECT_DOUBLE_EQ(value, 1e-9);
  EXPECT_EQ(t.frontEnd.lines(),
            (Lines{" Zero unchanged at 0.5.", " ERROR: Positive values only.",
                   " Zero unchanged at 0.5.", " Zero set to 0.", " Zero set to 1e-09."}));
}

TEST(SetFractionSetting, AcceptsTheClosedUnitInterval) {
  TestContext t;
  double value = 0.5;
  // Both bounds 0 and 1 are accepted; out-of-range values go to the errors list rather than the
  // lines and leave the last accepted value 1.
  EXPECT_TRUE(setFractionSetting(t.ui(), "Alpha", value, "0", false));
  EXPECT_TRUE(setFractionSetting(t.ui(), "Alpha", value, "1", false));
  EXPECT_FALSE(setFractionSetting(t.ui(), "Alpha", value, "1.5", false));
  EXPECT_FALSE(setFractionSetting(t.ui(), "Alpha", value, "-0.1", false));
  EXPECT_DOUBLE_EQ(value, 1.0);
  EXPECT_EQ(t.frontEnd.errors, (Lines{"Out of Range: 0.0 - 1.0", "Out of Range: 0.0 - 1.0"}));
}

TEST(SetSwitchSetting, AcceptsTheSwitchWordsInAnyCase) {
  const std::pair<const char*, bool> accepted[] = {{"Yes", true},  {"ON", true},     {"+", true},
                                                   {"true", true}, {"FALSE", false}, {"off", false},
                                                   {"No", false},  {"-", false}};
  for (auto [text, expected] : accepted) {
    // A fresh context per word means the lines hold only this call's single message.
    TestContext t;
    bool flag = !expected;
    EXPECT_TRUE(setSwitchSetting(t.ui(), "Verbose output", flag, text, false)) << text;
    EXPECT_EQ(flag, expected) << text;
    EXPECT_EQ(t.frontEnd.lines(),
              Lines{std::string(" Verbose output set to ") + (expected ? "ON." : "OFF.")});
  }
  TestContext t;
  bool flag = true;
  // "maybe" is refused with the list of valid words and keeps ON; the empty text that follows just
  // reports the current state.
  EXPECT_FALSE(setSwitchSetting(t.ui(), "Verbose output", flag, "maybe", false));
  EXPECT_TRUE(setSwitchSetting(t.ui(), "Verbose output", flag, "", false));
  EXPECT_EQ(t.frontEnd.lines(),
            (Lines{" ERROR: Valid values are true/false, yes/no, on/off, +/-", "",
                   " Verbose output is still ON.", " Verbose output is currently ON."}));
}

TEST(SettingRoutines, QuietShowsNothingButStillRefuses) {
  TestContext t;
  int width = 8;
  bool flag = false;
  double real = 1.0;
  // Quiet mode still returns false for each bad value and still applies good ones, but nothing at
  // all is written.
  EXPECT_FALSE(setIntegerSetting(t.ui(), "W", width, "x", true));
  EXPECT_FALSE(setSwitchSetting(t.ui(), "S", flag, "x", true));
  EXPECT_FALSE(setFractionSetting(t.ui(), "F", real, "2", true));
  EXPECT_TRUE(setIntegerSetting(t.ui(), "W", width, "4", true));
  EXPECT_EQ(width, 4);
  EXPECT_EQ(t.frontEnd.output, "");
}

}  // namespace
}  // namespace talvex
