#!/usr/bin/env bash
# Runs clang-tidy with the committed .clang-tidy over the tree's sources, as build/ compiles them
# (build/compile_commands.json, written by ./build.sh). Prints each finding once and exits 1 when
# there is any. Arguments limit the run to those files and folders: ./tidy.sh frame tools/gfx
set -eu
cd "$(dirname "$0")"
root=$PWD
[ -f build/compile_commands.json ] || ./build.sh
command -v clang-tidy >/dev/null 2>&1 || { echo "clang-tidy is not installed (./deps.sh installs it)" >&2; exit 1; }
prefixes=()
for p in "$@"; do prefixes+=("$root/${p%/}"); done
files=()
while IFS= read -r f; do
  case "$f" in "$root"/build*) continue ;; esac
  if [ ${#prefixes[@]} -gt 0 ]; then
    keep=0
    for p in "${prefixes[@]}"; do case "$f" in "$p" | "$p"/*) keep=1 ;; esac; done
    [ $keep -eq 1 ] || continue
  fi
  files+=("$f")
done < <(sed -n 's/^ *"file": "\(.*\)"$/\1/p' build/compile_commands.json | sort -u)
[ ${#files[@]} -gt 0 ] || { echo "no source files to check" >&2; exit 1; }
out=$(mktemp)
trap 'rm -f "$out"' EXIT
# The build may be GCC's: flags that Clang lacks are ignored, and Clang is told to call the sized
# operator delete as GCC does.
printf '%s\0' "${files[@]}" |
  xargs -0 -n 1 -P "$(nproc)" clang-tidy -p build --quiet \
    --extra-arg=-Wno-unknown-warning-option --extra-arg=-Wno-unused-command-line-argument \
    --extra-arg=-fsized-deallocation >"$out" 2>/dev/null || true
findings=$(grep -E '^/.*:[0-9]+:[0-9]+: (warning|error): ' "$out" | sed "s|^$root/||" | sort -u || true)
if [ -n "$findings" ]; then
  echo "$findings"
  echo "clang-tidy: $(echo "$findings" | wc -l) findings in ${#files[@]} files" >&2
  exit 1
fi
echo "clang-tidy: no findings in ${#files[@]} files"
