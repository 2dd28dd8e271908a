# An X server of a script's own (Xvfb), to be sourced:
#
#   . scripts/lib/xvfb.sh
#   start_xvfb 1024x768x24   # sets XVFB_DISPLAY (":N") and XVFB_PID, or fails
#   ...
#   stop_xvfb                 # in the script's exit trap
#
# The server picks a free display number itself and writes it to us once it takes
# connections (-displayfd), so no number is guessed and nothing waits a fixed time.

XVFB_DISPLAY=""
XVFB_PID=""

start_xvfb() {
  local screen=${1:-1024x768x24} number="" fd
  # Xvfb writes the number to descriptor 3, a pipe to us; its own output goes nowhere.
  exec {fd}< <(exec Xvfb -displayfd 3 -screen 0 "$screen" -nolisten tcp 3>&1 >/dev/null 2>&1)
  XVFB_PID=$!
  # A server that cannot start ends, which ends the pipe: the read then gives nothing.
  read -r -t 30 number <&"$fd" || true
  exec {fd}<&-
  if [ -z "$number" ]; then
    stop_xvfb
    echo "Xvfb did not start" >&2
    return 1
  fi
  XVFB_DISPLAY=":$number"
}

stop_xvfb() {
  if [ -n "$XVFB_PID" ]; then
    kill "$XVFB_PID" 2>/dev/null || true
    wait "$XVFB_PID" 2>/dev/null || true
    XVFB_PID=""
  fi
}
