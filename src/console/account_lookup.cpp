/*
 * Answers the C library's account lookups by reading the account file line by line, /etc/passwd
 * unless setAccountFile changes it. splitEntry cuts a line in place into the seven colon-separated
 * fields of a passwd entry. nextEntry reads lines until one splits, and findEntry serves the
 * reentrant calls by copying the match into the caller's buffer. getpwuid and the getpwent
 * enumeration return entries held in module-level buffers, which the next call of the same kind
 * overwrites. setpwent and endpwent act only on a file that getpwent opened.
 */
#include "console/account_lookup.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace talvex {
namespace {

// Held as a pointer, so the path given to setAccountFile must outlive the lookups.
const char* accountFile = "/etc/passwd";

// The line buffer and entry that the non-reentrant lookups return, as the C library's do.
struct SharedEntry {
  // Grown by getline and reused from line to line; the entry's fields point into it.
  char* line = nullptr;
  std::size_t capacity = 0;
  struct passwd entry {};
};
SharedEntry sharedEntry;
SharedEntry enumerationEntry;
std::FILE* enumeration = nullptr;

bool parseId(const char* text, unsigned long& value) {
  // The first character must be a digit, which keeps out the blanks and sign strtoul would accept,
  // and the whole field must be consumed: "12a" and "" both fail.
  if (*text < '0' || *text > '9') return false;
  char* end = nullptr;
  errno = 0;
  value = std::strtoul(text, &end, 10);
  return errno == 0 && *end == '\0';
}

// Splits one line of the account file in place (name:password:uid:gid:gecos:dir:shell); false
// for comments, compatibility entries and malformed lines.
bool splitEntry(char* line, struct passwd& entry) {
  if (line[0] == '#' || line[0] == '+' || line[0] == '-') return false;
  // Cut at the first CR or LF so the shell field does not keep the line end.
  line[std::strcspn(line, "\r\n")] = '\0';
  char* fields[7];
  char* rest = line;
  for (int i = 0; i < 7; ++i) {
    fields[i] = rest;
    char* colon = std::strchr(rest, ':');
    // The first six fields must each end in a colon, and the seventh must contain none, so a line
    // with eight fields is refused.
    if (i < 6) {
      if (colon == nullptr) return false;
      *colon = '\0';
      rest = colon + 1;
    } else if (colon != nullptr) {
      return false;
    }
  }
  unsigned long uid = 0;
  unsigned long gid = 0;
  if (fields[0][0] == '\0' || !parseId(fields[2], uid) || !parseId(fields[3], gid)) return false;
  entry.pw_name = fields[0];
  entry.pw_passwd = fields[1];
  entry.pw_uid = static_cast<uid_t>(uid);
  entry.pw_gid = static_cast<gid_t>(gid);
  entry.pw_gecos = fields[4];
  entry.pw_dir = fields[5];
  entry.pw_shell = fields[6];
  return true;
}

// The next entry of an open account file, read into `shared`; nullptr at the end.
struct passwd* nextEntry(std::FILE* file, SharedEntry& shared) {
  while (getline(&shared.line, &shared.capacity, file) != -1) {
    if (splitEntry(shared.line, shared.entry)) return &shared.entry;
  }
  return nullptr;
}

// Finds the first entry that `matches`; its line is copied into `buffer` (ERANGE when it does
// not fit) and split there.
template <typename Match>
int findEntry(Match matches, struct passwd* entry, char* buffer, std::size_t size,
              struct passwd** result) {
  *result = nullptr;
  std::FILE* file = std::fopen(accountFile, "re");
  // A missing account file returns 0 with *result still null, the same as no matching entry; other
  // open failures return errno.
  if (file == nullptr) return errno == ENOENT ? 0 : errno;
  SharedEntry scratch;
  int status = 0;
  while (struct passwd* found = nextEntry(file, scratch)) {
    if (!matches(*found)) continue;
    // Split again in the caller's buffer: the fields must live there.
    const std::size_t length = std::strlen(found->pw_name) + std::strlen(found->pw_passwd) +
                               std::strlen(found->pw_gecos) + std::strlen(found->pw_dir) +
                               std::strlen(found->pw_shell) + 64;
    // The 64 covers the two ids, the six colons and the terminating zero. A buffer smaller than
    // this estimate gives ERANGE and no entry.
    if (length > size) {
      status = ERANGE;
      break;
    }
    std::snprintf(buffer, size, "%s:%s:%lu:%lu:%s:%s:%s", found->pw_name, found->pw_passwd,
                  static_cast<unsigned long>(found->pw_uid),
                  static_cast<unsigned long>(found->pw_gid), found->pw_gecos, found->pw_dir,
                  found->pw_shell);
    // Splitting the copy makes every field of *entry point into the caller's buffer, so the entry
    // stays valid after scratch.line is freed below.
    if (splitEntry(buffer, *entry)) *result = entry;
    break;
  }
  std::free(scratch.line);
  std::fclose(file);
  return status;
}

}  // namespace

void setAccountFile(const char* path) {
  accountFile = path;
}

}  // namespace talvex

extern "C" {

struct passwd* __wrap_getpwuid(uid_t uid) {
  using namespace talvex;
  std::FILE* file = std::fopen(accountFile, "re");
  if (file == nullptr) return nullptr;
  struct passwd* found = nullptr;
  // Reads until the uid matches or the file ends, so found is the match or null; the entry lives
  // in sharedEntry until the next getpwuid call.
  while ((found = nextEntry(file, sharedEntry)) != nullptr && found->pw_uid != uid) {
  }
  std::fclose(file);
  return found;
}

int __wrap_getpwuid_r(uid_t uid, struct passwd* entry, char* buffer, std::size_t size,
                      struct passwd** result) {
  return talvex::findEntry([uid](const struct passwd& e) { return e.pw_uid == uid; }, entry, buffer,
                           size, result);
}

int __wrap_getpwnam_r(const char* name, struct passwd* entry, char* buffer, std::size_t size,
                      struct passwd** result) {
  return talvex::findEntry(
      [name](const struct passwd& e) { return std::strcmp(e.pw_name, name) == 0; }, entry, buffer,
      size, result);
}

struct passwd* __wrap_getpwent() {
  using namespace talvex;
  // Opened on the first call and kept open so that each call returns the next entry. Past the end,
  // calls return null until setpwent rewinds the file or endpwent closes it.
  if (enumeration == nullptr) enumeration = std::fopen(accountFile, "re");
  return enumeration == nullptr ? nullptr : nextEntry(enumeration, enumerationEntry);
}

void __wrap_setpwent() {
  if (talvex::enumeration != nullptr) std::rewind(talvex::enumeration);
}

void __wrap_endpwent() {
  if (talvex::enumeration != nullptr) std::fclose(talvex::enumeration);
  talvex::enumeration = nullptr;
}

}  // extern "C"
