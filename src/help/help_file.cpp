/*
 * Reads and maintains help files in which an index block precedes the topics, every line ending in
 * CR LF. generateIndex rebuilds that block from the topic headers and rewrites the file. loadIndex
 * parses the block into HelpTopic records and measures it in indexSize_. findTopic matches a
 * request by name or synonym and reads only that topic, seeking to indexSize_ plus the topic's
 * offset. Every outcome goes through fail(), and initHelpSystem builds one HelpFile per help file.
 */
#include "help/help_file.h"

#include <fstream>
#include <optional>
#include <sstream>

#include "core/context.h"
#include "files/input_file.h"
#include "files/output_file.h"
#include "ui/text_services.h"

namespace talvex {
namespace {

// Help files end every line in CR LF on every system: the index counts two bytes per line end.
constexpr std::string_view kLineEnd = "\r\n";
// Every line counts as its length plus these two bytes, so the header "@cmd alpha" takes 12 bytes
// of offset.
constexpr std::int64_t kLineEndBytes = 2;

// Any header whose first character is E or e closes the topic list; generateIndex stops there
// without indexing it.
bool isEndHeader(std::string_view header) {
  return !header.empty() && (header[0] == 'E' || header[0] == 'e');
}

// Returns the next blank-separated word and advances rest past it: "  12 5 cmd" gives "12" and
// leaves " 5 cmd". When only blanks remain, rest is emptied and the word is empty.
std::string firstWord(std::string_view& rest) {
  std::size_t start = rest.find_first_not_of(' ');
  if (start == std::string_view::npos) {
    rest = {};
    return {};
  }
  rest.remove_prefix(start);
  std::size_t end = rest.find(' ');
  std::string word(rest.substr(0, end));
  rest.remove_prefix(end == std::string_view::npos ? rest.size() : end);
  return word;
}

bool parseCount(std::string_view word, std::int64_t& value) {
  int parsed = 0;
  // Empty words, a lone minus sign, unparsable text and negative values all fail.
  if (word.empty() || word == "-" || !parseInteger(parsed, word) || parsed < 0) return false;
  value = parsed;
  return true;
}

// One index line: offset, line count, kind, name (a word or a phrase in double quotes) and
// the synonyms.
bool parseIndexLine(std::string_view line, HelpTopic& topic) {
  // Example: 0 3 cmd "list help" topics lh gives offset 0, 3 lines, a command-line topic named
  // list help and synonyms " topics lh ".
  std::string_view rest = line;
  std::int64_t offset = 0;
  std::int64_t lines = 0;
  if (!parseCount(firstWord(rest), offset) || !parseCount(firstWord(rest), lines)) return false;
  std::string kind = lowerCased(firstWord(rest));
  if (kind != "cmd" && kind != "gui") return false;
  std::string remainder(rest);
  trimBlanks(remainder);
  std::string name;
  std::string synonyms;
  if (remainder.starts_with('"')) {
    std::size_t close = remainder.find('"', 1);
    if (close == std::string::npos) return false;
    name = remainder.substr(1, close - 1);
    synonyms = remainder.substr(close + 1);
  } else {
    std::size_t end = remainder.find(' ');
    name = remainder.substr(0, end);
    synonyms = end == std::string::npos ? "" : remainder.substr(end);
  }
  if (name.empty()) return false;
  trimBlanks(synonyms);
  // The record holds no more than this; a cut is made between synonyms so that no partial
  // synonym can match a request.
  if (synonyms.size() > HelpFile::kMaxSynonymsLength) {
    // rfind from position 127 keeps whole synonyms; with no blank at or before that position,
    // every synonym is dropped.
    std::size_t cut = synonyms.rfind(' ', HelpFile::kMaxSynonymsLength);
    synonyms.resize(cut == std::string::npos ? 0 : cut);
    trimBlanks(synonyms);
  }
  // Longer names are cut to 32 characters, and findTopic then matches only the cut name.
  if (name.size() > HelpFile::kMaxNameLength) name.resize(HelpFile::kMaxNameLength);
  topic.offset = offset;
  topic.lines = static_cast<std::int32_t>(lines);
  topic.isCmd = kind == "cmd";
  topic.name = std::move(name);
  // The padding lets findTopic find a synonym as a whole word by searching for it with a blank on
  // each side.
  topic.synonyms = " " + synonyms + " ";
  return true;
}

// The running text of a graphical topic: lines joined with blanks, an empty line a paragraph
// break, a line beginning with '!' a line of its own.
std::string joinGuiLines(const std::vector<std::string>& lines) {
  std::string text;
  for (std::string line : lines) {
    trimBlanks(line);
    if (line.empty()) {
      // A first empty line adds one newline, a later one two; "Open a", "file.", "", "!Note"
      // becomes "Open a file.\n\n\nNote".
      text += text.empty() ? "\n" : "\n\n";
      continue;
    }
    if (line.starts_with('!')) {
      line.erase(0, 1);
      text += '\n';
    } else if (!text.empty() && text.back() != ' ' && text.back() != '\n' &&
               !line.starts_with(' ')) {
      text += ' ';
    }
    text += line;
  }
  return text;
}

std::string temporaryPath(const std::string& path) {
  // The constructor has checked the .hlp ending, so this turns t-cmd.hlp into t-cmd.~hl.
  return path.substr(0, path.size() - 4) + ".~hl";
}

}  // namespace

std::string_view helpStatusName(HelpStatus status) {
  switch (status) {
    case HelpStatus::kSuccess:
      return "success       ";
    case HelpStatus::kUnavailable:
      return "unavailable   ";
    case HelpStatus::kFileError:
      return "file error    ";
    case HelpStatus::kMemoryError:
      return "memory error  ";
    case HelpStatus::kIndexingError:
      return "indexing error";
    case HelpStatus::kTopicError:
      return "topic error   ";
  }
  return "unavailable   ";
}

HelpFile::HelpFile(std::string path, bool reindex) : path_(std::move(path)) {
  // The first failed check ends construction with a file error and no index loaded.
  if (path_.size() > kMaxPathLength) {
    fail(HelpStatus::kFileError, "Path of help file too long.");
    return;
  }
  if (!path_.ends_with(".hlp")) {
    fail(HelpStatus::kFileError,
         "Invalid filename - " + path_ + "  Help file must end in '" + ".hlp" + "'");
    return;
  }
  if (!fileExists(path_)) {
    fail(HelpStatus::kFileError, "File not found.");
    return;
  }
  // A failed reindex leaves its own status and message, and the index is not loaded.
  if (reindex && generateIndex() != HelpStatus::kSuccess) return;
  status_ = loadIndex();
}

HelpStatus HelpFile::fail(HelpStatus status, std::string message) {
  status_ = status;
  message_ = std::move(message);
  return status;
}

// Status, message and indexSize_ are kept; a later findTopic reports an empty topic list.
void HelpFile::release() {
  topics_.clear();
  text_.clear();
}

HelpStatus HelpFile::loadIndex() {
  topics_.clear();
  indexSize_ = 0;
  InputFilePtr in = openInputFile(path_);
  if (!in) return fail(HelpStatus::kFileError, "Problem opening index file.");
  LineReader lines(in.get(), kMaxIndexLineLength);
  std::string line;
  for (LineReader::Result read; (read = lines.next(line)) != LineReader::Result::kEnd;) {
    if (line.starts_with('@')) {
      // Only reaching the first header makes loading succeed; an index with no entries before that
      // header loads with no topics.
      return fail(HelpStatus::kSuccess, "Help information loaded.");
    }
    // The header returns above before being counted, so indexSize_ ends as the byte position of
    // the first header, the base of every topic offset.
    indexSize_ += static_cast<std::int64_t>(line.size()) + kLineEndBytes;
    HelpTopic topic;
    if (read == LineReader::Result::kTooLong || !parseIndexLine(line, topic)) break;
    topics_.push_back(std::move(topic));
  }
  // A line that does not parse, or the end of the file before any topic header.
  topics_.clear();
  return fail(HelpStatus::kIndexingError, "Error parsing help index.");
}

HelpStatus HelpFile::generateIndex() {
  text_.clear();
  const std::string temporary = temporaryPath(path_);

  // Everything is read and checked before anything is written, the work copy included: the
  // only lines a reindex may drop are those of the old index.
  std::vector<std::string> topicLines;
  {
    InputFilePtr in = openInputFile(path_);
    if (!in) return fail(HelpStatus::kFileError, "Could not open file for indexing.");
    LineReader reader(in.get(), kMaxLineLength);
    std::string line;
    bool inTopics = false;
    int lineNumber = 0;
    for (LineReader::Result read; (read = reader.next(line)) != LineReader::Result::kEnd;) {
      ++lineNumber;
      if (read == LineReader::Result::kTooLong) {
        return fail(HelpStatus::kIndexingError, "A line of the help file is longer than " +
                                                    std::to_string(kMaxLineLength) +
                                                    " characters; the file was not indexed.");
      }
      // A leading CR is dropped so that an '@' after it is still taken for a header.
      if (line.starts_with('\r')) line.erase(0, 1);
      if (line.starts_with('@')) inTopics = true;
      if (inTopics) {
        topicLines.push_back(line);
        continue;
      }
      HelpTopic oldEntry;
      std::string blank = line;
      trimBlanks(blank);
      // Before the first header only blank lines and lines that parse as index entries may stand,
      // since the rewrite replaces them all.
      if (!blank.empty() && !parseIndexLine(line, oldEntry)) {
        return fail(HelpStatus::kIndexingError,
                    "Line " + std::to_string(lineNumber) +
                        " is text before the first topic (a line beginning with '@'), which "
                        "indexing would lose; the file was not changed. Put it under a topic "
                        "header and reindex.");
      }
    }
    if (topicLines.empty()) {
      return fail(HelpStatus::kIndexingError,
                  "No topic (a line beginning with '@') to index; the file was not changed.");
    }
    if (topicLines.back().empty()) topicLines.pop_back();
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    if (!out) return fail(HelpStatus::kFileError, "Could not open temp file for indexing.");
    for (const std::string& copied : topicLines) out << copied << kLineEnd;
    if (!out.flush()) return fail(HelpStatus::kFileError, "Could not open temp file for indexing.");
  }

  // The topics are read back from the work file, which stays on disk as a copy of them until
  // the help file has been rewritten.
  InputFilePtr in = openInputFile(temporary);
  if (!in) return fail(HelpStatus::kFileError, "Problem opening temp file for indexing.");
  std::vector<std::string> lines;
  {
    LineReader reader(in.get(), kMaxLineLength);
    std::string line;
    while (reader.next(line) != LineReader::Result::kEnd) lines.push_back(line);
  }
  in.reset();

  std::ostringstream index;
  std::int64_t offset = 0;
  std::int64_t size = 0;
  std::int64_t count = 0;
  std::optional<std::string> header;
  // count includes the header line, hence count - 1 text lines; for "@cmd alpha", "x", "y" this
  // writes "0 2 cmd alpha" and the next topic starts at offset 18.
  auto writeIndexLine = [&] {
    // The header is copied unchecked, so one that parseIndexLine rejects makes the next loadIndex
    // fail.
    index << offset << ' ' << (count - 1) << ' ' << *header << kLineEnd;
    offset += size;
    size = 0;
    count = 0;
  };
  for (const std::string& text : lines) {
    if (text.starts_with('@')) {
      if (header) writeIndexLine();
      header = text.substr(1);
    }
    if (header) {
      ++count;
      size += static_cast<std::int64_t>(text.size()) + kLineEndBytes;
    }
    // The end header is counted but never written; lines after it are not indexed but are still
    // copied back below.
    if (header && isEndHeader(*header)) break;
  }
  // A last topic that no end line closes is still indexed rather than silently lost.
  if (header && !isEndHeader(*header)) writeIndexLine();

  // Written beside the help file and renamed over it: a full disk leaves the old file whole.
  std::string rewritten = index.str();
  // All topic lines follow the new index, so a rewrite replaces only the old index lines.
  for (const std::string& text : lines) {
    rewritten += text;
    rewritten += kLineEnd;
  }
  switch (writeFileSafely(path_, rewritten, false)) {
    case WriteOutcome::kWritten:
      break;
    case WriteOutcome::kNotOpened:
      return fail(HelpStatus::kFileError, "Problem opening file for indexing.");
    case WriteOutcome::kNotWritten:
      return fail(HelpStatus::kFileError,
                  "Problem writing file for indexing. Its topics are kept in " + temporary);
  }
  return fail(HelpStatus::kSuccess, "Index generated.");
}

HelpStatus HelpFile::findTopic(std::string_view request, int& count) {
  text_.clear();
  count = 0;
  if (topics_.empty()) return fail(HelpStatus::kTopicError, "Nothing in topic list.");
  // An empty request (help "") would match the first topic without synonyms.
  if (request.empty()) return fail(HelpStatus::kTopicError, "Topic not found.");
  const std::string wanted = lowerCased(request);
  const HelpTopic* found = nullptr;
  for (const HelpTopic& topic : topics_) {
    // Names are tried first across every topic, so an exact name beats a synonym of an earlier
    // topic; case is ignored in both passes.
    if (lowerCased(topic.name) == wanted) {
      found = &topic;
      break;
    }
  }
  if (found == nullptr) {
    // Only whole synonyms match: lh finds " topics lh " but l does not.
    const std::string padded = " " + wanted + " ";
    for (const HelpTopic& topic : topics_) {
      if (lowerCased(topic.synonyms).find(padded) != std::string::npos) {
        found = &topic;
        break;
      }
    }
  }
  if (found == nullptr) return fail(HelpStatus::kTopicError, "Topic not found.");

  InputFilePtr in = openInputFile(path_);
  if (!in) return fail(HelpStatus::kTopicError, "Problem opening help file.");
  LineReader reader(in.get(), kMaxLineLength);
  std::string line;
  std::vector<std::string> lines;
  // A stale index may point anywhere: the text shown is then wrong, but never more than the
  // file holds.
  if (std::fseek(in.get(), static_cast<long>(indexSize_ + found->offset), SEEK_SET) == 0 &&
      reader.next(line) != LineReader::Result::kEnd) {
    for (std::int32_t i = 0; i < found->lines && reader.next(line) != LineReader::Result::kEnd;
         ++i) {
      lines.push_back(line);
    }
  }
  // count is the indexed line count even when fewer lines were read; a graphical topic of 5 lines
  // gives -5 and a single joined text.
  if (found->isCmd) {
    text_ = std::move(lines);
    count = found->lines;
  } else {
    text_ = {joinGuiLines(lines)};
    count = -found->lines;
  }
  return fail(HelpStatus::kSuccess, "Topic found.");
}

std::string programHelpDirectory(const HelpSystem& help, const ProgramOptions& options) {
  constexpr std::string_view kDefaultDirectory = "./";
  if (options.prgDir != kDefaultDirectory) return options.prgDir;
  auto holdsProgramHelp = [](const std::string& directory) {
    // Indices below kUsr are the gui, cmd and sys files; any one of them present makes the
    // directory qualify.
    for (std::size_t i = 0; i < static_cast<std::size_t>(HelpFileId::kUsr); ++i) {
      if (fileExists(makePath(directory, kHelpFileNames[i]))) return true;
    }
    return false;
  };
  if (holdsProgramHelp(options.prgDir)) return options.prgDir;
  for (const std::string& directory : help.shippedDirectories) {
    if (holdsProgramHelp(directory)) return directory;
  }
  return options.prgDir;
}

void initHelpSystem(HelpSystem& help, const ProgramOptions& options) {
  releaseHelpSystem(help);
  const std::string programDirectory = programHelpDirectory(help, options);
  for (std::size_t i = 0; i < kHelpFileCount; ++i) {
    bool isUser = i == static_cast<std::size_t>(HelpFileId::kUsr);
    // Directory and name are joined without a separator, so each directory must end in one; only
    // the user file comes from usrDir.
    std::string path =
        (isUser ? options.usrDir : programDirectory) + std::string(kHelpFileNames[i]);
    help.files[i] = std::make_unique<HelpFile>(std::move(path), false);
    // These stay as the AT STARTUP column while later operations change each file's own status.
    help.statusAtStartup[i] = help.files[i]->status();
  }
}

void releaseHelpSystem(HelpSystem& help) {
  for (auto& file : help.files) file.reset();
}

HelpSystem& helpSystem(Context& context) {
  return contextPart<HelpSystem>(context.helpFiles);
}

}  // namespace talvex
