#pragma once

#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

#include "ui/front_end.h"

namespace talvex {

// The settings that decide how messages reach the user and where the files beside them go;
// the program's options record carries them.
struct MessageSettings {
  bool batchMode = false;
  bool batchError = false;
  bool batchDebug = false;
  bool polite = false;
  bool silentRunning = false;
  bool stealth = false;
  // Full pages wait for Enter (at a terminal only).
  bool pause = true;
  std::string wrkDir = "./";
  std::string dtaDir = "./";
};

// A text file that receives a copy of console output (the session log, the batch debug file).
class CopyFile {
 public:
  bool open(const std::string& path, bool append);
  void close();
  bool isOpen() const { return file_ != nullptr; }
  const std::string& path() const { return path_; }
  // Each line reaches the file at once, so a log survives a crash. After a failed write (a full
  // disk) nothing more is written to the file.
  void write(std::string_view text);
  // True once, the first time after a write failed, so that the failure is reported once.
  bool takeFailure();

 private:
  struct Closer {
    void operator()(std::FILE* f) const { std::fclose(f); }
  };
  std::unique_ptr<std::FILE, Closer> file_;
  std::string path_;
  bool failed_ = false;
  bool failureReported_ = false;
};

// Every message, question and pause of the program. The members carry the behaviour all front
// ends share (stealth mode, polite errors, the batch error flag, copies to the log and the
// debug file); the front end only writes and reads.
class UiHooks {
 public:
  static constexpr int kAnswerLength = 79;
  static constexpr std::string_view kRule =
      "===============================================================================";

  UiHooks(FrontEnd& frontEnd, MessageSettings& options);

  void showText(std::string_view text);
  void showError(std::string_view text);
  bool askYesNo(std::string_view question);
  // True to go on; `append` is set when the user chose to append.
  bool askFileMode(bool& append);
  // Waits for Enter at a terminal with pausing on; otherwise does nothing.
  void waitForEnter();
  void beep();
  // Image-header queries for images named in data files: true to go on, false to abort.
  bool readBmpHeader(const std::string& fileName, bool& failed, int& width, int& height,
                     bool& silenced);
  bool readTiffHeader(const std::string& fileName, bool& failed, int& width, int& height,
                      bool& silenced);
  void yieldToInterface() { frontEnd_.yieldToInterface(); }
  // A progress line on the terminal only: never during a batch run or in stealth mode, never
  // in the log or the debug file. The empty text erases it. Any text, question or prompt
  // erases it first, so that nothing is printed behind a half-rewritten line.
  void showProgress(std::string_view text);

  // Console output outside the message policy: the prompt, start-up and closing texts.
  void writeConsole(std::string_view text);
  // One line of input as typed; absent at end of input.
  std::optional<std::string> readLine(std::string_view prompt, FrontEnd::InputKind kind);

  // The log file (log and nolog commands) and the batch debug file.
  CopyFile& logFile() { return log_; }
  // Writes to the log, if one is open, and reports a write that failed.
  void writeToLog(std::string_view text);
  CopyFile& debugFile() { return debug_; }
  // The debug file "debug.txt" in the working directory, open while a batch file runs with
  // batch debugging on.
  void openDebugFile();
  void writeDebugLine(std::string_view tag, std::string_view text);
  void closeDebugFile() { debug_.close(); }

  int linesPerPage = 25;

 private:
  std::string readAnswer(std::string_view prompt);
  void eraseProgress();
  void reportCopyFailure(CopyFile& file, std::string_view kind);
  bool readImageHeader(const std::string& fileName, bool& failed, int& width, int& height,
                       bool& silenced);

  FrontEnd& frontEnd_;
  MessageSettings& options_;
  CopyFile log_;
  CopyFile debug_;
  bool progressOnScreen_ = false;
};

}  // namespace talvex
