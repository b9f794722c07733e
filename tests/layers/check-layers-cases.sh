#!/usr/bin/env bash
# The layer check on small trees of its own: downward includes, a view standing on the
# floor (src/Core) and includes a feature's list allows (directly or through the
# features it names) pass; an upward one, a view reaching Services or the rest of Net, a file
# outside a declared feature folder, an include between features that the list does not allow
# (in any layer and across the layers, a flip of a declared dependency above all), a kit
# reaching a later kit or a feature (in its own layer and in another), a fault in the list
# itself (a leftover `across:` line too), a view touching settings, a view naming the client
# or a service type, and a view model naming the client (in a constructor, a Services struct,
# a declaration), declaring a client accessor or calling the shared client (unless a
# pending-client line names its file) fail, with the file and line named.
set -euo pipefail
script="$(cd "$(dirname "$0")/../.." && pwd)/scripts/check-layers"
failures=0

# The features the small trees declare, lowest first: Goals builds on nothing, Projects on
# Goals, and Shell on Chat and Projects (so on Goals through it); Chat stands apart below Shell.
features='kits: Foundation Http Stream Text Widgets
Goals:
Projects: Goals
Chat:
Shell: Chat Projects
'

# check <name> <expected exit: 0 pass, 1 fail> <expected text or ""> <file>=<content>...
check() {
    local name=$1 want=$2 text=$3
    shift 3
    local tree
    tree=$(mktemp -d)
    mkdir -p "$tree/scripts"
    cp "$script" "$tree/scripts/check-layers"
    printf '%s' "$features" >"$tree/scripts/features"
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
check "a view standing on the floor" 0 "" \
    'src/Views/Chat/V.h=#include "Core/Foundation/Lifetime.h"\n#include "Core/Foundation/LatestWins.h"\n#include "Core/Foundation/Outcome.h"\n'
check "a view reaching the network beside the floor" 1 'src/Views/Chat/V.h:2: a view must not include Net' \
    'src/Views/Chat/V.h=#include "Core/Foundation/Lifetime.h"\n#include "Net/Http/LatestWins.h"\n'
check "the floor reaching up" 1 'src/Core/Foundation/F.h:1: Core must not include Net (upward)' \
    'src/Core/Foundation/F.h=#include "Net/Http/A.h"\n'
check "a view reaching App" 1 'src/Views/Chat/V.cpp:1: Views must not include App' \
    'src/Views/Chat/V.cpp=#include "App/Shell/A.h"\n'
check "a file directly in a layer" 1 'src/Models/Loose.h: sits directly in src/Models' \
    'src/Models/Loose.h=#pragma once\n'
check "a folder nobody declared" 1 'src/Views/Extra/V.h: folder Extra is not declared in scripts/features' \
    'src/Views/Extra/V.h=#pragma once\n'
check "declared dependencies, directly and through a named feature, in every layer" 0 "" \
    'src/Models/Projects/P.h=#include "Models/Goals/G.h"\n#include "Models/Text/T.h"\n' \
    'src/ViewModels/Shell/S.cpp=#include "ViewModels/Projects/P.h"\n#include "ViewModels/Goals/G.h"\n' \
    'src/Views/Shell/S.cpp=#include "Views/Goals/G.h"\n#include "Views/Widgets/W.h"\n'
check "a flip of a declared dependency" 1 \
    'src/Services/Goals/G.cpp:2: Services/Goals must not include Services/Projects (Projects may include Goals, so Goals may not include Projects)' \
    'src/Models/Projects/P.h=#include "Models/Goals/G.h"\n' \
    'src/Services/Goals/G.cpp=#include "Services/Goals/G.h"\n#include "Services/Projects/P.h"\n'
check "a dependency no list names" 1 \
    'src/Views/Chat/V.cpp:1: Views/Chat must not include Views/Goals (Chat does not name Goals in scripts/features)' \
    'src/Views/Chat/V.cpp=#include "Views/Goals/G.h"\n'
check "a kit including a later kit" 1 \
    'src/Net/Http/A.cpp:1: Net/Http must not include Net/Stream (a kit includes only the kits before it)' \
    'src/Net/Http/A.cpp=#include "Net/Stream/S.h"\n'
check "a kit including a feature" 1 \
    'src/Views/Widgets/W.cpp:1: Views/Widgets must not include Views/Chat (a kit includes no feature)' \
    'src/Views/Widgets/W.cpp=#include "Views/Chat/V.h"\n'
check "a pending include against the list" 0 "" \
    'scripts/features=kits: Widgets\nGoals:\nProjects: Goals\npending: src/Views/Goals/G.cpp Views/Projects/P.h\n' \
    'src/Views/Goals/G.cpp=#include "Views/Projects/P.h"\n'
check "a pending line the code no longer holds" 1 \
    'scripts/features:4: src/Views/Goals/G.cpp no longer needs Views/Projects/P.h against the list; drop the line' \
    'scripts/features=kits: Widgets\nGoals:\nProjects: Goals\npending: src/Views/Goals/G.cpp Views/Projects/P.h\n' \
    'src/Views/Goals/G.cpp=#include "Views/Widgets/W.h"\n'
check "a pending line covers only its own file" 1 'src/Views/Goals/H.cpp:1: Views/Goals must not include Views/Projects' \
    'scripts/features=kits: Widgets\nGoals:\nProjects: Goals\npending: src/Views/Goals/G.cpp Views/Projects/P.h\n' \
    'src/Views/Goals/G.cpp=#include "Views/Projects/P.h"\n' 'src/Views/Goals/H.cpp=#include "Views/Projects/P.h"\n'
check "a feature naming one declared below it" 1 'scripts/features:2: Goals names Projects, which no line above declares' \
    'scripts/features=kits: Widgets\nGoals: Projects\nProjects: Goals\n' 'src/Views/Goals/G.h=#pragma once\n'
check "a feature declared twice" 1 'scripts/features:4: Goals is declared twice' \
    'scripts/features=kits: Widgets\nGoals:\nProjects: Goals\nGoals: Projects\n' 'src/Views/Goals/G.h=#pragma once\n'
check "an include naming no folder" 1 'src/Models/Chat/A.cpp:1: the include names no feature folder' \
    'src/Models/Chat/A.cpp=#include "Models/A.h"\n'
check "a view touching settings" 1 'src/Views/Chat/V.cpp:2: a view must not touch QSettings' \
    'src/Views/Chat/V.cpp=#include <QString>\n#include <QSettings>\n'
check "a view naming the client" 1 'src/Views/Chat/V.h:2: a view must not name APIClient' \
    'src/Views/Chat/V.h=#pragma once\nclass APIClient;\n'
check "a view reaching the session's client" 1 'src/Views/Chat/V.cpp:2: a view must not name auth().api()' \
    'src/Views/Chat/V.cpp=#include "Views/Chat/V.h"\nChatModel model(session.auth().api());\n'
check "a view naming a service type" 1 'src/Views/Chat/V.cpp:3: a view must not name ChatService' \
    'src/Views/Chat/V.cpp=#include "Views/Chat/V.h"\n\n    ChatService service;\n'
check "a view naming services in words, or a class whose name only holds the word" 0 "" \
    'src/Views/Chat/V.cpp=// What the service answered.\nQDesktopServices::openUrl(url);\nServiceNotice notice;\n'
check "the wiring in App naming both" 0 "" \
    'src/App/Shell/W.cpp=#include "Services/Chat/S.h"\nAPIClient& api = session.api();\nChatService chats(api);\n'
check "a view model declaring a client accessor" 1 \
    'src/ViewModels/Chat/M.h:3: a view model must not reach the client (APIClient& api(' \
    'src/ViewModels/Chat/M.h=class M {\npublic:\n    APIClient& api() const { return *m_api; }\n};\n'
check "a view model defining one out of line, or returning a pointer" 1 \
    'src/ViewModels/Chat/M.cpp:2: a view model must not reach the client (APIClient* M::api(' \
    'src/ViewModels/Chat/M.cpp=#include "ViewModels/Chat/M.h"\nAPIClient* M::api() const\n'
check "a view model on the shared client" 1 \
    'src/ViewModels/Goals/G.cpp:2: a view model must not reach the client (APIClient::shared())' \
    'src/ViewModels/Goals/G.cpp=#include "ViewModels/Goals/G.h"\n    : G(GoalService(APIClient::shared()), parent)\n'
check "a view model constructor taking the client" 1 \
    'src/ViewModels/Chat/M.h:3: a view model must not name the client (APIClient)' \
    'src/ViewModels/Chat/M.h=class M : public QObject {\npublic:\n    M(QString id, APIClient& client, QObject* parent = nullptr);\n};\n'
check "a Services struct holding the client beside its services" 1 \
    'src/ViewModels/Goals/G.h:4: a view model must not name the client (APIClient)' \
    'src/ViewModels/Goals/G.h=struct Services {\n    GoalService goals;\n    NotificationHub* hub = nullptr;\n    APIClient* client = nullptr;\n};\n'
check "a view model declaring the client to take it later" 1 'src/ViewModels/Chat/M.h:2: a view model must not name the client' \
    'src/ViewModels/Chat/M.h=#pragma once\nclass APIClient;\n'
check "services keeping their accessor, App on the shared client, a view model on its services" 0 "" \
    'src/Services/Chat/S.h=class S {\npublic:\n    APIClient& api() const { return *m_api; }\n};\n' \
    'src/App/Shell/W.cpp=ChatWiring wiring(APIClient::shared());\n' \
    'src/ViewModels/Chat/M.cpp=M::M(Services services) : m_chat(std::move(services.chat)) {}\nQUrl base = services.address;\n'
check "a pending-client line holding a file until its wiring moves" 0 "" \
    'scripts/features=kits: Widgets\nGoals:\npending-client: src/ViewModels/Goals/G.cpp\n' \
    'src/ViewModels/Goals/G.cpp=#include "ViewModels/Goals/G.h"\n    : G(GoalService(APIClient::shared()), parent)\n'
check "a pending-client line covers only its own file" 1 'src/ViewModels/Goals/H.cpp:1: a view model must not reach the client' \
    'scripts/features=kits: Widgets\nGoals:\npending-client: src/ViewModels/Goals/G.cpp\n' \
    'src/ViewModels/Goals/G.cpp=APIClient& G::api() const\n' 'src/ViewModels/Goals/H.cpp=APIClient& H::api() const\n'
check "a pending-client line the code no longer needs" 1 \
    'scripts/features:3: src/ViewModels/Goals/G.cpp no longer reaches the client; drop the line' \
    'scripts/features=kits: Widgets\nGoals:\npending-client: src/ViewModels/Goals/G.cpp\n' \
    'src/ViewModels/Goals/G.cpp=#include "ViewModels/Goals/G.h"\n'
check "a pending-client line naming two files" 1 'scripts/features:3: a pending-client line names one file' \
    'scripts/features=kits: Widgets\nGoals:\npending-client: src/ViewModels/Goals/G.cpp src/ViewModels/Goals/H.cpp\n' \
    'src/ViewModels/Goals/G.h=#pragma once\n'
# Every feature's line holds across the layers: its files reach another layer only through it.
across='kits: Foundation Widgets\nGoals:\nProjects: Goals\nChat:\nShell: Projects\n'
check "across the layers, a feature's own folder, a kit and its line below it, directly and through a feature it names" 0 "" \
    "scripts/features=${across}" \
    'src/ViewModels/Goals/G.cpp=#include "Models/Goals/G.h"\n#include "Services/Foundation/F.h"\n' \
    'src/Views/Projects/P.cpp=#include "ViewModels/Goals/G.h"\n#include "Models/Projects/P.h"\n' \
    'src/App/Shell/W.cpp=#include "Views/Projects/P.h"\n#include "Services/Goals/G.h"\n'
check "across the layers, a feature reaching one that builds on it" 1 \
    'src/Views/Projects/P.cpp:2: Views/Projects must not include ViewModels/Shell (Shell may include Projects, so Projects may not include Shell in any layer)' \
    "scripts/features=${across}" \
    'src/Views/Projects/P.cpp=#include "ViewModels/Goals/G.h"\n#include "ViewModels/Shell/S.h"\n'
check "across the layers, a feature reaching one its line does not name" 1 \
    'src/App/Shell/W.cpp:1: App/Shell must not include Views/Chat (Shell does not name Chat in scripts/features, which holds across the layers)' \
    "scripts/features=${across}" 'src/App/Shell/W.cpp=#include "Views/Chat/V.h"\n'
check "a feature reaching one that builds on it, in another layer" 1 \
    'src/ViewModels/Goals/G.cpp:2: ViewModels/Goals must not include Models/Projects (Projects may include Goals, so Goals may not include Projects in any layer)' \
    "scripts/features=${across}" \
    'src/ViewModels/Goals/G.cpp=#include "Models/Goals/G.h"\n#include "Models/Projects/P.h"\n'
check "a feature reaching one its line does not name, in another layer" 1 \
    'src/Views/Goals/G.cpp:1: Views/Goals must not include ViewModels/Chat (Goals does not name Chat in scripts/features' \
    "scripts/features=${across}" 'src/Views/Goals/G.cpp=#include "ViewModels/Chat/C.h"\n'
check "a pending include across the layers" 0 "" \
    "scripts/features=${across}pending: src/ViewModels/Goals/G.cpp Models/Projects/P.h\n" \
    'src/ViewModels/Goals/G.cpp=#include "Models/Projects/P.h"\n'
# Kits hold their order across the layers as well: a kit's files reach of another layer only
# the same kit, the kits before it, and the floor under every folder.
check "across the layers, a kit on itself, the kits before it and the floor" 0 "" \
    'scripts/features=kits: Http Foundation Text Widgets\nGoals:\n' \
    'src/Views/Widgets/W.cpp=#include "ViewModels/Widgets/M.h"\n#include "Models/Text/T.h"\n#include "Models/Foundation/F.h"\n' \
    'src/Net/Http/A.cpp=#include "Core/Foundation/Config.h"\n'
check "across the layers, a kit reaching a feature" 1 \
    'src/Views/Widgets/W.cpp:2: Views/Widgets must not include Models/Goals (a kit includes no feature of any layer)' \
    "scripts/features=${across}" 'src/Views/Widgets/W.cpp=#include "Models/Widgets/W.h"\n#include "Models/Goals/G.h"\n'
check "across the layers, a kit reaching a feature's view model" 1 \
    'src/Views/Widgets/W.h:1: Views/Widgets must not include ViewModels/Shell (a kit includes no feature of any layer)' \
    "scripts/features=${across}" 'src/Views/Widgets/W.h=#include "ViewModels/Shell/S.h"\n'
check "across the layers, a kit reaching a later kit" 1 \
    'src/Views/Http/H.cpp:1: Views/Http must not include Models/Stream (a kit includes only the kits before it, in any layer)' \
    'src/Views/Http/H.cpp=#include "Models/Stream/S.h"\n'
check "a pending kit include across the layers" 0 "" \
    "scripts/features=${across}pending: src/Views/Widgets/W.cpp Models/Goals/G.h\n" \
    'src/Views/Widgets/W.cpp=#include "Models/Goals/G.h"\n'
check "an across line left in the list" 1 'scripts/features:5: every feature holds its line across the layers; drop the across line' \
    'scripts/features=kits: Widgets\nGoals:\nProjects: Goals\nShell: Projects\nacross: Goals\n' \
    'src/Views/Goals/G.h=#pragma once\n'
check "no declared folders" 1 'folder Chat is not declared' \
    'scripts/features=' 'src/Models/Chat/A.h=#pragma once\n'

# The repository's own list: the project screen stands on the directory and the navigation,
# the navigation on the directory and the employee creation, and none of them on the sidebar.
declared=$(grep -vE '^pending(-client)?:' "$(dirname "$script")/features")
check "the project screen on the directory and the navigation" 0 "" \
    "scripts/features=$declared" \
    'src/ViewModels/Projects/P.cpp=#include "ViewModels/Agents/AgentDirectory.h"\n#include "ViewModels/Navigation/DirectoryNavigation.h"\n' \
    'src/ViewModels/Navigation/N.cpp=#include "ViewModels/Agents/AgentDirectory.h"\n#include "ViewModels/Creation/C.h"\n' \
    'src/ViewModels/Agents/A.cpp=#include "ViewModels/Teams/T.h"\n' \
    'src/ViewModels/Sidebar/S.cpp=#include "ViewModels/Navigation/DirectoryNavigation.h"\n#include "ViewModels/Projects/P.h"\n'
check "the project screen reaching the sidebar" 1 \
    'src/ViewModels/Projects/P.cpp:1: ViewModels/Projects must not include ViewModels/Sidebar (Sidebar may include Projects, so Projects may not include Sidebar)' \
    "scripts/features=$declared" 'src/ViewModels/Projects/P.cpp=#include "ViewModels/Sidebar/AgentListViewModel.h"\n'
check "the directory reaching the navigation" 1 \
    'src/ViewModels/Agents/A.cpp:1: ViewModels/Agents must not include ViewModels/Navigation (Navigation may include Agents, so Agents may not include Navigation)' \
    "scripts/features=$declared" 'src/ViewModels/Agents/A.cpp=#include "ViewModels/Navigation/DirectoryNavigation.h"\n'
check "the directory reaching the project screen" 1 \
    'src/ViewModels/Agents/A.cpp:1: ViewModels/Agents must not include ViewModels/Projects (Projects may include Agents, so Agents may not include Projects)' \
    "scripts/features=$declared" 'src/ViewModels/Agents/A.cpp=#include "ViewModels/Projects/FleetActivityModel.h"\n'

exit $((failures > 0))
