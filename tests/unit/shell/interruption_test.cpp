#include "shell/interruption.h"

#include <gtest/gtest.h>

#include "data/data_set.h"
#include "shell/dispatcher.h"
#include "support/recording_front_end.h"
#include "support/test_files.h"

namespace talvex {
namespace {

using testing::TestContext;

constexpr std::string_view kWings =
    "DIM 2\n"
    "OBJ \"a\"\nP \"1\" 1 2\nP \"2\" 3 4\nP \"3\" 0 7\nENDOBJ\n"
    "OBJ \"b\"\nP \"1\" 5 6\nP \"2\" 7 9\nP \"3\" 2 8\nENDOBJ\n"
    "OBJ \"c\"\nP \"1\" 4 1\nP \"2\" 9 3\nP \"3\" 5 9\nENDOBJ\n";

std::vector<double> allCoordinates(const DataSet& set) {
  std::vector<double> values;
  for (const auto& object : set.objects) {
    for (const Point& point : object->points.items) {
      values.insert(values.end(), point.coords.begin(), point.coords.end());
    }
  }
  return values;
}

struct Session {
  Session() {
    t.options().dtaDir = scratch.path();
    t.options().wrkDir = scratch.path();
    t.options().askToReplace = false;
    testing::writeFile(scratch.file("wings.txt"), kWings);
    dispatchCommand(t.context, "open wings.txt");
    loaded = allCoordinates(*t.options().dataSet);
    t.frontEnd.clear();
  }
  testing::ScratchDirectory scratch;
  TestContext t;
  std::vector<double> loaded;
};

// Ctrl-C during a command that changes the data in place: the data come back as they were, the
// half-made results go, the user is told, and the next command runs as usual.
TEST(Interruption, AStoppedCommandLeavesTheDataAsTheyWere) {
  struct Case {
    std::string batch;  // empty: the command is typed
    std::string command;
    int interruptAt;
  };
  const Case cases[] = {
      {"", "super gpa", 1},
      // The first line rotated the data before the stop at the second line.
      {"rotate 1.0\nrotate 0.5\nlist data\n", "batch steps.btc", 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command);
    Session s;
    if (!c.batch.empty()) testing::writeFile(s.scratch.file("steps.btc"), c.batch);
    s.t.frontEnd.yields = 0;
    s.t.frontEnd.interruptAtYield = c.interruptAt;
    dispatchCommand(s.t.context, c.command);
    ASSERT_TRUE(s.t.options().dataSet);
    EXPECT_EQ(allCoordinates(*s.t.options().dataSet), s.loaded);
    EXPECT_EQ(s.t.frontEnd.lines().back(), " Interrupted.");
    EXPECT_FALSE(s.t.context.slot(AnalysisKind::kSuperimposition));
    EXPECT_EQ(s.t.context.nestingDepth, 0);
    EXPECT_FALSE(s.t.options().batchMode);

    s.t.frontEnd.clear();
    dispatchCommand(s.t.context, "rotate 1.0");
    EXPECT_NE(allCoordinates(*s.t.options().dataSet), s.loaded);
    EXPECT_TRUE(s.t.frontEnd.errors.empty());
  }
}

// A command that only reads the data is stopped without a copy of them to restore: the data
// stay the very same object. Any other command gets its data back from the copy.
TEST(Interruption, OnlyCommandsThatMayChangeTheDataCopyThem) {
  for (bool readsOnly : {true, false}) {
    SCOPED_TRACE(readsOnly);
    Session s;
    const DataSet* loadedSet = s.t.options().dataSet.get();
    s.t.frontEnd.yields = 0;
    s.t.frontEnd.interruptAtYield = 1;
    runInterruptibly(s.t.context, "list", readsOnly, [&] { s.t.ui().yieldToInterface(); });
    EXPECT_EQ(s.t.frontEnd.lines().back(), " Interrupted.");
    ASSERT_TRUE(s.t.options().dataSet);
    EXPECT_EQ(s.t.options().dataSet.get() == loadedSet, readsOnly);
    EXPECT_EQ(allCoordinates(*s.t.options().dataSet), s.loaded);
  }
}

// An interrupt that comes while no command can be stopped is not kept for a later one: the
// console drops it at the next prompt, and nothing throws outside a typed command.
TEST(Interruption, OnlyATypedCommandCanBeStopped) {
  Session s;
  s.t.frontEnd.interruptAtYield = 1;
  s.t.ui().yieldToInterface();  // no command running: nothing to stop
  EXPECT_TRUE(s.t.frontEnd.takeInterrupt());
  EXPECT_TRUE(s.t.frontEnd.output.empty());
}

}  // namespace
}  // namespace talvex
