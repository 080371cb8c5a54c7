#!/usr/bin/env bash
# Runs the browser tests (tests/web/browser_test.mjs) against build/web/site and the native
# build/default/skylance, installing their npm packages from the lock file first when they are
# missing (puppeteer-core downloads no browser: Debian's chromium is used). Arguments name the
# tests to run (all without). Ends with the tests' "N passed, N failed" line.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
if [ ! -d "$here/node_modules/puppeteer-core" ] || [ ! -d "$here/node_modules/pngjs" ]; then
  (cd "$here" && npm ci --no-audit --no-fund --loglevel=error)
fi
exec node "$here/browser_test.mjs" "$@"
