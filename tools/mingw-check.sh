#!/usr/bin/env bash
# Compiles the reduced edition's widget-free sources with MinGW-w64, the
# compiler of its Windows build, so that they stay free of POSIX-only calls.
#     tools/mingw-check.sh COMPILER SOURCES.txt INCLUDES.txt
# The two lists (one path a line) are written by CMake for the reduced
# edition's perciva_logic library.
set -euo pipefail
compiler=$1
mapfile -t sources < "$2"
mapfile -t includes < "$3"
flags=(-std=c++20 -Wall -Wextra -Werror -Wno-unused-parameter)
for dir in "${includes[@]}"; do
  [ -n "$dir" ] && flags+=(-I "$dir")
done
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
status=0
count=0
for source in "${sources[@]}"; do
  [ -n "$source" ] || continue
  count=$((count + 1))
  if ! "$compiler" "${flags[@]}" -c "$source" -o "$out/$count.o"; then
    echo "FAILED: $source" >&2
    status=1
  fi
done
if [ "$count" -eq 0 ]; then
  echo "no sources listed in $2" >&2
  exit 1
fi
exit $status
