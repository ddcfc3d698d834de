/*
 * Applies the program's message settings to every line the user sees or answers, and keeps copies
 * of output in a log file and a batch debug file. UiHooks erases any progress line, escapes
 * control bytes, sends the text through the front end, then copies it to the log and, when
 * debugging, the debug file. Each CopyFile flushes every write; after its first failed write it
 * stops writing and lets UiHooks report the failure once through showError. Questions read a line,
 * cut it to kAnswerLength, trim and lowercase it, and test only its first letter.
 */
#include "ui/ui_hooks.h"

#include "ui/text_services.h"

namespace talvex {

bool CopyFile::open(const std::string& path, bool append) {
  // Opening first closes any file held, so reopening starts afresh. The failure flags are cleared
  // only once fopen succeeds.
  close();
  std::FILE* file = std::fopen(path.c_str(), append ? "ab" : "wb");
  if (file == nullptr) return false;
  file_.reset(file);
  path_ = path;
  failed_ = false;
  failureReported_ = false;
  return true;
}

void CopyFile::close() {
  file_.reset();
  path_.clear();
}

void CopyFile::write(std::string_view text) {
  // failed_ is sticky: after a failed write or flush, every later write is skipped until open
  // succeeds again.
  if (!file_ || failed_) return;
  failed_ = std::fwrite(text.data(), 1, text.size(), file_.get()) != text.size() ||
            std::fflush(file_.get()) != 0;
}

bool CopyFile::takeFailure() {
  const bool report = failed_ && !failureReported_;
  // failureReported_ follows failed_, so a second call returns false; open clears both.
  failureReported_ = failed_;
  return report;
}

UiHooks::UiHooks(FrontEnd& frontEnd, MessageSettings& options)
    : frontEnd_(frontEnd), options_(options) {}

void UiHooks::showText(std::string_view text) {
  // In stealth mode nothing is shown, logged or sent to the debug file.
  if (options_.stealth) return;
  eraseProgress();
  std::string line = escapeControlBytes(text);
  line += '\n';
  frontEnd_.write(line);
  writeToLog(line);
  writeDebugLine("TEXT :", text);
}

void UiHooks::writeToLog(std::string_view text) {
  log_.write(text);
  // takeFailure marks the failure as reported before showError runs. The error's own showText
  // reaches this method again, finds the file failed and already reported, and writes nothing.
  if (log_.takeFailure()) reportCopyFailure(log_, "log");
}

// The report is itself shown as an error; the failed file takes no more lines, so it cannot
// recurse.
void UiHooks::reportCopyFailure(CopyFile& file, std::string_view kind) {
  showError("Unable to write to " + std::string(kind) + " file - " + file.path() +
            ". Nothing more is written to it.");
}

void UiHooks::showProgress(std::string_view text) {
  if (options_.stealth || options_.batchMode) return;
  if (text.empty()) {
    eraseProgress();
    return;
  }
  frontEnd_.showProgress(text);
  progressOnScreen_ = true;
}

void UiHooks::eraseProgress() {
  if (!progressOnScreen_) return;
  frontEnd_.showProgress("");
  progressOnScreen_ = false;
}

void UiHooks::showError(std::string_view text) {
  eraseProgress();
  bool wasStealth = options_.stealth;
  // Stealth is lifted so that showText prints the error.
  options_.stealth = false;
  if (options_.batchMode) options_.batchError = true;
  beep();
  std::string line(options_.polite ? " I'm sorry. " : " ERROR: ");
  line += text;
  frontEnd_.noteError(text);
  showText(line);
  writeDebugLine("TEXT :", line);
  // An error inside a batch run ends stealth mode for the rest of the program run.
  if (wasStealth && !options_.batchError) options_.stealth = true;
}

std::string UiHooks::readAnswer(std::string_view prompt) {
  // End of input reads as an empty answer. askYesNo takes that as no, and askFileMode as
  // overwrite.
  std::string answer = readLine(prompt, FrontEnd::InputKind::kAnswer).value_or("");
  // The answer is cut before trimming, so only its first 79 characters are considered.
  if (answer.size() > static_cast<std::size_t>(kAnswerLength)) answer.resize(kAnswerLength);
  trimBlanks(answer);
  toLowerCase(answer);
  return answer;
}

bool UiHooks::askYesNo(std::string_view question) {
  beep();
  std::string prompt(" QUESTION: ");
  prompt += question;
  prompt += " (y/n) ";
  // Example: "  Yes" becomes "yes" and counts as yes; "ok" counts as no.
  return readAnswer(prompt).starts_with('y');
}

bool UiHooks::askFileMode(bool& append) {
  beep();
  beep();
  std::string answer = readAnswer(" QUESTION: File exists! Overwrite, Append, Cancel? (o/a/c) ");
  if (answer.starts_with('c')) return false;
  // Choosing overwrite leaves append as the caller set it.
  if (answer.starts_with('a')) append = true;
  return true;
}

void UiHooks::waitForEnter() {
  if (!options_.pause || !frontEnd_.inputIsTerminal()) return;
  beep();
  readLine(" ! Press <Enter> to continue...", FrontEnd::InputKind::kAnswer);
  frontEnd_.write("\n");
}

void UiHooks::beep() {
  if (!options_.silentRunning) frontEnd_.write("\a");
}

bool UiHooks::readImageHeader(const std::string& fileName, bool& failed, int& width, int& height,
                              bool& silenced) {
  width = 0;
  height = 0;
  std::string message;
  // The name is looked up in dtaDir unless it is already a full path.
  std::string path = makePath(options_.dtaDir, fileName);
  if (fileName.empty()) {
    message = "No filename.";
  } else if (!fileExists(path)) {
    message = fileName + " not found.";
  }
  failed = !message.empty();
  if (!failed) {
    // When the front end cannot tell the size, the header still counts as read: width and height
    // stay 0 and failed stays false.
    if (auto size = frontEnd_.imageSize(path)) {
      width = size->first;
      height = size->second;
    }
    return true;
  }
  // Once the user has chosen Ignore, later missing files set failed and go on without asking.
  if (silenced) return true;
  beep();
  std::string answer = readAnswer(" IMAGE ERROR: " + message + " Abort or Ignore (a/i)? ");
  // Any answer not starting with 'i', empty input included, aborts.
  if (!answer.starts_with('i')) return false;
  silenced = true;
  return true;
}

bool UiHooks::readBmpHeader(const std::string& fileName, bool& failed, int& width, int& height,
                            bool& silenced) {
  return readImageHeader(fileName, failed, width, height, silenced);
}

bool UiHooks::readTiffHeader(const std::string& fileName, bool& failed, int& width, int& height,
                             bool& silenced) {
  return readImageHeader(fileName, failed, width, height, silenced);
}

void UiHooks::writeConsole(std::string_view text) {
  eraseProgress();
  frontEnd_.write(text);
}

std::optional<std::string> UiHooks::readLine(std::string_view prompt, FrontEnd::InputKind kind) {
  eraseProgress();
  return frontEnd_.readLine(prompt, kind);
}

void UiHooks::openDebugFile() {
  if (!options_.batchDebug) return;
  std::string path = makePath(options_.wrkDir, "debug.txt");
  // The file is opened with append false, so each opening replaces the previous debug.txt.
  if (!debug_.open(path, false)) showError("Unable to open debug file - " + path);
}

void UiHooks::writeDebugLine(std::string_view tag, std::string_view text) {
  // Lines are written only while the file is open and batchDebug is still on.
  if (!debug_.isOpen() || !options_.batchDebug) return;
  std::string line(tag);
  line += ' ';
  line += text;
  line += '\n';
  debug_.write(line);
  if (debug_.takeFailure()) reportCopyFailure(debug_, "debug");
}

}  // namespace talvex
