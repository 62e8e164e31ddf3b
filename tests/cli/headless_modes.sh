#!/usr/bin/env bash
# The headless check, stamp and listing modes of the built executable: exact
# standard output, empty standard error and the exit status, on the fixtures.
set -u
exe=$(realpath "$1")
fixtures=$2/tests/fixtures
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export HOME=$work/home XDG_DATA_HOME=$work/data XDG_CONFIG_HOME=$work/config
mkdir -p "$HOME" "$XDG_DATA_HOME" "$XDG_CONFIG_HOME"
failures=0

# expect <label> <status> <stdout> <arguments...>
expect() {
  local label=$1 status=$2 out=$3
  shift 3
  "$exe" "$@" >"$work/out" 2>"$work/err"
  local got=$?
  if [ "$got" != "$status" ]; then
    echo "FAIL $label: status $got, expected $status"; failures=$((failures + 1))
  fi
  if ! printf '%s' "$out" | cmp -s - "$work/out"; then
    echo "FAIL $label: standard output differs"; diff <(printf '%s' "$out") "$work/out"; failures=$((failures + 1))
  fi
  if [ -s "$work/err" ]; then
    echo "FAIL $label: standard error not empty:"; cat "$work/err"; failures=$((failures + 1))
  fi
}
nl=$'\n'

cd "$fixtures/check"
expect check-empty 0 '{"items":[],"ok":true}'"$nl" --check empty.json
expect check-valid 0 '{"items":[{"errors":[],"id":"","name":"足で合図","ok":true}],"ok":true}'"$nl" --check valid-one.json
expect check-mixed 1 '{"items":[{"errors":[],"id":"first","name":"光/る","ok":true},{"errors":["非対応の項目: extra","非対応の色: teal","決まり 1: act が整数ではありません"],"id":"","name":"だめ","ok":false},{"errors":["非対応の対象: なし"],"id":"third","name":"対象なし","ok":false},{"errors":["形が違います (orbel.compose ではありません)"],"id":"","name":"?","ok":false}],"ok":false}'"$nl" --check mixed.json
unreadable='{"items":[{"errors":["読めません"],"name":"broken.json","ok":false}],"ok":false}'"$nl"
expect check-broken 1 "$unreadable" --check broken.json
expect check-broken-by-path 1 "$unreadable" --check "$fixtures/check/broken.json"
# A NUL byte inside the text is no end of it: the whole file is judged.
cp valid-one.json "$work/nul.json" && printf '\0{' >>"$work/nul.json"
expect check-nul 1 '{"items":[{"errors":["読めません"],"name":"nul.json","ok":false}],"ok":false}'"$nl" --check "$work/nul.json"
expect check-missing 1 '{"items":[{"errors":["読めません"],"name":"nothing.json","ok":false}],"ok":false}'"$nl" --check nothing.json
expect check-folder-as-file 1 '{"items":[{"errors":["読めません"],"name":"check","ok":false}],"ok":false}'"$nl" --check "$fixtures/check"
lone='{"items":[{"errors":["非対応の対象: なし"],"id":"","name":"?","ok":false}],"ok":false}'"$nl"
expect check-lone-number 1 "$lone" --check lone-number.json
expect check-not-all-objects 1 "$lone" --check not-all-objects.json
# The draft check adds its own range problem after the reader's.
"$exe" --check huge-number.json >"$work/out" 2>"$work/err"
[ $? = 1 ] && grep -qF '{"items":[{"errors":["決まり 1: arg が整数ではありません"' "$work/out" && [ ! -s "$work/err" ] \
  || { echo "FAIL check-huge-number"; cat "$work/out" "$work/err"; failures=$((failures + 1)); }
expect check-folder 0 '{"items":[{"errors":[],"name":"こんにちは","ok":true,"stamped":false}],"ok":true}'"$nl" --check tov.orbelext
expect check-folder-without-manifest 1 '{"items":[{"errors":["manifest.json が読めません"],"name":"x.orbelext","ok":false,"stamped":false}],"ok":false}'"$nl" --check "$work/x.orbelext/"
mkfifo "$work/pipe.json"
expect check-fifo 1 '{"items":[{"errors":["読めません"],"name":"pipe.json","ok":false}],"ok":false}'"$nl" --check "$work/pipe.json"

# Stamping a copy; the check of it then shows the stamp, and reads without writing.
cp -r tov.orbelext "$work/"
folder=$work/tov.orbelext
expect stamp 0 '{"errors":[],"ok":true}'"$nl" --stamp "$folder"
grep -q '"composer": {' "$folder/manifest.json" || { echo "FAIL stamp: no stamp written"; failures=$((failures + 1)); }
before=$(ls -l --time-style=full-iso "$folder"; cat "$folder"/*)
expect check-stamped 0 '{"items":[{"errors":[],"name":"こんにちは","ok":true,"stamped":true}],"ok":true}'"$nl" --check "$folder/"
[ "$before" = "$(ls -l --time-style=full-iso "$folder"; cat "$folder"/*)" ] || { echo "FAIL check changed the folder"; failures=$((failures + 1)); }
printf ' ' >>"$folder/main.js"
expect check-changed-after-stamp 0 '{"items":[{"errors":[],"name":"こんにちは","ok":true,"stamped":false}],"ok":true}'"$nl" --check "$folder"

# A script that leads out of its folder is not read: the stamp does not cover it.
printf 'function go() {}\n' >"$work/outside.js"
rm "$folder/main.js"
ln -s "$work/outside.js" "$folder/main.js"
cat >"$folder/manifest.json" <<'JSON'
{"format": "orbels.extension", "name": "こんにちは", "icon": "sf:sparkles", "targets": ["tov"], "script": "main.js", "controls": []}
JSON
expect stamp-linked-script 0 '{"errors":[],"ok":true}'"$nl" --stamp "$folder"
printf 'function go() { tov.flash(1); }\n' >"$work/outside.js"
expect check-linked-script 0 '{"items":[{"errors":[],"name":"こんにちは","ok":true,"stamped":true}],"ok":true}'"$nl" --check "$folder"
expect stamp-missing 1 '{"errors":["manifest.json が読めません"],"ok":false}'"$nl" --stamp "$work/none.orbelext"

# Dispatch: the first option that applies wins; a value-taking option standing last is passed over.
expect dispatch-stamp-before-last-check 1 '{"errors":["manifest.json が読めません"],"ok":false}'"$nl" --stamp "$work/none.orbelext" --check
expect dispatch-check-before-stamp 0 '{"items":[],"ok":true}'"$nl" --check empty.json --stamp "$folder"

cd "$fixtures/drafts"
expect read-drafts 0 "OK shoe 古い v1=[[1, 1, 3]] → v2=[1,0,0,1,2]${nl}OK ring 新しい v1=[[1, 2, 3]] → v2=[1,0,0,1,49] [9,1,0,2,66]${nl}OK tov  v1=[] → v2=${nl}" --read-drafts v1.json
expect read-drafts-bad-element 1 "NG 下書き 2 が読めません (target がないか違います)$nl" --read-drafts bad-element.json
expect read-drafts-not-json 1 "NG JSON として読めません$nl" --read-drafts "$fixtures/check/broken.json"
expect read-drafts-missing 1 "NG 読めません$nl" --read-drafts nothing.json
echo '[]' >"$work/none.json"
expect read-drafts-empty 0 "" --read-drafts "$work/none.json"

# The template listing: 33 lines, shoe first; light rows are filtered out for the shoe.
"$exe" --templates --read-drafts >"$work/out" 2>"$work/err"
status=$?
[ "$status" = 0 ] || { echo "FAIL templates: status $status"; failures=$((failures + 1)); }
[ -s "$work/err" ] && { echo "FAIL templates: standard error not empty"; failures=$((failures + 1)); }
lines=$(wc -l <"$work/out")
[ "$lines" = 33 ] || { echo "FAIL templates: $lines lines"; failures=$((failures + 1)); }
grep -qxF '{"devices":["shoe"],"hex":"020107000104190102e10103022902422903000b06010b030074c3","name":"ポモドーロ","problems":[],"rules":7,"target":"shoe"}' "$work/out" \
  || { echo "FAIL templates: no shoe ポモドーロ line"; head -1 "$work/out"; failures=$((failures + 1)); }
[ "$(grep -c '"target":"pomo"' "$work/out")" = 3 ] || { echo "FAIL templates: not 3 pomo lines"; failures=$((failures + 1)); }
[ "$(tail -3 "$work/out" | grep -c '"target":"pomo"')" = 3 ] || { echo "FAIL templates: pomo not last"; failures=$((failures + 1)); }

# No known option and no display: the window cannot open, and says so.
env -u QT_QPA_PLATFORM -u DISPLAY -u WAYLAND_DISPLAY "$exe" --bogus >"$work/out" 2>"$work/err"
status=$?
[ "$status" = 1 ] || { echo "FAIL no display: status $status"; failures=$((failures + 1)); }
grep -qF "ウインドウを開く画面がありません" "$work/err" || { echo "FAIL no display: message"; cat "$work/err"; failures=$((failures + 1)); }

[ "$failures" = 0 ] && echo "all headless mode checks passed"
[ "$failures" = 0 ]
