#!/usr/bin/env bash
# The layer check on small trees of its own: downward includes pass; an upward one, and a
# view reaching Services or Net, fail with the file and line named.
set -euo pipefail
script="$(cd "$(dirname "$0")/../.." && pwd)/scripts/check-layers"
failures=0

# check <name> <expected exit: 0 pass, 1 fail> <expected text or ""> <file>=<content>...
check() {
    local name=$1 want=$2 text=$3
    shift 3
    local tree
    tree=$(mktemp -d)
    mkdir -p "$tree/scripts"
    cp "$script" "$tree/scripts/check-layers"
    local entry
    for entry in "$@"; do
        mkdir -p "$tree/$(dirname "${entry%%=*}")"
        printf '%b' "${entry#*=}" >"$tree/${entry%%=*}"
    done
    local out rc=0
    out=$(bash "$tree/scripts/check-layers" 2>&1) || rc=$?
    rm -rf "$tree"
    if [[ $rc -ne $want || ( -n $text && $out != *"$text"* ) ]]; then
        echo "FAIL $name: exit $rc, output: $out"
        failures=$((failures + 1))
    fi
}

check "downward includes" 0 "" \
    'src/Models/A.h=#include "Net/B.h"\n#include "Models/C.h"\n' \
    'src/Views/V.cpp=#include "ViewModels/M.h"\n#include "Models/A.h"\n' \
    'src/App/W.cpp=#include "Services/S.h"\n#include "Views/V.h"\n'
check "no layer includes at all" 0 "" \
    'src/Net/A.cpp=#include <QString>\n'
check "upward include" 1 'src/Net/B.h:3: Net must not include Models' \
    'src/Net/B.h=#pragma once\n\n#include "Models/A.h"\n'
check "indented and spaced include" 1 'src/Services/S.cpp:1: Services must not include ViewModels' \
    'src/Services/S.cpp=  #  include "ViewModels/M.h"\n'
check "view reaching Services" 1 'src/Views/V.cpp:2: a view must not include Services' \
    'src/Views/V.cpp=#include "Views/W.h"\n#include "Services/S.h"\n'
check "view reaching Net" 1 'src/Views/V.h:1: a view must not include Net' \
    'src/Views/V.h=#include "Net/Config.h"\n'
check "a view reaching App" 1 'src/Views/V.cpp:1: Views must not include App' \
    'src/Views/V.cpp=#include "App/A.h"\n'

exit $((failures > 0))
