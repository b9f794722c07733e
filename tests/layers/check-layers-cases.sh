#!/usr/bin/env bash
# The layer check on small trees of its own: downward includes and a view holding the
# asynchronous-lifetime kit pass; an upward one, a view reaching Services or the rest of Net,
# a file outside a declared feature folder, an include of a later
# folder of the same layer, a view touching settings and a view naming the client or a service
# type fail, with the file and line named.
set -euo pipefail
script="$(cd "$(dirname "$0")/../.." && pwd)/scripts/check-layers"
failures=0

# The folders the small trees declare, lowest first.
folders='Net: Http Stream
Models: Text Chat
Services: Chat
ViewModels: Chat
Views: Widgets Chat
App: Shell
'

# check <name> <expected exit: 0 pass, 1 fail> <expected text or ""> <file>=<content>...
check() {
    local name=$1 want=$2 text=$3
    shift 3
    local tree
    tree=$(mktemp -d)
    mkdir -p "$tree/scripts"
    cp "$script" "$tree/scripts/check-layers"
    printf '%s' "$folders" >"$tree/scripts/layer-folders"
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
    'src/Models/Chat/A.h=#include "Net/Http/B.h"\n#include "Models/Text/C.h"\n' \
    'src/Views/Chat/V.cpp=#include "ViewModels/Chat/M.h"\n#include "Models/Chat/A.h"\n#include "Views/Widgets/W.h"\n' \
    'src/App/Shell/W.cpp=#include "Services/Chat/S.h"\n#include "Views/Chat/V.h"\n' \
    'src/Net/Http/A.cpp=#include <QString>\n'
check "upward include" 1 'src/Net/Http/B.h:3: Net must not include Models' \
    'src/Net/Http/B.h=#pragma once\n\n#include "Models/Chat/A.h"\n'
check "indented and spaced include" 1 'src/Services/Chat/S.cpp:1: Services must not include ViewModels' \
    'src/Services/Chat/S.cpp=  #  include "ViewModels/Chat/M.h"\n'
check "view reaching Services" 1 'src/Views/Chat/V.cpp:2: a view must not include Services' \
    'src/Views/Chat/V.cpp=#include "Views/Widgets/W.h"\n#include "Services/Chat/S.h"\n'
check "view reaching Net" 1 'src/Views/Chat/V.h:1: a view must not include Net' \
    'src/Views/Chat/V.h=#include "Net/Http/Config.h"\n'
check "a view holding the lifetime kit" 0 "" \
    'src/Views/Chat/V.h=#include "Net/Http/Lifetime.h"\n#include "Net/Http/LatestWins.h"\n#include "Net/Http/Outcome.h"\n'
check "a view reaching the kit's neighbour" 1 'src/Views/Chat/V.h:2: a view must not include Net' \
    'src/Views/Chat/V.h=#include "Net/Http/Lifetime.h"\n#include "Net/Http/Cancellation.h"\n'
check "a view reaching App" 1 'src/Views/Chat/V.cpp:1: Views must not include App' \
    'src/Views/Chat/V.cpp=#include "App/Shell/A.h"\n'
check "a file directly in a layer" 1 'src/Models/Loose.h: sits directly in src/Models' \
    'src/Models/Loose.h=#pragma once\n'
check "a folder nobody declared" 1 'src/Views/Extra/V.h: folder Views/Extra is not declared' \
    'src/Views/Extra/V.h=#pragma once\n'
check "an earlier folder including a later one" 1 \
    'src/Models/Text/T.cpp:2: Models/Text must not include the later folder Models/Chat' \
    'src/Models/Text/T.cpp=#include "Models/Text/T.h"\n#include "Models/Chat/A.h"\n'
check "an include naming no folder" 1 'src/Models/Chat/A.cpp:1: the include names no feature folder' \
    'src/Models/Chat/A.cpp=#include "Models/A.h"\n'
check "a view touching settings" 1 'src/Views/Chat/V.cpp:2: a view must not touch QSettings' \
    'src/Views/Chat/V.cpp=#include <QString>\n#include <QSettings>\n'
check "a view naming the client" 1 'src/Views/Chat/V.h:2: a view must not name APIClient' \
    'src/Views/Chat/V.h=#pragma once\nclass APIClient;\n'
check "a view naming a service type" 1 'src/Views/Chat/V.cpp:3: a view must not name ChatService' \
    'src/Views/Chat/V.cpp=#include "Views/Chat/V.h"\n\n    ChatService service;\n'
check "a view naming services in words, or a class whose name only holds the word" 0 "" \
    'src/Views/Chat/V.cpp=// What the service answered.\nQDesktopServices::openUrl(url);\nServiceNotice notice;\n'
check "the wiring in App naming both" 0 "" \
    'src/App/Shell/W.cpp=#include "Services/Chat/S.h"\nAPIClient& api = session.api();\nChatService chats(api);\n'
check "no declared folders" 1 'folder Models/Chat is not declared' \
    'scripts/layer-folders=' 'src/Models/Chat/A.h=#pragma once\n'

exit $((failures > 0))
