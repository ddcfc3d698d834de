// Every writer that asks about an existing file, and every writer at all, judged by what it does
// to the file: only a deliberate answer replaces or extends it, and a target it may not write
// (read-only, a FIFO, a device, a directory) is refused with the reason before any question.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "data/data_set.h"
#include "files/output_file.h"
#include "shell/dispatcher.h"
#include "support/recording_front_end.h"
#include "support/test_files.h"

namespace talvex {
namespace {

using testing::readFile;
using testing::writeFile;

struct WriterSession {
  WriterSession() {
    t.options().dtaDir = scratch.path();
    t.options().wrkDir = scratch.path();
    writeFile(scratch.file("wings.txt"),
              "DIM 2\nOBJ \"a\"\nP \"1\" 1 2\nP \"2\" 3 4\nENDOBJ\n"
              "OBJ \"b\"\nP \"1\" 5 6\nP \"2\" 7 9\nENDOBJ\n");
    dispatchCommand(t.context, "open wings.txt");
    t.frontEnd.clear();
  }
  void run(const std::string& command) {
    t.frontEnd.clear();
    dispatchCommand(t.context, command);
    t.ui().logFile().close();
  }
  testing::ScratchDirectory scratch;
  testing::TestContext t;
};

// The writers, each with the command that writes "target" and the question it asks.
struct Writer {
  std::string command;
  bool asksOverwriteAppendCancel;  // otherwise a yes/no question
};
const Writer kWriters[] = {{"export matrix target", true},
                           {"export tps target", false},
                           {"save as target", true},
                           {"log target", true},
                           {"plot data target", false}};

TEST(OutputTargets, OnlyADeliberateAnswerTouchesAnExistingFile) {
  for (const Writer& writer : kWriters) {
    for (const char* answer : {"n", "no", "", "x", "yes please", "overwrite it", "^D"}) {
      SCOPED_TRACE(writer.command + " / " + answer);
      WriterSession s;
      writeFile(s.scratch.file("target"), "the user's own file\n");
      if (std::string(answer) != "^D") s.t.frontEnd.answers = {answer};
      s.run(writer.command);
      EXPECT_EQ(readFile(s.scratch.file("target")), "the user's own file\n");
      EXPECT_NE(s.t.frontEnd.output.find("cancelled"), std::string::npos) << s.t.frontEnd.output;
    }
    WriterSession s;
    writeFile(s.scratch.file("target"), "the user's own file\n");
    s.t.frontEnd.answers = {writer.asksOverwriteAppendCancel ? "o" : "y"};
    s.run(writer.command);
    EXPECT_NE(readFile(s.scratch.file("target")), "the user's own file\n") << writer.command;
  }
}

TEST(OutputTargets, ATargetThatMayNotBeWrittenIsRefusedWithTheReason) {
  struct Target {
    std::string name;
    void (*make)(const std::string& path);
    std::string reason;
  };
  const Target targets[] = {
      {"read-only",
       [](const std::string& path) {
         writeFile(path, "kept\n");
         ::chmod(path.c_str(), 0444);
       },
       "the file is read-only. Make it writable or choose another name."},
      {"fifo", [](const std::string& path) { ::mkfifo(path.c_str(), 0644); },
       "it is not a regular file (a pipe or a device)."},
      {"directory", [](const std::string& path) { std::filesystem::create_directory(path); },
       "it is a directory."},
  };
  std::vector<std::string> commands = {"fc target"};  // converts in place, never asks
  for (const Writer& writer : kWriters) commands.push_back(writer.command);
  for (const Target& target : targets) {
    for (FileMode mode : {FileMode::kInquire, FileMode::kOverwrite, FileMode::kAppend}) {
      for (const std::string& command : commands) {
        SCOPED_TRACE(target.name + ": " + command);
        WriterSession s;
        s.t.options().fileMode = mode;
        const std::string path = s.scratch.file("target");
        target.make(path);
        s.t.frontEnd.answers = {"o", "y"};
        s.run(command);
        EXPECT_EQ(s.t.frontEnd.errors,
                  std::vector<std::string>{"Cannot write " + path + ": " + target.reason});
        EXPECT_EQ(s.t.frontEnd.output.find("QUESTION"), std::string::npos);
        if (target.name == "read-only") {
          EXPECT_EQ(readFile(path), "kept\n");
        }
      }
    }
  }
  // The safe write itself refuses a read-only file too, for writers that do not ask.
  testing::ScratchDirectory scratch;
  const std::string path = scratch.file("config.cfg");
  writeFile(path, "kept\n");
  ::chmod(path.c_str(), 0444);
  EXPECT_EQ(writeFileSafely(path, "new\n", false), WriteOutcome::kNotOpened);
  EXPECT_EQ(readFile(path), "kept\n");
}

}  // namespace
}  // namespace talvex
