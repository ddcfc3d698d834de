/*
 * Lists directories and matches file names against wildcard masks. readDirectory collects one
 * directory's entry names, each with a flag for whether it is a directory, and keeps what it read
 * before any error. filesMatching splits a pattern at its last slash, keeps the regular files
 * whose names match the mask and returns them sorted, each prefixed with the directory.
 * listDirectory takes one of the program's directories from the options, shows a heading and the
 * mask, then the matching subdirectories and files. It shows them through a pager that waits for
 * Enter at each page.
 */
#include "files/directory_listing.h"

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "core/context.h"

namespace talvex {
namespace {

struct DirectoryEntry {
  std::string name;
  bool isDirectory;
};

// The entries of a directory in the order the file system gives them; none when it cannot be
// read.
std::vector<DirectoryEntry> readDirectory(const std::string& directory) {
  namespace fs = std::filesystem;
  std::vector<DirectoryEntry> entries;
  std::error_code error;
  // An empty directory part means the current directory.
  fs::directory_iterator it(directory.empty() ? "." : directory, error);
  if (error) return entries;
  for (; it != fs::directory_iterator(); it.increment(error)) {
    if (error) break;
    std::error_code typeError;
    // An entry whose type cannot be read is listed as not a directory.
    bool isDirectory = it->is_directory(typeError);
    entries.push_back({it->path().filename().string(), isDirectory && !typeError});
  }
  return entries;
}

// Pauses whenever the count of lines shown reaches a multiple of one line less than a page.
class ListingPager {
 public:
  explicit ListingPager(UiHooks& ui) : ui_(ui) {}
  void show(std::string_view line, bool mayPause) {
    ui_.showText(line);
    ++count_;
    // With linesPerPage 25 the pager pauses after the 24th and 48th lines and so on. The headings,
    // shown without pausing, still count toward the page. A page size of one line or less never
    // pauses.
    int page = ui_.linesPerPage - 1;
    if (mayPause && page > 0 && count_ % page == 0) ui_.waitForEnter();
  }

 private:
  UiHooks& ui_;
  int count_ = 0;
};

}  // namespace

bool matchesWildcard(std::string_view mask, std::string_view name) {
  // Handled apart so that names without a dot also match, which the loop alone would not allow.
  if (mask == "*.*") return true;
  // Iterative matching with one backtrack point: linear in practice, no recursion.
  std::size_t m = 0;
  std::size_t n = 0;
  std::size_t star = std::string_view::npos;
  std::size_t resume = 0;
  while (n < name.size()) {
    if (m < mask.size() && (mask[m] == '?' || mask[m] == name[n])) {
      ++m;
      ++n;
    } else if (m < mask.size() && mask[m] == '*') {
      star = m++;
      resume = n;
    } else if (star != std::string_view::npos) {
      m = star + 1;
      n = ++resume;
    } else {
      return false;
    }
  }
  while (m < mask.size() && mask[m] == '*') ++m;
  return m == mask.size();
}

bool hasWildcard(std::string_view name) {
  return name.find_first_of("*?") != std::string_view::npos;
}

std::vector<std::string> filesMatching(const std::string& pattern) {
  std::size_t cut = pattern.find_last_of('/');
  std::string directory = cut == std::string::npos ? "" : pattern.substr(0, cut + 1);
  std::string mask = cut == std::string::npos ? pattern : pattern.substr(cut + 1);
  std::vector<std::string> names;
  for (const DirectoryEntry& entry : readDirectory(directory)) {
    if (entry.isDirectory || !matchesWildcard(mask, entry.name)) continue;
    // Hidden names are skipped unless the mask itself starts with a dot.
    if (entry.name.front() == '.' && mask.front() != '.') continue;
    std::error_code error;
    // is_regular_file follows symbolic links, so a link to a regular file is kept. A name whose
    // status cannot be read is left out.
    if (!std::filesystem::is_regular_file(directory + entry.name, error)) continue;
    names.push_back(entry.name);
  }
  // Names are sorted bare, before the directory is prefixed, so the order is byte order of the
  // file names.
  std::sort(names.begin(), names.end());
  for (std::string& name : names) name = directory + name;
  return names;
}

void listDirectory(Context& context, std::string_view which, std::string_view givenMask) {
  const ProgramOptions& options = context.options;
  std::string mask = givenMask.empty() ? "*.*" : std::string(givenMask);
  ListingPager pager(context.ui);

  std::string heading;
  std::string pattern;
  auto named = [&](std::string_view title, const std::string& directory) {
    heading = std::string(title) + directory;
    pattern = directory + mask;
  };
  if (which == "prg")
    named("Program directory is: ", options.prgDir);
  else if (which == "usr")
    named("User directory is: ", options.usrDir);
  else if (which == "tmp")
    named("Temporary, or scratch, directory is: ", options.tmpDir);
  else if (which == "wrk")
    named("Current, or working, directory is: ", options.wrkDir);
  else if (which == "dta")
    named("Data directory is: ", options.dtaDir);
  else {
    // Any other value of `which`, "sys" included, uses the mask as the whole pattern.
    heading = "User-specified system (not program) directory...";
    pattern = mask;
  }
  pager.show(heading, false);
  pager.show("Search mask: " + mask, false);

  // The pattern is a directory followed by a name mask; a pattern without a directory looks
  // in the current directory.
  std::size_t cut = pattern.find_last_of("/\\");
  std::string directory = cut == std::string::npos ? "" : pattern.substr(0, cut + 1);
  std::string nameMask = cut == std::string::npos ? pattern : pattern.substr(cut + 1);
  std::vector<DirectoryEntry> entries = readDirectory(directory);

  pager.show("", true);
  pager.show("directories...", true);
  for (const DirectoryEntry& entry : entries) {
    if (entry.isDirectory && matchesWildcard(nameMask, entry.name)) {
      pager.show(" [" + entry.name + "]", true);
    }
  }
  pager.show("", true);
  pager.show("files...", true);
  for (const DirectoryEntry& entry : entries) {
    if (!entry.isDirectory && matchesWildcard(nameMask, entry.name)) {
      pager.show(" " + entry.name, true);
    }
  }
}

}  // namespace talvex
