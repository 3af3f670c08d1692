#!/usr/bin/env bash
# Sets up, builds and starts Kuriando.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
exec ./build/app/kuriando "$@"
