/*
 * Unit tests for the shell's line splitting and the passes run over its tokens. tokenize breaks a
 * line into a TokenArray. dropFillerWords then strips filler words, joins key=value pairs, and
 * notes politeness and module names. The modifier passes take out precision and verbosity words.
 * Each check makes its own TestContext, so the errors recorded by the front end belong to that one
 * line.
 */
#include "shell/tokenizer.h"

#include <gtest/gtest.h>

#include "support/recording_front_end.h"

namespace talvex {
namespace {

using testing::TestContext;

// Copies the first count() entries into a vector, so that whole token lists compare with one
// EXPECT_EQ.
std::vector<std::string> entries(const TokenArray& tokens) {
  std::vector<std::string> result;
  for (int i = 0; i < tokens.count(); ++i) result.push_back(tokens[i]);
  return result;
}

// Splits one line that must be accepted, with a fresh context for each call; a refusal fails the
// test and names the line.
std::vector<std::string> split(std::string_view line) {
  TestContext t;
  TokenArray tokens;
  EXPECT_TRUE(tokenize(t.ui(), line, tokens)) << line;
  return entries(tokens);
}

using Entries = std::vector<std::string>;

TEST(Tokenize, SplitsAtBlanksAndHonoursQuotes) {
  EXPECT_EQ(split(""), Entries{});
  EXPECT_EQ(split("   "), Entries{});
  EXPECT_EQ(split("  open   a.txt "), (Entries{"open", "a.txt"}));
  // Only spaces separate entries: a tab stays inside its entry.
  EXPECT_EQ(split("a\tb c"), (Entries{"a\tb", "c"}));
  EXPECT_EQ(split("open \"my  data.txt\" now"), (Entries{"open", "my  data.txt", "now"}));
  EXPECT_EQ(split("open \"one.txt\""), (Entries{"open", "one.txt"}));
  EXPECT_EQ(split("x \" padded \""), (Entries{"x", " padded "}));
  // A closing quote ends the entry even with no blank after it, so the text that follows starts a
  // new entry.
  EXPECT_EQ(split("x \"a b\".txt"), (Entries{"x", "a b", ".txt"}));
}

TEST(Tokenize, RemarksKeepOneWordAndAreNotChecked) {
  EXPECT_EQ(split("rem"), (Entries{"rem"}));
  // After a remark word only the next word is kept, unparsed, so its lone quote and the many words
  // after it raise no error.
  EXPECT_EQ(split("REM \"open quote and 30 more words a b c d e f g h i j k l m n o p q r s"),
            (Entries{"REM", "\"open"}));
}

TEST(Tokenize, RefusesUnmatchedQuotesAndTooManyPieces) {
  const std::pair<const char*, const char*> cases[] = {
      {"open \"my data.txt", "Unmatched quote!"},
      {"a b c d e f g h i j k l m n o p q r s t u", "Too many command line parameters!"},
  };
  for (auto [line, message] : cases) {
    TestContext t;
    TokenArray tokens;
    EXPECT_FALSE(tokenize(t.ui(), line, tokens)) << line;
    EXPECT_EQ(t.frontEnd.errors, Entries{message});
  }
  // Twenty entries are the most accepted; the twenty-one letters above are refused.
  TestContext t;
  TokenArray tokens;
  EXPECT_TRUE(tokenize(t.ui(), "a b c d e f g h i j k l m n o p q r s t", tokens));
  EXPECT_EQ(tokens.count(), 20);
}

TEST(Tokenize, LongQuotedTextIsClippedToTheEntrySize) {
  TestContext t;
  TokenArray tokens;
  // 400 characters in one quoted entry are more than an entry holds and are cut, not refused.
  std::string line = "x \"" + std::string(400, 'a') + "\"";
  ASSERT_TRUE(tokenize(t.ui(), line, tokens));
  EXPECT_EQ(tokens[1].size(), TokenArray::kMaxTokenLength);
}

struct Dropped {
  Entries tokens;
  ModuleFlags modules;
  bool polite = false;
};

Dropped drop(std::string_view line) {
  TestContext t;
  TokenArray tokens;
  EXPECT_TRUE(tokenize(t.ui(), line, tokens));
  Dropped result;
  dropFillerWords(tokens, result.modules, result.polite);
  result.tokens = entries(tokens);
  return result;
}

TEST(DropFillerWords, RemovesFillersAndJoinsKeyValuePairs) {
  const std::pair<const char*, Entries> cases[] = {
      {"set missing = -999", {"set", "missing=-999"}},
      {"set missing =-999", {"set", "missing=-999"}},
      {"set missing= -999", {"set", "missing=-999"}},
      {"save the data to the file and quit", {"save", "data", "file", "quit"}},
      {"THE To WITH And", {}},
      {"a = b = c", {"a=b=c"}},
      {"= x", {"=x"}},
      {"x =", {"x="}},
  };
  // Blanks around '=' in any arrangement give one joined entry. A chain of pairs joins into one
  // entry, and a leading or trailing '=' joins its only neighbour.
  for (const auto& [line, expected] : cases) EXPECT_EQ(drop(line).tokens, expected) << line;
}

TEST(DropFillerWords, NotesPoliteAndTheModulesNamed) {
  // 'please' is dropped and only sets polite; a module name stays among the tokens as well as
  // being flagged.
  Dropped d = drop("please save SUPER results.txt");
  EXPECT_EQ(d.tokens, (Entries{"save", "SUPER", "results.txt"}));
  EXPECT_TRUE(d.polite);
  EXPECT_TRUE(d.modules.names(AnalysisKind::kSuperimposition));
  EXPECT_FALSE(d.modules.names(AnalysisKind::kEfa));
  Dropped all = drop("x efa ptest pmiss");
  EXPECT_TRUE(all.modules.names(AnalysisKind::kEfa) && all.modules.names(AnalysisKind::kPtest) &&
              all.modules.names(AnalysisKind::kPmissing));
  EXPECT_FALSE(all.polite);
  EXPECT_TRUE(drop("x pmissing").modules.names(AnalysisKind::kPmissing));
  EXPECT_TRUE(drop("superimposition").modules.names(AnalysisKind::kSuperimposition));
}

TEST(Modifiers, RemoveThemselvesAndTheLastOneWins) {
  struct Case {
    const char* line;
    bool fullPrecision;
    bool verbose;
    Entries rest;
  };
  // Each modifier word or phrase is taken out, and a later opposite one overrides an earlier one,
  // as '-fp' does after 'precisely' and 'briefly' after '+v'; 'full' without 'precision' stays an
  // ordinary word.
  const Case cases[] = {
      {"list +fp data", true, false, {"list", "data"}},
      {"list full precision data", true, false, {"list", "data"}},
      {"list precisely -fp data", false, false, {"list", "data"}},
      {"list in detail objects", false, true, {"list", "objects"}},
      {"list +v data briefly", false, false, {"list", "data"}},
      {"list FULLPRECISION VERBOSELY", true, true, {"list"}},
      {"list full data", false, false, {"list", "full", "data"}},
  };
  for (const Case& c : cases) {
    TestContext t;
    TokenArray tokens;
    ASSERT_TRUE(tokenize(t.ui(), c.line, tokens));
    bool fullPrecision = false;
    bool verbose = false;
    applyPrecisionModifiers(fullPrecision, tokens);
    applyVerbosityModifiers(verbose, tokens);
    EXPECT_EQ(fullPrecision, c.fullPrecision) << c.line;
    EXPECT_EQ(verbose, c.verbose) << c.line;
    EXPECT_EQ(entries(tokens), c.rest) << c.line;
  }
}

TEST(RemoveTokens, ShiftsLaterEntriesForward) {
  TokenArray tokens;
  for (const char* word : {"a", "b", "c", "d"}) tokens.append(word);
  // Removing two entries from index 1 drops b and c and moves d up to index 1.
  tokens.removeTokens(1, 2);
  EXPECT_EQ(entries(tokens), (Entries{"a", "d"}));
  // A start past the count still leaves only the first entry, and reading an index past the count
  // gives an empty string.
  tokens.removeTokens(5, 1);
  EXPECT_EQ(entries(tokens), (Entries{"a"}));
  EXPECT_EQ(tokens[3], "");
}

}  // namespace
}  // namespace talvex
