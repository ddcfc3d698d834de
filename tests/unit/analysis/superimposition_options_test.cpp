/*
 * Drives the superimposition settings commands through the command-line entry points and checks
 * both the stored option values and the lines the front end prints. Each test builds a fresh
 * TestContext, turns a text line into tokens with testing::words, and passes it to
 * setSuperimpositionCommand or listSuperimpositionCommand. superimpositionOptions then exposes the
 * options held in that context for inspection. Replies and errors are read back from the test
 * front end, whose lines build up across calls within one context, so tests either clear it or
 * index from its end.
 */
#include "analysis/superimposition/superimposition_options.h"

#include <gtest/gtest.h>

#include <fstream>

#include "core/command_line.h"
#include "core/context.h"
#include "superimposition_fixtures.h"

namespace talvex {
namespace {

using testing::TestContext;

// Tokenizes the whole line, including the leading "set super" words, and hands it to the set
// handler, which writes its reply to t's front end and its changes into t.context.
void setLine(TestContext& t, const std::string& line) {
  CommandLine command;
  command.tokens = testing::words(line);
  setSuperimpositionCommand(t.context, command);
}

// Same as setLine, but for the list handler.
void listLine(TestContext& t, const std::string& line) {
  CommandLine command;
  command.tokens = testing::words(line);
  listSuperimpositionCommand(t.context, command);
}

// Each keyword with a value: what is stored and the reply; values fall back as the rules say.
TEST(SuperimpositionSettings, SetStoresAndReplies) {
  // One row per command: the line typed, the single reply expected, and a predicate that must hold
  // on the options afterwards. A predicate rather than a value lets each row check a different
  // field.
  struct Case {
    const char* line;
    const char* reply;
    std::function<bool(const SuperimpositionOptions&)> stored;
  };
  // The rows show several behaviours: keywords and values match regardless of case (ARClength,
  // FinalLSScaling, Cos), and abbreviations are accepted (prescale, lam1, Cos). Unknown values
  // fall back to a fixed choice per keyword: xyz gives none for prescaling, x gives unity for
  // least-squares scaling and x gives none for Bookstein scaling. A keyword with no value only
  // reports the current default. "random" for initialrefi is stored as 0.
  const std::vector<Case> cases = {
      {"set super prescaling area+1", " Prescaling set to: area+1",
       [](auto& o) { return o.prescaling == PrescalingKind::kAreaPlus1; }},
      {"set super prescale lam1", " Prescaling set to: lambda+1",
       [](auto& o) { return o.prescaling == PrescalingKind::kLambdaPlus1; }},
      {"set super prescaling ARClength+1", " Prescaling set to: arclength+1",
       [](auto& o) { return o.prescaling == PrescalingKind::kArclengthPlus1; }},
      {"set super prescaling xyz", " Prescaling set to: none",
       [](auto& o) { return o.prescaling == PrescalingKind::kNone; }},
      {"set super prescaling none1", " Prescaling set to: none",
       [](auto& o) { return o.prescaling == PrescalingKind::kNone; }},
      {"set super prescaling", " Prescaling is currently: none",
       [](auto& o) { return o.prescaling == PrescalingKind::kNone; }},
      {"set super finalorientation baseline", " Final orientation set to: pca",
       [](auto& o) { return o.finalOrientation == FinalOrientation::kPca; }},
      {"set super finalorientation No", " Final orientation set to: none",
       [](auto& o) { return o.finalOrientation == FinalOrientation::kNone; }},
      {"set super initialreftype file", " Reference file type set to: local",
       [](auto& o) { return o.initialRefType == ReferenceType::kLocal; }},
      {"set super finallsscaling Cos", " Final least-squares scaling set to: cos(rho)",
       [](auto& o) { return o.finalLSScaling == FinalLsScaling::kCosRho; }},
      {"set super FinalLSScaling inverse", " Final least-squares scaling set to: inv(cos(rho))",
       [](auto& o) { return o.finalLSScaling == FinalLsScaling::kInvCosRho; }},
      {"set super finallsscaling x", " Final least-squares scaling set to: unity",
       [](auto& o) { return o.finalLSScaling == FinalLsScaling::kUnity; }},
      {"set super finalrfscaling Unity", " Final resistant-fit scaling set to: unity",
       [](auto& o) { return o.finalRFScaling == UnityOrNone::kUnity; }},
      {"set super booksteinscaling x", " Bookstein scaling set to: none",
       [](auto& o) { return o.booksteinScaling == UnityOrNone::kNone; }},
      {"set super booksteinscaling", " Bookstein scaling is currently: unity",
       [](auto& o) { return o.booksteinScaling == UnityOrNone::kUnity; }},
      {"set super initialrefi random", " Initial reference set to: random",
       [](auto& o) { return o.initialRefI == 0; }},
      {"set super initialrefi 7", " Initial reference set to 7.",
       [](auto& o) { return o.initialRefI == 7; }},
      {"set super glscritical 1e-10", " GLS criterion set to 1e-10.",
       [](auto& o) { return o.glsCritical == 1e-10; }},
      {"set super glscritical", " GLS criterion is currently:  1.0000000000e-03",
       [](auto& o) { return o.glsCritical == 0.001; }},
      {"set super grfcritical", " GRF criterion is currently:  1.0000000000e-03",
       [](auto& o) { return o.grfCritical == 0.001; }},
      {"set super maxiterations 12", " Max. number of iterations set to 12.",
       [](auto& o) { return o.maxIterations == 12; }},
      {"set super maxiterations", " Max. number of iterations: 4",
       [](auto& o) { return o.maxIterations == 4; }},
      {"set super strict on", " Strict fitting set to ON.", [](auto& o) { return o.strictFit; }},
      {"set super allowreflections yes", " Allow reflections set to ON.",
       [](auto& o) { return o.allowReflections; }},
      {"set super grpscaleind off", " Scaling of individuals when fitting groups set to OFF.",
       [](auto& o) { return !o.grpScaleInd; }},
      {"set super grprotateind -", " Rotation of individuals when fitting groups set to OFF.",
       [](auto& o) { return !o.grpRotateInd; }},
      {"set super grptranslateind no",
       " Translation of individuals when fitting groups set to OFF.",
       [](auto& o) { return !o.grpTranslateInd; }},
  };
  // Each row gets its own context, so it starts from defaults and the front end holds only that
  // row's output. SCOPED_TRACE names the failing line.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    TestContext t;
    setLine(t, c.line);
    // The whole output must equal the single reply, so any extra line printed makes the row fail.
    EXPECT_EQ(t.frontEnd.lines(), std::vector<std::string>{c.reply});
    EXPECT_TRUE(c.stored(superimpositionOptions(t.context)));
  }
}

// All three calls share one context, so their errors pile up in order. The bare "set super" has
// too few tokens, "bogus" is no keyword, and the missing file is refused.
TEST(SuperimpositionSettings, RefusalsAndErrors) {
  TestContext t;
  setLine(t, "set super");
  setLine(t, "set super bogus 3");
  setLine(t, "set super initialreffilename nosuchfile.txt");
  EXPECT_EQ(
      t.frontEnd.errors,
      (std::vector<std::string>{"Too few parameters. See 'help set superimposition'.",
                                "Unrecognized request. Use \"list set\" to view a list of setable",
                                "File not found."}));
  // Even after refusing the file, the handler reports the current, still empty, name as the last
  // line.
  EXPECT_EQ(t.frontEnd.lines().back(), " Configuration file is currently: \"\"");
  // The unrecognised-request message continues on the line channel. " items." sits third from the
  // end because the file-name request adds two lines after it.
  EXPECT_EQ(t.frontEnd.lines()[t.frontEnd.lines().size() - 3], " items.");
  // A refused name leaves the stored name unchanged; it is empty by default.
  EXPECT_TRUE(superimpositionOptions(t.context).initialRefFileName.empty());
}

// A file that exists in the data directory is stored as typed; "none" empties the name.
TEST(SuperimpositionSettings, ReferenceFileName) {
  TestContext t;
  // The data directory is pointed at the test data, so wings.txt is found there. The stored name
  // keeps only what was typed, without that directory.
  t.context.options.dtaDir = std::string(TALVEX_TEST_DATA_DIR) + "/";
  setLine(t, "set super initialreffilename wings.txt");
  EXPECT_EQ(superimpositionOptions(t.context).initialRefFileName, "wings.txt");
  EXPECT_EQ(t.frontEnd.lines().back(), " Configuration file set to: \"wings.txt\"");
  // "none" clears the name instead of being looked up as a file.
  setLine(t, "set super initialreffilename none");
  EXPECT_TRUE(superimpositionOptions(t.context).initialRefFileName.empty());
}

// "defaults" restores every field and lists them; the listing shows every setting.
TEST(SuperimpositionSettings, DefaultsRestoreEveryFieldAndList) {
  TestContext t;
  // o refers into the context, so the reset below is seen through it.
  SuperimpositionOptions& o = superimpositionOptions(t.context);
  o.initialRefI = 9;
  o.maxIterations = 40;
  o.initialRefFileName = "x";
  o.prescaling = PrescalingKind::kArea;
  o.grpRotateInd = false;
  // The reset restores initialRefI to 1, not to 0 (random), and maxIterations to 4. The same
  // command then prints the full listing checked below.
  setLine(t, "set super defaults");
  EXPECT_EQ(o.initialRefI, 1);
  EXPECT_EQ(o.maxIterations, 4);
  EXPECT_TRUE(o.initialRefFileName.empty());
  EXPECT_EQ(o.prescaling, PrescalingKind::kNone);
  EXPECT_TRUE(o.grpRotateInd);
  // Each listing line right-aligns the field name to a common width and shows the value. Choice
  // fields also show their possible values in brackets, and numbers in scientific form carry a
  // leading space.
  const std::vector<std::string> expected = {
      " Resetting to defaults.",
      " Superimposition options [possible]...",
      "",
      "      intialRefType: local  [local(for now)]",
      "        initialRefI: 1  [i|random]",
      " initialRefFileName: \"\"",
      "   allowReflections: OFF",
      "        glsCritical:  1.0000000000e-03",
      "        grfCritical:  1.0000000000e-03",
      "      maxIterations: 4",
      "     finalLSScaling: unity  [cos(rho)|unity|inv(cos(rho))]",
      "     finalRFScaling: none  [none|unity]",
      "   booksteinScaling: unity  [none|unity]",
      "   finalOrientation: none  [none|pca]",
      "          strictFit: OFF",
      "        grpScaleInd: ON",
      "       grpRotateInd: ON",
      "    grpTranslateInd: ON",
  };
  EXPECT_EQ(t.frontEnd.lines(), expected);
}

// Lists by request word. "opt" prints every setting, "prescaling" prints the abbreviated current
// kind with all kinds wrapped over several lines, and an unknown word is an error.
TEST(SuperimpositionSettings, ListRequests) {
  TestContext t;
  // 0 is the stored form of "random", and the listing prints it back as that word.
  superimpositionOptions(t.context).initialRefI = 0;
  listLine(t, "list super opt");
  // Index 3 is the line after the header, the blank line and the reference-type line.
  EXPECT_EQ(t.frontEnd.lines()[3], "        initialRefI: random  [i|random]");
  // Clearing makes the next check see only the lines of the next request.
  t.frontEnd.clear();
  superimpositionOptions(t.context).prescaling = PrescalingKind::kArclengthPlus1;
  listLine(t, "list super prescaling");
  EXPECT_EQ(t.frontEnd.lines(),
            (std::vector<std::string>{
                " Superimposition options [possible]...", "",
                "  prescaling: arcl+1       [ none lambda lambda+1 triarea triarea+1",
                "                             distance distance+1 area area+1",
                "                             perimeter perimeter+1",
                "                             arclength arclength+1 ]"}));
  t.frontEnd.clear();
  listLine(t, "list super foo");
  EXPECT_EQ(t.frontEnd.errors,
            std::vector<std::string>{"Unrecognized request. See 'help list superimposition'."});
}

// With results present the guard asks first; a refusal changes nothing.
TEST(SuperimpositionSettings, ResultsGuardComesFirst) {
  TestContext t;
  // askToReplace makes the set command ask before discarding existing results. loadConfigs gives
  // one two-dimensional triangle as data.
  t.context.options.askToReplace = true;
  testing::loadConfigs(t, 2, {{0, 0, 1, 0, 0, 1}});
  // An analysis object in the superimposition slot is what counts as results being present.
  t.context.slot(AnalysisKind::kSuperimposition) =
      std::make_unique<mSuperimpositionClass>(t.context, t.context.options.dataSet.get());
  // The answer is queued before the command asks. "n" refuses, so maxIterations keeps its default
  // of 4 and the results stay.
  t.frontEnd.answers.push_back("n");
  setLine(t, "set super maxiterations 9");
  EXPECT_EQ(superimpositionOptions(t.context).maxIterations, 4);
  EXPECT_NE(t.context.slot(AnalysisKind::kSuperimposition), nullptr);
  // "y" accepts: the change is applied and the slot is emptied, discarding the old results.
  t.frontEnd.answers.push_back("y");
  setLine(t, "set super maxiterations 9");
  EXPECT_EQ(superimpositionOptions(t.context).maxIterations, 9);
  EXPECT_EQ(t.context.slot(AnalysisKind::kSuperimposition), nullptr);
}

}  // namespace
}  // namespace talvex
