#!/usr/bin/env bash
# The plain-text check on small trees of its own: labels, boxes and tool tips made through
# the plain helpers pass; a widget that reads markup, a format other than plain text, HTML
# set as such and a tool tip set directly fail with the file and line named, unless the
# line is opted out with a reason.
set -euo pipefail
script="$(cd "$(dirname "$0")/../.." && pwd)/scripts/check-plain-text"
failures=0

# check <name> <expected exit: 0 pass, 1 fail> <expected text or ""> <file>=<content>...
check() {
    local name=$1 want=$2 text=$3
    shift 3
    local tree
    tree=$(mktemp -d)
    mkdir -p "$tree/scripts"
    cp "$script" "$tree/scripts/check-plain-text"
    local entry
    for entry in "$@"; do
        mkdir -p "$tree/$(dirname "${entry%%=*}")"
        printf '%b' "${entry#*=}" >"$tree/${entry%%=*}"
    done
    local out rc=0
    out=$(bash "$tree/scripts/check-plain-text" 2>&1) || rc=$?
    rm -rf "$tree"
    if [[ $rc -ne $want || ( -n $text && $out != *"$text"* ) ]]; then
        echo "FAIL $name: exit $rc, output: $out"
        failures=$((failures + 1))
    fi
}

check "plain labels, boxes and tips" 0 "" \
    'src/Views/PlainLabel.h=#include <QLabel>\nclass PlainLabel : public QLabel {\n' \
    'src/Views/PlainLabel.cpp=PlainLabel::PlainLabel(QWidget* parent)\n    : QLabel(parent)\n' \
    'src/Views/AlertBox.cpp=AlertBox::AlertBox(QWidget* parent)\n    : QMessageBox(parent)\n' \
    'src/Views/PlainToolTip.cpp=    widget.setToolTip(of(text));\n    QToolTip::showText(at, of(text), over);\n' \
    'src/Views/V.h=class QLabel;\nclass V {\n    QLabel* m_name;\n    QPointer<QMessageBox> m_box;\n};\n' \
    'src/Views/V.cpp=#include <QLabel>\n#include <QTextEdit>\n    m_name = new PlainLabel(agent.name);\n    auto* l = qobject_cast<QLabel *>(w);\n    QLabel::changeEvent(event);\n    label.setTextFormat(Qt::PlainText);\n    PlainToolTip::set(*row, member.name);\n    box->addAction(text, QMessageBox::RejectRole);\n    QPlainTextEdit* edit = nullptr;\n    setStyleSheet(QStringLiteral("QLabel { color: red; }"));\n    // a QLabel left at its default format reads markup\n    QToolTip::hideText();\n'
check "no views at all" 0 "" \
    'src/Models/A.cpp=auto* l = new QLabel(name);\n'
check "opted out with a reason, on the line or the line above" 0 "" \
    'src/Views/V.cpp=    // markup-ok: the name goes in escaped.\n    m_title->setTextFormat(Qt::RichText);\n    doc.setHtml(x); // markup-ok: this view built it\n'
check "a label made directly" 1 'src/Views/V.cpp:2: QLabel reads its text as HTML when it looks like markup: use PlainLabel' \
    'src/Views/V.cpp=\n    m_name = new QLabel(agent.name, this);\n'
check "a label in a feature folder" 1 'src/Views/Chat/V.cpp:1: QLabel' \
    'src/Views/Chat/V.cpp=QLabel label(name);\n'
check "a label by value" 1 'src/Views/V.cpp:1: QLabel' \
    'src/Views/V.cpp=    QLabel title;\n'
check "a label derived from QLabel" 1 'src/Views/V.h:1: QLabel' \
    'src/Views/V.h=class V : public QLabel {\n'
check "a label made after a string on the line" 1 'src/Views/V.cpp:1: QLabel' \
    'src/Views/V.cpp=    const QString t = QStringLiteral("a // b"); auto* l = new QLabel(t);\n'
check "a message box outside AlertBox" 1 'src/Views/V.cpp:1: QMessageBox reads its text as HTML when it looks like markup: use AlertBox' \
    'src/Views/V.cpp=    auto* box = new QMessageBox(QMessageBox::Warning, title, error, QMessageBox::Ok, this);\n'
check "a static message box" 1 'src/Views/AlertBox.cpp:1: QMessageBox' \
    'src/Views/AlertBox.cpp=    QMessageBox::warning(this, title, error);\n'
check "a text browser" 1 'src/Views/V.cpp:1: QTextBrowser' \
    'src/Views/V.cpp=    auto* notes = new QTextBrowser(this);\n'
check "rich text" 1 'src/Views/V.cpp:1: a text read as markup' \
    'src/Views/V.cpp=    m_greeting->setTextFormat(Qt::RichText);\n'
check "automatic format" 1 'src/Views/V.cpp:1: a text read as markup' \
    'src/Views/V.cpp=    label->setTextFormat(Qt::AutoText);\n'
check "a format from a variable" 1 'src/Views/V.cpp:1: a text format other than Qt::PlainText' \
    'src/Views/V.cpp=    label->setTextFormat(format);\n'
check "HTML set on a document" 1 'src/Views/V.cpp:1: a text set as HTML or Markdown' \
    'src/Views/V.cpp=    document.setHtml(message.content);\n'
check "a tool tip set directly" 1 'src/Views/V.cpp:1: a tool tip not set through PlainToolTip' \
    'src/Views/V.cpp=    row->setToolTip(member.name);\n'
check "a tool tip of this widget" 1 'src/Views/V.cpp:1: a tool tip not set through PlainToolTip' \
    'src/Views/V.cpp=    setToolTip(title);\n'
check "a tool tip shown directly" 1 'src/Views/V.cpp:1: a tool tip not set through PlainToolTip' \
    'src/Views/V.cpp=    QToolTip::showText(help->globalPos(), anchor, this);\n'
check "a tool tip through a model role" 1 'src/Views/V.cpp:1: a tool tip not set through PlainToolTip' \
    'src/Views/V.cpp=    item->setData(name, Qt::ToolTipRole);\n'
check "an opt-out without a reason" 1 'src/Views/V.cpp:2: a text read as markup' \
    'src/Views/V.cpp=    // markup-ok:\n    label->setTextFormat(Qt::RichText);\n'
check "an opt-out two lines above" 1 'src/Views/V.cpp:3: a tool tip not set through PlainToolTip' \
    'src/Views/V.cpp=    // markup-ok: constant\n\n    chip->setToolTip(option);\n'

exit $((failures > 0))
