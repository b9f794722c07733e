#include "Models/Memory/MemoryBuilders.h"

#include "Models/Foundation/ISOTimestamp.h"
#include "Models/Memory/MemoryParse.h"
#include "Models/Text/Graphemes.h"
#include "Models/Text/TextTrim.h"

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

QList<KBRow> kbRows(const JSONObject& agentDetail, const QList<UserNote>& notes, const QList<AgentTableItem>& tables,
                    const QList<AgentFileItem>& files, const QList<AgentSkillItem>& skills)
{
    using Type = KBRow::RowType;
    const QString live = QStringLiteral("live");
    const QString noteIcon = QStringLiteral("\U0001F4DD");
    QList<KBRow> rows;

    if (const JSONValue::Array* links = arrayAt(agentDetail, QStringLiteral("knowledge_urls"))) {
        qsizetype i = 0;
        for (const JSONValue& value : *links) {
            const std::optional<QString> link = value.stringValue();
            if (!link)
                continue;
            rows.append({QStringLiteral("link-") + QString::number(i), QStringLiteral("\U0001F517"), Type::link, *link,
                         QStringLiteral("agent knowledge URL"), live, QStringLiteral("source #") + QString::number(i + 1),
                         QString(), *link, std::nullopt});
            ++i;
        }
    }

    // The knowledge-base text is shown as it is, blanks included.
    if (const std::optional<QString> base = textAt(agentDetail, QStringLiteral("knowledge_base")); base && !base->isEmpty())
        rows.append({QStringLiteral("kb-note"), noteIcon, Type::note, QStringLiteral("Knowledge base"),
                     Graphemes::left(*base, metaLength), live, QStringLiteral("agent profile"), *base, std::nullopt,
                     std::nullopt});

    for (const UserNote& note : notes) {
        const QString name = note.title && !note.title->isEmpty() ? *note.title : QStringLiteral("Note");
        rows.append({QStringLiteral("note-") + note.id, noteIcon, Type::note, name, Graphemes::left(note.body, metaLength),
                     note.pinned.value_or(false) ? QStringLiteral("pinned") : live, noteDate(note), note.body,
                     std::nullopt, note.id});
    }

    for (const AgentTableItem& table : tables) {
        const qsizetype columnCount = table.columns ? table.columns->size() : 0;
        rows.append({QStringLiteral("table-") + table.id, QStringLiteral("\U0001F4CA"), Type::table,
                     table.name.value_or(QStringLiteral("Table")), QString::number(columnCount) + QStringLiteral(" columns"),
                     live, MemoryParse::shortDate(table.updatedAt ? table.updatedAt : table.createdAt),
                     tableContent(table, columnCount), std::nullopt, std::nullopt});
    }

    for (const AgentFileItem& file : files)
        rows.append({QStringLiteral("file-") + file.url, QStringLiteral("\U0001F4C4"), Type::doc,
                     file.name.value_or(QStringLiteral("File")), file.kind.value_or(QStringLiteral("agent file")),
                     QStringLiteral("available"), MemoryParse::shortDate(file.createdAt), QString(), file.url,
                     std::nullopt});

    for (const AgentSkillItem& skill : skills) {
        const QString meta = skill.description && !skill.description->isEmpty() ? *skill.description
                                                                                 : QStringLiteral("attached skill");
        rows.append({QStringLiteral("skill-") + skill.identity(), QStringLiteral("\U0001F9E9"), Type::skill,
                     skill.name.value_or(QStringLiteral("Skill")), meta, QStringLiteral("enabled"),
                     QStringLiteral("agent skill"), skill.content.value_or(QString()), std::nullopt, std::nullopt});
    }
    return rows;
}

QList<MemoryGroup> memoryGroups(const JSONObject& agentDetail, const JSONObject& workspaceMemory,
                                const QList<UserNote>& notes)
{
    QList<MemoryGroup> groups;
    const auto addGroup = [&groups](const QString& title, QList<MemoryEntryItem> items) {
        if (!items.isEmpty())
            groups.append({title, std::move(items)});
    };

    addGroup(QStringLiteral("This agent"),
             factEntries(textAt(agentDetail, QStringLiteral("user_metadata_md")), QStringLiteral("agent-"),
                         QStringLiteral("This agent"), QStringLiteral("learned by this agent as it works for you"),
                         MemoryEntryItem::Scope::agent()));

    const bool team = textAt(workspaceMemory, QStringLiteral("workspace_kind")) == QStringLiteral("team");
    addGroup(team ? QStringLiteral("Team memory") : QStringLiteral("Workspace memory"),
             factEntries(textAt(workspaceMemory, QStringLiteral("worker_user_facts")), QStringLiteral("shared-"),
                         MemoryEntryItem::sharedScopeLabel,
                         team ? QStringLiteral("shared inside this team") : QStringLiteral("private to this agent workspace"),
                         MemoryEntryItem::Scope::shared()));

    QList<MemoryEntryItem> taught;
    for (const UserNote& note : notes) {
        const QString shown = note.title && !note.title->isEmpty() ? *note.title : note.body;
        if (TextTrim::isBlank(shown))
            continue;
        taught.append({QStringLiteral("note-") + note.id, QStringLiteral("\U0001F4DD"), QStringLiteral("Note"),
                       QStringLiteral("You"), Graphemes::left(shown, entryLength),
                       noteDate(note) + QStringLiteral(" \u00B7 you added this"), MemoryEntryItem::Scope::note(note.id),
                       note.body});
    }
    addGroup(QStringLiteral("You taught"), std::move(taught));
    return groups;
}

QList<WorkspaceDoc> workspaceDocs(const JSONObject& workspaceMemory)
{
    struct Document {
        const char* key;
        QString title;
        QString icon;
    };
    static const Document documents[] = {
        {"shared_md", QStringLiteral("Shared workspace notes"), QStringLiteral("\U0001F4CB")},
        {"decisions_md", QStringLiteral("Decisions log"), QStringLiteral("\u2696\uFE0F")},
        {"routine_md", QStringLiteral("Routines"), QStringLiteral("\U0001F501")},
        {"tools_md", QStringLiteral("Tools & access"), QStringLiteral("\U0001F6E0\uFE0F")},
        {"goals_md", QStringLiteral("Goals"), QStringLiteral("\U0001F3AF")},
        {"glossary_md", QStringLiteral("Glossary"), QStringLiteral("\U0001F4D6")},
    };
    QList<WorkspaceDoc> docs;
    for (const Document& document : documents) {
        const QString key = QString::fromLatin1(document.key);
        const QString body = textAt(workspaceMemory, key).value_or(QString()).trimmed();
        if (!body.isEmpty())
            docs.append({key, document.title, document.icon, body});
    }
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
