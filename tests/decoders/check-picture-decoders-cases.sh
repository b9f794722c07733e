#!/usr/bin/env bash
# The picture decoder check on small trees of its own: decoders in the one allowed file,
# mentions in comments and encoders pass; a decoder anywhere else fails with its file and line.
set -euo pipefail
script="$(cd "$(dirname "$0")/../.." && pwd)/scripts/check-picture-decoders"
failures=0

# check <name> <expected exit: 0 pass, 1 fail> <expected text or ""> <file>=<content>...
check() {
    local name=$1 want=$2 text=$3
    shift 3
    local tree
    tree=$(mktemp -d)
    mkdir -p "$tree/scripts" "$tree/src"
    cp "$script" "$tree/scripts/check-picture-decoders"
    local entry
    for entry in "$@"; do
        mkdir -p "$tree/$(dirname "${entry%%=*}")"
        printf '%b' "${entry#*=}" >"$tree/${entry%%=*}"
    done
    local out rc=0
    out=$(bash "$tree/scripts/check-picture-decoders" 2>&1) || rc=$?
    rm -rf "$tree"
    if [[ $rc -ne $want || ( -n $text && $out != *"$text"* ) ]]; then
        echo "FAIL $name: exit $rc, output: $out"
        failures=$((failures + 1))
    fi
}

check "the one allowed place" 0 "" \
    'src/Models/Media/RemoteImageProcessor.cpp=#include <QImageReader>\n#include <QSvgRenderer>\nQSvgRenderer renderer(bytes);\nQImageReader reader(&buffer, format);\n'
check "comments, encoders and blank images" 0 "" \
    'src/Views/A.cpp=// a QSvgRenderer would read files\n/* QImageReader */ QImage canvas(size, QImage::Format_ARGB32);\nimage.save(&buffer, "PNG");\nQPixmap drawn(int(pixels), int(pixels));\nQIcon icon(QStringView name, const QColor& color);\n'
check "image reader elsewhere" 1 'src/Views/A.cpp:2: a picture decoder outside' \
    'src/Views/A.cpp=#include <QImage>\nQImageReader reader(&buffer);\n'
check "SVG renderer elsewhere" 1 'src/ViewModels/B.cpp:1:' \
    'src/ViewModels/B.cpp=QSvgRenderer renderer(bytes);\n'
check "SVG module include" 1 'src/Views/C.h:1:' \
    'src/Views/C.h=#include <QtSvgWidgets/QSvgWidget>\n'
check "loadFromData" 1 'src/Views/D.cpp:1:' \
    'src/Views/D.cpp=pixmap.loadFromData(bytes);\n'
check "fromData" 1 'src/Services/E.cpp:1:' \
    'src/Services/E.cpp=const QImage image = QImage::fromData(bytes);\n'
check "image from a file name" 1 'src/Views/F.cpp:1:' \
    'src/Views/F.cpp=const QPixmap picture(QString::fromUtf8(path));\n'
check "icon from a file name" 1 'src/Views/G.cpp:1:' \
    'src/Views/G.cpp=QIcon icon{QStringLiteral("/tmp/x.svg")};\n'
check "the allowed name in another folder" 1 'src/Views/RemoteImageProcessor.cpp:1:' \
    'src/Views/RemoteImageProcessor.cpp=QSvgRenderer renderer(bytes);\n'

exit $((failures > 0))
