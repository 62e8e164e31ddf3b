# Sourced by the bus scripts: installs the build into a temporary prefix and
# writes the configuration of a private session bus that knows only the
# installed service file, with a temporary home for everything the
# application writes. Sets work, exe, bus_conf (exported for the scripts
# that run on the bus) and removes the folder on exit; the bus functions
# come with it.
# Usage: . privatebus.sh <build dir>
for tool in dbus-run-session gdbus; do
  command -v "$tool" >/dev/null || { echo "skipped: $tool is not installed"; exit 0; }
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export work
cmake --install "$1" --prefix "$work/prefix" >/dev/null
export exe="$work/prefix/bin/orbel-composer"
mkdir -p "$work/home" "$work/data" "$work/config"
export bus_conf="$work/bus.conf"
cat >"$bus_conf" <<CONF
<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  <listen>unix:tmpdir=$work</listen>
  <servicedir>$work/prefix/share/dbus-1/services</servicedir>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
CONF
export HOME="$work/home" XDG_DATA_HOME="$work/data" XDG_CONFIG_HOME="$work/config"

. "$(dirname "${BASH_SOURCE[0]}")/busfunctions.sh"
