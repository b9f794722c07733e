#include "Models/Memory/MemoryBuilders.h"

#include "Models/Foundation/ISOTimestamp.h"
#include "Models/Memory/MemoryParse.h"
#include "Models/Text/Graphemes.h"
#include "Models/Text/TextTrim.h"

#include <QHash>

#include <algorithm>
#include <optional>

namespace MemoryBuilders {
namespace {

constexpr qsizetype metaLength = 120;
constexpr qsizetype entryLength = 400;

std::optional<QString> textAt(const JSONObject& object, const QString& key)
{
    const auto it = object.constFind(key);
    return it == object.cend() ? std::nullopt : it->stringValue();
}

const JSONValue::Array* arrayAt(const JSONObject& object, const QString& key)
{
    const auto it = object.constFind(key);
    return it == object.cend() ? nullptr : it->arrayValue();
}

QString noteIcon()
{
    return QStringLiteral("\U0001F4DD");
}

QString noteDate(const UserNote& note)
{
    return MemoryParse::shortDate(note.updatedAt ? note.updatedAt : note.createdAt);
}

// The facts of one blob as entries of one scope.
QList<MemoryEntryItem> factEntries(const std::optional<QString>& blob, const QString& idPrefix,
                                   const QString& scopeLabel, const QString& when, MemoryEntryItem::Scope scope)
{
    QList<MemoryEntryItem> entries;
    const QStringList facts = MemoryParse::parseBlob(blob);
    for (qsizetype i = 0; i < facts.size(); ++i) {
        const QString& fact = facts.at(i);
        const QString category = MemoryParse::categoryOf(fact);
        entries.append({idPrefix + QString::number(i), MemoryParse::iconFor(category + QLatin1Char(' ') + fact), category,
                        scopeLabel, Graphemes::left(MemoryParse::bodyOf(fact), entryLength), when, scope, fact});
    }
    return entries;
}

QString tableContent(const AgentTableItem& table, qsizetype columnCount)
{
    QStringList columnLines;
    for (const AgentTableItem::Column& column : table.columns.value_or(QList<AgentTableItem::Column>())) {
        if (!column.name)
            continue;
        QString line = QStringLiteral("- ") + *column.name;
        if (column.type)
            line += QStringLiteral(" \u2014 ") + *column.type;
        columnLines.append(line);
    }
    QStringList sections;
    for (const QString& section : {table.description.value_or(QString()), QString::number(columnCount) + QStringLiteral(" columns:"),
                                columnLines.join(QLatin1Char('\n'))})
        if (!section.isEmpty())
            sections.append(section);
    return sections.join(QStringLiteral("\n\n"));
}

// Counts per label in the order labels are first met.
class OrderedCount {
public:
    void add(const QString& label)
    {
        for (auto& [known, count] : m_counts)
            if (known == label) {
                ++count;
                return;
            }
        m_counts.append({label, 1});
    }
    const QList<std::pair<QString, qint64>>& counts() const { return m_counts; }

private:
    QList<std::pair<QString, qint64>> m_counts;
};

} // namespace

QList<KBRow> linkRows(const JSONObject& agentDetail)
{
    QList<KBRow> rows;
    if (const JSONValue::Array* links = arrayAt(agentDetail, QStringLiteral("knowledge_urls"))) {
        qsizetype i = 0;
        for (const JSONValue& value : *links) {
            const std::optional<QString> link = value.stringValue();
            if (!link)
                continue;
            rows.append({QStringLiteral("link-") + QString::number(i), QStringLiteral("\U0001F517"), KBRow::RowType::link,
                         *link, QStringLiteral("agent knowledge URL"), QStringLiteral("live"),
                         QStringLiteral("source #") + QString::number(i + 1), QString(), *link, std::nullopt});
            ++i;
        }
    }
    return rows;
}

std::optional<QString> knowledgeBaseText(const JSONObject& agentDetail)
{
    return textAt(agentDetail, QStringLiteral("knowledge_base"));
}

// The knowledge-base text is shown as it is, blanks included.
std::optional<KBRow> knowledgeBaseRow(const std::optional<QString>& base)
{
    if (!base || base->isEmpty())
        return std::nullopt;
    return KBRow{QStringLiteral("kb-note"), noteIcon(), KBRow::RowType::note, QStringLiteral("Knowledge base"),
                 Graphemes::left(*base, metaLength), QStringLiteral("live"), QStringLiteral("agent profile"), *base,
                 std::nullopt, std::nullopt};
}

KBRow noteRow(const UserNote& note)
{
    const QString name = note.title && !note.title->isEmpty() ? *note.title : QStringLiteral("Note");
    return {QStringLiteral("note-") + note.id, noteIcon(), KBRow::RowType::note, name,
            Graphemes::left(note.body, metaLength),
            note.pinned.value_or(false) ? QStringLiteral("pinned") : QStringLiteral("live"), noteDate(note), note.body,
            std::nullopt, note.id};
}

KBRow tableRow(const AgentTableItem& table)
{
    const qsizetype columnCount = table.columns ? table.columns->size() : 0;
    return {QStringLiteral("table-") + table.id, QStringLiteral("\U0001F4CA"), KBRow::RowType::table,
            table.name.value_or(QStringLiteral("Table")), QString::number(columnCount) + QStringLiteral(" columns"),
            QStringLiteral("live"), MemoryParse::shortDate(table.updatedAt ? table.updatedAt : table.createdAt),
            tableContent(table, columnCount), std::nullopt, std::nullopt};
}

KBRow fileRow(const AgentFileItem& file)
{
    return {QStringLiteral("file-") + file.url, QStringLiteral("\U0001F4C4"), KBRow::RowType::doc,
            file.name.value_or(QStringLiteral("File")), file.kind.value_or(QStringLiteral("agent file")),
            QStringLiteral("available"), MemoryParse::shortDate(file.createdAt), QString(), file.url, std::nullopt};
}

KBRow skillRow(const AgentSkillItem& skill)
{
    const QString meta = skill.description && !skill.description->isEmpty() ? *skill.description
                                                                             : QStringLiteral("attached skill");
    return {QStringLiteral("skill-") + skill.identity(), QStringLiteral("\U0001F9E9"), KBRow::RowType::skill,
            skill.name.value_or(QStringLiteral("Skill")), meta, QStringLiteral("enabled"), QStringLiteral("agent skill"),
            skill.content.value_or(QString()), std::nullopt, std::nullopt};
}

QList<KBRow> kbRows(const JSONObject& agentDetail, const QList<UserNote>& notes, const QList<AgentTableItem>& tables,
                    const QList<AgentFileItem>& files, const QList<AgentSkillItem>& skills)
{
    QList<KBRow> rows = linkRows(agentDetail);
    if (std::optional<KBRow> base = knowledgeBaseRow(knowledgeBaseText(agentDetail)))
        rows.append(std::move(*base));
    for (const UserNote& note : notes)
        rows.append(noteRow(note));
    for (const AgentTableItem& table : tables)
        rows.append(tableRow(table));
    for (const AgentFileItem& file : files)
        rows.append(fileRow(file));
    for (const AgentSkillItem& skill : skills)
        rows.append(skillRow(skill));
    return rows;
}

std::optional<QString> agentFactsBlob(const JSONObject& agentDetail)
{
    return textAt(agentDetail, QStringLiteral("user_metadata_md"));
}

SharedFacts sharedFacts(const JSONObject& workspaceMemory)
{
    return {textAt(workspaceMemory, QStringLiteral("worker_user_facts")),
            textAt(workspaceMemory, QStringLiteral("workspace_kind")) == QStringLiteral("team")};
}

QList<MemoryEntryItem> agentFactEntries(const std::optional<QString>& blob)
{
    return factEntries(blob, QStringLiteral("agent-"), QStringLiteral("This agent"),
                       QStringLiteral("learned by this agent as it works for you"), MemoryEntryItem::Scope::agent());
}

QList<MemoryEntryItem> sharedFactEntries(const SharedFacts& facts)
{
    return factEntries(facts.blob, QStringLiteral("shared-"), MemoryEntryItem::sharedScopeLabel,
                       facts.team ? QStringLiteral("shared inside this team") : QStringLiteral("private to this agent workspace"),
                       MemoryEntryItem::Scope::shared());
}

std::optional<MemoryEntryItem> taughtEntry(const UserNote& note)
{
    const QString shown = note.title && !note.title->isEmpty() ? *note.title : note.body;
    if (TextTrim::isBlank(shown))
        return std::nullopt;
    return MemoryEntryItem{QStringLiteral("note-") + note.id, QStringLiteral("\U0001F4DD"), QStringLiteral("Note"),
                           QStringLiteral("You"), Graphemes::left(shown, entryLength),
                           noteDate(note) + QStringLiteral(" \u00B7 you added this"),
                           MemoryEntryItem::Scope::note(note.id), note.body};
}

QList<MemoryGroup> groups(QList<MemoryEntryItem> agent, QList<MemoryEntryItem> shared, bool team,
                          QList<MemoryEntryItem> taught)
{
    QList<MemoryGroup> out;
    const auto addGroup = [&out](const QString& title, QList<MemoryEntryItem> items) {
        if (!items.isEmpty())
            out.append({title, std::move(items)});
    };
    addGroup(QStringLiteral("This agent"), std::move(agent));
    addGroup(team ? QStringLiteral("Team memory") : QStringLiteral("Workspace memory"), std::move(shared));
    addGroup(QStringLiteral("You taught"), std::move(taught));
    return out;
}

QList<MemoryGroup> memoryGroups(const JSONObject& agentDetail, const JSONObject& workspaceMemory,
                                const QList<UserNote>& notes)
{
    const SharedFacts shared = sharedFacts(workspaceMemory);
    QList<MemoryEntryItem> taught;
    for (const UserNote& note : notes)
        if (std::optional<MemoryEntryItem> entry = taughtEntry(note))
            taught.append(std::move(*entry));
    return groups(agentFactEntries(agentFactsBlob(agentDetail)), sharedFactEntries(shared), shared.team,
                  std::move(taught));
}

const QStringList& workspaceDocKeys()
{
    static const QStringList keys{QStringLiteral("shared_md"),  QStringLiteral("decisions_md"),
                                  QStringLiteral("routine_md"), QStringLiteral("tools_md"),
                                  QStringLiteral("goals_md"),   QStringLiteral("glossary_md")};
    return keys;
}

std::optional<QString> workspaceDocText(const JSONObject& workspaceMemory, const QString& key)
{
    return textAt(workspaceMemory, key);
}

std::optional<WorkspaceDoc> workspaceDoc(const QString& key, const std::optional<QString>& text)
{
    struct Document {
        QString title;
        QString icon;
    };
    static const QHash<QString, Document> documents{
        {QStringLiteral("shared_md"), {QStringLiteral("Shared workspace notes"), QStringLiteral("\U0001F4CB")}},
        {QStringLiteral("decisions_md"), {QStringLiteral("Decisions log"), QStringLiteral("\u2696\uFE0F")}},
        {QStringLiteral("routine_md"), {QStringLiteral("Routines"), QStringLiteral("\U0001F501")}},
        {QStringLiteral("tools_md"), {QStringLiteral("Tools & access"), QStringLiteral("\U0001F6E0\uFE0F")}},
        {QStringLiteral("goals_md"), {QStringLiteral("Goals"), QStringLiteral("\U0001F3AF")}},
        {QStringLiteral("glossary_md"), {QStringLiteral("Glossary"), QStringLiteral("\U0001F4D6")}},
    };
    const auto document = documents.constFind(key);
    if (document == documents.cend() || !text)
        return std::nullopt;
    const QString body = text->trimmed();
    if (body.isEmpty())
        return std::nullopt;
    return WorkspaceDoc{key, document->title, document->icon, body};
}

QList<WorkspaceDoc> workspaceDocs(const JSONObject& workspaceMemory)
{
    QList<WorkspaceDoc> docs;
    for (const QString& key : workspaceDocKeys())
        if (std::optional<WorkspaceDoc> doc = workspaceDoc(key, workspaceDocText(workspaceMemory, key)))
            docs.append(std::move(*doc));
    return docs;
}

QList<MemGraphNode> graphNodes(const QList<MemoryGroup>& groups, const QList<KBRow>& kbRows)
{
    OrderedCount categories;
    for (const MemoryGroup& group : groups)
        for (const MemoryEntryItem& entry : group.items)
            categories.add(entry.badge.isEmpty() ? QStringLiteral("Fact") : entry.badge);
    OrderedCount kinds;
    for (const KBRow& row : kbRows)
        kinds.add(KBRow::rawValue(row.type));

    QList<MemGraphNode> nodes;
    for (const auto& [label, count] : categories.counts())
        nodes.append({label, MemGraphNode::Kind::memory, count});
    for (const auto& [label, count] : kinds.counts())
        nodes.append({label + QLatin1Char('s'), MemGraphNode::Kind::knowledge, count});
    return nodes;
}

QList<ResultFileItem> resultFiles(const QList<GoalRuns>& perGoal)
{
    QList<ResultFileItem> files;
    for (const GoalRuns& goal : perGoal) {
        for (const GoalRunItem& run : goal.runs) {
            const QString content = run.deliveryContent.value_or(QString()).trimmed();
            if (content.isEmpty())
                continue;
            const std::optional<QString> at = run.finishedAt ? run.finishedAt : run.deliveredAt ? run.deliveredAt : run.createdAt;
            std::optional<QDateTime> instant;
            if (at)
                instant = ISOTimestamp::parse(*at);
            const double ts = instant ? double(instant->toMSecsSinceEpoch()) / 1000.0 : 0.0;
            // Without its own id a run is named by its goal and its number, or by how
            // many result files came before it.
            const QString id = run.id ? *run.id
                                      : goal.goalId + QLatin1Char(':')
                                            + QString::number(run.sequence ? *run.sequence : qint64(files.size()));
            files.append({id, content, goal.label, run.deliveryKind == QStringLiteral("goal_reached"), run.sequence, at, ts});
        }
    }
    std::stable_sort(files.begin(), files.end(),
                     [](const ResultFileItem& a, const ResultFileItem& b) { return a.ts > b.ts; });
    return files;
}

} // namespace MemoryBuilders
