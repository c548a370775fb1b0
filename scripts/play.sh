#!/usr/bin/env bash
# Starts the stand-in servers on loopback where the game connects by default (game and web on 127.0.0.3,
# resource on 127.0.0.4), then the game from the given build folder; extra arguments go to the game.
# The server keeps its store in $BINGO_SERVER_DATA (default: server-data in the build folder) and is
# stopped when the game ends.
set -euo pipefail
build_dir=${1:-build}
shift || true
server_data=${BINGO_SERVER_DATA:-$build_dir/server-data}

"$build_dir/server/bingo-server" --data "$server_data" --address 127.0.0.3 --res-address 127.0.0.4 &
server_pid=$!
trap 'kill "$server_pid" 2>/dev/null; wait "$server_pid" 2>/dev/null || true' EXIT

"$build_dir/app/bingo" "$@"
