#!/usr/bin/env bash
# The web build (docs/web.md). Installs the Debian packages it needs when they are missing, like
# scripts/deps.sh, and nothing is downloaded at build time.
#   scripts/web.sh             install, build, and serve build/web/site on this machine's network
#   scripts/web.sh build       install and build only (build/web: the node runner and the site)
#   scripts/web.sh run ARGS…   `skylance run ARGS…` in the runner compiled for node
#   scripts/web.sh test        the web tests; ends with "N passed, N failed"
# JOBS (default: the number of cores) caps the build's parallel jobs; PORT (default 8080) is the
# port the site is served on.
set -euo pipefail
cd "$(dirname "$0")/.."
export NODE_PATH=/usr/share/nodejs  # emscripten's optimizer needs Debian's node-acorn from there
jobs=${JOBS:-$(nproc)}

install_packages() {
  # The libraries' headers are the same ones the native build uses (cmake/web.cmake links them in).
  local packages=(
    emscripten node-acorn nodejs chromium cmake ninja-build python3
    libglm-dev nlohmann-json3-dev libcli11-dev libstb-dev libsqlite3-dev fonts-dejavu-core
  )
  local missing=()
  for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "installing: ${missing[*]}"
  local sudo_cmd=()
  [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
  export DEBIAN_FRONTEND=noninteractive
  "${sudo_cmd[@]}" apt-get update -q
  "${sudo_cmd[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
}

build() {
  install_packages
  cmake --preset web >/dev/null
  # Both programs: the runner for node (build/web/skylance.js) and the page, the site of
  # build/web/site/ (index.html, skylance.js, .wasm, .data, the manifest and its icons).
  cmake --build --preset web -j "$jobs"
}

# The runner compiled for node; node 20's built-in fetch breaks emscripten 3.1.6's loader.
run_node() {
  [ -f build/web/skylance.js ] || build
  node --no-experimental-fetch build/web/skylance.js run "$@"
}

# Runs one suite of web tests, which prints its cases and ends with "N passed, N failed", and adds
# its figures to the totals (a suite that ends otherwise counts as one failure).
passed=0
failed=0
run_suite() {
  local out last
  out=$(mktemp)
  "$@" | tee "$out" || true
  last=$(tail -n 1 "$out")
  rm -f "$out"
  if [[ $last =~ ^([0-9]+)\ passed,\ ([0-9]+)\ failed$ ]]; then
    passed=$((passed + BASH_REMATCH[1]))
    failed=$((failed + BASH_REMATCH[2]))
  else
    failed=$((failed + 1))
  fi
}

# The web build and the native runner it is compared with, both brought up to date first.
run_tests() {
  build
  if [ ! -f build/default/build.ninja ]; then
    bash scripts/deps.sh
    cmake --preset default >/dev/null
  fi
  cmake --build --preset default -j "$jobs" --target skylance
  run_suite node tests/web/node_hashes.mjs
  # The page in headless Chromium at a phone's viewport (tests/web/browser_test.mjs); the script
  # installs the tests' npm packages from their lock file when they are missing.
  run_suite bash tests/web/browser_tests.sh
  echo "$passed passed, $failed failed"
  [ "$failed" -eq 0 ]
}

serve() {
  local port=${PORT:-8080}
  if [ ! -f build/web/site/index.html ]; then
    echo "scripts/web.sh: build/web/site/index.html is missing: the build did not make the page" >&2
    exit 1
  fi
  echo "Skylance is served on port $port. Open one of these in a browser (a phone on the same"
  echo "network can use the second kind):"
  echo "  http://localhost:$port/"
  for address in $(hostname -I 2>/dev/null); do
    [[ $address == *:* ]] || echo "  http://$address:$port/"
  done
  echo "Stop with Ctrl+C."
  exec python3 -m http.server "$port" --bind 0.0.0.0 --directory build/web/site
}

case "${1:-}" in
  "")
    build
    serve
    ;;
  build) build ;;
  run)
    shift
    run_node "$@"
    ;;
  test) run_tests ;;
  *)
    echo "scripts/web.sh: unknown command '$1' (commands: build, run ARGS…, test; none: build and serve)" >&2
    exit 2
    ;;
esac
