#!/usr/bin/env bash
# The coroutine check on small trees of its own: a conditional in the expression of a
# co_await fails with the file and line named, across lines too; a conditional in a
# statement of its own, in a comment or in a text passes.
set -euo pipefail
script="$(cd "$(dirname "$0")/../.." && pwd)/scripts/check-coroutines"
failures=0

# check <name> <expected exit: 0 pass, 1 fail> <expected text or ""> <content of src/A.cpp>
check() {
    local name=$1 want=$2 text=$3 content=$4
    local tree
    tree=$(mktemp -d)
    mkdir -p "$tree/scripts" "$tree/src"
    cp "$script" "$tree/scripts/check-coroutines"
    printf '%b' "$content" >"$tree/src/A.cpp"
    local out rc=0
    out=$(python3 "$tree/scripts/check-coroutines" 2>&1) || rc=$?
    rm -rf "$tree"
    if [[ $rc -ne $want || ( -n $text && $out != *"$text"* ) ]]; then
        echo "FAIL $name: exit $rc, output: $out"
        failures=$((failures + 1))
    fi
}

check "a conditional's temporary in the awaited call" 1 "src/A.cpp:2" \
    'Task<void> f(bool b) {\n    co_await g(b ? QString() : name);\n}\n'
check "across lines" 1 "src/A.cpp:2" \
    'Task<void> f(bool b) {\n    co_await changeChannels(action, provision(\n        id, b ? std::nullopt : std::optional<QString>(p)));\n}\n'
check "named in a statement of its own" 0 "" \
    'Task<void> f(bool b) {\n    const QString note = b ? QString() : name;\n    co_await g(note);\n}\n'
check "in a comment" 0 "" \
    'Task<void> f() {\n    co_await g(); // is it ready? yes\n}\n'
check "in a text" 0 "" \
    'Task<void> f() {\n    co_await g(QStringLiteral("why?"));\n}\n'
check "in an if before the awaiting body" 0 "" \
    'Task<void> f() {\n    if (a)\n        co_await g();\n    const int x = a ? 1 : 2;\n}\n'

if [[ $failures -gt 0 ]]; then
    exit 1
fi
echo "check-coroutines cases: all passed"
