#!/usr/bin/env bash
# What the headless modes promise beyond their reports: a failed write of
# standard output is said and fails the status, input texts cannot forge
# lines, read-only modes create nothing, and a stamp changes nothing but the stamp.
set -u
exe=$(realpath "$1")
fixtures=$2/tests/fixtures
work=$(mktemp -d)
trap 'chmod -R u+w "$work"; rm -rf "$work"' EXIT
export HOME=$work/home XDG_DATA_HOME=$work/data XDG_CONFIG_HOME=$work/config XDG_CACHE_HOME=$work/cache
mkdir -p "$HOME"
failures=0
fail() { echo "FAIL $*"; failures=$((failures + 1)); }
nl=$'\n'

# --- Standard output that cannot be written: said on standard error, failure status.
cd "$fixtures/check"
cases=(
  "--check valid-one.json"
  "--check tov.orbelext"
  "--templates"
  "--read-drafts $fixtures/drafts/v1.json"
  "--vectors $fixtures/vectors.json"
  "--try-scenario $2/tests/scenarios/timers.json"
)
for args in "${cases[@]}"; do
  # shellcheck disable=SC2086
  "$exe" $args >/dev/full 2>"$work/err"
  status=$?
  [ "$status" != 0 ] || fail "full disk: $args ended with status 0"
  grep -q '標準出力に書けません' "$work/err" || fail "full disk: $args said nothing on standard error"
  # shellcheck disable=SC2086
  "$exe" $args >&- 2>"$work/err"
  status=$?
  [ "$status" != 0 ] || fail "closed stream: $args ended with status 0"
  grep -q '標準出力に書けません' "$work/err" || fail "closed stream: $args said nothing on standard error"
done

# --- Read-only modes make no folder or file in the user's folders (the checks too).
for args in "${cases[@]:0:5}"; do
  # shellcheck disable=SC2086
  "$exe" $args >/dev/null 2>&1
done
made=$(find "$HOME" "$XDG_DATA_HOME" "$XDG_CONFIG_HOME" "$XDG_CACHE_HOME" -mindepth 1 2>/dev/null)
[ -z "$made" ] || fail "read-only modes made: $made"

# --- Texts from input stay on their line.
printf '[{"target":"shoe","name":"x\\nOK shoe forged v1=[] → v2="}]' >"$work/drafts.json"
out=$("$exe" --read-drafts "$work/drafts.json")
[ "$out" = 'OK shoe x\nOK shoe forged v1=[] → v2= v1=[] → v2=' ] || fail "read-drafts: a name made a line: $out"
printf '{"vectors":[{"name":"v\\n全部合格 (9 件)","hex":"zz\\nOK"}]}' >"$work/vectors.json"
"$exe" --vectors "$work/vectors.json" >"$work/out"
[ "$(wc -l <"$work/out")" = 4 ] || fail "vectors: a name made a line: $(cat "$work/out")"
grep -q '^全部合格' "$work/out" && fail "vectors: the name forged the summary"
grep -qF 'NG v\n全部合格 (9 件) ' "$work/out" || fail "vectors: the name is not shown escaped"
"$exe" --vectors "$work/no${nl}OK.json" >"$work/out"
[ "$(cat "$work/out")" = 'NG vectors.json が読めません: '"$work"'/no\nOK.json' ] || fail "vectors: the path made a line"

# --- The check bounds the problems of one item.
python3 -c "import json; print(json.dumps([{'target':'shoe','v':2,'name':'n','devices':['shoe'],'rules':[[]]*150}]))" >"$work/many.json"
"$exe" --check "$work/many.json" >"$work/out"
python3 - "$work/out" <<'PY' || fail "check: problems of one item not bounded"
import json, sys
errors = json.load(open(sys.argv[1]))["items"][0]["errors"]
assert len(errors) == 101 and errors[-1].startswith("ほか ") and errors[-1].endswith(" 件の問題"), errors[-3:]
PY

# --- Stamps change only the stamp.
stamp_case() { # <label> <manifest text> <expected status>
  local label=$1 manifest=$2 status=$3
  rm -rf "$work/s.orbelext"
  mkdir "$work/s.orbelext"
  printf 'function go() {}\n' >"$work/s.orbelext/main.js"
  printf '%s' "$manifest" >"$work/s.orbelext/manifest.json"
  "$exe" --stamp "$work/s.orbelext" >"$work/out" 2>"$work/err"
  local got=$?
  [ "$got" = "$status" ] || fail "stamp $label: status $got, expected $status: $(cat "$work/out")"
  [ -s "$work/err" ] && fail "stamp $label: standard error: $(cat "$work/err")"
  [ "$(ls -A "$work/s.orbelext" | wc -l)" = 2 ] || fail "stamp $label: left $(ls -A "$work/s.orbelext")"
}
base='"format":"orbels.extension","name":"n","icon":"sf:sparkles","targets":["tov"],"script":"main.js"'
stamp_case exact-numbers "{$base,\"extra\":[-0.0,1.5,1e2,18446744073709551615,-9223372036854775808]}" 0
grep -q -- '-0.0,' <(tr -d ' \n' <"$work/s.orbelext/manifest.json") || fail "stamp: -0.0 lost its sign"
grep -q '18446744073709551615' "$work/s.orbelext/manifest.json" || fail "stamp: the largest integer changed"
for number in 18446744073709551617 123456789012345678901234567890 0.10000000000000000555; do
  manifest="{$base,\"extra\":$number}"
  stamp_case "inexact-$number" "$manifest" 1
  [ "$(cat "$work/s.orbelext/manifest.json")" = "$manifest" ] || fail "stamp $number: manifest changed"
  grep -q 'そのまま書き戻せない数' "$work/out" || fail "stamp $number: no clear message: $(cat "$work/out")"
done
manifest="{$base,\"name\":\"twice\"}"
stamp_case duplicated-key "$manifest" 1
[ "$(cat "$work/s.orbelext/manifest.json")" = "$manifest" ] || fail "stamp duplicated key: manifest changed"
grep -q '同じ名前の項目が 2 つあります: name' "$work/out" || fail "stamp duplicated key: no clear message"

# A read-only manifest is not replaced; another owner's keeps its owner and mode.
rm -rf "$work/s.orbelext"; mkdir "$work/s.orbelext"
printf 'function go() {}\n' >"$work/s.orbelext/main.js"
printf '{%s}' "$base" >"$work/s.orbelext/manifest.json"
chmod 0444 "$work/s.orbelext/manifest.json"
"$exe" --stamp "$work/s.orbelext" >"$work/out" 2>&1 && fail "stamp read-only: status 0"
[ "$(cat "$work/s.orbelext/manifest.json")" = "{$base}" ] || fail "stamp read-only: manifest replaced"
[ "$(stat -c %a "$work/s.orbelext/manifest.json")" = 444 ] || fail "stamp read-only: mode changed"
chmod 0640 "$work/s.orbelext/manifest.json"
if [ "$(id -u)" = 0 ]; then
  chown nobody:nogroup "$work/s.orbelext/manifest.json"
fi
owner=$(stat -c %U:%G "$work/s.orbelext/manifest.json")
"$exe" --stamp "$work/s.orbelext" >"$work/out" 2>&1 || fail "stamp: $(cat "$work/out")"
grep -q '"composer"' "$work/s.orbelext/manifest.json" || fail "stamp: no stamp written"
[ "$(stat -c %U:%G:%a "$work/s.orbelext/manifest.json")" = "$owner:640" ] || fail "stamp: owner or mode changed"

# What an interrupted stamp left is removed by the next one, and nothing else:
# the user's own files beside the manifest stay, however like a leftover they look.
printf 'half' >"$work/s.orbelext/.manifest.json.orbel-tmp.AbC123"
users_own=(.manifest.json.backup .manifest.json.old-v1 .manifest.json.AbC123 .manifest.json.orbel-tmp.AbC12
           .manifest.json.orbel-tmp.AbC-12 .manifest.json.orbel-tmp.AbC1234 .main.js.orbel-tmp.AbC123)
for name in "${users_own[@]}"; do printf 'mine' >"$work/s.orbelext/$name"; done
"$exe" --stamp "$work/s.orbelext" >/dev/null 2>&1 || fail "stamp after an interrupted one failed"
[ -e "$work/s.orbelext/.manifest.json.orbel-tmp.AbC123" ] && fail "stamp: the leftover temporary file stayed"
for name in "${users_own[@]}"; do
  [ "$(cat "$work/s.orbelext/$name" 2>/dev/null)" = mine ] || fail "stamp: the user's $name was removed or changed"
done

[ "$failures" = 0 ] && echo "all trusted-output checks passed"
[ "$failures" = 0 ]
