/*
 * Changes the line ends of files. LineEndConverter rewrites bytes one at a time while carrying one
 * pending CR, convertLineEnds drives it over a stream in fixed-size reads, and convertFile applies
 * both to names in the data directory. With one name, the file is first copied unchanged to the
 * name backupName gives; that copy is then read and the converted text written under the original
 * name. Output goes through SafeFileWriter and is committed only after the whole copy succeeded.
 */
#include "files/line_ends.h"

#include <filesystem>
#include <vector>

#include "core/context.h"
#include "files/input_file.h"
#include "files/output_file.h"
#include "ui/text_services.h"

namespace talvex {
namespace {

struct Mode {
  std::string_view lineEnd;
  std::string_view inPlaceName;
  std::string_view newFileName;
};

// The local mode writes CR LF, the same bytes as Dos; only the wording of the reply differs.
constexpr Mode kLocalMode{"\r\n", "local", "Local"};
constexpr Mode kDosMode{"\r\n", "Dos", "Dos"};
constexpr Mode kMacMode{"\r", "Mac", "Mac"};
constexpr Mode kUnixMode{"\n", "Unix", "Unix"};

// Copies bytes unchanged for the backup. A short read means end of file or an error, and ferror
// tells which.
bool copyBytes(std::FILE* in, SafeFileWriter& out) {
  std::vector<char> buffer(kConversionBufferSize);
  while (true) {
    std::size_t n = std::fread(buffer.data(), 1, buffer.size(), in);
    if (n > 0 && !out.write(std::string_view(buffer.data(), n))) return false;
    if (n < buffer.size()) return std::ferror(in) == 0;
  }
}

// Two names of one file would have the conversion truncate its own input.
bool sameFile(const std::string& a, const std::string& b) {
  // When equivalent reports an error, the two names count as different files.
  std::error_code error;
  return std::filesystem::equivalent(a, b, error) && !error;
}

}  // namespace

// For example "a\r\nb\rc\n" with an LF line end gives "a\nb\nc\n", and it gives the same when it
// is fed as "a\r" and then "\nb\rc\n".
void LineEndConverter::feed(std::string_view bytes, std::string& out) {
  for (char c : bytes) {
    if (pendingCr_) {
      pendingCr_ = false;
      out += lineEnd_;
      if (c == '\n') continue;
    }
    if (c == '\r') {
      pendingCr_ = true;
    } else if (c == '\n') {
      out += lineEnd_;
    } else {
      out += c;
    }
  }
}

void LineEndConverter::finish(std::string& out) {
  if (pendingCr_) out += lineEnd_;
  pendingCr_ = false;
}

bool convertLineEnds(std::FILE* in, SafeFileWriter& out, std::string_view lineEnd,
                     std::size_t bufferSize) {
  LineEndConverter converter(lineEnd);
  // With a size of zero no read would ever be short, so the loop would never end; one byte is the
  // least.
  std::vector<char> buffer(bufferSize == 0 ? 1 : bufferSize);
  std::string converted;
  while (true) {
    std::size_t n = std::fread(buffer.data(), 1, buffer.size(), in);
    converted.clear();
    converter.feed(std::string_view(buffer.data(), n), converted);
    // A short read marks the end, and the pending CR is written then. A file whose size is a
    // multiple of the buffer ends with one empty read.
    bool atEnd = n < buffer.size();
    if (atEnd) converter.finish(converted);
    if (!out.write(converted)) return false;
    if (atEnd) return std::ferror(in) == 0;
  }
}

// The extension is the text after the last dot, so "a.md" gives "a.~md" (one or two characters are
// kept whole).
std::string backupName(std::string_view name) {
  std::size_t dot = name.rfind('.');
  if (dot == std::string_view::npos) return std::string(name) + ".~bk";
  // A name that ends in a dot, such as "name.", gives "name.~bk".
  if (dot + 1 == name.size()) return std::string(name) + "~bk";
  std::string_view extension = name.substr(dot + 1);
  if (extension.size() > 2) extension.remove_suffix(1);
  return std::string(name.substr(0, dot + 1)) + "~" + std::string(extension);
}

bool convertFile(Context& context, std::string_view modeWord, std::span<const std::string> names) {
  UiHooks& ui = context.ui;
  const std::string& dtaDir = context.options.dtaDir;
  Mode mode = modeWord == "mac"    ? kMacMode
              : modeWord == "dos"  ? kDosMode
              : modeWord == "unix" ? kUnixMode
                                   : kLocalMode;
  if (names.empty()) {
    ui.showError("No input filename found.");
    return false;
  }

  const bool inPlace = names.size() == 1;
  // In place, the backup is the input and the original name is the output: the backup is written
  // first, then read back for the conversion.
  const std::string inputName = inPlace ? backupName(names.front()) : names.front();
  const std::string outputName = names.back();
  const std::string inputPath = makePath(dtaDir, inputName);
  const std::string outputPath = makePath(dtaDir, outputName);
  // Refused before the backup is made: a read-only file stays as it is, with the reason.
  if (!checkOutputTarget(ui, outputPath) || (inPlace && !checkOutputTarget(ui, inputPath))) {
    return false;
  }

  if (inPlace) {
    InputFilePtr original = openInputFile(outputPath);
    if (!original) {
      ui.showError("Unable to open file for backup: " + outputName);
      return false;
    }
    // The backup name can already name this very file through a link; writing the backup would
    // then truncate the only copy.
    if (sameFile(outputPath, inputPath)) {
      ui.showError("Unable to create backup file: " + inputName);
      return false;
    }
    SafeFileWriter backup;
    if (!backup.open(inputPath)) {
      ui.showError("Unable to create backup file: " + inputName);
      return false;
    }
    if (!copyBytes(original.get(), backup) || !backup.commit()) {
      ui.showError("Unable to create backup file: " + inputName);
      return false;
    }
  } else if (sameFile(inputPath, outputPath)) {
    ui.showError("Input and output are the same file: " + outputName +
                 ". Give one name to convert a file in place.");
    return false;
  }

  InputFilePtr input = openInputFile(inputPath);
  if (!input) {
    ui.showError("Unable to open input file: " + inputName);
    return false;
  }
  // The converted file replaces the old one only when whole.
  SafeFileWriter output;
  if (!output.open(outputPath)) {
    ui.showError("Unable to open output file: " + outputName);
    return false;
  }
  if (!convertLineEnds(input.get(), output, mode.lineEnd) || !output.commit()) {
    std::string message = "Unable to write output file: " + outputName;
    // The commit failed, so the backup written earlier is pointed to as the copy to recover from.
    if (inPlace) message += ". The original is kept in " + inputName;
    ui.showError(message);
    return false;
  }

  if (inPlace) {
    ui.showText(" " + outputName + " converted to " + std::string(mode.inPlaceName) + " format.");
  } else {
    ui.showText(" " + std::string(mode.newFileName) + "-format file " + outputName +
                " created from " + inputName + ".");
  }
  return true;
}

}  // namespace talvex
