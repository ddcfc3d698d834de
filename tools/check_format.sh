#!/usr/bin/env bash
# Checks that every C++ file of the project follows .clang-format; prints the files that do not.
#   tools/check_format.sh        check
#   tools/check_format.sh --fix  reformat them in place
set -u
cd "$(dirname "$0")/.." || exit 2
mapfile -t files < <(git ls-files '*.h' '*.cpp')
if [ "${1:-}" = "--fix" ]; then
  clang-format -i "${files[@]}"
  exit 0
fi
status=0
for file in "${files[@]}"; do
  if ! clang-format --dry-run --Werror "$file" >/dev/null 2>&1; then
    echo "not formatted: $file (tools/check_format.sh --fix)"
    status=1
  fi
done
[ $status -eq 0 ] && echo "format: every file follows .clang-format"
exit $status
