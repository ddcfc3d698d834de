#pragma once

#include <pwd.h>
#include <sys/types.h>

#include <cstddef>

// The line editor looks up accounts to expand "~" and "~user" in file names and to complete
// user names. In the statically linked program the C library could answer only by loading its
// lookup modules at run time, from whatever C library the machine then has; the link sends
// those lookups here instead (ld --wrap), and they are answered from /etc/passwd, as the
// library's "files" source answers them.
extern "C" {
struct passwd* __wrap_getpwuid(uid_t uid);
int __wrap_getpwuid_r(uid_t uid, struct passwd* entry, char* buffer, std::size_t size,
                      struct passwd** result);
int __wrap_getpwnam_r(const char* name, struct passwd* entry, char* buffer, std::size_t size,
                      struct passwd** result);
struct passwd* __wrap_getpwent();
void __wrap_setpwent();
void __wrap_endpwent();
}

namespace talvex {

// The account file read by the lookups above; tests point it elsewhere.
void setAccountFile(const char* path);

}  // namespace talvex
