/*
 * Checks the EFA coefficient file, built as text by efaCoefficientText and written by
 * writeEfaCoefficientFile. The text has quoted header lines echoing the settings and a line of
 * counts. Each object then gets a line of constant terms followed by lines of coefficients, four
 * to a line. The records helper fills synthetic records with distinct, rising values, so each
 * printed number can be traced to its place.
 */
#include "analysis/efa/efa_coefficient_file.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "analysis/efa/efa_computation.h"
#include "analysis/efa/efa_settings.h"
#include "data/data_set.h"
#include "support/recording_front_end.h"

namespace talvex {
namespace {

using testing::TestContext;

// getline drops each newline, and a final newline adds no empty line.
std::vector<std::string> splitLines(const std::string& text) {
  std::vector<std::string> lines;
  std::stringstream in(text);
  std::string line;
  while (std::getline(in, line)) lines.push_back(line);
  return lines;
}

std::string readFile(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

std::vector<EfaRecord> records(int count, int dimension, int harmonics) {
  std::vector<EfaRecord> result(static_cast<std::size_t>(count));
  double v = 0.5;
  for (EfaRecord& r : result) {
    r.make(dimension, harmonics);
    for (int j = 1; j <= dimension; ++j) {
      r.constantTerms(1, j) = 10.0 * j + v;
      for (int c = 1; c <= 2 * harmonics; ++c) r.coefficients(j, c) = (v += 0.25);
    }
  }
  return result;
}

TEST(EfaCoefficientFile, LaysOutAMatrixOfOneRowPerObject) {
  TestContext t;
  DataSet data;
  data.fileName = "./wings.txt";
  EfaSettings settings;
  settings.orientation = false;
  settings.nHarmonics = 1;
  // With location on, the constant line prints as zeros. Its 4 fields plus 4 coefficients give the
  // 8 in the counts line for 2 objects.
  std::string text = efaCoefficientText(t.options(), data, settings, records(2, 2, 1));
  EXPECT_EQ(text,
            "\" ****** TALVEX EFA COEFFICIENTS ******\n"
            "\" Original data file: ./wings.txt\n"
            "\" Size standardization: ON\n"
            "\" Location standardization: ON\n"
            "\" Starting point standardization: ON\n"
            "\" Orientation standardization: OFF\n"
            "\" Harmonics: 1\n"
            "1 2 8 0\n"
            "0 0 0 0 \n"
            "   0.750    1.000    1.250    1.500 \n"
            "0 0 0 0 \n"
            "   1.750    2.000    2.250    2.500 \n");

  settings.location = false;
  text = efaCoefficientText(t.options(), data, settings, records(1, 2, 1));
  // With location off, each constant term is printed, followed by a 0.
  EXPECT_EQ(splitLines(text)[8], "  10.500 0   21.000 0 ");

  // Eight harmonics of ten objects: 36 values, nine lines each.
  settings.nHarmonics = 8;
  // 4 constant fields + 32 coefficients make 36 values, on one constant line and 8 coefficient
  // lines: 9 lines for each object after the 8 header lines.
  std::vector<std::string> lines =
      splitLines(efaCoefficientText(t.options(), data, settings, records(10, 2, 8)));
  EXPECT_EQ(lines[7], "1 10 36 0");
  EXPECT_EQ(lines.size(), 8u + 90u);
}

TEST(EfaCoefficientFile, ThreeDimensionalDataKeepTheirConstantTerms) {
  TestContext t;
  DataSet data;
  data.dimension = 3;
  EfaSettings settings;  // location on, but it has no meaning without standardization
  settings.nHarmonics = 1;
  std::vector<std::string> lines =
      splitLines(efaCoefficientText(t.options(), data, settings, records(1, 3, 1)));
  // One notice replaces the four standardization lines: 3 coefficients of 2 harmonics x 3
  // coordinates, plus 6 constant fields, give 12 values on 2 lines.
  ASSERT_EQ(lines.size(), 7u);
  EXPECT_EQ(lines[2], "\" *** Standardizations available for 2D data only ***");
  EXPECT_EQ(lines[4], "1 1 12 0");
  EXPECT_EQ(lines[5].substr(0, 11), "  10.500 0 ");
}

// The numbers of one object's coefficient lines, as a reader of the file gets them.
std::vector<double> readBack(const ProgramOptions& options, const std::vector<EfaRecord>& values) {
  DataSet data;
  EfaSettings settings;
  settings.location = false;
  settings.nHarmonics = 2;
  std::vector<std::string> lines = splitLines(efaCoefficientText(options, data, settings, values));
  std::vector<double> read;
  // Lines from 8 on follow the 7 quoted lines and the counts: 4 constant fields, then x's 4
  // coefficients and y's 4, so read[4] is (1,1) and read[11] is (2,4).
  for (std::size_t i = 8; i < lines.size(); ++i) {
    std::stringstream in(lines[i]);
    double v = 0;
    while (in >> v) read.push_back(v);
  }
  return read;
}

TEST(EfaCoefficientFile, NumbersThatReadBackInDisplayFormKeepIt) {
  TestContext t;
  // With 2 decimal places, a value that reads back exactly from that form is written in it.
  t.options().decPlaces = 2;
  std::vector<EfaRecord> values = records(1, 2, 2);
  std::vector<double> read = readBack(t.options(), values);
  ASSERT_EQ(read.size(), 12u);
  EXPECT_EQ(read[5], values[0].coefficients(1, 2));  // 1.0 is written "1.00" and reads back
  EXPECT_NE(efaCoefficientText(t.options(), DataSet{}, EfaSettings{}, values).find("    1.00 "),
            std::string::npos);
}

// Every digit must survive, whatever the display decimals: the file feeds further statistics.
TEST(EfaCoefficientFile, EveryDigitIsKept) {
  TestContext t;
  t.options().decPlaces = 2;
  std::vector<EfaRecord> values = records(1, 2, 2);
  values[0].constantTerms(1, 1) = 1.0 / 3.0;
  values[0].coefficients(1, 1) = 0.1 + 1e-15;
  values[0].coefficients(2, 4) = -123456.78901234567;
  std::vector<double> read = readBack(t.options(), values);
  ASSERT_EQ(read.size(), 12u);
  EXPECT_EQ(read[0], 1.0 / 3.0);
  EXPECT_EQ(read[4], 0.1 + 1e-15);
  EXPECT_EQ(read[11], -123456.78901234567);
}

TEST(EfaCoefficientFile, FollowsTheFileModeSetting) {
  TestContext t;
  DataSet data;
  EfaSettings settings;
  settings.nHarmonics = 1;
  std::string path = ::testing::TempDir() + "efa_coefficients_mode.txt";
  // Removing any old file makes the first write start a new file instead of adding to an old one.
  std::remove(path.c_str());
  ASSERT_TRUE(writeEfaCoefficientFile(t.context, data, settings, records(1, 2, 1), path));
  std::string once = readFile(path);

  t.options().fileMode = FileMode::kAppend;
  ASSERT_TRUE(writeEfaCoefficientFile(t.context, data, settings, records(1, 2, 1), path));
  // Append adds a blank line, a marker line and a second copy.
  EXPECT_EQ(readFile(path), once + "\n\" ****** APPENDED TO EXISTING FILE ******\n" + once);

  t.options().fileMode = FileMode::kInquire;
  // The "c" answer cancels, so the call returns false and the file is unchanged.
  t.frontEnd.answers = {"c"};
  t.frontEnd.clear();
  EXPECT_FALSE(writeEfaCoefficientFile(t.context, data, settings, records(1, 2, 1), path));
  EXPECT_NE(t.frontEnd.output.find(" Operation cancelled.\n"), std::string::npos);
  EXPECT_EQ(readFile(path), once + "\n\" ****** APPENDED TO EXISTING FILE ******\n" + once);

  t.frontEnd.clear();
  // A path in a missing directory cannot be opened, so the call reports an error and returns
  // false.
  EXPECT_FALSE(writeEfaCoefficientFile(t.context, data, settings, records(1, 2, 1),
                                       ::testing::TempDir() + "no/such/dir/x.txt"));
  EXPECT_EQ(t.frontEnd.errors, std::vector<std::string>{"Unable to open file."});
}

}  // namespace
}  // namespace talvex
