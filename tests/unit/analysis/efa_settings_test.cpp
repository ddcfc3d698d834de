/*
 * Tests the EFA settings commands. listEfaOptions prints every setting with its allowed values.
 * setEfaOption reads a token array, stores one field of EfaSettings and replies through the
 * recording front end. The front end is cleared before each check, so its lines and errors hold
 * only the latest reply. The set cases all run in order on one settings object, so later cases see
 * the values that earlier cases stored.
 */
#include "analysis/efa/efa_settings.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "core/command_line.h"
#include "support/recording_front_end.h"

namespace talvex {
namespace {

using testing::TestContext;

// Builds a TokenArray from literal words in the given order, which is the form the option handlers
// take.
TokenArray tokensOf(std::initializer_list<const char*> words) {
  TokenArray tokens;
  for (const char* w : words) tokens.append(w);
  return tokens;
}

TEST(EfaSettings, ListingShowsEverySettingWithItsPossibleValues) {
  TestContext t;
  EfaSettings settings;
  // Two settings are moved off the values shown for the others, so the listing has to print what
  // is stored rather than fixed text.
  settings.orientation = false;
  settings.nHarmonics = 12;
  listEfaOptions(t.ui(), settings, tokensOf({"list", "efa", "opt"}));
  std::vector<std::string> want = {
      " Elliptic Fourier Analysis (EFA) options [possible]...",
      "",
      "        scale: on  [on|off]",
      "     location: on  [on|off]",
      "   startingPt: on  [on|off]",
      "  orientation: off  [on|off]",
      " computeError: on  [on|off]",
      "   nHarmonics: 12   [n]",
      "      nInvPts: 100 [n]",
      "        curve: 1   [n]",
  };
  EXPECT_EQ(t.frontEnd.lines(), want);
  EXPECT_TRUE(t.frontEnd.errors.empty());

  // A third token other than "opt" is refused with an error that points to the help entry.
  t.frontEnd.clear();
  listEfaOptions(t.ui(), settings, tokensOf({"list", "efa", "foo"}));
  EXPECT_EQ(t.frontEnd.errors,
            std::vector<std::string>{"Unrecognized request. See 'help list EFA'."});
}

TEST(EfaSettings, SetRepliesAndStores) {
  struct Case {
    std::vector<const char*> words;
    std::vector<std::string> lines;
  };
  // Keys match whatever their case ("Scale", "Curve"), and "no", "-", "false" and "off" all turn a
  // flag off. "ninvpts" with no value reports the 250 stored by the case before it. A refused
  // value reports the earlier value as unchanged. "harmonics" alone is not a key.
  Case cases[] = {
      {{"set", "efa", "Scale", "off"}, {" Scale standardization set to OFF."}},
      {{"set", "efa", "location", "no"}, {" Location standardization set to OFF."}},
      {{"set", "efa", "startingpt", "-"}, {" Starting point standardization set to OFF."}},
      {{"set", "efa", "orientation", "false"}, {" Orientation standardization set to OFF."}},
      {{"set", "efa", "computeerror", "off"}, {" Error computation set to OFF."}},
      {{"set", "efa", "nharmonics", "12"}, {" EFA harmonics set to 12."}},
      {{"set", "efa", "ninvpts", "250"}, {" Inverse EFA points set to 250."}},
      {{"set", "efa", "ninvpts"}, {" Inverse EFA points is currently 250."}},
      {{"set", "efa", "Curve", "2"}, {" Outline curve set to 2."}},
      {{"set", "efa", "curve", "0"},
       {" ERROR: Only positive integers allowed.", "", " Outline curve unchanged at 2."}},
      {{"set", "efa"}, {" ERROR: Too few parameters. See 'help set EFA'."}},
      {{"set", "efa", "harmonics", "3"},
       {" ERROR: Unrecognized request. Use \"list set\" to view a list of setable", " items."}},
      // No harmonics or no inverse points would leave nothing to compute.
      {{"set", "efa", "nharmonics", "0"},
       {" ERROR: Only positive integers allowed.", "", " EFA harmonics unchanged at 12."}},
      {{"set", "efa", "ninvpts", "000"},
       {" ERROR: Only positive integers allowed.", "", " Inverse EFA points unchanged at 250."}},
      {{"set", "efa", "nharmonics", "-4"},
       {" ERROR: Only positive integers allowed.", "", " EFA harmonics unchanged at 12."}},
  };
  TestContext t;
  EfaSettings settings;
  for (const Case& c : cases) {
    TokenArray tokens;
    for (const char* w : c.words) tokens.append(w);
    t.frontEnd.clear();
    setEfaOption(t.ui(), settings, tokens);
    EXPECT_EQ(t.frontEnd.lines(), c.lines) << tokens[2] << " " << tokens[3];
  }
  // After all the cases, the five flags are off and each number holds its last accepted value, so
  // no refused input changed anything.
  EXPECT_FALSE(settings.scale || settings.location || settings.startingPt || settings.orientation ||
               settings.computeError);
  EXPECT_EQ(settings.nHarmonics, 12);
  EXPECT_EQ(settings.nInvPts, 250);
  EXPECT_EQ(settings.curve, 2);
}

}  // namespace
}  // namespace talvex
