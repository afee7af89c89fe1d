#!/usr/bin/env bash
# Installs what is missing, builds the game into build/ and starts it. Arguments go to the game.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh game
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build --target missiondrive
exec build/missiondrive "$@"
