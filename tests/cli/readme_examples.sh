#!/usr/bin/env bash
# The README's examples run as written and print what it says they print.
# Every ```console block of README.md is a session: a line "$ " is typed (a
# line "> " goes on with it), the lines after it are what it prints, standard
# output and standard error together. An expected line "..." stands for any
# lines up to the first that matches the next expected line, and "..." inside
# a line for any text; a last line "[status n]" says the command ends with
# status n (else it must end with 0).
#
# Each block runs in one shell, in a copy of the source tree whose ./run.sh
# starts the built executable, on a temporary home and a private session bus
# where D-Bus activation starts that executable's --service.
# Usage: readme_examples.sh <orbel-composer> <source dir>
set -u

if [ "${1:-}" = "--on-the-bus" ]; then
  # Inside the private bus: run every block, then leave the service's pid for
  # the outer part to wait on.
  for script in "$work"/blocks/*.sh; do
    (cd "$work/repo" && bash "$script") > "${script%.sh}.out" 2>&1
  done
  gdbus call --session --dest org.freedesktop.DBus --object-path /org/freedesktop/DBus \
    --method org.freedesktop.DBus.GetConnectionUnixProcessID app.orbelcomposer 2>/dev/null \
    | tr -dc '0-9' > "$work/pid"
  exit 0
fi

exe=$(realpath "$1")
source_dir=$(realpath "$2")
for tool in dbus-run-session gdbus xvfb-run; do
  command -v "$tool" > /dev/null || { echo "FAIL: $tool is not installed" >&2; exit 1; }
done
work=$(mktemp -d)
export work
trap 'rm -rf "$work"' EXIT

# The tree the examples name, without builds; its ./run.sh is the executable.
mkdir -p "$work/repo" "$work/blocks"
tar -C "$source_dir" --exclude=./build --exclude=./.git -cf - . | tar -C "$work/repo" -xf -
printf '#!/bin/sh\nexec "%s" "$@"\n' "$exe" > "$work/repo/run.sh"

export HOME=$work/home XDG_DATA_HOME=$work/home/data XDG_CONFIG_HOME=$work/home/config
export XDG_RUNTIME_DIR=$work/runtime XDG_CACHE_HOME=$work/home/cache
# No window of the examples reaches the caller's display: the service the bus
# starts draws unseen, and --snap gets xvfb-run's own server.
unset DISPLAY WAYLAND_DISPLAY
export QT_QPA_PLATFORM=offscreen
mkdir -p "$HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
# --snap's OpenGL driver keeps allocations the leak checker cannot name; the
# modes' own leaks are checked by the other command-line tests.
export ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0

# Read the blocks: per command its README line, its text, what it prints and its status.
lines=() commands=() expected=() statuses=() block_of=()
block=0 in_block=0 number=0
while IFS= read -r line || [ -n "$line" ]; do
  number=$((number + 1))
  if [ $in_block -eq 0 ]; then
    [ "$line" = '```console' ] && { in_block=1; block=$((block + 1)); }
    continue
  fi
  if [ "$line" = '```' ]; then
    in_block=0
  elif [[ $line == '$ '* ]]; then
    lines+=("$number") commands+=("${line#\$ }") expected+=("") statuses+=(0) block_of+=("$block")
  elif [ ${#commands[@]} -eq 0 ] || [ "${block_of[-1]}" != "$block" ]; then
    echo "FAIL: README.md:$number: a console block must start with a command"; exit 1
  elif [[ $line == '>' || $line == '> '* ]]; then
    rest=${line#>}
    commands[-1]+=$'\n'"${rest# }"
  elif [[ $line =~ ^\[status\ ([0-9]+)\]$ ]]; then
    statuses[-1]=${BASH_REMATCH[1]}
  else
    expected[-1]+="$line"$'\n'
  fi
done < "$source_dir/README.md"
[ ${#commands[@]} -gt 0 ] || { echo "FAIL: README.md has no console blocks"; exit 1; }

# One script per block; after each command a line that ends in \036 and its status.
for i in "${!commands[@]}"; do
  printf '%s\nprintf '"'"'\\036%%d\\n'"'"' "$?"\n' "${commands[$i]}" >> "$work/blocks/$(printf '%03d' "${block_of[$i]}").sh"
done

cat > "$work/bus.conf" <<CONF
<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  <listen>unix:tmpdir=$work</listen>
  <servicedir>$work/services</servicedir>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
CONF
mkdir -p "$work/services"
printf '[D-BUS Service]\nName=app.orbelcomposer\nExec=%s --service\n' "$exe" > "$work/services/app.orbelcomposer.service"
# The activated service inherits the bus daemon's output: keep it off ctest's pipe.
dbus-run-session --config-file="$work/bus.conf" -- bash "$0" --on-the-bus > "$work/bus.log" 2>&1

# A line of the README against a line printed: "..." inside it is any text.
line_matches() {
  local pattern=$1 text=$2
  [[ $pattern == *...* ]] || { [ "$pattern" = "$text" ]; return; }
  local glob
  glob=$(printf '%s' "$pattern" | sed 's/[][\\*?]/\\&/g; s/\.\.\./*/g')
  # shellcheck disable=SC2053 # the pattern is meant as a pattern
  [[ $text == $glob ]]
}

# The README's lines against the printed ones; an expected line "..." skips
# up to the first line that matches the expected line after it.
lines_match() {
  local -n wanted=$1 printed=$2
  local i=0 j=0
  while [ $i -lt ${#wanted[@]} ]; do
    if [ "${wanted[$i]}" = "..." ]; then
      i=$((i + 1))
      [ $i -eq ${#wanted[@]} ] && return 0
      while [ $j -lt ${#printed[@]} ] && ! line_matches "${wanted[$i]}" "${printed[$j]}"; do j=$((j + 1)); done
    fi
    [ $j -lt ${#printed[@]} ] && line_matches "${wanted[$i]}" "${printed[$j]}" || return 1
    i=$((i + 1)) j=$((j + 1))
  done
  [ $j -eq ${#printed[@]} ]
}

# Split each block's output at the status lines and compare, command by command.
failures=0
index=0 block=0
for script in "$work"/blocks/*.sh; do
  block=$((block + 1))
  outputs=() codes=() pending=""
  while IFS= read -r line || [ -n "$line" ]; do
    if [[ $line == *$'\036'* ]]; then
      pending+="${line%%$'\036'*}"
      outputs+=("$pending") codes+=("${line##*$'\036'}")
      pending=""
    else
      pending+="$line"$'\n'
    fi
  done < "${script%.sh}.out"
  n=0
  while [ $index -lt ${#commands[@]} ] && [ "${block_of[$index]}" = "$block" ]; do
    mapfile -t want <<< "${expected[$index]%$'\n'}"
    [ -n "${expected[$index]}" ] || want=()
    got=()
    [ $n -lt ${#outputs[@]} ] && [ -n "${outputs[$n]}" ] && mapfile -t got <<< "${outputs[$n]%$'\n'}"
    status=${codes[$n]:-none}
    if [ "$status" != "${statuses[$index]}" ] || ! lines_match want got; then
      failures=$((failures + 1))
      echo "FAIL: README.md:${lines[$index]}: \$ ${commands[$index]}"
      echo "  ended with status $status (the README says ${statuses[$index]}) and printed:"
      [ ${#got[@]} -eq 0 ] || printf '    %s\n' "${got[@]}"
      echo "  the README says:"
      [ ${#want[@]} -eq 0 ] || printf '    %s\n' "${want[@]}"
    fi
    index=$((index + 1)) n=$((n + 1))
  done
done

# The service has nobody to serve once its bus is gone and ends by itself
# (it showed the window, so no quiet minute ends it): waited for as long as it
# takes, with a bound only against a hang.
pid=$(cat "$work/pid" 2>/dev/null)
if [ -z "$pid" ]; then
  echo "FAIL: the examples left no service on the bus to follow"
  failures=$((failures + 1))
elif ! timeout 600 tail --pid="$pid" -f /dev/null; then
  echo "FAIL: the service $pid still runs ten minutes after its bus ended"
  kill "$pid"
  failures=$((failures + 1))
fi
[ $failures -eq 0 ] || { echo "--- the bus and the service said:"; cat "$work/bus.log"; exit 1; }
echo "ok: ${#commands[@]} commands in $block blocks"
