/*
 * Estimates the cost of a derivation and carries it out part by part, writing into the caller's
 * shown value. A part is assembled from the sources, with an entry memo for each kind of item but
 * the links, and then compared with what is shown. If equal, the shown value is left alone; if
 * not, it is replaced along with the values computed from it. The graph comes last because it
 * reads both the rows and the groups.
 */
#include "Models/Memory/MemoryPanelDerivation.h"

#include <algorithm>

namespace {

using Part = MemoryPanelSources::Part;

qsizetype length(const std::optional<QString>& text)
{
    return text ? text->size() : 0;
}

qsizetype textOf(const JSONObject& object, const QString& key)
{
    const auto found = object.constFind(key);
    return found == object.cend() ? 0 : length(found->stringValue());
}

} // namespace

bool MemoryPanelDerivation::isLight(const MemoryPanelSources& sources, Parts parts)
{
    qsizetype entries = 0;
    qsizetype characters = 0;
    // Notes feed both parts, yet count once here even when both are asked for.
    if (parts & (Parts(Part::knowledge) | Part::memories)) {
        entries += sources.notes.size();
        for (const UserNote& note : sources.notes)
            characters += note.body.size() + length(note.title);
    }
    if (parts & Part::knowledge) {
        entries += sources.tables.size() + sources.files.size() + sources.skills.size();
        if (const auto links = sources.agentDetail.constFind(QStringLiteral("knowledge_urls"));
            links != sources.agentDetail.cend() && links->arrayValue())
            entries += links->arrayValue()->size();
        characters += length(MemoryBuilders::knowledgeBaseText(sources.agentDetail));
        for (const AgentTableItem& table : sources.tables)
            characters += length(table.description);
        for (const AgentSkillItem& skill : sources.skills)
            characters += length(skill.description) + length(skill.content);
    }
    if (parts & Part::memories) {
        characters += length(MemoryBuilders::agentFactsBlob(sources.agentDetail));
        characters += length(MemoryBuilders::sharedFacts(sources.workspaceMemory).blob);
    }
    if (parts & Part::documents)
        for (const QString& key : MemoryBuilders::workspaceDocKeys())
            characters += textOf(sources.workspaceMemory, key);
    // Both limits are inclusive: 2000 entries with 65536 characters are light, while 2001 entries
    // are not, however short their texts.
    return entries <= lightEntries && characters <= lightCharacters;
}

// The returned flags can be fewer than the parts asked for: deriving the knowledge part again from
// equal sources gives no flag and leaves rows, names and counts as they were.
MemoryPanelDerivation::Parts MemoryPanelDerivation::derive(const MemoryPanelSources& sources, Parts parts, Shown& shown)
{
    // Values made from kept entries share their texts with the values shown, so comparing
    // them costs a pointer comparison a text.
    Parts changed;
    if (parts & Part::knowledge) {
        ++m_partsDerived;
        QList<KBRow> rows = kbRows(sources);
        if (rows != shown.kbRows) {
            changed |= Part::knowledge;
            shown.kbRows = std::move(rows);
            // Names and counts are rebuilt in the same branch as the rows, because the name at
            // index i must belong to row i.
            shown.kbFoldedNames.clear();
            shown.kbFoldedNames.reserve(shown.kbRows.size());
            for (const KBRow& row : std::as_const(shown.kbRows))
                shown.kbFoldedNames.append(row.name.toLower());
            const auto count = [&](KBRow::RowType type) {
                return QString::number(std::count_if(shown.kbRows.cbegin(), shown.kbRows.cend(),
                                                     [type](const KBRow& r) { return r.type == type; }));
            };
            shown.kbStats = {{count(KBRow::RowType::doc), QStringLiteral("documents")},
                             {count(KBRow::RowType::table), QStringLiteral("tables")},
                             {count(KBRow::RowType::note), QStringLiteral("notes")},
                             {count(KBRow::RowType::link), QStringLiteral("links")},
                             {count(KBRow::RowType::skill), QStringLiteral("skills")}};
        }
    }
    if (parts & Part::memories) {
        ++m_partsDerived;
        QList<MemoryGroup> groups = memoryGroups(sources);
        if (groups != shown.groups) {
            changed |= Part::memories;
            shown.groups = std::move(groups);
            shown.memoryCount = 0;
            for (const MemoryGroup& group : std::as_const(shown.groups))
                shown.memoryCount += group.items.size();
        }
    }
    if (parts & Part::documents) {
        ++m_partsDerived;
        QList<WorkspaceDoc> docs = workspaceDocs(sources);
        if (docs != shown.docs) {
            changed |= Part::documents;
            shown.docs = std::move(docs);
        }
    }
    // Placed after both parts, so a change of both builds the graph once, from the new rows and
    // the new groups. If one part was not asked for, its shown value is used as it stands; a
    // change of the documents alone does not rebuild the graph.
    if (changed & (Parts(Part::knowledge) | Part::memories))
        shown.graph = MemoryBuilders::graphNodes(shown.groups, shown.kbRows);
    return changed;
}

QList<KBRow> MemoryPanelDerivation::kbRows(const MemoryPanelSources& sources)
{
    // Link rows are made anew on each call, without a memo.
    QList<KBRow> rows = MemoryBuilders::linkRows(sources.agentDetail);
    rows.reserve(rows.size() + 1 + sources.notes.size() + sources.tables.size() + sources.files.size()
                 + sources.skills.size());
    {
        decltype(m_knowledgeBase)::Pass pass(m_knowledgeBase);
        if (std::optional<KBRow> base = pass.get(QStringLiteral("kb-note"),
                                                 MemoryBuilders::knowledgeBaseText(sources.agentDetail),
                                                 MemoryBuilders::knowledgeBaseRow))
            rows.append(std::move(*base));
    }
    {
        decltype(m_noteRows)::Pass pass(m_noteRows);
        for (const UserNote& note : sources.notes)
            rows.append(pass.get(note.id, note, MemoryBuilders::noteRow));
    }
    {
        decltype(m_tableRows)::Pass pass(m_tableRows);
        for (const AgentTableItem& table : sources.tables)
            rows.append(pass.get(table.id, table, MemoryBuilders::tableRow));
    }
    {
        decltype(m_fileRows)::Pass pass(m_fileRows);
        // The address is the key, so two files at one address ask under the same key, and both
        // answers are appended.
        for (const AgentFileItem& file : sources.files)
            rows.append(pass.get(file.url, file, MemoryBuilders::fileRow));
    }
    {
        decltype(m_skillRows)::Pass pass(m_skillRows);
        for (const AgentSkillItem& skill : sources.skills)
            rows.append(pass.get(skill.identity(), skill, MemoryBuilders::skillRow));
    }
    return rows;
}

QList<MemoryGroup> MemoryPanelDerivation::memoryGroups(const MemoryPanelSources& sources)
{
    // Each blob is a single memo entry under this constant key: changing one fact makes that
    // blob's whole list again, but not the other blob's.
    const QString whole = QStringLiteral("facts");
    decltype(m_agentFacts)::Pass agentPass(m_agentFacts);
    QList<MemoryEntryItem> agent =
        agentPass.get(whole, MemoryBuilders::agentFactsBlob(sources.agentDetail), MemoryBuilders::agentFactEntries);
    const MemoryBuilders::SharedFacts sharedFacts = MemoryBuilders::sharedFacts(sources.workspaceMemory);
    decltype(m_sharedFacts)::Pass sharedPass(m_sharedFacts);
    // The team flag is part of the input, so a workspace that becomes a team has its shared
    // entries made again even if the blob is the same.
    QList<MemoryEntryItem> shared = sharedPass.get(whole, sharedFacts, MemoryBuilders::sharedFactEntries);
    QList<MemoryEntryItem> taught;
    taught.reserve(sources.notes.size());
    // Separate from the memo of the note rows, though both go by the note's id, because one note
    // gives two different values.
    decltype(m_taught)::Pass taughtPass(m_taught);
    for (const UserNote& note : sources.notes)
        if (std::optional<MemoryEntryItem> entry = taughtPass.get(note.id, note, MemoryBuilders::taughtEntry))
            taught.append(std::move(*entry));
    return MemoryBuilders::groups(std::move(agent), std::move(shared), sharedFacts.team, std::move(taught));
}

QList<WorkspaceDoc> MemoryPanelDerivation::workspaceDocs(const MemoryPanelSources& sources)
{
    QList<WorkspaceDoc> docs;
    decltype(m_documents)::Pass pass(m_documents);
    for (const QString& key : MemoryBuilders::workspaceDocKeys()) {
        // The text alone is the memo's input; the key the builder also needs is the one the entry
        // is kept under, so it cannot differ for that entry.
        const auto derive = [&key](const std::optional<QString>& text) { return MemoryBuilders::workspaceDoc(key, text); };
        if (std::optional<WorkspaceDoc> doc =
                pass.get(key, MemoryBuilders::workspaceDocText(sources.workspaceMemory, key), derive))
            docs.append(std::move(*doc));
    }
    return docs;
}

// Counts values made, not rows shown: a new note asked for in both parts adds two, its row and its
// taught entry, while a blob adds one however many facts it holds. Link rows are not in the sum.
qint64 MemoryPanelDerivation::entriesMade() const
{
    return m_knowledgeBase.derivations() + m_noteRows.derivations() + m_tableRows.derivations()
        + m_fileRows.derivations() + m_skillRows.derivations() + m_agentFacts.derivations()
        + m_sharedFacts.derivations() + m_taught.derivations() + m_documents.derivations();
}
