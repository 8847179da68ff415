#!/usr/bin/env bash
# scripts/run on a machine where a port it wants is taken: it names that port and the variable
# that moves it. A first dev server of our own holds the ports; everything stays in a temporary
# folder. Argument: the lumeko-devserver program.
set -euo pipefail
program="$1"
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
work="$(mktemp -d)"
holder=""
trap '[ -n "$holder" ] && kill "$holder" 2>/dev/null; wait 2>/dev/null; rm -rf "$work"' EXIT
source "$ROOT/scripts/start-devserver.sh"
# Qt's per-user folders inside ours too.
export HOME="$work/home" XDG_RUNTIME_DIR="$work/runtime"
mkdir -p -m 0700 "$HOME" "$XDG_RUNTIME_DIR"

# The holder, on ports the system picks.
PORT=0 MESSAGING_PORT=0 DATA="$work/holder"
start_devserver "$program"
holder=$DEVSERVER_PID
held_http=$(sed -nE 's|.*http://[^:]+:([0-9]+).*|\1|p' <<<"$DEVSERVER_READY")
held_messaging=$(sed -nE 's|.*messaging hub on [^ ]*:([0-9]+).*|\1|p' <<<"$DEVSERVER_READY")
[ -n "$held_http" ] && [ -n "$held_messaging" ] || { echo "FAIL: no ports in: $DEVSERVER_READY"; exit 1; }

failed=0
expect() {
    local what="$1" said="$2" wanted="$3"
    if grep -qF -- "$wanted" <<<"$said"; then
        echo "PASS: $what"
    else
        echo "FAIL: $what: wanted \"$wanted\" in: $said"
        failed=1
    fi
}

# The server's own port taken.
PORT=$held_http MESSAGING_PORT=0 DATA="$work/first"
said=$(start_devserver "$program" 2>&1 >/dev/null) && { echo "FAIL: started on a taken port"; exit 1; }
expect "the server port" "$said" "its port $held_http is taken. Set LUMEKO_DEVSERVER_PORT"

# The server's port free, the messaging port taken.
PORT=0 MESSAGING_PORT=$held_http DATA="$work/second"
said=$(start_devserver "$program" 2>&1 >/dev/null) && { echo "FAIL: started on a taken messaging port"; exit 1; }
expect "the messaging port" "$said" "its messaging port $held_http is taken. Set LUMEKO_MESSAGING_PORT"

[ "$failed" = 0 ] && echo "2 passed, 0 failed" || { echo "some failed"; exit 1; }
