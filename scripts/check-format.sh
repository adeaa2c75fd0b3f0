#!/usr/bin/env bash
# Checks that every C++ source and header is formatted as .clang-format says;
# lists what differs and fails otherwise. clang-format -i on a file mends it.
set -euo pipefail
cd "$(dirname "$0")/.."
git ls-files -z '*.cpp' '*.h' | xargs -0 clang-format --dry-run -Werror
echo "format: every source as .clang-format says"
