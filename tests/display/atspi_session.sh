#!/bin/sh
# Runs a command as it runs on a desktop with a screen reader: inside the session bus that
# dbus-run-session made, with the desktop's accessibility bus started first (Qt's AT-SPI
# bridge waits for it to appear rather than starting it) and Qt's bridge always on.
set -e
# The accessibility bus's socket goes into the runtime folder: one of this session's own, so
# that other sessions running at the same time keep theirs.
XDG_RUNTIME_DIR=$(mktemp -d)
export XDG_RUNTIME_DIR
trap 'rm -rf "$XDG_RUNTIME_DIR"' EXIT
dbus-update-activation-environment XDG_RUNTIME_DIR
dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress >/dev/null
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
"$@"
