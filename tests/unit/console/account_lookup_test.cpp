#include "console/account_lookup.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "support/test_files.h"

namespace talvex {
namespace {

// Points the lookups at a file of the test's own for as long as it lives.
struct AccountFile {
  testing::ScratchDirectory scratch{"accounts_"};
  std::string path = scratch.file("passwd");
  explicit AccountFile(const std::string& text) {
    testing::writeFile(path, text);
    setAccountFile(path.c_str());
  }
  ~AccountFile() {
    __wrap_endpwent();
    setAccountFile("/etc/passwd");
  }
};

TEST(AccountLookup, AgreesWithTheCLibraryOnThisMachine) {
  // The test program itself is linked dynamically: the C library answers as the system does.
  const struct passwd* own = getpwuid(getuid());
  if (own == nullptr) GTEST_SKIP() << "this user has no account entry";
  const std::string name = own->pw_name;
  const std::string dir = own->pw_dir;
  const struct passwd* ours = __wrap_getpwuid(getuid());
  ASSERT_NE(ours, nullptr);
  EXPECT_EQ(ours->pw_name, name);
  EXPECT_EQ(ours->pw_dir, dir);
}

TEST(AccountLookup, ReadsEntriesAndPassesOverWhatIsNoEntry) {
  AccountFile file(
      "# accounts\n"
      "root:x:0:0:root:/root:/bin/bash\n"
      "broken line without fields\n"
      "+nis\n"
      "ann:x:1000:100:Ann Smith,,,:/home/ann:/bin/sh\r\n"
      "bad:x:12a:0::/:/bin/sh\n"
      "bob:x:1001:100::/home/bob:\n");
  std::vector<std::string> names;
  __wrap_setpwent();
  while (const struct passwd* e = __wrap_getpwent()) names.emplace_back(e->pw_name);
  EXPECT_EQ(names, (std::vector<std::string>{"root", "ann", "bob"}));
  // setpwent starts the enumeration again.
  __wrap_setpwent();
  ASSERT_NE(__wrap_getpwent(), nullptr);
  EXPECT_STREQ(__wrap_getpwent()->pw_name, "ann");

  struct passwd entry {};
  struct passwd* result = nullptr;
  char buffer[256];
  ASSERT_EQ(__wrap_getpwnam_r("ann", &entry, buffer, sizeof buffer, &result), 0);
  ASSERT_EQ(result, &entry);
  EXPECT_EQ(entry.pw_uid, 1000u);
  EXPECT_STREQ(entry.pw_dir, "/home/ann");
  EXPECT_STREQ(entry.pw_shell, "/bin/sh");
  ASSERT_EQ(__wrap_getpwuid_r(1001, &entry, buffer, sizeof buffer, &result), 0);
  EXPECT_STREQ(result->pw_name, "bob");
  EXPECT_STREQ(result->pw_shell, "");
  // Not found: no error, no entry.
  EXPECT_EQ(__wrap_getpwnam_r("carol", &entry, buffer, sizeof buffer, &result), 0);
  EXPECT_EQ(result, nullptr);
  EXPECT_EQ(__wrap_getpwuid(4242), nullptr);
  // A buffer too small for the entry is ERANGE, as the caller expects to retry with more.
  char tiny[8];
  EXPECT_EQ(__wrap_getpwnam_r("ann", &entry, tiny, sizeof tiny, &result), ERANGE);
  EXPECT_EQ(result, nullptr);
}

}  // namespace
}  // namespace talvex
