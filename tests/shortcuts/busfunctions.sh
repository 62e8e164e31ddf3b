# Sourced by the bus scripts, also by their parts that run on the bus (a
# function exported through a POSIX shell such as xvfb-run's is lost).

# A call of an action of the service. A window that has just started under
# the sanitizers on a loaded machine may take longer than gdbus's 25 s to
# come to an import: the time-out bounds a hang, not speed.
call() {
  gdbus call --session --timeout 600 --dest app.orbelcomposer --object-path /app/orbelcomposer \
    --method "app.orbelcomposer.Shortcuts.$1" "${@:2}"
}
# The process that owns the name, if one does.
owner_pid() {
  gdbus call --session --dest org.freedesktop.DBus --object-path /org/freedesktop/DBus \
    --method org.freedesktop.DBus.GetConnectionUnixProcessID app.orbelcomposer 2>/dev/null |
    sed -nE 's/^\(uint32 ([0-9]+),\)$/\1/p'
}
fail() { echo "FAIL: $*" >&2; exit 1; }
