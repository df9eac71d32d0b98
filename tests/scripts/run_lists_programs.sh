#!/usr/bin/env bash
# Checks that `scripts/run` without a program, and with a name it does not know, lists every
# console program the build holds and exits non-zero without installing or building anything.
#   run_lists_programs.sh SUITE_ROOT BIN_DIR PROGRAM...
# PROGRAM... are the programs the build declares (English and metric builds).
set -u
root=$1
bin=$2
shift 2
declared=("$@")

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
status=0
fail() {
  echo "FAIL: $*" >&2
  status=1
}

# Stand-ins for every tool an install or build step calls: each records its call and fails.
mkdir "$scratch/tools"
for tool in cmake ninja make apt-get dpkg-query sudo; do
  printf '#!/bin/sh\necho "%s $*" >>"%s/calls"\nexit 1\n' "$tool" "$scratch" >"$scratch/tools/$tool"
  chmod +x "$scratch/tools/$tool"
done

# run_script NAME ARGS...: runs scripts/run in the scratch folder; its output in NAME.out and
# NAME.err, its exit status in NAME.rc.
run_script() {
  local name=$1
  shift
  (cd "$scratch" && PATH="$scratch/tools:$PATH" "$root/scripts/run" "$@" >"$name.out" 2>"$name.err")
  echo $? >"$scratch/$name.rc"
}

run_script none
run_script unknown no-such-program

[ "$(cat "$scratch/none.rc")" -ne 0 ] || fail "scripts/run without a program exits with status 0"
[ "$(cat "$scratch/unknown.rc")" -ne 0 ] || fail "scripts/run no-such-program exits with status 0"
grep -q "no program named 'no-such-program'" "$scratch/unknown.err" ||
  fail "scripts/run no-such-program does not say that it knows no such program"
cmp -s "$scratch/none.out" "$scratch/unknown.out" ||
  fail "scripts/run no-such-program does not list the programs as scripts/run alone does"
[ ! -e "$scratch/calls" ] || fail "scripts/run installed or built before listing: $(cat "$scratch/calls")"

# The listing: one line a program, English build and metric build first, then what it calculates.
listed=$(awk '/^  [^ ]/ { print $1; print $2; if (NF < 3) print "no description: " $1 }' \
  "$scratch/none.out")
if grep -q '^no description' <<<"$listed"; then
  fail "lines without a description: $(grep '^no description' <<<"$listed")"
fi

# Every program the build holds: those the build declares, and every metric build (NAME-m) found
# in the bin folder together with its English build NAME.
expected=("${declared[@]}")
for file in "$bin"/*-m; do
  [ -x "$file" ] || continue
  expected+=("$(basename "$file")" "$(basename "$file" -m)")
done
[ ${#declared[@]} -gt 0 ] || fail "the build declares no programs"
for program in "${expected[@]}"; do
  [ -x "$bin/$program" ] || fail "$program is not in $bin"
  grep -qxF -- "$program" <<<"$listed" || fail "scripts/run does not list $program"
done

if [ $status -ne 0 ]; then
  echo "scripts/run printed:" >&2
  cat "$scratch/none.out" >&2
fi
exit $status
