# Shared by the scripts: the repository root, the compiler cache, the release build and a private X server.
# Sourced, never run. Starts nothing that its caller does not stop.

AMBREL_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
export CCACHE_DIR="${CCACHE_DIR:-${HOME:-/tmp}/.cache/ccache}"
# Parallel jobs for builds and tests; set AMBREL_JOBS on a shared machine.
AMBREL_JOBS="${AMBREL_JOBS:-$(nproc)}"

# The optimised build that play, bench and screenshots share: no tests, benchmarks included.
configure_release() {
  cmake -S "$AMBREL_ROOT" -B "$AMBREL_ROOT/build/release" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DAMBREL_SANITIZE=OFF -DAMBREL_TESTS=OFF -DAMBREL_BENCH=ON >/dev/null
}

# build_release [target...]: builds the named targets, or everything.
build_release() {
  configure_release
  cmake --build "$AMBREL_ROOT/build/release" -j "$AMBREL_JOBS" ${1:+--target "$@"}
}

# start_xvfb WxH: starts an X server on the first free display from :90 up and sets DISPLAY and
# XVFB_PID. The caller stops it with stop_pid "$XVFB_PID".
start_xvfb() {
  local size="$1" ready n
  ready="$(mktemp)"
  for ((n = 90; n < 190; n++)); do
    [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ] && continue
    Xvfb ":$n" -screen 0 "${size}x24" -nolisten tcp -displayfd 3 3>"$ready" >/dev/null 2>&1 &
    XVFB_PID=$!
    # Xvfb writes the display number once it accepts clients, or dies when another took the display.
    while kill -0 "$XVFB_PID" 2>/dev/null && [ ! -s "$ready" ]; do sleep 0.05; done
    if [ -s "$ready" ]; then
      rm -f "$ready"
      export DISPLAY=":$n"
      return 0
    fi
  done
  rm -f "$ready"
  echo "no free X display between :90 and :189" >&2
  return 1
}

# stop_pid PID: ends one process that the script started and waits for it.
stop_pid() {
  local pid="$1"
  [ -n "$pid" ] || return 0
  kill "$pid" 2>/dev/null || return 0
  wait "$pid" 2>/dev/null || true
}

# port_listening PORT: whether something accepts TCP connections on the loopback at PORT.
port_listening() { (exec 3<>"/dev/tcp/127.0.0.1/$1") 2>/dev/null; }

# free_port_block: prints a port N on the loopback such that N and N+1 are free for TCP, N+2 for UDP and
# N+3 for TCP: the sandbox's TCP, WebSocket, UDP and HTTPS ports. Another program may still take them before the sandbox does.
free_port_block() {
  python3 - <<'PY'
import socket
def free(port, kind):
    s = socket.socket(socket.AF_INET, kind)
    try:
        s.bind(("127.0.0.1", port))
        return True
    except OSError:
        return False
    finally:
        s.close()
for _ in range(100):
    probe = socket.socket()
    probe.bind(("127.0.0.1", 0))
    port = probe.getsockname()[1]
    probe.close()
    if port + 3 < 65536 and free(port, socket.SOCK_STREAM) and free(port + 1, socket.SOCK_STREAM) \
            and free(port + 2, socket.SOCK_DGRAM) and free(port + 3, socket.SOCK_STREAM):
        print(port)
        break
else:
    raise SystemExit("no four free ports in a row on the loopback")
PY
}

# start_sandbox TCP_PORT LOG [options...]: starts the stand-in server on the loopback and waits until it
# listens; sets SANDBOX_PID. Fails (printing its log) when it exits or does not listen within 20 s.
start_sandbox() {
  local port="$1" log="$2" i
  shift 2
  "$AMBREL_ROOT/build/release/ambrel-sandbox" --tcp-port "$port" "$@" >"$log" 2>&1 &
  SANDBOX_PID=$!
  for ((i = 0; i < 200; i++)); do
    port_listening "$port" && return 0
    kill -0 "$SANDBOX_PID" 2>/dev/null || break
    sleep 0.1
  done
  cat "$log" >&2
  return 1
}
