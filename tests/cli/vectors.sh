#!/usr/bin/env bash
# The vector tool: the repository's vectors pass, and every kind of bad file
# or bad vector gets its own report and status.
# Run as: bash vectors.sh <executable> <source dir>
set -uo pipefail
exe=$1
src=$2
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
export HOME=$tmp XDG_DATA_HOME=$tmp/data XDG_CONFIG_HOME=$tmp/config
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

run() { # arguments after --vectors
  "$exe" --vectors "$@" >"$tmp/out" 2>"$tmp/err"
  rc=$?
  out=$(cat "$tmp/out")
}
vectors() { # name, JSON text
  printf '%s' "$2" >"$tmp/$1.json"
  run "$tmp/$1.json"
}
expect() { # name, status, exact output
  [ "$rc" -eq "$2" ] && [ "$out" = "$3" ] || fail "$1: status $rc, output:
$out"
}

run "$src/tests/fixtures/vectors.json"
count=$(grep -c '"name"' "$src/tests/fixtures/vectors.json")
[ "$rc" -eq 0 ] || fail "repository vectors: status $rc"
[ "$(tail -n 1 "$tmp/out")" = "全部合格 ($count 件)" ] || fail "repository vectors: $(tail -n 1 "$tmp/out")"
grep -qxF "OK 1 ビット変えたら CRC で読まない" "$tmp/out" || fail "repository vectors: one-bit check"
[ "$(grep -c '^OK ' "$tmp/out")" -eq $((count + 1)) ] || fail "repository vectors: every entry OK"
[ -s "$tmp/err" ] && fail "repository vectors: nothing on standard error"

# Without a path the file in the home folder is read.
"$exe" --vectors >"$tmp/out" 2>&1
[ $? -eq 1 ] && [ "$(cat "$tmp/out")" = "NG vectors.json が読めません: $tmp/work/qmos/spec/vectors.json" ] ||
  fail "default path: $(cat "$tmp/out")"
mkdir -p "$tmp/work/qmos/spec" && cp "$src/tests/fixtures/vectors.json" "$tmp/work/qmos/spec/"
"$exe" --vectors >"$tmp/out" 2>&1 || fail "default path with the file: $(tail -n 1 "$tmp/out")"

run "$tmp/missing.json"
expect missing 1 "NG vectors.json が読めません: $tmp/missing.json"
run "$tmp"
expect folder 1 "NG vectors.json が読めません: $tmp"
for bad in 'notJson:{"vectors": [' 'array:[]' 'noVectors:{"v": []}' 'notArray:{"vectors": {}}' \
           'notObjects:{"vectors": [{}, 1]}'; do
  vectors "${bad%%:*}" "${bad#*:}"
  expect "${bad%%:*}" 1 "NG vectors.json が読めません: $tmp/${bad%%:*}.json"
done

vectors empty '{"vectors": []}'
expect empty 0 "全部合格 (0 件)"

vectors wrongHex '{"vectors": [{"name": "bad", "hex": "00", "optical": ["x"], "program": {"ver": 1}}]}'
expect wrongHex 1 'NG bad 6 バイト 020100005e98
   正解 00
   区切り ["a7ff060901020100005e985a"] / ["x"]
1 件 NG'

vectors defaults '{"vectors": [{"name": 5, "optical": "x", "device": 2, "program": []}]}'
expect defaults 1 'NG ? 6 バイト 020100005e98
   正解 
   区切り ["a7ff060901020100005e985a"] / []
1 件 NG'

vectors encodeError '{"vectors": [{"name": "q", "program": {"quiet": [1]}}, {"name": "r", "program": {"rules": [{"ev": 20, "act": 1}]}}]}'
expect encodeError 1 'NG q 静かな時間は 0..23 時
NG r 対応していない決まり
2 件 NG'

ok='"hex": "020100005e98", "optical": ["a702060901020100005e98a7"], "device": "ring", "program": {}'
# The one-bit check runs on the first vector whose length is above 6, once.
vectors oneBitFirst "{\"vectors\": [{\"name\": \"a\", $ok, \"length\": 6}, {\"name\": \"b\", $ok, \"length\": 7},
  {\"name\": \"c\", \"length\": 8, \"hex\": \"zz\"}]}"
[ "$(grep -c 'ビット' "$tmp/out")" -eq 1 ] && grep -qxF "OK 1 ビット変えたら CRC で読まない" "$tmp/out" ||
  fail "oneBitFirst: $out"
# A hex that is no hex, or too short to hold the fifth byte, fails the check.
for hex in 0201zz005e98 02010000 "" 02-100005e98; do
  vectors oneBitBad "{\"vectors\": [{\"name\": \"a\", \"hex\": \"$hex\", \"program\": {\"ver\": 1}, \"optical\": [\"a7ff060901020100005e985a\"], \"length\": 7}]}"
  [ "$rc" -eq 1 ] && grep -qxF "NG 1 ビット変えたら CRC で読まない" "$tmp/out" || fail "oneBitBad '$hex': $out"
done
vectors oneBitWhole "{\"vectors\": [{\"name\": \"a\", $ok, \"length\": 7.0}]}"
[ "$rc" -eq 0 ] && grep -qxF "OK 1 ビット変えたら CRC で読まない" "$tmp/out" || fail "oneBitWhole: 7.0 selects the vector: $out"
vectors oneBitHexNotText "{\"vectors\": [{\"name\": \"a\", \"length\": 9, \"hex\": 5, \"program\": {}, \"optical\": [\"a7ff060901020100005e985a\"]}]}"
grep -q "ビット" "$tmp/out" && fail "oneBitHexNotText: nothing printed: $out"

[ "$failures" -eq 0 ] || { echo "$failures failure(s)"; exit 1; }
echo "all vector checks passed"
