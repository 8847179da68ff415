# Sourced by scripts/run (and its test): start_devserver PROGRAM starts the dev server on PORT,
# its messaging hub on MESSAGING_PORT, with its state in DATA (and LUMEKO_DEVSERVER_ARGS), and
# returns once it listens: DEVSERVER_PID is the server, DEVSERVER_READY its "listening" line and
# SERVER_OUT a descriptor of the rest of its output (and complaints). When it cannot start, it
# says why, and for a port that is taken, which one and the variable that moves it.
start_devserver() {
    local program="$1" line
    coproc DEVSERVER {
        exec "$program" --port "$PORT" --messaging-port "$MESSAGING_PORT" --data "$DATA" \
            ${LUMEKO_DEVSERVER_ARGS:-} 2>&1
    }
    # A copy of the coprocess's output, which background jobs keep (they lose the coprocess's own).
    exec {SERVER_OUT}<&"${DEVSERVER[0]}"
    # The server says "listening" once its accept loop runs: the app's first request must find it
    # there, so wait for that line, or for the end of its output when it stops, rather than for a
    # guessed time (a busy machine took more than 30 s). What comes before passes on.
    while IFS= read -r line <&"$SERVER_OUT"; do
        case "$line" in
            *listening*)
                DEVSERVER_READY="$line"
                return 0 ;;
            *"cannot listen on"*)
                echo "$line" >&2
                echo "The dev server did not start: its port $PORT is taken." \
                     "Set LUMEKO_DEVSERVER_PORT to another port (the messaging hub follows on the next one)." >&2
                return 1 ;;
            *"cannot start the messaging hub"*)
                echo "$line" >&2
                echo "The dev server did not start: its messaging port $MESSAGING_PORT is taken." \
                     "Set LUMEKO_MESSAGING_PORT to another port (or LUMEKO_DEVSERVER_PORT to move both)." >&2
                return 1 ;;
            *) echo "$line" >&2 ;;
        esac
    done
    echo "The dev server did not start (port $PORT, messaging port $MESSAGING_PORT, data $DATA)." >&2
    return 1
}
