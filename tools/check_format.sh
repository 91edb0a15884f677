#!/bin/sh
# The house style of the C++ sources is .clang-format: every file under src, tests, bench and
# tools must be as clang-format writes it. Prints the files that differ; exit status 1 then.
# usage: check_format.sh SOURCE_DIR
cd "$1" || exit 2
files=$(find src tests bench tools \( -name '*.cpp' -o -name '*.h' \) -not -path 'tests/data/*' | sort)
status=0
for f in $files; do
    if ! clang-format --dry-run --Werror "$f" >/dev/null 2>&1; then
        echo "$f differs from .clang-format (clang-format -i $f)"
        status=1
    fi
done
exit $status
