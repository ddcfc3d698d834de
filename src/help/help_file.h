#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/analysis_base.h"

namespace talvex {

struct Context;
struct ProgramOptions;

// The outcome of the most recent operation on a help file.
enum class HelpStatus : std::uint8_t {
  kSuccess = 0,
  kUnavailable = 1,
  kFileError = 2,
  kMemoryError = 3,
  kIndexingError = 4,
  kTopicError = 5,
};

// The 14-character name shown in status tables.
std::string_view helpStatusName(HelpStatus status);

// One entry of a help file's index.
struct HelpTopic {
  // Byte offset of the header line, counted from the first header line of the file.
  std::int64_t offset = 0;
  // Text lines of the topic, its header line not counted.
  std::int32_t lines = 0;
  // Command-line topic; otherwise a topic of the graphical front end.
  bool isCmd = true;
  std::string name;
  // The synonyms separated by blanks, with one blank before and after.
  std::string synonyms;
};

// A help file: CR LF lines, an index block that the program generates, then topics. Only the
// index is held in memory; a topic's text is read from the file when it is asked for. Every
// operation leaves its outcome in status() and message() and reports nothing itself.
class HelpFile {
 public:
  static constexpr std::size_t kMaxPathLength = 255;
  static constexpr std::size_t kMaxNameLength = 32;
  static constexpr std::size_t kMaxSynonymsLength = 127;
  static constexpr std::size_t kMaxIndexLineLength = 255;
  // Topic lines are far shorter; a longer line means the file is no help file, and indexing it
  // would rewrite it with the line cut.
  static constexpr std::size_t kMaxLineLength = 1023;

  // Checks the file and loads its index, re-indexing it first when asked.
  HelpFile(std::string path, bool reindex);

  HelpStatus generateIndex();
  HelpStatus loadIndex();
  // Looks the request up by name, then by synonym. `count` is the number of lines of a
  // command-line topic and minus the number of lines of a graphical topic; the text is in
  // text() afterwards (one running text for a graphical topic).
  HelpStatus findTopic(std::string_view request, int& count);
  void release();

  const std::string& path() const { return path_; }
  HelpStatus status() const { return status_; }
  const std::string& message() const { return message_; }
  std::int64_t indexSize() const { return indexSize_; }
  const std::vector<HelpTopic>& topics() const { return topics_; }
  const std::vector<std::string>& text() const { return text_; }

 private:
  HelpStatus fail(HelpStatus status, std::string message);

  std::string path_;
  HelpStatus status_ = HelpStatus::kSuccess;
  std::string message_ = "Help list created.";
  std::int64_t indexSize_ = 0;
  std::vector<HelpTopic> topics_;
  std::vector<std::string> text_;
};

// The four help files, in the order they are searched and listed.
enum class HelpFileId { kGui = 0, kCmd = 1, kSys = 2, kUsr = 3 };
inline constexpr std::size_t kHelpFileCount = 4;
inline constexpr std::array<std::string_view, kHelpFileCount> kHelpFileNames = {
    "t-gui.hlp", "t-cmd.hlp", "t-sys.hlp", "t-usr.hlp"};

// The help system's state: a record per help file (absent until initialised) and the status
// each had when the system was last initialised.
struct HelpSystem : ContextPart {
  std::array<std::unique_ptr<HelpFile>, kHelpFileCount> files;
  std::array<HelpStatus, kHelpFileCount> statusAtStartup{
      HelpStatus::kMemoryError, HelpStatus::kMemoryError, HelpStatus::kMemoryError,
      HelpStatus::kMemoryError};
  // Where the program's own help files were installed (each ending in '/'). They are used
  // while the program directory is still the default and holds none of them, so that help
  // works from any working directory.
  std::vector<std::string> shippedDirectories;

  HelpFile* file(HelpFileId id) { return files[static_cast<std::size_t>(id)].get(); }
};

// The directory the program's help files (gui, cmd, sys) are read from.
std::string programHelpDirectory(const HelpSystem& help, const ProgramOptions& options);

// Constructs the four files without re-indexing and records their statuses.
void initHelpSystem(HelpSystem& help, const ProgramOptions& options);
void releaseHelpSystem(HelpSystem& help);

// The program's help system, kept in the context.
HelpSystem& helpSystem(Context& context);

}  // namespace talvex
