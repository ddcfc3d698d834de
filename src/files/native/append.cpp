/*
 * Adds the objects of another native data file to a data set that is already loaded, then records
 * how many were added as a program comment and in the reply. The loading flag is raised only
 * around the read. Embedded commands that the read queues are removed again, so only those queued
 * before it remain.
 */
#include "files/native/append.h"

#include "core/context.h"
#include "data/data_set.h"
#include "files/native/native_reader.h"
#include "ui/formatting.h"
#include "ui/text_services.h"

namespace talvex {

bool appendDataFile(Context& context, const std::string& fileName, DataSet& dataSet) {
  if (!fileExists(fileName)) {
    context.ui.showError("Unable to open input file - " + fileName);
    return false;
  }
  int before = dataSet.objectCount();
  // The queue is cut back to this size after the read, dropping only the commands that the
  // appended file added.
  std::size_t queued = context.embeddedCommands.size();
  bool read = false;
  {
    FlagRaiser loading(context.options.loading);
    read = ReadNativeFile(context, fileName, dataSet, true);
  }
  // Commands embedded in an appended file are not run: they were written for that file's
  // data (its grouping, say), not for the combined data set.
  std::size_t skipped = context.embeddedCommands.size() - queued;
  context.embeddedCommands.resize(queued);
  // Pending stays set only when it was already set and commands were queued before the read.
  context.embeddedCommandsPending = queued > 0 && context.embeddedCommandsPending;
  if (!read) return false;

  dataSet.multipleFiles = true;
  dataSet.computeCurveStatistics();
  int added = dataSet.objectCount() - before;
  std::string text = std::to_string(added) + " object" + (added == 1 ? "" : "s") +
                     " appended from " + fileName + ".";
  dataSet.addProgramComment(text);
  context.ui.showText(" " + text);
  if (skipped > 0) {
    context.ui.showText(" " + std::to_string(skipped) + " embedded command" +
                        (skipped == 1 ? "" : "s") + " of the appended file not run.");
  }
  context.ui.showText("");
  dataSet.addProgramComment(timeStamp());
  return true;
}

}  // namespace talvex
