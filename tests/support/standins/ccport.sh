#!/usr/bin/env bash
# The caption tests' serial line: a pseudo-terminal made with socat, linked as COM7 of the
# test Wine prefix, whose other end socat appends, byte for byte, to a sink file that the
# tests read (see SerialLineReader.h).
#   ccport.sh start | stop
# The prefix names COM7 in its registry (HKLM\Software\Wine\Ports, written when
# tools/test-session makes the prefix), so Wine's mount manager serves it as a serial port.
#
# A test pulls the line's far end out and puts it back as an operator unplugs an encoder:
# it creates mq-ccport.unplug (or mq-ccport.replug) in the prefix, and a watcher started
# here ends socat, so writes to the open port fail (or starts a new terminal on COM7), then
# removes the request file to say it is done.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
repo=$(cd "$here/../../.." && pwd)
if [ -z "${WINEPREFIX:-}" ]; then
  session=${MQ_SESSION_FILE:-$repo/build/test-session.env}
  # shellcheck disable=SC1090
  [ -f "$session" ] && . "$session"
fi
prefix=${WINEPREFIX:?no Wine test session (tools/test-session start)}
link=$prefix/mq-ccport
sink=$prefix/mq-ccport.bytes
pids=$prefix/mq-ccport.pids
socat_pid_file=$prefix/mq-ccport.socat
unplug_request=$prefix/mq-ccport.unplug
replug_request=$prefix/mq-ccport.replug

stop() {
  [ -f "$pids" ] || return 0
  while read -r pid; do
    [ -n "$pid" ] && kill "$pid" 2>/dev/null || true
  done <"$pids"
  rm -f "$pids" "$socat_pid_file" "$unplug_request" "$replug_request"
}

# A new terminal on COM7 whose bytes socat appends to the sink.
plug() {
  rm -f "$link"
  # socat waits for a slave to open the terminal; the holder below keeps one open, so the
  # prompter's opening and closing of the port never ends socat.
  setsid socat -u "PTY,link=$link,raw,echo=0,wait-slave" "OPEN:$sink,append" \
    </dev/null >/dev/null 2>&1 &
  local socat_pid=$!
  for _ in $(seq 50); do [ -e "$link" ] && break; sleep 0.1; done
  [ -e "$link" ] || { echo "ccport: socat made no terminal" >&2; kill "$socat_pid"; exit 1; }
  setsid sleep 1000000 3<>"$link" </dev/null >/dev/null 2>&1 &
  local holder_pid=$!
  printf '%s\n%s\n' "$socat_pid" "$holder_pid" >>"$pids"
  echo "$socat_pid" >"$socat_pid_file"
  ln -sfn "$link" "$prefix/dosdevices/com7"
  sleep 1   # socat notices the slave within its poll interval
}

# The far end gone: socat ends, the terminal's master side closes.
unplug() {
  local socat_pid
  socat_pid=$(cat "$socat_pid_file" 2>/dev/null || true)
  if [ -n "$socat_pid" ]; then
    kill "$socat_pid" 2>/dev/null || true
    while kill -0 "$socat_pid" 2>/dev/null; do sleep 0.05; done
  fi
  rm -f "$socat_pid_file"
}

watch_requests() {
  while :; do
    if [ -e "$unplug_request" ]; then
      unplug
      rm -f "$unplug_request"
    fi
    if [ -e "$replug_request" ]; then
      [ -e "$socat_pid_file" ] || plug
      rm -f "$replug_request"
    fi
    sleep 0.05
  done
}

start() {
  stop
  : >"$sink"
  plug
  setsid bash -c "$(declare -p link sink pids socat_pid_file unplug_request replug_request \
    prefix); $(declare -f plug unplug watch_requests); watch_requests" \
    </dev/null >/dev/null 2>&1 &
  echo "$!" >>"$pids"
}

case "${1:-}" in
  start) start ;;
  stop) stop ;;
  *) echo "usage: $0 start | stop" >&2; exit 2 ;;
esac
