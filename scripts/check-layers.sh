#!/usr/bin/env bash
# Fails when an include line goes against the layer order of docs/architecture.md ("Layers"): a folder
# includes only itself and folders below it. Folders of one rank (siblings) do not include each other,
# except the pairs named below, which the map names too. server/ and tools/ sit outside the game's order
# and may use what lies below the round. A test, benchmark or fuzz folder includes the code under test, its
# own folder and tests/support (shared fixtures), never another test folder.
set -euo pipefail
cd "$(dirname "$0")/.."

# Folder and rank, lowest first; a folder's subfolders share its rank unless listed themselves.
ranks='
platform/core 10
platform/device 11
platform/io 12
platform/net 13
platform/audio 14
platform/ui 15
platform/anim 16
platform/render 17
platform/shell 18
platform/testing 19
toolkit/base 20
framework/bindings 20
framework 21
toolkit 21
data/common 30
data/config 31
data/storage 31
data/net 31
data/player 32
round 40
services 41
session 42
progress 43
social 44
features 45
app 46
'

# Includes allowed against the order, as "from to": the game's base layer, whose two libraries link each
# other, the card generator, which runs the round's card generation (no screen of it), and the round player,
# which plays the round and its post-round chain through their screens.
exceptions='
framework toolkit
toolkit framework
tools/cardgen round
tools/roundsim round
tools/roundsim session
tools/roundsim progress
'

# Outside the order: they may include folders ranked below this.
outside_folders='server tools'
outside_limit=40

# Test folders: they may include any ranked folder, their own folder and these.
test_folders='tests bench fuzz'
test_shared='tests/support bench/support'

mapfile -t files < <(git ls-files --cached --others --exclude-standard '*.h' '*.cpp')
existing=()
for file in "${files[@]}"; do
  [[ -f "$file" ]] && existing+=("$file")
done

folders=$(printf '%s\n' "${existing[@]}" | sed -E 's#/[^/]*$##' | sort -u)

grep -H -E '^#include "[^"]+"' "${existing[@]}" |
  sed -E 's/^([^:]+):#include "([^"]+)".*/\1 \2/' |
  awk -v ranks="$ranks" -v exceptions="$exceptions" -v outside="$outside_folders" -v limit="$outside_limit" \
      -v tests="$test_folders" -v shared="$test_shared" -v folders="$folders" '
    function dir(path) { return sub(/\/[^\/]*$/, "", path) ? path : "." }
    function top(path) { sub(/\/.*/, "", path); return path }
    # The ranked folder a folder belongs to: itself or its nearest listed parent; "" when none.
    function unit(folder) {
      while (!(folder in rank)) {
        if (folder !~ /\//) return ""
        folder = dir(folder)
      }
      return folder
    }
    # server/ is one program; each folder of tools/ is one.
    function program(folder) { return folder ~ /^tools\// ? top(substr(folder, 7)) : top(folder) }
    function fail(message) { print message > "/dev/stderr"; failures++ }
    BEGIN {
      n = split(ranks, lines, "\n")
      for (i = 1; i <= n; i++) if (split(lines[i], f, " ") == 2) rank[f[1]] = f[2] + 0
      n = split(exceptions, lines, "\n")
      for (i = 1; i <= n; i++) if (split(lines[i], f, " ") == 2) allowed[f[1] " " f[2]] = 1
      n = split(outside, f, " "); for (i = 1; i <= n; i++) isOutside[f[i]] = 1
      n = split(tests, f, " "); for (i = 1; i <= n; i++) isTest[f[i]] = 1
      n = split(shared, f, " "); for (i = 1; i <= n; i++) isShared[f[i]] = 1
      n = split(folders, f, "\n"); for (i = 1; i <= n; i++) isFolder[f[i]] = 1
    }
    {
      file = $1; included = $2
      from = dir(file)
      to = (included ~ /\//) ? dir(included) : from
      # The generated binding bases are built by framework/bindings.
      if (to ~ /^generated\/bindings/) to = "framework/bindings"
      # Only folders of the tree count (what a test build generates for itself does not).
      if (to == from || !(to in isFolder)) next
      where = file ": includes \"" included "\""
      if (top(from) in isTest) {
        if ((top(to) in isTest) && !(to in isShared))
          fail(where ": a test folder includes only its own helpers and the shared ones")
        next
      }
      toUnit = unit(to)
      if (top(from) in isOutside) {
        if (top(to) in isOutside) {
          if (top(from) != top(to) || program(from) != program(to)) fail(where ": one program includes no other")
        } else if (toUnit == "") {
          fail(where ": \"" to "\" has no place in the layer order")
        } else if (rank[toUnit] >= limit && !((from " " toUnit) in allowed)) {
          fail(where ": server/ and tools/ use only what lies below the round")
        }
        next
      }
      fromUnit = unit(from)
      if (fromUnit == "" || toUnit == "") {
        fail(where ": \"" (fromUnit == "" ? from : to) "\" has no place in the layer order")
        next
      }
      if (fromUnit == toUnit || ((fromUnit " " toUnit) in allowed)) next
      if (rank[toUnit] >= rank[fromUnit]) fail(where ": \"" toUnit "\" is not below \"" fromUnit "\"")
    }
    END {
      if (failures > 0) {
        printf "%d include line(s) against the layer order (docs/architecture.md, \"Layers\").\n", failures > "/dev/stderr"
        exit 1
      }
      print "Every include follows the layer order."
    }'
