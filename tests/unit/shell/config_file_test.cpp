/*
 * Checks saveConfiguration, loadConfiguration and setConfigFileItem on files in the gtest
 * temporary directory. Saving writes a fixed commented layout holding the current ProgramOptions
 * values, and once sliding is in use, also the superimposition sliding settings. Loading applies
 * name=value lines. On a bad value it reports an error through the front end, keeps the current
 * value, applies the other lines and returns false. Each result message comes back through an out
 * parameter.
 */
#include "shell/config_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "analysis/superimposition/superimposition_options.h"
#include "shell/dispatcher.h"
#include "support/recording_front_end.h"
#include "support/test_files.h"

namespace talvex {
namespace {

using testing::readFile;
using testing::TestContext;
using testing::writeFile;
using Lines = std::vector<std::string>;

// Only joins names under the temporary directory and creates nothing, so the no/such/dir paths
// stay missing.
std::string tempPath(std::string_view name) {
  return (std::filesystem::path(::testing::TempDir()) / name).string();
}

TEST(SaveConfiguration, WritesTheThirtyTwoLinesWithTheCurrentValues) {
  TestContext t;
  ProgramOptions& o = t.options();
  o.prgDir = "/opt/talvex/";
  o.dtaDir = "/home/me/wings/";
  o.fieldWidth = 12;
  o.decPlaces = 5;
  o.fullPrecision = true;
  o.askToReplace = false;
  o.pause = false;
  std::string path = tempPath("saved.cfg");
  std::string message;
  ASSERT_TRUE(saveConfiguration(t.context, path, message));
  EXPECT_EQ(message, "Configuration data saved to - " + path);
  // Every line starting with ':' is a comment. Booleans are written as TRUE or FALSE, and the
  // options not set here keep the TestContext values, such as ./ for the directories. No sliding
  // lines appear while sliding is off.
  EXPECT_EQ(readFile(path),
            ":Talvex configuration file.\n"
            ":-----------------------------------\n"
            ":The location and name of this file can be \n"
            ":specified on the commandline by: -cfg path+fn\n"
            "\n"
            ":Location of the main program files.\n"
            ":These include the program's executable file,\n"
            ":and the gui, cmd, and sys help files.\n"
            "prgDir=/opt/talvex/\n"
            "\n"
            ":Location of the user's program directory.\n"
            ":This is usually the place where the user's \n"
            ":personal configuration file and t-usr.hlp reside. \n"
            "usrDir=./\n"
            "\n"
            ":Directory for the storage of temporary or scratch files.\n"
            "tmpDir=./\n"
            "\n"
            ":The current directory.\n"
            "wrkDir=./\n"
            "\n"
            ":The data directory.\n"
            "dtaDir=/home/me/wings/\n"
            "\n"
            ":Number formatting options.\n"
            "fieldWidth=12\n"
            "decPlaces=5\n"
            "fullPrecision=TRUE\n"
            "\n"
            ":Verbose output.\n"
            "verboseOutput=FALSE\n"
            "askToReplace=FALSE\n"
            "\n"
            ":Wait for <Enter> after a full page (typed input only).\n"
            "pause=FALSE\n");
  // Saving writes nothing to the front end; its result comes only through message.
  EXPECT_TRUE(t.frontEnd.output.empty());
  // Read back, the file gives the same settings.
  TestContext back;
  ASSERT_TRUE(loadConfiguration(back.context, path, message)) << message;
  // These are the two flags set to false before saving, so reading them back as false shows that
  // the loaded values came from the file.
  EXPECT_FALSE(back.options().pause);
  EXPECT_FALSE(back.options().askToReplace);
}

TEST(SaveConfiguration, RefusesAnEmptyNameOrAnUnwritablePath) {
  TestContext t;
  std::string message;
  EXPECT_FALSE(saveConfiguration(t.context, "", message));
  EXPECT_EQ(message, "No configuration filename.");
  EXPECT_FALSE(saveConfiguration(t.context, tempPath("no/such/dir/x.cfg"), message));
  EXPECT_EQ(message, "Unable to open - " + tempPath("no/such/dir/x.cfg"));
}

TEST(LoadConfiguration, RestoresEverySettingThatWasSaved) {
  TestContext saved;
  ProgramOptions& o = saved.options();
  o.prgDir = "/p/";
  o.usrDir = "/u/";
  o.tmpDir = "/t/";
  o.wrkDir = "/w/";
  o.dtaDir = "/d/";
  o.fieldWidth = 0;
  o.decPlaces = 9;
  o.fullPrecision = true;
  o.verboseOutput = true;
  o.askToReplace = false;
  std::string path = tempPath("roundtrip.cfg");
  std::string message;
  ASSERT_TRUE(saveConfiguration(saved.context, path, message));

  TestContext loaded;
  ASSERT_TRUE(loadConfiguration(loaded.context, path, message));
  EXPECT_EQ(message, "Options loaded from " + path);
  const ProgramOptions& l = loaded.options();
  EXPECT_EQ(l.prgDir, "/p/");
  EXPECT_EQ(l.usrDir, "/u/");
  EXPECT_EQ(l.tmpDir, "/t/");
  EXPECT_EQ(l.wrkDir, "/w/");
  EXPECT_EQ(l.dtaDir, "/d/");
  EXPECT_EQ(l.fieldWidth, 0);
  EXPECT_EQ(l.decPlaces, 9);
  EXPECT_TRUE(l.fullPrecision);
  EXPECT_TRUE(l.verboseOutput);
  EXPECT_FALSE(l.askToReplace);
  EXPECT_TRUE(loaded.frontEnd.output.empty());
}

TEST(LoadConfiguration, ReportsEachInvalidValueAndAppliesTheOthers) {
  TestContext t;
  std::string path = tempPath("mixed.cfg");
  // Each comment prefix carries a fieldWidth value that must not apply. Lower-case fieldwidth is
  // ignored with no error. The value -2 is rejected, "Yes" is taken as true, "maybe" is rejected
  // and "off" as false. prgDir loses its \r and gains a trailing slash. The unknown line is
  // skipped silently.
  writeFile(path,
            "; comment lines of every kind\n"
            ":fieldWidth=1\n\"fieldWidth=2\n'fieldWidth=3\n`fieldWidth=4\n/fieldWidth=5\n"
            "fieldwidth=10\n"
            "fieldWidth=-2\n"
            "decPlaces=6\n"
            "verboseOutput=Yes\n"
            "fullPrecision=maybe\n"
            "prgDir=/prog\r\n"
            "askToReplace=off\n"
            "unknown line\n");
  std::string message;
  EXPECT_FALSE(loadConfiguration(t.context, path, message));
  EXPECT_EQ(message, "Problem loading options.");
  EXPECT_EQ(t.options().fieldWidth, 8);
  EXPECT_EQ(t.options().decPlaces, 6);
  EXPECT_TRUE(t.options().verboseOutput);
  EXPECT_FALSE(t.options().fullPrecision);
  EXPECT_EQ(t.options().prgDir, "/prog/");
  EXPECT_FALSE(t.options().askToReplace);
  // Each reported error is preceded by a rule line.
  std::string rule(79, '=');
  EXPECT_EQ(
      t.frontEnd.lines(),
      (Lines{rule, " ERROR: Invalid configuration value for fieldWidth. Using current value.", rule,
             " ERROR: Invalid configuration value for fullPrecision. Using current "
             "value."}));
}

TEST(LoadConfiguration, AnEmptyNameReadsNothingAndAMissingFileFails) {
  TestContext t;
  std::string message;
  // An empty name reads nothing and still returns true. Every kind of path that cannot be read as
  // a regular file returns false with "Unable to open".
  EXPECT_TRUE(loadConfiguration(t.context, "", message));
  EXPECT_EQ(message, "No filename. Using current option values.");
  EXPECT_FALSE(loadConfiguration(t.context, tempPath("absent.cfg"), message));
  EXPECT_EQ(message, "Unable to open - " + tempPath("absent.cfg"));
  std::filesystem::create_directories(tempPath("folder.cfg"));
  EXPECT_FALSE(loadConfiguration(t.context, tempPath("folder.cfg"), message));
  EXPECT_EQ(message, "Unable to open - " + tempPath("folder.cfg"));
  // A FIFO would wait for a writer forever; a device would never end.
  std::filesystem::remove(tempPath("pipe.cfg"));
  ASSERT_EQ(::mkfifo(tempPath("pipe.cfg").c_str(), 0600), 0);
  EXPECT_FALSE(loadConfiguration(t.context, tempPath("pipe.cfg"), message));
  EXPECT_EQ(message, "Unable to open - " + tempPath("pipe.cfg"));
  EXPECT_FALSE(loadConfiguration(t.context, "/dev/zero", message));
  // The device read changed nothing; fieldWidth keeps its default of 8.
  EXPECT_EQ(t.options().fieldWidth, 8);
}

// A line beyond the limit is refused whole rather than read without bound or cut into a path.
TEST(LoadConfiguration, AnOverlongLineIsRefusedAndTheOtherLinesApply) {
  TestContext t;
  const std::string directory = t.options().prgDir;
  writeFile(tempPath("long.cfg"), "prgDir=/" + std::string(1 << 20, 'd') + "\nfieldWidth=12\n");
  std::string message;
  EXPECT_FALSE(loadConfiguration(t.context, tempPath("long.cfg"), message));
  EXPECT_EQ(message, "Problem loading options.");
  EXPECT_EQ(t.frontEnd.errors,
            (std::vector<std::string>{
                "Configuration line 1 is longer than 255 characters; it was not read."}));
  // The refused line left prgDir exactly as it was.
  EXPECT_EQ(t.options().prgDir, directory);
  EXPECT_EQ(t.options().fieldWidth, 12);
}

TEST(SetConfigFileItem, ShowsOrTakesTheName) {
  TestContext t;
  // An empty argument shows the current name and a non-empty one replaces it. Both report through
  // the front end.
  setConfigFileItem(t.context, "");
  setConfigFileItem(t.context, "my.cfg");
  setConfigFileItem(t.context, "");
  EXPECT_EQ(t.options().configFile, "my.cfg");
  EXPECT_EQ(t.frontEnd.lines(),
            (Lines{" Configuration file is currently: ", " Configuration file set to: my.cfg",
                   " Configuration file is currently: my.cfg"}));
}

// The sliding settings travel through the file once in use; a file saved without them (the
// defaults) holds no such lines, and a bad value is reported and leaves the setting alone.
TEST(SaveConfiguration, SlidingSettingsRoundTripOnceInUse) {
  TestContext saved;
  std::string path = tempPath("sliding.cfg");
  std::string message;
  ASSERT_TRUE(saveConfiguration(saved.context, path, message));
  // With default settings, the saved file holds no sliding lines at all.
  EXPECT_EQ(readFile(path).find("semilandmarks"), std::string::npos);

  SuperimpositionOptions& o = superimpositionOptions(saved.context);
  o.semilandmarks = SemilandmarkSliding::kProcD;
  // The round trip compares one third exactly, so the saved text must carry enough digits to give
  // back the same double.
  o.slideCritical = 1.0 / 3.0;
  o.maxSlides = 7;
  o.projection = TangentProjection::kTangent;
  ASSERT_TRUE(saveConfiguration(saved.context, path, message));
  TestContext loaded;
  ASSERT_TRUE(loadConfiguration(loaded.context, path, message));
  const SuperimpositionOptions& l = superimpositionOptions(loaded.context);
  EXPECT_EQ(l.semilandmarks, SemilandmarkSliding::kProcD);
  EXPECT_EQ(l.slideCritical, 1.0 / 3.0);
  EXPECT_EQ(l.maxSlides, 7);
  EXPECT_EQ(l.projection, TangentProjection::kTangent);

  // A rejected semilandmarks value leaves it at kOff, while maxSlides on the next line applies.
  // Exactly one error is reported.
  writeFile(path, "semilandmarks=sideways\nmaxSlides=3\n");
  TestContext bad;
  EXPECT_FALSE(loadConfiguration(bad.context, path, message));
  EXPECT_EQ(superimpositionOptions(bad.context).semilandmarks, SemilandmarkSliding::kOff);
  EXPECT_EQ(superimpositionOptions(bad.context).maxSlides, 3);
  ASSERT_EQ(bad.frontEnd.errors.size(), 1u);
  EXPECT_EQ(bad.frontEnd.errors[0],
            "Invalid configuration value for semilandmarks. Using current value.");
}

}  // namespace
}  // namespace talvex
