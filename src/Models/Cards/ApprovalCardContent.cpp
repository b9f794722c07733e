/*
 * Works out everything an approval card shows from a chat message: status, look, icon, title,
 * summary and detail lines. ApprovalCardContent::of reads the raw metadata through small lookups
 * that treat a wrong type like a missing key, so odd metadata leads to a fallback instead of an
 * error. Title, summary and details are found independently, each by its own order of preference,
 * and the message is never changed.
 */
#include "Models/Cards/ApprovalCardContent.h"

#include "Models/Text/Graphemes.h"

#include <QTextBoundaryFinder>

namespace {

// Null stands for an absent key as well as for a value that is no object, so callers need one
// check.
const JSONObject* objectAt(const JSONObject& map, const QString& key)
{
    const auto it = map.constFind(key);
    return it == map.constEnd() ? nullptr : it->objectValue();
}

// Present with an array: the array; present with another type or absent: none.
const JSONValue::Array* arrayAt(const JSONObject& map, const QString& key)
{
    const auto it = map.constFind(key);
    return it == map.constEnd() ? nullptr : it->arrayValue();
}

std::optional<QString> text(const JSONObject& map, const char* key)
{
    return MessageMetadata::text(map, QLatin1String(key));
}

// Blank text counts as none, which lets the summary move on to its next source.
bool hasContent(const std::optional<QString>& value)
{
    return value && !value->trimmed().isEmpty();
}

// Each word's first letter in capitals ("in review" gives "In Review").
QString capitalisedWords(const QString& status)
{
    QString out = status;
    QTextBoundaryFinder words(QTextBoundaryFinder::Word, status);
    for (qsizetype at = 0; at >= 0 && at < status.size(); at = words.toNextBoundary()) {
        words.setPosition(at);
        // Marks word starts only, not the boundaries at word ends. Upper-casing one QChar gives
        // one QChar, so positions found in status stay right for out.
        if (words.boundaryReasons() & QTextBoundaryFinder::StartOfItem)
            out[at] = out.at(at).toUpper();
    }
    return out;
}

// "proposed_steps" and "draft"."playbook": texts whole; from an object its "name", else
// "title", else "prompt" (the first that holds text, even empty); anything else dropped.
QStringList stepLines(const JSONValue::Array& items)
{
    QStringList lines;
    for (const JSONValue& item : items) {
        if (const auto whole = item.stringValue()) {
            lines.append(*whole);
        } else if (const JSONObject* step = item.objectValue()) {
            for (const char* key : {"name", "title", "prompt"})
                if (const auto line = text(*step, key)) {
                    lines.append(*line);
                    // One line per step: without the break, an object with both a name and a title
                    // would be listed twice.
                    break;
                }
        }
    }
    return lines;
}

// Gives one line per step that has a task, such as "@editor — Write the draft"; elements that are
// no objects or have no task are skipped.
QStringList planLines(const JSONValue::Array& items)
{
    QStringList lines;
    for (const JSONValue& item : items) {
        const JSONObject* step = item.objectValue();
        if (!step)
            continue;
        const QString task = text(*step, "task").value_or(QString());
        if (task.isEmpty())
            continue;
        QString handle = text(*step, "handle").value_or(QStringLiteral("member"));
        // Drops a leading "@" because one is added below: "@editor" and "editor" both come out as
        // "@editor".
        if (handle.startsWith(QLatin1Char('@')))
            handle.remove(0, 1);
        lines.append(QLatin1Char('@') + handle + QStringLiteral(" \u2014 ") + task);
    }
    return lines;
}

// The name, else the id. Unlike stepLines, plain texts in the list are dropped.
QStringList toolLines(const JSONValue::Array& items)
{
    QStringList lines;
    for (const JSONValue& item : items)
        if (const JSONObject* tool = item.objectValue()) {
            if (const auto name = text(*tool, "name"))
                lines.append(*name);
            else if (const auto id = text(*tool, "id"))
                lines.append(*id);
        }
    return lines;
}

// The first array found decides, even an empty one: with "plan" present as [], "proposed_steps" is
// not looked at. A "plan" of another type is passed over.
QStringList detailsOf(const JSONObject& raw)
{
    if (const auto* plan = arrayAt(raw, QStringLiteral("plan")))
        return planLines(*plan);
    if (const auto* steps = arrayAt(raw, QStringLiteral("proposed_steps")))
        return stepLines(*steps);
    if (const JSONObject* draft = objectAt(raw, QStringLiteral("draft"))) {
        if (const auto* playbook = arrayAt(*draft, QStringLiteral("playbook")))
            return stepLines(*playbook);
        if (const auto* tools = arrayAt(*draft, QStringLiteral("tools")))
            return toolLines(*tools);
    }
    return {};
}

// The kind picks a fixed title; an unknown or missing kind leaves the caller's fallback.
QString titleOf(const JSONObject& raw, const QString& fallback)
{
    const QString kind = text(raw, "kind").value_or(QString());
    if (kind == QLatin1String("self_edit_proposal"))
        return QStringLiteral("Update this employee\u2019s playbook");
    if (kind == QLatin1String("orchestrator_propose_worker")) {
        const JSONObject* draft = objectAt(raw, QStringLiteral("draft"));
        if (const auto name = draft ? text(*draft, "name") : std::nullopt)
            return QStringLiteral("Create worker \u201C") + *name + QStringLiteral("\u201D");
        return QStringLiteral("Create a new worker");
    }
    if (kind == QLatin1String("approval_request"))
        return QStringLiteral("Run the proposed team plan");
    return fallback;
}

QString summaryOf(const ChatMessage& message)
{
    const JSONObject& raw = message.metadata.raw;
    // A reason with content wins and is returned as stored; trimming serves only the test.
    if (const auto reason = text(raw, "reason"); hasContent(reason))
        return *reason;
    if (const JSONObject* draft = objectAt(raw, QStringLiteral("draft")))
        if (const auto description = text(*draft, "description"); hasContent(description))
            return *description;
    const std::optional<QStringList> parts = message.metadata.msgParts();
    // The message parts, joined by blank lines, come before the plain content, which is used when
    // there are no parts.
    const QString whole = (parts && !parts->isEmpty() ? parts->join(QStringLiteral("\n\n")) : message.content).trimmed();
    // Text that opens with a brace is not shown as a summary; it gets the fallback, as empty text
    // does.
    if (!whole.isEmpty() && !whole.startsWith(QLatin1Char('{'))) {
        if (Graphemes::count(whole) <= ApprovalCardContent::summaryLimit)
            return whole;
        // Length is counted in graphemes, so the cut does not split a character made of several
        // code units. The ellipsis comes on top of the limit.
        return Graphemes::left(whole, ApprovalCardContent::summaryLimit) + QStringLiteral("\u2026");
    }
    return ApprovalCardContent::summaryFallback;
}

} // namespace

ApprovalCardContent ApprovalCardContent::of(const ChatMessage& message, const QString& fallbackTitle)
{
    const JSONObject& raw = message.metadata.raw;
    ApprovalCardContent out;
    // Lower-cased before the comparisons below, so "Approved" and "approved" are the same. A
    // missing status counts as pending.
    out.status = text(raw, "status").value_or(QStringLiteral("pending")).toLower();
    // The icon for every look that does not set its own: open, applying and other.
    out.statusIcon = QStringLiteral("checkmark.shield");
    if (out.status == QLatin1String("approved") || out.status == QLatin1String("accepted")) {
        out.look = Look::approved;
        out.statusIcon = QStringLiteral("checkmark.circle.fill");
        out.statusLabel = QStringLiteral("Approved");
    } else if (out.status == QLatin1String("rejected")) {
        out.look = Look::rejected;
        out.statusIcon = QStringLiteral("xmark.circle.fill");
        out.statusLabel = QStringLiteral("Rejected");
    } else if (out.status.isEmpty() || out.status == QLatin1String("pending")) {
        // A status that is present but empty is open too. No label is set here.
        out.look = Look::open;
    } else if (out.status == QLatin1String("accepting")) {
        out.look = Look::applying;
        out.statusLabel = QStringLiteral("Applying changes");
    } else {
        out.look = Look::other;
        // An unlisted status is still shown: "IN REVIEW" was lower-cased above and now reads "In
        // Review".
        out.statusLabel = capitalisedWords(out.status);
    }
    out.title = titleOf(raw, fallbackTitle);
    out.summary = summaryOf(message);
    out.details = detailsOf(raw);
    // Stays an empty optional when the metadata names no created employee.
    out.createdAgentID = text(raw, "created_agent_id");
    return out;
}
