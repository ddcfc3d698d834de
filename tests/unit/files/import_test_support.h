#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>

#include "core/command_line.h"
#include "data/data_set.h"
#include "files/import/import_file.h"
#include "support/recording_front_end.h"

namespace talvex::testing {

// A file in the test's temporary directory, named after the suite and the test: tests run in
// parallel, and several suites have a test of the same name.
inline std::string writeImportFile(const std::string& name, const std::string& text) {
  const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
  std::string path =
      ::testing::TempDir() + test->test_suite_name() + "_" + test->name() + "_" + name;
  std::ofstream(path, std::ios::binary) << text;
  return path;
}

// Imports a text written to a file, as "import <words> <file>" would; the data directory is
// the temporary directory.
struct Imported {
  TestContext t;
  DataSet set;
  bool ok = false;

  Imported(const std::string& words, const std::string& text, const std::string& name = "in.txt") {
    std::string path = writeImportFile(name, text);
    t.options().dtaDir = ::testing::TempDir();
    TokenArray tokens;
    std::string rest = words;
    for (std::size_t pos = 0; pos < rest.size();) {
      std::size_t blank = rest.find(' ', pos);
      if (blank == std::string::npos) blank = rest.size();
      if (blank > pos) tokens.append(rest.substr(pos, blank - pos));
      pos = blank + 1;
    }
    tokens.append(path.substr(::testing::TempDir().size()));
    ok = importFile(t.context, tokens, set);
  }
  std::string errors() const {
    std::string all;
    for (const auto& e : t.frontEnd.errors) all += e + "\n";
    return all;
  }
  const DataObject& object(int i) const { return *set.objectAt(i); }
};

}  // namespace talvex::testing
